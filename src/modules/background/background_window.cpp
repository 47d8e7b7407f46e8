/*
 * Lists the five background modes in the window, and on generate puts the CSS rule for the chosen
 * mode and the typed address on the clipboard; the help handler shows the usage text. Registration
 * adds the window's form state under its number, then binds the handlers by name.
 */
#include "modules/background/background_window.h"

#include "modules/background/background_snippet.h"
#include "runtime/messages.h"
#include "runtime/runtime.h"
#include "forms/BackgroundWindow_form.h"
#include "windows/window_state.h"

namespace qv {

namespace {

using Form = form::BackgroundWindow;

constexpr const char* kHelp =
    "本工具用于淘宝天猫店铺背景装修，可完全突破200KB限制，操作方法如下：\r\n"
    "  1、选择一张与你所销售的商品相匹配的精美图片，最好是全屏大图，可用PS编辑尺寸，宽度最好为1920PX，"
    "然后将中间截取950PX做成空白部分或做成阴影效果，再将图片上传到店铺图片空间；\r\n"
    "  2、打开此工具，复制刚才图片的空间地址，粘贴到此工具背景图片地址中，然后点击复制并生成代码即可；\r\n"
    "  3、打开店铺装修，鼠标移至导航栏（注意不是店招，在店招下边），点击编辑-》显示设置，"
    "在下面的方框中粘贴代码，点击左下角确定即可；\r\n"
    "  4、检查页面设置（装修-》样式管理-》背景设置-》页面设置），将页面背景色显示不选，页面背景图删除，"
    "点击保存，返回装修，预览或发布即可显示效果。";

void InitBackgroundWindow(Event& e) {
  auto& modes = ui<Form>(e.window).mode;
  for (const background::Mode& m : background::kModes) modes.appendItem(gbk(m.item));
  modes.select(1);
}

void GenerateBackgroundCss(Event& e) {
  const Form& f = ui<Form>(e.window);
  // The selected mode is read as 1 to 5; any other value, such as no selection, puts the bare
  // address on the clipboard.
  setClipboardText(background::makeBackgroundCss(f.mode.selected(), f.address.text()));
}

void ShowBackgroundHelp(Event&) { kitMessage(gbk(kHelp), 0, gbk("帮助说明 :")); }

}  // namespace

void registerBackgroundHandlers(Runtime& rt) {
  registerState<FormState<Form>>(rt, WindowNumber::Background);
  rt.addHandler("InitBackgroundWindow", InitBackgroundWindow);
  rt.addHandler("GenerateBackgroundCss", GenerateBackgroundCss);
  rt.addHandler("ShowBackgroundHelp", ShowBackgroundHelp);
}

}  // namespace qv
