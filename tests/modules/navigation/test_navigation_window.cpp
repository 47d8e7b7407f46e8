// The navigation style window through its real components: defaults, the
// pickers on both pages, the pages, the preview's layout and fonts, the font
// dialog and the snippet on the real clipboard.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <map>

#include "core/colour_code.h"
#include "runtime/messages.h"
#include "modules/navigation/navigation_css.h"
#include "modules/navigation/window_defaults.h"
#include "support/gui.h"
#include "support/snippets.h"
#include "modules/navigation/navigation_window.h"

namespace qv {
namespace {

// All seven bar labels, including 标签_类目5, which stays hidden until the all-categories menu is
// hidden. The height checks walk these.
const char* const kTopBar[] = {"标签_所有分类", "标签_首页", "标签_类目1", "标签_类目2",
                               "标签_类目3",   "标签_类目4", "标签_类目5"};
// Six bar labels without 标签_类目5. These are the entries that size, bold and face reach, while
// 标签_类目5 keeps its own font.
const char* const kFontLabels[] = {"标签_所有分类", "标签_首页", "标签_类目1", "标签_类目2", "标签_类目3", "标签_类目4"};
// The first menu from top to bottom, with entries and separators alternating. The index order
// matches the expected tops in the height test.
const char* const kFirstColumn[] = {"标签_一级分类1", "标签_一级分割线1", "标签_一级分类2", "标签_一级分割线2",
                                    "标签_一级分类3", "标签_一级分割线3", "标签_一级分类4"};
// Five entries, so the second column shares the first five tops of the first column.
const char* const kSecondColumn[] = {"标签_二级分类1", "标签_二级分割线1", "标签_二级分类2", "标签_二级分割线2",
                                     "标签_二级分类3"};
// Five entries, stacked like the second column.
const char* const kSubColumn[] = {"标签_子类目1", "标签_子类目分割线1", "标签_子类目2", "标签_子类目分割线2",
                                  "标签_子类目3"};

// A platform colour value from a colour code "#RRGGBB": red in the lowest byte,
// blue in the highest.
unsigned value(const std::string& code) {
  // Parses the six hex digits after '#'. std::stoul throws when no digits are found, so callers
  // pass only well-formed codes.
  const unsigned rgb = static_cast<unsigned>(std::stoul(code.substr(1), nullptr, 16));
  // Keeps green and swaps the red and blue bytes: "#112233" is 0x112233 and becomes 0x332211.
  return (rgb >> 16) | (rgb & 0x00FF00u) | ((rgb & 0xFFu) << 16);
}

// WindowTest opens the navigation style window for each test as w. The helpers look up its
// components by their names.
class NavigationWindowTest : public test::WindowTest<WindowNumber::NavigationStyle> {
 protected:

 public:
  // Adds the "编辑框EX_" prefix so callers give only the field's own name.
  Bytes field(const std::string& name) { return w->get<EditBox>("编辑框EX_" + name).text(); }
  Label& label(const std::string& name) { return w->get<Label>(name); }
  CheckBox& check(const std::string& name) { return w->get<CheckBox>(name); }
  ColourPicker& picker(int k) { return w->get<ColourPicker>("颜色选择器" + std::to_string(k)); }
  ComboBox& fonts() { return w->get<ComboBox>("组合框EX_字体选择"); }
  // Pages are numbered 1 and 2.
  int page() { return w->get<TabControl>("选择夹EX1").page(); }
  void click(const char* button) { w->get<Button>(button).click(); }
  // As the seller does it: with the page button that the page shown carries.
  void goToPage(int p) {
    // Clicks only when the page differs, choosing the button by the target page: going to 1 uses
    // 上一页 and going to 2 uses 下一页.
    if (page() != p) click(p == 1 ? "按钮EX_上一页" : "按钮EX_下一页");
  }
  // A label's fill and text colour as codes; a fill must be opaque.
  Bytes background(const std::string& name) {
    // The top byte is alpha. The low 24 bits are written as six upper-case hex digits, so
    // 0xFFFF5080 gives "#FF5080".
    const unsigned argb = label(name).argb();
    EXPECT_EQ(argb >> 24, 0xFFu) << name;
    return fromQt(QString::asprintf("#%06X", argb & 0xFFFFFF));
  }
  // QColor::name gives "#rrggbb" in lower case, so it is upper-cased to match the codes in the
  // fields.
  Bytes textColour(const std::string& name) { return fromQt(label(name).textColour().name().toUpper()); }

  QLineEdit* edit(const std::string& name) { return qobject_cast<QLineEdit*>(w->get<EditBox>(name).widget()); }
  // Replaces a box's whole text as a paste does: one edit by the user.
  void paste(const std::string& name, const std::string& text) {
    // selectAll followed by insert replaces the whole text in one edit, so a handler that runs on
    // every change sees only the final text, unlike typing key by key.
    edit(name)->selectAll();
    edit(name)->insert(QString::fromStdString(text));
  }
  void clickTab(int index) {
    auto* strip = w->get<TabControl>("选择夹EX1").widget()->findChild<QTabBar*>();
    ASSERT_TRUE(strip);
    // Clicks the centre of the tab's rectangle so the page changes through the tab strip, as a
    // user's click would.
    QTest::mouseClick(strip, Qt::LeftButton, {}, strip->tabRect(index).center());
  }

  // Everything a handler may change: fields, preview labels, pickers, boxes.
  struct Snapshot {
    // Keyed by component name, with ".fill", ".text", ".caption" and ".place" suffixes added for
    // labels.
    std::map<std::string, std::string> values;
  };
  Snapshot snapshot() {
    Snapshot s;
    for (const auto& c : w->components()) {
      const std::string& n = c->name();
      if (auto* e = dynamic_cast<EditBox*>(c.get())) s.values[n] = e->text();
      if (auto* l = dynamic_cast<Label*>(c.get())) {
        // The fill is kept with all eight hex digits, so a change of alpha also counts as a
        // change.
        s.values[n + ".fill"] = QString::asprintf("#%08X", l->argb()).toStdString();
        s.values[n + ".text"] = l->textColour().name().toUpper().toStdString();
        s.values[n + ".caption"] = l->text();
        // Left, top, height and visibility joined by commas, so any move, resize or show counts.
        s.values[n + ".place"] = std::to_string(l->left()) + "," + std::to_string(l->top()) + "," +
                                 std::to_string(l->height()) + "," + std::to_string(l->isVisible());
      }
      // A picker is recorded as colour/visible, for example "33023/1".
      if (auto* p = dynamic_cast<ColourPicker*>(c.get())) s.values[n] = std::to_string(p->colour()) + "/" + std::to_string(p->isVisible());
      if (auto* b = dynamic_cast<CheckBox*>(c.get())) s.values[n] = std::to_string(b->state());
    }
    s.values["combo"] = fonts().text();
    return s;
  }
  // The entries of `after` that differ from `before`.
  static std::map<std::string, std::string> changes(const Snapshot& before, const Snapshot& after) {
    std::map<std::string, std::string> out;
    // Walks only the keys in after, so keys found only in before are never reported. at() throws
    // if before lacks one of them.
    for (const auto& [k, v] : after.values)
      if (before.values.at(k) != v) out[k] = v;
    return out;
  }

};

TEST_F(NavigationWindowTest, OpensWithItsDefaults) {
  // The window opens at a fixed place and size, with an empty frame title and page 1 shown.
  EXPECT_EQ(w->geometry(), QRect(50, 50, 750, 465));
  EXPECT_EQ(w->get<Frame>("窗口EX1").text(), "");
  EXPECT_EQ(page(), 1);

  const std::pair<const char*, const char*> fields[] = {
      {"所有分类背景色", "#FF0000"},     {"所有分类文本色", "#800000"},   {"滑过所有分类背景色", "#008080"},
      {"滑过所有分类文本色", "#000080"}, {"当前页背景色", "#FF8000"},     {"类目栏背景色", "#FF5080"},
      {"类目栏文本色", "#800080"},       {"滑过类目栏背景色", "#008000"}, {"滑过类目栏文本色", "#9000FF"},
      {"当前页文本色", "#0060C0"},       {"二级分类背景色", "#FFA8FF"},   {"二级分类文本色", "#800000"},
      {"滑过二级分类背景色", "#008080"}, {"滑过二级分类文本色", "#000080"}, {"二级分割线色", "#FF8000"},
      {"子类目背景色", "#C0C0C0"},       {"子类目文本色", "#800080"},     {"滑过子类目背景色", "#008000"},
      {"滑过子类目文本色", "#9000FF"},   {"子类目分割线色", "#0060C0"},   {"一级分类背景色", "#FF80C0"},
      {"一级分类文本色", "#00FFFF"},     {"滑过一级分类背景色", "#FF00FF"}, {"滑过一级分类文本色", "#D8D800"},
      {"一级分割线色", "#808000"},       {"下拉菜单边框色", "#8080FF"},   {"导航高度", "30"},
      {"字体大小", "10"},                {"下拉菜单高度", "150"},         {"背景颜色", "#FF5080"},
  };
  for (const auto& [name, code] : fields) EXPECT_EQ(field(name), code) << name;
  EXPECT_EQ(fonts().text(), gbk("宋体"));
  EXPECT_EQ(fonts().selected(), 0);
  ASSERT_EQ(fonts().itemCount(), 4);
  const char* items[] = {"宋体", "黑体", "Arial", "其他…"};
  // select is called here with items 1 to 4, and item i shows items[i - 1].
  for (int i = 1; i <= 4; ++i) {
    fonts().select(i);
    EXPECT_EQ(fonts().text(), gbk(items[i - 1]));
  }
  for (const char* box : {"选择框EX_字体加粗", "选择框EX_类目右侧小三角", "选择框EX_隐藏所有分类", "选择框EX_鼠标进入特效",
                          "选择框EX_下拉菜单边框色"})
    EXPECT_EQ(check(box).state(), 0) << box;

  const char* pickerColours[] = {"#FFA8FF", "#800000", "#008080", "#000080", "#FF8000", "#C0C0C0",
                                 "#800080", "#008000", "#9000FF", "#0060C0", "#FF80C0", "#00FFFF",
                                 "#FF00FF", "#D8D800", "#808000", "#8080FF"};
  // Pickers 1 to 10 are visible on page 1. Pickers 11 to 16 stay hidden until page 2 is shown.
  // Each picker's colour is the platform value of its field's code.
  for (int k = 1; k <= 16; ++k) {
    EXPECT_EQ(picker(k).colour(), value(pickerColours[k - 1])) << k;
    EXPECT_EQ(picker(k).isVisible(), k <= 10) << k;
  }

  struct Look {
    std::vector<const char*> labels;
    const char* fill;
    const char* text;
  };
  // Expected fill and text colour for each group of labels. 标签_类目2 is the current page's entry, so
  // it carries the current-page fill #FF8000 instead of the bar fill.
  const Look looks[] = {
      {{"标签_所有分类"}, "#FF0000", "#800000"},
      {{"标签_首页", "标签_类目1", "标签_类目3", "标签_类目4"}, "#FF5080", "#800080"},
      {{"标签_类目2"}, "#FF8000", "#800080"},
      {{"标签_一级分类1", "标签_一级分类2", "标签_一级分类3", "标签_一级分类4"}, "#FF80C0", "#00FFFF"},
      {{"标签_一级分割线1", "标签_一级分割线2", "标签_一级分割线3"}, "#FF80C0", "#808000"},
      {{"标签_二级分类1", "标签_二级分类2", "标签_二级分类3"}, "#FFA8FF", "#800000"},
      {{"标签_二级分割线1", "标签_二级分割线2"}, "#FFA8FF", "#FF8000"},
      {{"标签_子类目1", "标签_子类目2", "标签_子类目3"}, "#C0C0C0", "#800080"},
      {{"标签_子类目分割线1", "标签_子类目分割线2"}, "#C0C0C0", "#0060C0"},
  };
  for (const Look& look : looks)
    for (const char* name : look.labels) {
      EXPECT_EQ(background(name), look.fill) << name;
      EXPECT_EQ(textColour(name), look.text) << name;
      EXPECT_TRUE(label(name).isVisible()) << name;
    }
  // 标签_类目5 opens hidden, with a zero fill and an invalid text colour, since neither is set at the
  // start.
  EXPECT_FALSE(label("标签_类目5").isVisible());
  EXPECT_EQ(label("标签_类目5").argb(), 0u);
  EXPECT_FALSE(label("标签_类目5").textColour().isValid());

  // Captions: the triangle is A8 8C, the separators' dashes A1 AA.
  EXPECT_EQ(label("标签_所有分类").text(), "\xCB\xF9\xD3\xD0\xB7\xD6\xC0\xE0      \xA8\x8C");
  EXPECT_EQ(label("标签_类目2").text(), gbk("类目（二）   ▽"));
  Bytes dashes;
  // Twelve two-byte dashes, making a 24-byte caption.
  for (int i = 0; i < 12; ++i) dashes += "\xA1\xAA";
  EXPECT_EQ(label("标签_一级分割线1").text(), dashes);
}

// Each case snapshots the window before and after one choice by the user. The changes must be
// exactly the field, the picker and the listed labels, nothing more.
TEST_F(NavigationWindowTest, EachPickerWritesItsFieldAndLabelsOnThePageShownAndNothingElse) {
  const std::vector<std::string> kSecondMenu = {"标签_二级分类1", "标签_二级分类2", "标签_二级分类3",
                                                "标签_二级分割线1", "标签_二级分割线2"};
  const std::vector<std::string> kSubMenu = {"标签_子类目1", "标签_子类目2", "标签_子类目3", "标签_子类目分割线1",
                                             "标签_子类目分割线2"};
  const std::vector<std::string> kBar = {"标签_首页", "标签_类目1", "标签_类目2", "标签_类目3", "标签_类目4"};
  const std::vector<std::string> kFirstMenu = {"标签_一级分类1",   "标签_一级分类2",   "标签_一级分类3",
                                               "标签_一级分类4",   "标签_一级分割线1", "标签_一级分割线2",
                                               "标签_一级分割线3"};
  const std::vector<std::string> kFirstSeparators = {"标签_一级分割线1", "标签_一级分割线2", "标签_一级分割线3"};
  struct Case {
    int page, picker;
    const char* field;
    std::vector<std::string> labels;
    const char* part;  // "fill" or "text"
    // Each case uses a new colour, so every expected entry differs from its old value unless a
    // label already had it.
    std::string code;  // the colour chosen, each case a new one
  };
  // Pickers 11 to 16 serve the same field on both pages: page 1's come after
  // page 2 has shown them once.
  const Case cases[] = {
      {1, 1, "所有分类背景色", {"标签_所有分类"}, "fill", "#0F0D0B"},
      {1, 2, "所有分类文本色", {"标签_所有分类"}, "text", "#1B1815"},
      {1, 3, "滑过所有分类背景色", {}, "", "#27231F"},
      {1, 4, "滑过所有分类文本色", {}, "", "#332E29"},
      {1, 5, "当前页背景色", {}, "", "#3F3933"},
      {1, 6, "类目栏背景色", kBar, "fill", "#4B443D"},
      {1, 7, "类目栏文本色", kBar, "text", "#574F47"},
      {1, 8, "滑过类目栏背景色", {}, "", "#635A51"},
      {1, 9, "滑过类目栏文本色", {}, "", "#6F655B"},
      {1, 10, "当前页文本色", {}, "", "#7B7065"},
      {2, 1, "二级分类背景色", kSecondMenu, "fill", "#877B6F"},
      {2, 2, "二级分类文本色", kSecondMenu, "text", "#938679"},
      {2, 3, "滑过二级分类背景色", {}, "", "#9F9183"},
      {2, 4, "滑过二级分类文本色", {}, "", "#AB9C8D"},
      {2, 5, "二级分割线色", {"标签_二级分割线1", "标签_二级分割线2"}, "text", "#B7A797"},
      {2, 6, "子类目背景色", kSubMenu, "fill", "#C3B2A1"},
      {2, 7, "子类目文本色", kSubMenu, "text", "#CFBDAB"},
      {2, 8, "滑过子类目背景色", {}, "", "#DBC8B5"},
      {2, 9, "滑过子类目文本色", {}, "", "#E7D3BF"},
      {2, 10, "子类目分割线色", {"标签_子类目分割线1", "标签_子类目分割线2"}, "text", "#F3DEC9"},
      {1, 11, "一级分类背景色", kFirstMenu, "fill", "#FFE9D3"},
      {1, 12, "一级分类文本色", kFirstMenu, "text", "#0BF5DD"},
      {1, 13, "滑过一级分类背景色", {}, "", "#1700E8"},
      {1, 14, "滑过一级分类文本色", {}, "", "#230BF2"},
      {1, 15, "一级分割线色", kFirstSeparators, "text", "#2F16FC"},
      {1, 16, "下拉菜单边框色", {}, "", "#3B2106"},
      {2, 11, "一级分类背景色", kFirstMenu, "fill", "#472C10"},
      {2, 12, "一级分类文本色", kFirstMenu, "text", "#53371A"},
      {2, 13, "滑过一级分类背景色", {}, "", "#5F4224"},
      {2, 14, "滑过一级分类文本色", {}, "", "#6B4D2E"},
      {2, 15, "一级分割线色", kFirstSeparators, "text", "#775838"},
      {2, 16, "下拉菜单边框色", {}, "", "#836342"},
  };

  for (const Case& c : cases) {
    SCOPED_TRACE("page " + std::to_string(c.page) + ", picker " + std::to_string(c.picker));
    // The cases run in order on a single window, so later cases also check that earlier choices do
    // not leak into other components.
    goToPage(c.page);
    ASSERT_EQ(page(), c.page);
    const Snapshot before = snapshot();
    picker(c.picker).chooseByUser(value(c.code));
    // The field gets the code; a fill is the colour, opaque.
    std::map<std::string, std::string> expected = {
        {"编辑框EX_" + std::string(c.field), c.code},
        {"颜色选择器" + std::to_string(c.picker),
         std::to_string(value(c.code)) + (c.picker <= 10 || c.page == 2 ? "/1" : "/0")}};
    for (const std::string& l : c.labels) {
      // A fill is compared with an opaque alpha, so "#0F0D0B" is expected as "#FF0F0D0B".
      if (std::string(c.part) == "fill") expected[l + ".fill"] = "#FF" + c.code.substr(1);
      else expected[l + ".text"] = c.code;
    }
    // A label already of that colour shows no change.
    for (auto it = expected.begin(); it != expected.end();)
      it = before.values.at(it->first) == it->second ? expected.erase(it) : std::next(it);
    // The maps are compared whole, so any extra change fails the case.
    EXPECT_EQ(changes(before, snapshot()), expected);
  }
}

TEST_F(NavigationWindowTest, SeparatorsTakeTheTextColourChosenLast) {
  click("按钮EX_下一页");
  // On page 2, picker 5 writes the second separator colour. Picker 2 then writes the second menu's
  // text colour, which recolours the separators as well, while the separator field keeps #112233.
  picker(5).chooseByUser(value("#112233"));
  for (const char* s : {"标签_二级分割线1", "标签_二级分割线2"}) EXPECT_EQ(textColour(s), "#112233");
  picker(2).chooseByUser(value("#445566"));
  for (const char* s : {"标签_二级分割线1", "标签_二级分割线2", "标签_二级分类3"}) EXPECT_EQ(textColour(s), "#445566");
  EXPECT_EQ(field("二级分割线色"), "#112233");

  // The current page's entry keeps its own fill until the bar's fill is chosen on page 1.
  click("按钮EX_上一页");
  // On page 1, pickers 5 and 10 write the current page's fill and text colour. Only their fields
  // change, and 标签_类目2 keeps #FF8000 until picker 6 sets the bar fill for every bar entry.
  picker(5).chooseByUser(value("#ABCDEF"));
  picker(10).chooseByUser(value("#FEDCBA"));
  EXPECT_EQ(background("标签_类目2"), "#FF8000");
  EXPECT_EQ(field("当前页背景色"), "#ABCDEF");
  EXPECT_EQ(field("当前页文本色"), "#FEDCBA");
  picker(6).chooseByUser(value("#00AA00"));
  EXPECT_EQ(background("标签_类目2"), "#00AA00");
  EXPECT_EQ(background("标签_首页"), "#00AA00");
}

TEST_F(NavigationWindowTest, SwitchingPagesOnlyShowsOrHidesTheLastSixPickers) {
  // Every step is compared with the starting snapshot, so going back to page 1 must leave no
  // difference at all.
  const Snapshot start = snapshot();
  struct Step {
    std::function<void(NavigationWindowTest&)> act;
    int page;
  };
  const Step steps[] = {
      {[](NavigationWindowTest& t) { t.click("按钮EX_下一页"); }, 2},
      {[](NavigationWindowTest& t) { t.click("按钮EX_上一页"); }, 1},
      {[](NavigationWindowTest& t) { t.clickTab(1); }, 2},
      {[](NavigationWindowTest& t) { t.clickTab(0); }, 1},
      {[](NavigationWindowTest& t) { t.clickTab(1); }, 2},
  };
  for (const Step& s : steps) {
    s.act(*this);
    ASSERT_EQ(page(), s.page);
    std::map<std::string, std::string> expected;
    if (s.page == 2)
      for (int k = 11; k <= 16; ++k) expected["颜色选择器" + std::to_string(k)] = std::to_string(picker(k).colour()) + "/1";
    EXPECT_EQ(changes(start, snapshot()), expected) << s.page;
  }
}

TEST_F(NavigationWindowTest, ClosingDiscardsEverythingAndReopeningStartsFromTheDefaults) {
  // Changes made on both pages, along with a height, two boxes and a font, must all be gone after
  // the window is closed through its title bar and opened again.
  const Snapshot start = snapshot();
  click("按钮EX_下一页");
  picker(1).chooseByUser(value("#123456"));
  picker(16).chooseByUser(value("#654321"));
  paste("编辑框EX_导航高度", "44");
  check("选择框EX_隐藏所有分类").click();
  check("选择框EX_类目右侧小三角").click();
  fonts().chooseByUser(2);
  closeByTitleBar();
  open();
  EXPECT_EQ(changes(start, snapshot()), (std::map<std::string, std::string>{}));
  // After reopening, the bar entry's font is again the same as the menu's font.
  EXPECT_EQ(label("标签_首页").font(), w->get<Label>("标签_一级分类1").font());
}

// ---------------------------------------------------------------- layout and fonts

TEST_F(NavigationWindowTest, TheBarHeightRestacksTheMenusAfterEveryEdit) {
  QLineEdit* box = edit("编辑框EX_导航高度");
  // Clearing the box and then typing key by key makes each key press a separate edit, so the menus
  // are restacked after each one.
  box->selectAll();
  QTest::keyClick(box, Qt::Key_Backspace);
  QTest::keyClicks(box, "4");
  for (const char* name : kTopBar) EXPECT_EQ(label(name).height(), 4) << name;
  // The first menu starts at 30 plus the bar height: 30 + 4 = 34.
  EXPECT_EQ(label("标签_一级分类1").top(), 34);
  QTest::keyClicks(box, "0");
  for (const char* name : kTopBar) EXPECT_EQ(label(name).height(), 40) << name;
  // With a height of 40 the first menu starts at 70. Entries are 30 tall and separators 5 tall, so
  // the tops run 70, 100, 105, 135, 140, 170, 175.
  const int tops[] = {70, 100, 105, 135, 140, 170, 175};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(label(kFirstColumn[i]).top(), tops[i]) << kFirstColumn[i];
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(label(kSecondColumn[i]).top(), tops[i]) << kSecondColumn[i];
    EXPECT_EQ(label(kSubColumn[i]).top(), tops[i]) << kSubColumn[i];
  }
  EXPECT_EQ(label("标签_二级分类1").left(), 150);  // lefts and menu heights stay
  EXPECT_EQ(label("标签_一级分割线1").height(), 5);
  // The bar itself stays at top 30; only the menus below it move.
  EXPECT_EQ(label("标签_所有分类").top(), 30);

  struct Case {
    const char* typed;
    int height;
  };
  // The height is read from the start of the text: full-width digits read as 30, "30.9" is cut to
  // 30, "35px" gives 35, and text with no number, a negative number or an empty box gives 0.
  const Case cases[] = {{"３０", 30}, {"30.9", 30}, {"abc", 0}, {"-5", 0}, {"", 0}, {"35px", 35}};
  for (const Case& c : cases) {
    paste("编辑框EX_导航高度", c.typed);
    for (const char* name : kTopBar) EXPECT_EQ(label(name).height(), c.height) << c.typed << " " << name;
    EXPECT_EQ(label("标签_一级分类1").top(), 30 + c.height) << c.typed;
    // 标签_子类目3 is fifth in its column, so its top is 30 + h + 30 + 5 + 30 + 5, which is 100 + h.
    EXPECT_EQ(label("标签_子类目3").top(), 100 + c.height) << c.typed;
  }
}

TEST_F(NavigationWindowTest, FontSizeAndBoldReachTheSixBarEntriesOnly) {
  const QFont filler = label("标签_类目5").font();
  const QFont menu = label("标签_一级分类1").font();
  // "12.5" is cut to a point size of 12.
  paste("编辑框EX_字体大小", "12.5");
  check("选择框EX_字体加粗").click();
  for (const char* name : kFontLabels) {
    EXPECT_EQ(label(name).font().pointSize(), 12) << name;
    EXPECT_TRUE(label(name).font().bold()) << name;
  }
  EXPECT_EQ(label("标签_类目5").font(), filler);
  EXPECT_EQ(label("标签_一级分类1").font(), menu);
  check("选择框EX_字体加粗").click();
  for (const char* name : kFontLabels) EXPECT_FALSE(label(name).font().bold()) << name;
  paste("编辑框EX_字体大小", "0");
  // A size of 0 falls back to the application font's pixel size.
  for (const char* name : kFontLabels) EXPECT_EQ(label(name).font().pixelSize(), QApplication::font().pixelSize());
}

TEST_F(NavigationWindowTest, AFontFromTheListChangesOnlyTheFaceName) {
  // Bold is ticked first to show that choosing a face from the list leaves bold as it is.
  check("选择框EX_字体加粗").click();
  const char* faces[] = {"宋体", "黑体", "Arial"};
  for (int item : {2, 3, 1}) {
    fonts().chooseByUser(item);
    EXPECT_EQ(fonts().text(), gbk(faces[item - 1]));
    for (const char* name : kFontLabels) {
      EXPECT_EQ(fromQt(label(name).font().family()), gbk(faces[item - 1])) << name;
      EXPECT_TRUE(label(name).font().bold()) << name;
    }
  }
  // The size field, the 背景颜色 box and the bold box keep their values whatever face is chosen.
  EXPECT_EQ(field("字体大小"), "10");
  EXPECT_EQ(field("背景颜色"), "#FF5080");
  EXPECT_TRUE(check("选择框EX_字体加粗").isTicked());
}

// Answers the font dialog the next time it opens.
void answerFontDialog(bool confirm, const QFont& font = {}, int colourItem = -1) {
  // singleShot(0) queues the answer, so it must be set up before the action that opens the dialog
  // and runs once the dialog's modal loop starts. The ASSERT inside it only leaves the lambda.
  QTimer::singleShot(0, [=] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_TRUE(dialog);
    if (confirm) {
      dialog->findChild<QFontDialog*>(QStringLiteral("fontChooser"))->setCurrentFont(font);
      // The default colourItem of -1 leaves the colour box with no selection.
      dialog->findChild<QComboBox*>(QStringLiteral("colour"))->setCurrentIndex(colourItem);
      dialog->accept();
    } else {
      dialog->reject();
    }
  });
}

TEST_F(NavigationWindowTest, TheFontDialogSetsTheFieldsAndTheBarEntriesConfirmedOrNot) {
  check("选择框EX_字体加粗").click();
  answerFontDialog(false);
  // Item 4 opens the font dialog. Even when it is cancelled, the combo box shows 宋体, the size
  // becomes 11, the fill becomes #FF00FF and bold is unticked, and the six bar entries follow.
  fonts().chooseByUser(4);
  EXPECT_EQ(fonts().text(), gbk("宋体"));
  EXPECT_EQ(field("字体大小"), "11");
  EXPECT_EQ(field("背景颜色"), "#FF00FF");
  EXPECT_FALSE(check("选择框EX_字体加粗").isTicked());
  for (const char* name : kFontLabels) {
    EXPECT_EQ(label(name).font().family(), QStringLiteral("宋体")) << name;
    EXPECT_EQ(label(name).font().pointSize(), 11) << name;
    EXPECT_FALSE(label(name).font().bold()) << name;
    EXPECT_EQ(background(name), "#FF00FF") << name;
  }
  EXPECT_EQ(label("标签_类目5").argb(), 0u);  // its fill stays unset
  EXPECT_EQ(field("类目栏背景色"), "#FF5080");     // no colour field changes

  answerFontDialog(true, QFont(QStringLiteral("DejaVu Sans"), 14, QFont::Bold), 12);  // 蓝色
  fonts().chooseByUser(4);
  EXPECT_EQ(fonts().text(), "DejaVu Sans");
  EXPECT_EQ(field("字体大小"), "14");
  // The twelfth colour item gives "#0000FF" in the 背景颜色 field and as the bar entries' fill.
  EXPECT_EQ(field("背景颜色"), "#0000FF");
  EXPECT_TRUE(check("选择框EX_字体加粗").isTicked());
  for (const char* name : kFontLabels) {
    EXPECT_EQ(label(name).font().family(), QStringLiteral("DejaVu Sans")) << name;
    EXPECT_EQ(label(name).font().pointSize(), 14) << name;
    EXPECT_TRUE(label(name).font().bold()) << name;
    EXPECT_EQ(background(name), "#0000FF") << name;
  }

  // Cancelling now keeps the values confirmed last.
  answerFontDialog(false);
  fonts().chooseByUser(4);
  EXPECT_EQ(fonts().text(), "DejaVu Sans");
  EXPECT_EQ(field("字体大小"), "14");

  // The name the combo box shows is the one the snippet gets.
  setClipboardText("untouched");
  click("按钮EX_生成代码");
  const Bytes css = clipboardText();
  // In the snippet the font name is followed by "\r\r\n" before ";font-weight".
  EXPECT_EQ(test::occurrences(css, "font-family:DejaVu Sans\r\r\n;font-weight: bold;"), 1);
  EXPECT_EQ(test::occurrences(css, "{font-size:14px;font-weight: bold;}"), 1);
}

TEST_F(NavigationWindowTest, TheTriangleMarksGiveWayToSpacesAndComeBack) {
  const Bytes all = label("标签_所有分类").text(), second = label("标签_类目2").text();
  check("选择框EX_类目右侧小三角").click();
  // Each mark gives way to spaces of the same byte width. 所有分类 is 8 bytes and with 8 spaces makes
  // 16, the same as its 6 spaces plus a two-byte triangle.
  EXPECT_EQ(label("标签_所有分类").text(), gbk("所有分类        "));
  EXPECT_EQ(label("标签_类目2").text(), gbk("类目（二）     "));
  EXPECT_EQ(label("标签_所有分类").text().size(), 16u);
  // 类目（二） is 10 bytes and with 5 spaces makes 15, the same as its 3 spaces plus a two-byte mark.
  EXPECT_EQ(label("标签_类目2").text().size(), 15u);
  check("选择框EX_类目右侧小三角").click();
  EXPECT_EQ(label("标签_所有分类").text(), all);
  EXPECT_EQ(label("标签_类目2").text(), second);
}

TEST_F(NavigationWindowTest, HidingTheAllCategoriesMenuShiftsTheBarAndFillsItsEnd) {
  const char* moving[] = {"标签_首页", "标签_类目1", "标签_类目2", "标签_类目3", "标签_类目4",
                          "标签_子类目1", "标签_子类目2", "标签_子类目3", "标签_子类目分割线1", "标签_子类目分割线2"};
  // Lefts with all categories shown. Hiding moves each one 150 to the left, which puts 标签_首页 at 0.
  const int lefts[] = {150, 270, 390, 510, 630, 390, 390, 390, 390, 390};
  auto& hide = check("选择框EX_隐藏所有分类");
  hide.click();
  for (int i = 0; i < 10; ++i) EXPECT_EQ(label(moving[i]).left(), lefts[i] - 150) << moving[i];
  for (const char* name : kFirstColumn) EXPECT_FALSE(label(name).isVisible()) << name;
  for (const char* name : kSecondColumn) EXPECT_FALSE(label(name).isVisible()) << name;
  for (const char* name : kSubColumn) EXPECT_TRUE(label(name).isVisible()) << name;
  EXPECT_FALSE(label("标签_所有分类").isVisible());
  EXPECT_TRUE(label("标签_类目5").isVisible());
  // The filler 标签_类目5 is placed at 600 and takes the bar fill #FF5080 when it is shown.
  EXPECT_EQ(label("标签_类目5").left(), 600);
  EXPECT_EQ(background("标签_类目5"), "#FF5080");

  // A bar fill chosen meanwhile does not reach the filler; a height restacks the hidden menus.
  picker(6).chooseByUser(value("#00AA00"));
  paste("编辑框EX_导航高度", "50");
  hide.click();
  for (int i = 0; i < 10; ++i) EXPECT_EQ(label(moving[i]).left(), lefts[i]) << moving[i];
  for (const char* name : kFirstColumn) EXPECT_TRUE(label(name).isVisible()) << name;
  for (const char* name : kSecondColumn) EXPECT_TRUE(label(name).isVisible()) << name;
  EXPECT_TRUE(label("标签_所有分类").isVisible());
  EXPECT_FALSE(label("标签_类目5").isVisible());
  EXPECT_EQ(background("标签_类目5"), "#FF5080");
  // With a height of 50 the first menu starts at 80, and 标签_二级分类3, fifth in its column, starts at
  // 80 + 70 = 150.
  EXPECT_EQ(label("标签_一级分类1").top(), 80);
  EXPECT_EQ(label("标签_二级分类3").top(), 150);
  hide.click();
  // The filler only takes up the bar fill chosen meanwhile when it is shown again.
  EXPECT_EQ(background("标签_类目5"), "#00AA00");
}

// ---------------------------------------------------------------- generating

class NavigationGenerateTest : public NavigationWindowTest {
 protected:
  void SetUp() override {
    NavigationWindowTest::SetUp();
    // The clipboard is preset, so a press that writes nothing leaves "untouched" and fails the
    // comparison.
    setClipboardText("untouched");
  }
  // Presses the generate button on page 2; no message may show.
  Bytes generate() {
    goToPage(2);
    // ModalAnswerer counts the modal dialogs that open while it exists, so a count of zero means
    // no message was shown.
    test::ModalAnswerer answer;
    click("按钮EX_生成代码");
    EXPECT_EQ(answer.seen.count, 0);
    return clipboardText();
  }
};

TEST_F(NavigationGenerateTest, TheDefaultsGiveTheDefaultSnippet) {
  const Snapshot before = snapshot();
  const Bytes css = generate();
  const Bytes expected = test::golden("navigation/defaults.txt");
  EXPECT_EQ(css, expected) << test::firstDifference(css, expected);
  std::map<std::string, std::string> pickers;
  for (int k = 11; k <= 16; ++k) pickers["颜色选择器" + std::to_string(k)] = std::to_string(picker(k).colour()) + "/1";
  EXPECT_EQ(changes(before, snapshot()), pickers);  // only the page changed
}

TEST_F(NavigationGenerateTest, TheSnippetFollowsWhatTheSellerSet) {
  paste("编辑框EX_导航高度", "35");
  paste("编辑框EX_字体大小", "14");
  fonts().chooseByUser(3);
  check("选择框EX_字体加粗").click();
  check("选择框EX_类目右侧小三角").click();
  check("选择框EX_隐藏所有分类").click();
  // Picker 1 on page 1 is 所有分类背景色 and picker 7 is 类目栏文本色.
  picker(1).chooseByUser(value("#111111"));  // page 1
  picker(7).chooseByUser(value("#222222"));
  click("按钮EX_下一页");
  // On page 2, picker 1 is 二级分类背景色, picker 10 is 子类目分割线色 and picker 13 is 滑过一级分类背景色.
  picker(1).chooseByUser(value("#333333"));  // page 2
  picker(10).chooseByUser(value("#444444"));
  picker(13).chooseByUser(value("#555555"));
  check("选择框EX_下拉菜单边框色").click();
  paste("编辑框EX_下拉菜单边框色", "blue");
  paste("编辑框EX_下拉菜单高度", "");
  paste("编辑框EX_子类目文本色", "随便");
  // Typed text goes in unchecked; the box the font dialog writes is not read.
  w->get<EditBox>("编辑框EX_背景颜色").setText("#ZZZZZZ");

  // The expected input is the defaults plus each change made above. Comparing against the
  // generator's own output checks the window's wiring rather than the CSS itself.
  navigation::NavigationInput expected = navigation::test::windowDefaults();
  expected.barHeight = "35";
  expected.fontSize = "14";
  expected.fontName = "Arial";
  // border is the box ticked next to 下拉菜单边框色.
  expected.bold = expected.noTriangles = expected.hideAllCategories = expected.border = 1;
  expected.allBackground = "#111111";
  expected.barText = "#222222";
  expected.secondBackground = "#333333";
  expected.subSeparator = "#444444";
  expected.firstHoverBackground = "#555555";
  expected.borderColour = "blue";
  expected.menuHeight = "";
  // The text typed into the sub-menu text box replaces that colour unchecked.
  expected.subText = gbk("随便");
  EXPECT_EQ(generate(), navigation::generateNavigationCss(expected));
}

}  // namespace
}  // namespace qv
