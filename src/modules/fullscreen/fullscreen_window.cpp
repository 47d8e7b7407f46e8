#include "modules/fullscreen/fullscreen_window.h"

#include <initializer_list>

#include "core/files.h"
#include "runtime/program_values.h"
#include "runtime/messages.h"
#include "runtime/runtime.h"
#include "windows/picture_steps.h"
#include "forms/FullScreenModuleWindow_form.h"
#include "modules/fullscreen/fullscreen_snippet.h"
#include "windows/window_state.h"

namespace qv {

namespace {

constexpr const char* kHelp =
    "用法一（店铺自定义装修法）\r\n"
    "1、将设计好的图片上传到店铺图片空间；\r\n"
    "2、进入图片空间，复制该图片链接地址（中间的哦），再粘贴到我们软件工具代码输入框；\r\n"
    "3、准确选择版本，全屏类型选择单张图片全屏，再输入间隙（正负亦可 正值：减小间隙 负值：增大间隙），"
    "然后点击生成并复制代码；\r\n"
    "4、打开店铺装修页面，添加自定义内容区（基础版添加190-750布局模块），编辑自定义内容区，点击最左边源码，"
    "粘贴（Ctrl+V）刚才复制的代码，确定即可显示效果，可修改间隙大小调整间隙。\r\n"
    "\r\n"
    "用法二（PS&DW切片法）\r\n"
    "1、用PS打开已准备好的图片，切片完成后，存储为Web和设备所用格式，再点击存储并保存HTML和图片格式，"
    "并将切片后的图片上传到店铺图片空间；\r\n"
    "2、用Dreamweaver打开刚才切片保存的HTML文件，然后将代码中所有切片图片的地址替换成对应图片空间中的地址即可，"
    "此外你还可以在图片上画热点，创建链接等，最后全选代码，粘贴到我们软件工具代码输入框中；后续步骤3-4同用法一。\r\n"
    "\r\n"
    "用法三（其他类型全屏制作）\r\n"
    "此用法用于辅助其他模块制作全屏，代码来源广泛，使用时需要手动设置修改模块宽度和高度。";

using Form = form::FullScreenModuleWindow;

void InitFullScreenWindow(Event& e) {
  const Form& f = ui<Form>(e.window);
  for (const char* item : {"C店基础版", "C店专业版", "天猫商场"}) f.edition.appendItem(gbk(item));
  f.edition.select(1);
  auto& type = f.codeType;
  for (const char* item : {"单张图片全屏", "切片画热点", "其他类型"}) type.appendItem(gbk(item));
  type.select(0);
}

// The picture is fetched into a temporary file only to be measured.
Task<Bytes> measurePicture(const Form& f, Bytes address) {
  files::makeTempPictureFolder();  // a folder that cannot be created shows as sizes of "0"
  const Bytes path = files::tempPicturePath("temp_image.jpg");
  preview::measureInto(co_await preview::fetchToFile(address, path), f.width, f.height);
  files::removeFile(path);
  co_return fullscreen::pictureCode(address);
}

// Derives the inner code from the code box by the chosen code type, and the
// size boxes where the content tells the size.
Task<> readCode(const Form& f) {
  const Bytes code = f.code.text();
  Bytes& inner = fullScreenValues().FullScreenInnerCode;
  switch (f.codeType.selected()) {
    case fullscreen::kPicture:
      inner = co_await measurePicture(f, code);
      break;
    case fullscreen::kSlicedTable: {
      fullscreen::SlicedTable table = fullscreen::readSlicedTable(code);
      f.width.setText(table.width);
      f.height.setText(table.height);
      inner = std::move(table.code);
      break;
    }
    case fullscreen::kOtherCode:
      inner = code;
      break;
    default:
      break;
  }
}

Task<> ReadFullScreenCode(Event e) {
  const Form& f = ui<Form>(e.window);
  co_await readCode(f);
}

// A failed check is refused in the runtime's box; a snippet made goes onto
// the clipboard with the edition's paste hint in the kit's box, or without a
// word when no edition is chosen.
void deliver(const fullscreen::FullScreenResult& result, int edition) {
  using fullscreen::Outcome;
  const Bytes title = gbk("提示 :");
  switch (result.outcome) {
    case Outcome::kNoType: return runtimeMessage(gbk("请选择全屏类型！"), 64, title);
    case Outcome::kNoCode: return runtimeMessage(gbk("亲还没输入代码就想有奇迹发生啊！"), 64, title);
    case Outcome::kNoSize: return runtimeMessage(gbk("请设置修改模块宽度和高度！"), 64, title);
    case Outcome::kMade: break;
  }
  setClipboardText(result.snippet);
  static const char* const kPasteHints[] = {
      "C店基础版全屏模块代码已经生成并复制到剪切板中，请直接粘贴到190-750px自定义模块代码区域即可，手动复制输入框代码无效哦！",
      "C店专业版全屏模块代码已经生成并复制到剪切板中，请直接粘贴到950px自定义模块代码区域即可，手动复制输入框代码无效哦！",
      "天猫商城全屏模块代码已经生成并复制到剪切板中，请直接粘贴到990px自定义模块代码区域即可，手动复制输入框代码无效哦！",
  };
  if (edition >= 1 && edition <= 3) kitMessage(gbk(kPasteHints[edition - 1]), 0, title);
}

Task<> GenerateFullScreenSnippet(Event e) {
  const Form& f = ui<Form>(e.window);
  co_await readCode(f);
  fullscreen::SnippetInput in;
  in.codeType = f.codeType.selected();
  in.code = f.code.text();
  in.width = f.width.text();
  in.height = f.height.text();
  in.gap = f.gap.text();
  in.edition = f.edition.selected();
  in.innerCode = fullScreenValues().FullScreenInnerCode;

  deliver(fullscreen::generateFullScreenSnippet(in), in.edition);
}

// Writing the boxes raises no change event; the gap, the two choices and the
// inner code stay.
void ClearFullScreenWindow(Event& e) {
  const Form& f = ui<Form>(e.window);
  f.code.setText({});
  f.width.setText(gbk("宽度"));
  f.height.setText(gbk("高度"));
}

void ShowFullScreenHelp(Event&) { kitMessage(gbk(kHelp), 1, gbk("使用说明 :")); }

}  // namespace

FullScreenValues& fullScreenValues() { return programValue<FullScreenValues>(); }

void registerFullScreenHandlers(Runtime& rt) {
  registerState<FormState<Form>>(rt, WindowNumber::FullScreenModule);
  rt.addHandler("InitFullScreenWindow", InitFullScreenWindow);
  rt.addHandler("ReadFullScreenCode", ReadFullScreenCode);
  rt.addHandler("GenerateFullScreenSnippet", GenerateFullScreenSnippet);
  rt.addHandler("ClearFullScreenWindow", ClearFullScreenWindow);
  rt.addHandler("ShowFullScreenHelp", ShowFullScreenHelp);
}

}  // namespace qv
