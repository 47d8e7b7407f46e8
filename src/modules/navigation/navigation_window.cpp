#include "modules/navigation/navigation_window.h"

#include <algorithm>
#include <array>
#include <climits>
#include <string>
#include <vector>

#include "core/colour_code.h"
#include "runtime/program_values.h"
#include "runtime/messages.h"
#include "runtime/runtime.h"
#include "forms/NavigationStyleWindow_form.h"
#include "modules/navigation/navigation_css.h"
#include "windows/window_state.h"

namespace qv {

namespace {

using Form = form::NavigationStyleWindow;

// ---------------------------------------------------------------- preview groups

using Labels = std::vector<Label*>;

template <std::size_t N>
Labels labels(const form::Rows<Label, N>& rows, std::size_t from = 0, std::size_t to = N) {
  Labels out;
  for (std::size_t i = from; i < to; ++i) out.push_back(&rows[i]);
  return out;
}
Labels operator+(Labels a, const Labels& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// A menu's column, top to bottom: its items with a separator between each two.
template <std::size_t N, std::size_t M>
Labels column(const form::Rows<Label, N>& items, const form::Rows<Label, M>& separators) {
  static_assert(M + 1 == N);
  Labels out;
  for (std::size_t i = 0; i < N; ++i) {
    out.push_back(&items[i]);
    if (i < M) out.push_back(&separators[i]);
  }
  return out;
}

// A menu: its items, then its separators.
template <std::size_t N, std::size_t M>
Labels menu(const form::Rows<Label, N>& items, const form::Rows<Label, M>& separators) {
  return labels(items) + labels(separators);
}

Labels barEntries(const Form& f) { return Labels{&f.home} + labels(f.category, 0, 4); }
Labels topBar(const Form& f) { return Labels{&f.allCategories, &f.home} + labels(f.category); }
Labels fontLabels(const Form& f) { return Labels{&f.allCategories} + barEntries(f); }
// The labels that shift left while the all-categories entry is hidden.
Labels moving(const Form& f) { return barEntries(f) + labels(f.subItem) + labels(f.subSeparator); }

// ---------------------------------------------------------------- colour pickers

enum class Paint { None, Background, Text };

// What a picker writes on one page: the code into a field, the colour into labels.
struct Target {
  EditBox* field;
  Paint paint = Paint::None;
  Labels labels = {};
};

// Picker k on page 1. Pickers 11 to 16 serve the same field on both pages.
Target pageOneTarget(const Form& f, int k) {
  switch (k) {
    case 1: return {&f.allBackground, Paint::Background, {&f.allCategories}};
    case 2: return {&f.allText, Paint::Text, {&f.allCategories}};
    case 3: return {&f.allHoverBackground};
    case 4: return {&f.allHoverText};
    case 5: return {&f.currentBackground};
    case 6: return {&f.barBackground, Paint::Background, barEntries(f)};
    case 7: return {&f.barText, Paint::Text, barEntries(f)};
    case 8: return {&f.barHoverBackground};
    case 9: return {&f.barHoverText};
    case 10: return {&f.currentText};
    case 11: return {&f.firstBackground, Paint::Background, menu(f.firstItem, f.firstSeparator)};
    case 12: return {&f.firstText, Paint::Text, menu(f.firstItem, f.firstSeparator)};
    case 13: return {&f.firstHoverBackground};
    case 14: return {&f.firstHoverText};
    case 15: return {&f.firstSeparatorColour, Paint::Text, labels(f.firstSeparator)};
    default: return {&f.borderColour};
  }
}

// Picker k on page 2: pickers 1 to 10 serve fields of their own there.
Target pageTwoTarget(const Form& f, int k) {
  switch (k) {
    case 1: return {&f.secondBackground, Paint::Background, menu(f.secondItem, f.secondSeparator)};
    case 2: return {&f.secondText, Paint::Text, menu(f.secondItem, f.secondSeparator)};
    case 3: return {&f.secondHoverBackground};
    case 4: return {&f.secondHoverText};
    case 5: return {&f.secondSeparatorColour, Paint::Text, labels(f.secondSeparator)};
    case 6: return {&f.subBackground, Paint::Background, menu(f.subItem, f.subSeparator)};
    case 7: return {&f.subText, Paint::Text, menu(f.subItem, f.subSeparator)};
    case 8: return {&f.subHoverBackground};
    case 9: return {&f.subHoverText};
    case 10: return {&f.subSeparatorColour, Paint::Text, labels(f.subSeparator)};
    default: return pageOneTarget(f, k);
  }
}

void setBackground(Label& label, unsigned colour) { label.setArgb(toArgb(colour, 255)); }

// Picker k's colour goes into the labels of the field it serves on the page
// shown, its code into the field. The other page's field keeps its code.
void applyPickerColour(const Form& f, int k) {
  const unsigned colour = f.picker[static_cast<size_t>(k - 1)].colour();
  const Bytes code = ColourToCode(colour);
  const Target target = f.pages.page() == 1 ? pageOneTarget(f, k) : pageTwoTarget(f, k);
  for (Label* label : target.labels) {
    if (target.paint == Paint::Background) setBackground(*label, colour);
    else label->setTextColour(colourFromValue(colour));
  }
  target.field->setText(code);
}

// Pickers 11 to 16 stand over page 2's fields and show with it only.
void ShowPagePickers(Event& e) {
  const Form& f = ui<Form>(e.window);
  const int page = f.pages.page();
  if (page != 1 && page != 2) return;
  for (size_t k = 11; k <= 16; ++k) f.picker[k - 1].setVisible(page == 2);
}

void showPage(Event& e, int page) {
  ui<Form>(e.window).pages.setPage(page);
  ShowPagePickers(e);
}

// Every colour field gets its default by running the pickers over both
// pages: pickers 1 and 6 take other colours for page 2.
void InitNavigationWindow(Event& e) {
  const Form& f = ui<Form>(e.window);
  f.pages.setPage(1);
  for (int k = 1; k <= 16; ++k) applyPickerColour(f, k);
  f.pages.setPage(2);
  f.picker[0].setColour(colourToValue(QColor(0xFF, 0xA8, 0xFF)));
  f.picker[5].setColour(colourToValue(QColor(0xC0, 0xC0, 0xC0)));
  for (int k = 1; k <= 10; ++k) applyPickerColour(f, k);
  showPage(e, 1);
  for (const char* font : {"宋体", "黑体", "Arial", "其他…"}) f.fontChoice.appendItem(gbk(font));
  // The current page's entry stands out from the others.
  setBackground(f.category[1], colourToValue(QColor(0xFF, 0x80, 0x00)));
}

constexpr const char* kHelp =
    "本工具用于店铺导航栏CSS样式颜色编辑，淘宝天猫均适用，但第三方购买的模板不一定适用。具体使用方法如下：\r\n"
    "  1、结合店铺背景调配好颜色，然后点击生成并复制代码即可；\r\n"
    "  2、打开店铺装修，鼠标移至导航栏（注意不是店招，在店招下边），点击编辑-》显示设置，"
    "在下面的方框中粘贴代码，点击左下角确定，预览或发布即可查看效果。";

void ShowNavigationHelp(Event&) { kitMessage(gbk(kHelp), 0, gbk("使用说明 :")); }

// ---------------------------------------------------------------- layout and fonts

// A box's text as a whole number (cut toward zero, no number 0).
int boxNumber(const EditBox& box) {
  const long long n = text::toInteger(box.text());
  return static_cast<int>(std::clamp<long long>(n, INT_MIN, INT_MAX));
}

// The bar takes the typed height; the menus stack under it, each second-level
// and sub-category label level with its first-level neighbour. Hidden labels
// move as well. Places are read back, so a height the runtime held counts as held.
void RelayoutNavigationPreview(Event& e) {
  const Form& f = ui<Form>(e.window);
  for (Label* label : topBar(f)) label->resize(label->width(), boxNumber(f.barHeight));
  int y = f.allCategories.top() + f.allCategories.height();
  const Labels firstColumn = column(f.firstItem, f.firstSeparator);
  for (Label* label : firstColumn) {
    label->move(label->left(), y);
    y = label->top() + label->height();
  }
  for (const Labels& other : {column(f.secondItem, f.secondSeparator), column(f.subItem, f.subSeparator)})
    for (size_t i = 0; i < other.size(); ++i) other[i]->move(other[i]->left(), firstColumn[i]->top());
}

void ApplyFontSize(Event& e) {
  const Form& f = ui<Form>(e.window);
  for (Label* label : fontLabels(f)) label->setFontSize(boxNumber(f.fontSize));
}

void ApplyBold(Event& e) {
  const Form& f = ui<Form>(e.window);
  const bool bold = f.bold.isTicked();
  for (Label* label : fontLabels(f)) label->setFontBold(bold);
}

// Items 1 to 3 name a face; item 4 asks the font dialog, whose font and colour
// (taken as the bar's background) go into the fields and the bar entries,
// confirmed or not.
void ApplyFontChoice(Event& e) {
  const Form& f = ui<Form>(e.window);
  auto& fonts = f.fontChoice;
  const int item = fonts.selected();
  if (item >= 1 && item <= 3) {
    static const char* const kFaces[] = {"宋体", "黑体", "Arial"};
    for (Label* label : fontLabels(f)) label->setFontName(gbk(kFaces[item - 1]));
    return;
  }
  if (item != 4) return;
  auto& dialog = f.fontDialog;
  dialog.open();
  fonts.setText(dialog.fontName());
  f.fontSize.setText(text::fromInteger(dialog.fontSize()));
  for (Label* label : fontLabels(f)) label->setFontName(fonts.text());
  for (Label* label : fontLabels(f)) setBackground(*label, dialog.colour());
  f.fontBackground.setText(ColourToCode(dialog.colour()));
  f.bold.setState(dialog.isBold() ? 1 : 0);
  ApplyBold(e);
  ApplyFontSize(e);
}

// The triangle's two bytes give way to two spaces, so the words stay in place.
void ToggleTriangles(Event& e) {
  const Form& f = ui<Form>(e.window);
  const bool removed = f.noTriangles.isTicked();
  f.allCategories.setText(gbk(removed ? "所有分类        " : "所有分类      ▽"));
  f.category[1].setText(gbk(removed ? "类目（二）     " : "类目（二）   ▽"));
}

// Hiding the all-categories entry hides its menus and shifts the bar entries
// and the sub-category menu left by its width; 标签_类目5 fills the bar's end.
void ToggleAllCategories(Event& e) {
  const Form& f = ui<Form>(e.window);
  const bool hide = f.hideAllCategories.isTicked();
  const Labels menus = column(f.firstItem, f.firstSeparator) + column(f.secondItem, f.secondSeparator);
  Label& filler = f.category[4];
  if (hide) {
    for (Label* label : menus) label->setVisible(false);
    f.allCategories.setVisible(false);
    filler.setVisible(true);
    filler.setArgb(f.category[3].argb());
  } else {
    filler.setVisible(false);
    f.allCategories.setVisible(true);
    for (Label* label : menus) label->setVisible(true);
  }
  const int shift = hide ? -150 : 150;
  for (Label* label : moving(f)) label->move(label->left() + shift, label->top());
}

// ---------------------------------------------------------------- generating

navigation::NavigationInput readInput(const Form& f) {
  navigation::NavigationInput in;
  in.barHeight = f.barHeight.text();
  in.fontSize = f.fontSize.text();
  in.fontName = f.fontChoice.text();
  in.menuHeight = f.menuHeight.text();
  in.barBackground = f.barBackground.text();
  in.barHoverBackground = f.barHoverBackground.text();
  in.barText = f.barText.text();
  in.barHoverText = f.barHoverText.text();
  in.allBackground = f.allBackground.text();
  in.allHoverBackground = f.allHoverBackground.text();
  in.allText = f.allText.text();
  in.allHoverText = f.allHoverText.text();
  in.currentBackground = f.currentBackground.text();
  in.currentText = f.currentText.text();
  in.firstBackground = f.firstBackground.text();
  in.firstSeparator = f.firstSeparatorColour.text();
  in.firstText = f.firstText.text();
  in.firstHoverText = f.firstHoverText.text();
  in.firstHoverBackground = f.firstHoverBackground.text();
  in.secondBackground = f.secondBackground.text();
  in.secondSeparator = f.secondSeparatorColour.text();
  in.secondText = f.secondText.text();
  in.secondHoverText = f.secondHoverText.text();
  in.secondHoverBackground = f.secondHoverBackground.text();
  in.subBackground = f.subBackground.text();
  in.subSeparator = f.subSeparatorColour.text();
  in.subText = f.subText.text();
  in.subHoverText = f.subHoverText.text();
  in.subHoverBackground = f.subHoverBackground.text();
  in.borderColour = f.borderColour.text();
  in.bold = f.bold.state();
  in.noTriangles = f.noTriangles.state();
  in.fadeIn = f.fadeIn.state();
  in.border = f.border.state();
  in.hideAllCategories = f.hideAllCategories.state();
  return in;
}

// No message: the snippet simply goes on the clipboard.
void GenerateNavigationCss(Event& e) { setClipboardText(navigation::generateNavigationCss(readInput(ui<Form>(e.window)))); }

}  // namespace


void registerNavigationHandlers(Runtime& rt) {
  registerState<FormState<Form>>(rt, WindowNumber::NavigationStyle);
  rt.addHandler("InitNavigationWindow", InitNavigationWindow);
  for (int k = 1; k <= 16; ++k)
    rt.addHandler("ApplyPickerColour" + std::to_string(k), [k](Event& e) { applyPickerColour(ui<Form>(e.window), k); });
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
