#include "modules/navigation/navigation_window.h"

#include <algorithm>
#include <array>
#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "app/core/colour_code.h"
#include "app/runtime/program_values.h"
#include "app/runtime/messages.h"
#include "app/runtime/runtime.h"
#include "modules/navigation/navigation_css.h"

namespace qv {

namespace {

constexpr const char* kTabs = "选择夹EX1";

std::string pickerName(int k) { return "颜色选择器" + std::to_string(k); }

// ---------------------------------------------------------------- preview groups

using Names = std::vector<std::string>;

const Names kBarEntries = {"标签_首页", "标签_类目1", "标签_类目2", "标签_类目3", "标签_类目4"};
const Names kTopBar = {"标签_所有分类", "标签_首页", "标签_类目1", "标签_类目2",
                       "标签_类目3",   "标签_类目4", "标签_类目5"};
const Names kFontLabels = {"标签_所有分类", "标签_首页", "标签_类目1", "标签_类目2", "标签_类目3", "标签_类目4"};
// The menus' columns, top to bottom.
const Names kFirstColumn = {"标签_一级分类1", "标签_一级分割线1", "标签_一级分类2", "标签_一级分割线2",
                            "标签_一级分类3", "标签_一级分割线3", "标签_一级分类4"};
const Names kSecondColumn = {"标签_二级分类1", "标签_二级分割线1", "标签_二级分类2", "标签_二级分割线2",
                             "标签_二级分类3"};
const Names kSubColumn = {"标签_子类目1", "标签_子类目分割线1", "标签_子类目2", "标签_子类目分割线2",
                          "标签_子类目3"};
// The labels that shift left while the all-categories entry is hidden.
const Names kMoving = {"标签_首页",   "标签_类目1",   "标签_类目2",       "标签_类目3",      "标签_类目4",
                       "标签_子类目1", "标签_子类目2", "标签_子类目3", "标签_子类目分割线1", "标签_子类目分割线2"};

// ---------------------------------------------------------------- colour pickers

enum class Paint { None, Background, Text };

// What a picker writes on one page: the code into a field, the colour into labels.
struct Target {
  const char* field;
  Paint paint = Paint::None;
  Names labels = {};
};

// A picker serves one field per page, or the same field on both (no page2).
struct PickerRow {
  Target page1;
  std::optional<Target> page2;
};

const Names kSecondMenu = {"标签_二级分类1", "标签_二级分类2", "标签_二级分类3", "标签_二级分割线1",
                           "标签_二级分割线2"};
const Names kSecondSeparators = {"标签_二级分割线1", "标签_二级分割线2"};
const Names kSubMenu = {"标签_子类目1", "标签_子类目2", "标签_子类目3", "标签_子类目分割线1", "标签_子类目分割线2"};
const Names kSubSeparators = {"标签_子类目分割线1", "标签_子类目分割线2"};
const Names kFirstMenu = {"标签_一级分类1",   "标签_一级分类2",   "标签_一级分类3", "标签_一级分类4",
                          "标签_一级分割线1", "标签_一级分割线2", "标签_一级分割线3"};
const Names kFirstSeparators = {"标签_一级分割线1", "标签_一级分割线2", "标签_一级分割线3"};

const std::array<PickerRow, 16> kPickers = {{
    {{"编辑框EX_所有分类背景色", Paint::Background, {"标签_所有分类"}},
     Target{"编辑框EX_二级分类背景色", Paint::Background, kSecondMenu}},
    {{"编辑框EX_所有分类文本色", Paint::Text, {"标签_所有分类"}},
     Target{"编辑框EX_二级分类文本色", Paint::Text, kSecondMenu}},
    {{"编辑框EX_滑过所有分类背景色"}, Target{"编辑框EX_滑过二级分类背景色"}},
    {{"编辑框EX_滑过所有分类文本色"}, Target{"编辑框EX_滑过二级分类文本色"}},
    {{"编辑框EX_当前页背景色"}, Target{"编辑框EX_二级分割线色", Paint::Text, kSecondSeparators}},
    {{"编辑框EX_类目栏背景色", Paint::Background, kBarEntries},
     Target{"编辑框EX_子类目背景色", Paint::Background, kSubMenu}},
    {{"编辑框EX_类目栏文本色", Paint::Text, kBarEntries}, Target{"编辑框EX_子类目文本色", Paint::Text, kSubMenu}},
    {{"编辑框EX_滑过类目栏背景色"}, Target{"编辑框EX_滑过子类目背景色"}},
    {{"编辑框EX_滑过类目栏文本色"}, Target{"编辑框EX_滑过子类目文本色"}},
    {{"编辑框EX_当前页文本色"}, Target{"编辑框EX_子类目分割线色", Paint::Text, kSubSeparators}},
    {{"编辑框EX_一级分类背景色", Paint::Background, kFirstMenu}, std::nullopt},
    {{"编辑框EX_一级分类文本色", Paint::Text, kFirstMenu}, std::nullopt},
    {{"编辑框EX_滑过一级分类背景色"}, std::nullopt},
    {{"编辑框EX_滑过一级分类文本色"}, std::nullopt},
    {{"编辑框EX_一级分割线色", Paint::Text, kFirstSeparators}, std::nullopt},
    {{"编辑框EX_下拉菜单边框色"}, std::nullopt},
}};

void setBackground(Label& label, unsigned colour) { label.setArgb(toArgb(colour, 255)); }

// Picker k's colour goes into the labels of the field it serves on the page
// shown, its code into the field. The other page's field keeps its code.
void ApplyPickerColour(Window& w, int k) {
  const unsigned colour = w.get<ColourPicker>(pickerName(k)).colour();
  navigationValues().LastColourCode = ColourToCode(colour);
  const PickerRow& row = kPickers[static_cast<size_t>(k - 1)];
  const Target& target = row.page2 && w.get<TabControl>(kTabs).page() != 1 ? *row.page2 : row.page1;
  for (const std::string& name : target.labels) {
    Label& label = w.get<Label>(name);
    if (target.paint == Paint::Background) setBackground(label, colour);
    else label.setTextColour(colourFromValue(colour));
  }
  w.get<EditBox>(target.field).setText(navigationValues().LastColourCode);
}

// Pickers 11 to 16 stand over page 2's fields and show with it only.
void ShowPagePickers(Event& e) {
  const int page = e.window.get<TabControl>(kTabs).page();
  if (page != 1 && page != 2) return;
  for (int k = 11; k <= 16; ++k) e.window.get<ColourPicker>(pickerName(k)).setVisible(page == 2);
}

void showPage(Event& e, int page) {
  e.window.get<TabControl>(kTabs).setPage(page);
  ShowPagePickers(e);
}

// Every colour field gets its default by running the pickers over both
// pages: pickers 1 and 6 take other colours for page 2.
void InitNavigationWindow(Event& e) {
  Window& w = e.window;
  auto& tabs = w.get<TabControl>(kTabs);
  tabs.setPage(1);
  for (int k = 1; k <= 16; ++k) ApplyPickerColour(w, k);
  tabs.setPage(2);
  w.get<ColourPicker>(pickerName(1)).setColour(colourToValue(QColor(0xFF, 0xA8, 0xFF)));
  w.get<ColourPicker>(pickerName(6)).setColour(colourToValue(QColor(0xC0, 0xC0, 0xC0)));
  for (int k = 1; k <= 10; ++k) ApplyPickerColour(w, k);
  showPage(e, 1);
  auto& fonts = w.get<ComboBox>("组合框EX_字体选择");
  for (const char* font : {"宋体", "黑体", "Arial", "其他…"}) fonts.appendItem(gbk(font));
  // The current page's entry stands out from the others.
  setBackground(w.get<Label>("标签_类目2"), colourToValue(QColor(0xFF, 0x80, 0x00)));
}

constexpr const char* kHelp =
    "本工具用于店铺导航栏CSS样式颜色编辑，淘宝天猫均适用，但第三方购买的模板不一定适用。具体使用方法如下：\r\n"
    "  1、结合店铺背景调配好颜色，然后点击生成并复制代码即可；\r\n"
    "  2、打开店铺装修，鼠标移至导航栏（注意不是店招，在店招下边），点击编辑-》显示设置，"
    "在下面的方框中粘贴代码，点击左下角确定，预览或发布即可查看效果。";

void ShowNavigationHelp(Event&) { kitMessage(gbk(kHelp), 0, gbk("使用说明 :")); }

// ---------------------------------------------------------------- layout and fonts

// A box's text as a whole number (cut toward zero, no number 0).
int boxNumber(const Window& w, const char* box) {
  const long long n = text::toInteger(w.get<EditBox>(box).text());
  return static_cast<int>(std::clamp<long long>(n, INT_MIN, INT_MAX));
}

// The bar takes the typed height; the menus stack under it, each second-level
// and sub-category label level with its first-level neighbour. Hidden labels
// move as well. Places are read back, so a height the runtime held counts as held.
void RelayoutNavigationPreview(Event& e) {
  Window& w = e.window;
  for (const std::string& name : kTopBar) {
    Label& label = w.get<Label>(name);
    label.resize(label.width(), boxNumber(w, "编辑框EX_导航高度"));
  }
  const Label& all = w.get<Label>("标签_所有分类");
  int y = all.top() + all.height();
  for (const std::string& name : kFirstColumn) {
    Label& label = w.get<Label>(name);
    label.move(label.left(), y);
    y = label.top() + label.height();
  }
  for (const Names* column : {&kSecondColumn, &kSubColumn}) {
    for (size_t i = 0; i < column->size(); ++i) {
      Label& label = w.get<Label>((*column)[i]);
      label.move(label.left(), w.get<Label>(kFirstColumn[i]).top());
    }
  }
}

void ApplyFontSize(Event& e) {
  for (const std::string& name : kFontLabels)
    e.window.get<Label>(name).setFontSize(boxNumber(e.window, "编辑框EX_字体大小"));
}

void ApplyBold(Event& e) {
  const bool bold = e.window.get<CheckBox>("选择框EX_字体加粗").isTicked();
  for (const std::string& name : kFontLabels) e.window.get<Label>(name).setFontBold(bold);
}

// Items 1 to 3 name a face; item 4 asks the font dialog, whose font and colour
// (taken as the bar's background) go into the fields and the bar entries,
// confirmed or not.
void ApplyFontChoice(Event& e) {
  Window& w = e.window;
  auto& fonts = w.get<ComboBox>("组合框EX_字体选择");
  const int item = fonts.selected();
  if (item >= 1 && item <= 3) {
    static const char* const kFaces[] = {"宋体", "黑体", "Arial"};
    for (const std::string& name : kFontLabels) w.get<Label>(name).setFontName(gbk(kFaces[item - 1]));
    return;
  }
  if (item != 4) return;
  auto& dialog = w.get<FontDialog>("通用对话框1");
  dialog.open();
  fonts.setText(dialog.fontName());
  w.get<EditBox>("编辑框EX_字体大小").setText(text::fromInteger(dialog.fontSize()));
  for (const std::string& name : kFontLabels) w.get<Label>(name).setFontName(fonts.text());
  for (const std::string& name : kFontLabels) setBackground(w.get<Label>(name), dialog.colour());
  w.get<EditBox>("编辑框EX_背景颜色").setText(ColourToCode(dialog.colour()));
  w.get<CheckBox>("选择框EX_字体加粗").setState(dialog.isBold() ? 1 : 0);
  ApplyBold(e);
  ApplyFontSize(e);
}

// The triangle's two bytes give way to two spaces, so the words stay in place.
void ToggleTriangles(Event& e) {
  const bool removed = e.window.get<CheckBox>("选择框EX_类目右侧小三角").isTicked();
  e.window.get<Label>("标签_所有分类").setText(gbk(removed ? "所有分类        " : "所有分类      ▽"));
  e.window.get<Label>("标签_类目2").setText(gbk(removed ? "类目（二）     " : "类目（二）   ▽"));
}

// Hiding the all-categories entry hides its menus and shifts the bar entries
// and the sub-category menu left by its width; 标签_类目5 fills the bar's end.
void ToggleAllCategories(Event& e) {
  Window& w = e.window;
  const bool hide = w.get<CheckBox>("选择框EX_隐藏所有分类").isTicked();
  if (hide) {
    for (const Names* column : {&kFirstColumn, &kSecondColumn})
      for (const std::string& name : *column) w.get<Label>(name).setVisible(false);
    w.get<Label>("标签_所有分类").setVisible(false);
    Label& filler = w.get<Label>("标签_类目5");
    filler.setVisible(true);
    filler.setArgb(w.get<Label>("标签_类目4").argb());
  } else {
    w.get<Label>("标签_类目5").setVisible(false);
    w.get<Label>("标签_所有分类").setVisible(true);
    for (const Names* column : {&kFirstColumn, &kSecondColumn})
      for (const std::string& name : *column) w.get<Label>(name).setVisible(true);
  }
  const int shift = hide ? -150 : 150;
  for (const std::string& name : kMoving) {
    Label& label = w.get<Label>(name);
    label.move(label.left() + shift, label.top());
  }
}

// ---------------------------------------------------------------- generating

navigation::NavigationInput readInput(const Window& w) {
  auto text = [&](const char* name) { return w.get<EditBox>(name).text(); };
  auto state = [&](const char* name) { return w.get<CheckBox>(name).state(); };
  navigation::NavigationInput in;
  in.barHeight = text("编辑框EX_导航高度");
  in.fontSize = text("编辑框EX_字体大小");
  in.fontName = w.get<ComboBox>("组合框EX_字体选择").text();
  in.menuHeight = text("编辑框EX_下拉菜单高度");
  in.barBackground = text("编辑框EX_类目栏背景色");
  in.barHoverBackground = text("编辑框EX_滑过类目栏背景色");
  in.barText = text("编辑框EX_类目栏文本色");
  in.barHoverText = text("编辑框EX_滑过类目栏文本色");
  in.allBackground = text("编辑框EX_所有分类背景色");
  in.allHoverBackground = text("编辑框EX_滑过所有分类背景色");
  in.allText = text("编辑框EX_所有分类文本色");
  in.allHoverText = text("编辑框EX_滑过所有分类文本色");
  in.currentBackground = text("编辑框EX_当前页背景色");
  in.currentText = text("编辑框EX_当前页文本色");
  in.firstBackground = text("编辑框EX_一级分类背景色");
  in.firstSeparator = text("编辑框EX_一级分割线色");
  in.firstText = text("编辑框EX_一级分类文本色");
  in.firstHoverText = text("编辑框EX_滑过一级分类文本色");
  in.firstHoverBackground = text("编辑框EX_滑过一级分类背景色");
  in.secondBackground = text("编辑框EX_二级分类背景色");
  in.secondSeparator = text("编辑框EX_二级分割线色");
  in.secondText = text("编辑框EX_二级分类文本色");
  in.secondHoverText = text("编辑框EX_滑过二级分类文本色");
  in.secondHoverBackground = text("编辑框EX_滑过二级分类背景色");
  in.subBackground = text("编辑框EX_子类目背景色");
  in.subSeparator = text("编辑框EX_子类目分割线色");
  in.subText = text("编辑框EX_子类目文本色");
  in.subHoverText = text("编辑框EX_滑过子类目文本色");
  in.subHoverBackground = text("编辑框EX_滑过子类目背景色");
  in.borderColour = text("编辑框EX_下拉菜单边框色");
  in.bold = state("选择框EX_字体加粗");
  in.noTriangles = state("选择框EX_类目右侧小三角");
  in.fadeIn = state("选择框EX_鼠标进入特效");
  in.border = state("选择框EX_下拉菜单边框色");
  in.hideAllCategories = state("选择框EX_隐藏所有分类");
  return in;
}

// No message: the snippet simply goes on the clipboard.
void GenerateNavigationCss(Event& e) { setClipboardText(navigation::generateNavigationCss(readInput(e.window))); }

}  // namespace

NavigationValues& navigationValues() { return programValue<NavigationValues>(); }

void registerNavigationHandlers(Runtime& rt) {
  rt.addHandler("InitNavigationWindow", InitNavigationWindow);
  for (int k = 1; k <= 16; ++k)
    rt.addHandler("ApplyPickerColour" + std::to_string(k), [k](Event& e) { ApplyPickerColour(e.window, k); });
  rt.addHandler("ShowPagePickers", ShowPagePickers);
  rt.addHandler("PreviousNavigationPage", [](Event& e) { showPage(e, 1); });
  rt.addHandler("NextNavigationPage", [](Event& e) { showPage(e, 2); });
  rt.addHandler("ShowNavigationHelp", ShowNavigationHelp);
  rt.addHandler("RelayoutNavigationPreview", RelayoutNavigationPreview);
  rt.addHandler("ApplyFontSize", ApplyFontSize);
  rt.addHandler("ApplyBold", ApplyBold);
  rt.addHandler("ApplyFontChoice", ApplyFontChoice);
  rt.addHandler("ToggleTriangles", ToggleTriangles);
  rt.addHandler("ToggleAllCategories", ToggleAllCategories);
  rt.addHandler("GenerateNavigationCss", GenerateNavigationCss);
}

}  // namespace qv
