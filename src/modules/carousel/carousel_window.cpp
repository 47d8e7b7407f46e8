#include "modules/carousel/carousel_window.h"

#include <initializer_list>
#include <string>

#include "core/files.h"
#include "runtime/messages.h"
#include "runtime/runtime.h"
#include "windows/conventions.h"
#include "windows/picture_steps.h"
#include "forms/CarouselWindow_form.h"
#include "modules/carousel/carousel_snippet.h"
#include "windows/window_state.h"

namespace qv {

namespace {

using Form = form::CarouselWindow;

constexpr int kRows = 6;

// Each row keeps its latest fetch here until the window is destroyed.
Bytes rowPicturePath(int row) { return files::tempPicturePath("temp_image" + std::to_string(row) + ".jpg"); }

void showDefaultPicture(const Form& f) { preview::show(formPicture("carousel_default.gif"), f.preview); }

void appendItems(ComboBox& box, std::initializer_list<const char*> items, int selected) {
  for (const char* item : items) box.appendItem(gbk(item));
  box.select(selected);
}

void InitCarouselWindow(Event& e) {
  const Form& f = ui<Form>(e.window);
  appendItems(f.edition, {"C店专业版", "C店基础版", "天猫商场"}, 1);
  appendItems(f.count, {"1", "2", "3", "4", "5", "6"}, 0);
  appendItems(f.arrowType, {"箭头一", "箭头二", "箭头三"}, 2);
  showDefaultPicture(f);
  f.borderColour.setVisible(false);
  // A failure to create the folder shows later as fetches that write nothing.
  files::makeTempPictureFolder();
}

void DeleteCarouselPictures(Event&) {
  for (int row = 1; row <= kRows; ++row) files::removeFile(rowPicturePath(row));
}

// The three style boxes (handle, arrow, thumbnail) exclude each other; the box
// clicked keeps the state the click gave it, so clicking a ticked box leaves
// none ticked. Box i shows style page i + 1.
struct StyleChoice {
  const char* handler;
  size_t box;
  bool picker;
};

constexpr StyleChoice kStyles[] = {
    {"ChooseHandleStyle", 0, false},
    {"ChooseArrowStyle", 1, false},
    {"ChooseThumbnailStyle", 2, true},
};

void chooseStyle(Window& w, const StyleChoice& s) {
  const Form& f = ui<Form>(w);
  for (size_t box = 0; box < f.styleBox.size(); ++box)
    if (box != s.box) f.styleBox[box].setState(0);
  f.borderColour.setVisible(s.picker);
  f.stylePages.setPage(static_cast<int>(s.box) + 1);
}

void RestoreCarouselDefaults(Event& e) {
  const Form& f = ui<Form>(e.window);
  showDefaultPicture(f);
  f.interval.setText("5");
  f.gap.setText("10");
  f.effect[0].setState(1);
  f.styleBox[0].setState(1);
  f.stylePages.setPage(1);
  f.borderColour.setVisible(false);
  f.handleStyle[0].setState(1);
  f.styleBox[2].setState(0);
  f.styleBox[1].setState(0);
}

// Writing the texts raises no change event: nothing is fetched, and the size
// boxes and the rows' fetched pictures stay.
void ClearCarouselAddresses(Event& e) {
  const Form& f = ui<Form>(e.window);
  showDefaultPicture(f);
  for (size_t i = 0; i < f.rowPicture.size(); ++i)
    for (EditBox* box : {&f.rowPicture[i], &f.rowThumbnail[i], &f.rowLink[i]}) box->setText({});
}

// Exactly one of the built-in arrow chooser and the custom arrow boxes shows;
// their texts and the chosen type stay either way.
void ToggleCustomArrows(Event& e) {
  const Form& f = ui<Form>(e.window);
  const bool custom = f.customArrows.isTicked();
  const std::initializer_list<Component*> chooser = {&f.arrowTypeLabel, &f.arrowType};
  const std::initializer_list<Component*> boxes = {&f.rightArrow, &f.leftArrow, &f.arrowAddressLabel};
  for (Component* c : custom ? chooser : boxes) c->setVisible(false);
  for (Component* c : custom ? boxes : chooser) c->setVisible(true);
}

// The user changed a row's picture address: fetch it into the row's file,
// measure what the file holds into the size boxes and show it.
Task<> fetchRow(Window& w, int row) {
  const Form& f = ui<Form>(w);
  Bytes picture = co_await preview::fetchToFile(f.rowPicture[static_cast<size_t>(row - 1)].text(), rowPicturePath(row));
  preview::measureInto(picture, f.width, f.height);
  preview::show(std::move(picture), f.preview);
}

// Left button down in a row's picture address box: select its text and show
// the row's latest fetch again; the size boxes stay.
void showRow(Event& e, int row) {
  const Form& f = ui<Form>(e.window);
  Event box{e.window, &f.rowPicture[static_cast<size_t>(row - 1)], e.argument};
  SelectAllOnClick(box);
  preview::reshow(rowPicturePath(row), f.preview);
}

carousel::CarouselInput readInput(const Form& f) {
  carousel::CarouselInput in;
  for (size_t i = 0; i < in.rows.size(); ++i) {
    carousel::PictureRow& r = in.rows[i];
    r.picture = f.rowPicture[i].text();
    r.thumbnail = f.rowThumbnail[i].text();
    r.link = f.rowLink[i].text();
  }
  in.width = f.width.text();
  in.height = f.height.text();
  in.gap = f.gap.text();
  in.interval = f.interval.text();
  in.count = f.count.text();
  in.edition = f.edition.selected();
  for (size_t i = 0; i < in.effects.size(); ++i) in.effects[i] = f.effect[i].state();
  in.handleStyleBox = f.styleBox[0].state();
  in.arrowStyleBox = f.styleBox[1].state();
  in.thumbnailStyleBox = f.styleBox[2].state();
  in.stylePage = f.stylePages.page();
  for (size_t i = 0; i < in.handleStyles.size(); ++i) in.handleStyles[i] = f.handleStyle[i].state();
  in.arrowGap = f.arrowGap.text();
  in.customArrows = f.customArrows.state();
  in.leftArrow = f.leftArrow.text();
  in.rightArrow = f.rightArrow.text();
  in.arrowType = f.arrowType.selected();
  in.thumbnailHeight = f.thumbnailHeight.text();
  in.thumbnailBorder = f.thumbnailBorder.text();
  in.borderColour = f.borderColour.colour();
  return in;
}

// The snippet onto the clipboard when one was made; the outcome told either way.
void GenerateCarouselCode(Event& e) {
  using carousel::Outcome;
  const carousel::CarouselResult result = carousel::generateCarouselCode(readInput(ui<Form>(e.window)));
  if (result.made()) setClipboardText(result.snippet);
  const char* message = result.outcome == Outcome::kTooFewPictures ? "轮播图至少需2张以上，请设置好参数再试！"
                        : result.outcome == Outcome::kNoStyle
                            ? "轮播样式未做出选择，请重新设置好参数！"
                            : "恭喜亲，代码已成功复制到剪切板，粘贴至店铺装修后台自定义模块即可显示效果！";
  kitMessage(gbk(message), 0, gbk("温馨提示 :"));
}

}  // namespace

void registerCarouselHandlers(Runtime& rt) {
  registerState<FormState<Form>>(rt, WindowNumber::Carousel);
  rt.addHandler("InitCarouselWindow", InitCarouselWindow);
  rt.addHandler("DeleteCarouselPictures", DeleteCarouselPictures);
  rt.addHandler("RestoreCarouselDefaults", RestoreCarouselDefaults);
  rt.addHandler("ClearCarouselAddresses", ClearCarouselAddresses);
  rt.addHandler("ToggleCustomArrows", ToggleCustomArrows);
  rt.addHandler("GenerateCarouselCode", GenerateCarouselCode);
  for (const StyleChoice& s : kStyles) rt.addHandler(s.handler, [&s](Event& e) { chooseStyle(e.window, s); });
  for (int row = 1; row <= kRows; ++row) {
    rt.addHandler("FetchCarouselPicture" + std::to_string(row), [row](Event e) { return fetchRow(e.window, row); });
    rt.addHandler("ShowCarouselPicture" + std::to_string(row), [row](Event& e) { showRow(e, row); });
  }
}

}  // namespace qv
