#include "modules/carousel/carousel_window.h"

#include <initializer_list>
#include <string>

#include "app/core/files.h"
#include "app/runtime/messages.h"
#include "app/runtime/runtime.h"
#include "app/shared/conventions.h"
#include "app/shared/picture_steps.h"
#include "modules/carousel/carousel_snippet.h"

namespace qv {

namespace {

constexpr int kRows = 6;
// The address boxes of a row: 1 picture, 2 thumbnail, 3 link.
enum Column { kPicture = 1, kThumbnail = 2, kLink = 3 };

std::string rowBox(int row, int column) {
  return "编辑框EX0" + std::to_string(row) + "_" + std::to_string(column);
}

// Each row keeps its latest fetch here until the window is destroyed.
Bytes rowPicturePath(int row) { return files::tempPicturePath("temp_image" + std::to_string(row) + ".jpg"); }

void showDefaultPicture(Window& w) { preview::show(formPicture("carousel_default.gif"), w.get<Picture>("图片框EX1")); }

void appendItems(ComboBox& box, std::initializer_list<const char*> items, int selected) {
  for (const char* item : items) box.appendItem(gbk(item));
  box.select(selected);
}

void InitCarouselWindow(Event& e) {
  Window& w = e.window;
  appendItems(w.get<ComboBox>("组合框EX_店铺版本"), {"C店专业版", "C店基础版", "天猫商场"}, 1);
  appendItems(w.get<ComboBox>("组合框EX_轮播张数"), {"1", "2", "3", "4", "5", "6"}, 0);
  appendItems(w.get<ComboBox>("组合框EX_箭头类型"), {"箭头一", "箭头二", "箭头三"}, 2);
  showDefaultPicture(w);
  w.get<ColourPicker>("颜色选择器1").setVisible(false);
  // A failure to create the folder shows later as fetches that write nothing.
  files::makeTempPictureFolder();
}

void DeleteCarouselPictures(Event&) {
  for (int row = 1; row <= kRows; ++row) files::removeFile(rowPicturePath(row));
}

// The three style boxes exclude each other; the box clicked keeps the state
// the click gave it, so clicking a ticked box leaves none ticked.
struct StyleChoice {
  const char* handler;
  const char* untick[2];
  bool picker;
  int page;
};

constexpr StyleChoice kStyles[] = {
    {"ChooseHandleStyle", {"选择框EX_左右箭头式", "选择框EX_缩略图式"}, false, 1},
    {"ChooseArrowStyle", {"选择框EX_控制柄式", "选择框EX_缩略图式"}, false, 2},
    {"ChooseThumbnailStyle", {"选择框EX_控制柄式", "选择框EX_左右箭头式"}, true, 3},
};

void chooseStyle(Window& w, const StyleChoice& s) {
  for (const char* box : s.untick) w.get<CheckBox>(box).setState(0);
  w.get<ColourPicker>("颜色选择器1").setVisible(s.picker);
  w.get<TabControl>("选择夹EX1").setPage(s.page);
}

void RestoreCarouselDefaults(Event& e) {
  Window& w = e.window;
  showDefaultPicture(w);
  w.get<EditBox>("编辑框EX_轮播时间").setText("5");
  w.get<EditBox>("编辑框EX_间隙").setText("10");
  w.get<CheckBox>("单选框EX_左右轮播").setState(1);
  w.get<CheckBox>("选择框EX_控制柄式").setState(1);
  w.get<TabControl>("选择夹EX1").setPage(1);
  w.get<ColourPicker>("颜色选择器1").setVisible(false);
  w.get<CheckBox>("单选框EX_样式1").setState(1);
  w.get<CheckBox>("选择框EX_缩略图式").setState(0);
  w.get<CheckBox>("选择框EX_左右箭头式").setState(0);
}

// Writing the texts raises no change event: nothing is fetched, and the size
// boxes and the rows' fetched pictures stay.
void ClearCarouselAddresses(Event& e) {
  showDefaultPicture(e.window);
  for (int row = 1; row <= kRows; ++row)
    for (int column : {kPicture, kThumbnail, kLink}) e.window.get<EditBox>(rowBox(row, column)).setText({});
}

// Exactly one of the built-in arrow chooser and the custom arrow boxes shows;
// their texts and the chosen type stay either way.
void ToggleCustomArrows(Event& e) {
  Window& w = e.window;
  const bool custom = w.get<CheckBox>("选择框EX_自定义箭头").isTicked();
  const std::initializer_list<Component*> chooser = {&w.get<Label>("标签EX_箭头类型"),
                                                     &w.get<ComboBox>("组合框EX_箭头类型")};
  const std::initializer_list<Component*> boxes = {&w.get<EditBox>("编辑框EX_右箭头"), &w.get<EditBox>("编辑框EX_左箭头"),
                                                   &w.get<Label>("标签EX_箭头地址")};
  for (Component* c : custom ? chooser : boxes) c->setVisible(false);
  for (Component* c : custom ? boxes : chooser) c->setVisible(true);
}

// The user changed a row's picture address: fetch it into the row's file,
// measure what the file holds into the size boxes and show it.
void fetchRow(Window& w, int row) {
  Bytes picture = preview::fetchToFile(w.get<EditBox>(rowBox(row, kPicture)).text(), rowPicturePath(row));
  preview::measureInto(picture, w.get<EditBox>("编辑框EX_轮播图宽度"), w.get<EditBox>("编辑框EX_轮播图高度"));
  preview::show(std::move(picture), w.get<Picture>("图片框EX1"));
}

// Left button down in a row's picture address box: select its text and show
// the row's latest fetch again; the size boxes stay.
void showRow(Event& e, int row) {
  Event box{e.window, &e.window.get<EditBox>(rowBox(row, kPicture)), e.argument};
  SelectAllOnClick(box);
  preview::reshow(rowPicturePath(row), e.window.get<Picture>("图片框EX1"));
}

carousel::CarouselInput readInput(const Window& w) {
  auto text = [&](const char* name) { return w.get<EditBox>(name).text(); };
  auto state = [&](const std::string& name) { return w.get<CheckBox>(name).state(); };
  carousel::CarouselInput in;
  for (int row = 1; row <= kRows; ++row) {
    carousel::PictureRow& r = in.rows[static_cast<size_t>(row - 1)];
    r.picture = w.get<EditBox>(rowBox(row, kPicture)).text();
    r.thumbnail = w.get<EditBox>(rowBox(row, kThumbnail)).text();
    r.link = w.get<EditBox>(rowBox(row, kLink)).text();
  }
  in.width = text("编辑框EX_轮播图宽度");
  in.height = text("编辑框EX_轮播图高度");
  in.gap = text("编辑框EX_间隙");
  in.interval = text("编辑框EX_轮播时间");
  in.count = w.get<ComboBox>("组合框EX_轮播张数").text();
  in.edition = w.get<ComboBox>("组合框EX_店铺版本").selected();
  const char* effects[] = {"单选框EX_左右轮播", "单选框EX_上下轮播", "单选框EX_抖动进出", "单选框EX_渐变切换",
                           "单选框EX_无特效"};
  for (size_t i = 0; i < in.effects.size(); ++i) in.effects[i] = state(effects[i]);
  in.handleStyleBox = state("选择框EX_控制柄式");
  in.arrowStyleBox = state("选择框EX_左右箭头式");
  in.thumbnailStyleBox = state("选择框EX_缩略图式");
  in.stylePage = w.get<TabControl>("选择夹EX1").page();
  for (size_t i = 0; i < in.handleStyles.size(); ++i) in.handleStyles[i] = state("单选框EX_样式" + std::to_string(i + 1));
  in.arrowGap = text("编辑框EX_箭头间距");
  in.customArrows = state("选择框EX_自定义箭头");
  in.leftArrow = text("编辑框EX_左箭头");
  in.rightArrow = text("编辑框EX_右箭头");
  in.arrowType = w.get<ComboBox>("组合框EX_箭头类型").selected();
  in.thumbnailHeight = text("编辑框EX_缩略图高");
  in.thumbnailBorder = text("编辑框EX_缩略图边宽");
  in.borderColour = w.get<ColourPicker>("颜色选择器1").colour();
  return in;
}

void GenerateCarouselCode(Event& e) {
  deliverSnippet(carousel::generateCarouselCode(readInput(e.window)));
}

}  // namespace

void registerCarouselHandlers(Runtime& rt) {
  rt.addHandler("InitCarouselWindow", InitCarouselWindow);
  rt.addHandler("DeleteCarouselPictures", DeleteCarouselPictures);
  rt.addHandler("RestoreCarouselDefaults", RestoreCarouselDefaults);
  rt.addHandler("ClearCarouselAddresses", ClearCarouselAddresses);
  rt.addHandler("ToggleCustomArrows", ToggleCustomArrows);
  rt.addHandler("GenerateCarouselCode", GenerateCarouselCode);
  for (const StyleChoice& s : kStyles) rt.addHandler(s.handler, [&s](Event& e) { chooseStyle(e.window, s); });
  for (int row = 1; row <= kRows; ++row) {
    rt.addHandler("FetchCarouselPicture" + std::to_string(row), [row](Event& e) { fetchRow(e.window, row); });
    rt.addHandler("ShowCarouselPicture" + std::to_string(row), [row](Event& e) { showRow(e, row); });
  }
}

}  // namespace qv
