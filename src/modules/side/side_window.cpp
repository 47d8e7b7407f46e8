/*
 * Handlers of the side module window. Initialisation fills the side list, selects the left side
 * and sets the default offsets; picking a side swaps the caption and resets the horizontal offset;
 * generation passes the components' texts to makeSideSnippet and either warns or copies the result
 * to the clipboard.
 */
#include "modules/side/side_window.h"

#include "runtime/messages.h"
#include "runtime/runtime.h"
#include "forms/SideModuleWindow_form.h"
#include "modules/side/side_snippet.h"
#include "windows/window_state.h"

namespace qv {

namespace {

using Form = form::SideModuleWindow;

// Per side: the caption of the settings bar and the default horizontal offset.
struct Side {
  const char* caption;
  const char* offset;
};

// Default horizontal offsets in px; on the left side makeSideSnippet puts a "-" in front, so 580
// goes in as -580.
constexpr Side kLeft = {"模块位置： 向下偏移          PX   向左偏移          PX", "580"};
constexpr Side kRight = {"模块位置： 向下偏移          PX   向右偏移          PX", "500"};

constexpr const char* kHelp =
    "  本工具主要用于添加模块装饰店铺两侧，可借助DW画热点创链接获取代码，然后粘贴至本工具即可装修我们的店铺。"
    "具体操作方法如下：\r\n"
    "    1、将你设计好的图片上传到店铺图片空间，图片宽度不宜太大，100-200PX为宜；\r\n"
    "    2、打开DW，新建HTML文件，点击左上角代码并清空全部代码，然后将空间图片代码粘贴至DW中，再点击设计，"
    "然后点击显示的图片即可在左下方画热点创建链接；\r\n"
    "    3、DW完成后点击代码并复制全部代码，再粘贴至此工具代码区，然后点击复制生成代码，"
    "再粘贴到店铺装修后台自定义代码编辑区即可显示效果；\r\n"
    "    4、如看不见图片，是因为此模块被其他遮挡住了，可以调整左右偏移距离直到合适为止，"
    "最后将自定义内容区选择不显示标题就完美了。";

void InitSideModuleWindow(Event& e) {
  const Form& f = ui<Form>(e.window);
  auto& sides = f.side;
  sides.appendItem(gbk("左侧"));
  sides.appendItem(gbk("右侧"));
  // Selection is 1-based, so 1 picks 左侧, matching kLeft's offset below.
  sides.select(1);
  f.down.setText("99");
  f.horizontal.setText(kLeft.offset);
}

// Whatever the seller typed, the horizontal offset goes back to the side's default.
void ApplySideChoice(Event& e) {
  const Form& f = ui<Form>(e.window);
  // Only item 1 (左侧) is left; 2, or 0 when nothing is selected, gives the right side.
  const Side& side = f.side.selected() == 1 ? kLeft : kRight;
  f.offsetCaption.setText(gbk(side.caption));
  f.horizontal.setText(side.offset);
}

void GenerateSideSnippet(Event& e) {
  const Form& f = ui<Form>(e.window);
  // Texts go in as typed; trimming and the minus sign happen inside makeSideSnippet.
  const std::optional<Bytes> snippet = side::makeSideSnippet({
      .side = f.side.selected(),
      .down = f.down.text(),
      .horizontal = f.horizontal.text(),
      .code = f.code.text(),
  });
  // Empty only when the code has fewer than kShortestCode (50) bytes: a 49-byte code warns and
  // leaves the clipboard as it was.
  if (!snippet) {
    kitMessage(gbk("亲，你的代码太短了，神奇的特效不是那么容易就能做出来的哦！"), 0, gbk("提示 :"));
    return;
  }
  setClipboardText(*snippet);
  kitMessage(gbk("恭喜亲，代码已成功复制到剪切板，粘贴至店铺装修后台自定义模块即可显示效果！"), 0, gbk("温馨提示 :"));
}

void ClearSideCode(Event& e) { ui<Form>(e.window).code.setText(""); }

void ShowSideHelp(Event&) { kitMessage(gbk(kHelp), 0, gbk("使用说明 :")); }

}  // namespace

void registerSideHandlers(Runtime& rt) {
  registerState<FormState<Form>>(rt, WindowNumber::SideModule);
  rt.addHandler("InitSideModuleWindow", InitSideModuleWindow);
  rt.addHandler("ApplySideChoice", ApplySideChoice);
  rt.addHandler("GenerateSideSnippet", GenerateSideSnippet);
  rt.addHandler("ClearSideCode", ClearSideCode);
  rt.addHandler("ShowSideHelp", ShowSideHelp);
}

}  // namespace qv
