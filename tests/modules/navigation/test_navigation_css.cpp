// The navigation CSS generator against snippets written out by hand (GBK,
// \r\n and \r\r\n line ends) under data/navigation, and its edge cases.
#include "modules/navigation/navigation_css.h"

#include <gtest/gtest.h>

#include <string>

#include "modules/navigation/window_defaults.h"
#include "support/snippets.h"

namespace qv::navigation {
namespace {

// Resolves a snippet name inside the navigation folder of the test data, so cases name only the
// file: "defaults.txt" is read as "navigation/defaults.txt".
Bytes golden(const std::string& name) { return qv::test::golden("navigation/" + name); }
using qv::test::firstDifference;
using qv::test::occurrences;

// True when s finishes with end. The size check runs first so that s.size() - end.size() cannot
// wrap below zero; an empty end always matches.
bool endsWith(const Bytes& s, const Bytes& end) { return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0; }

// Every colour field its own code: #01ABCD to #25ABCD in the order of the
// fields as the snippet fills them.
NavigationInput everyField() {
  // Starts from the window defaults, so any field left out of the list below keeps the value the
  // window opens with.
  NavigationInput in = test::windowDefaults();
  // Pointers to members, walked in order so that each field's place in the array decides its code.
  // Reordering or adding entries changes which code each field gets, and every_field.txt has to
  // change with it.
  Bytes NavigationInput::*const fields[] = {
      &NavigationInput::barBackground,     &NavigationInput::barHoverBackground,  &NavigationInput::barText,
      &NavigationInput::barHoverText,      &NavigationInput::allBackground,       &NavigationInput::allHoverBackground,
      &NavigationInput::allText,           &NavigationInput::allHoverText,        &NavigationInput::currentBackground,
      &NavigationInput::currentText,       &NavigationInput::firstBackground,     &NavigationInput::firstSeparator,
      &NavigationInput::firstText,         &NavigationInput::firstHoverText,      &NavigationInput::firstHoverBackground,
      &NavigationInput::secondBackground,  &NavigationInput::secondSeparator,     &NavigationInput::secondText,
      &NavigationInput::secondHoverText,   &NavigationInput::secondHoverBackground, &NavigationInput::subBackground,
      &NavigationInput::subSeparator,      &NavigationInput::subText,             &NavigationInput::subHoverText,
      &NavigationInput::subHoverBackground,
  };
  int n = 0;
  for (auto field : fields) {
    ++n;
    // The "#0" prefix pads one-digit counts so every code has six hex digits: n = 7 gives
    // "#07ABCD" and n = 12 gives "#12ABCD".
    in.*field = (n < 10 ? "#0" : "#") + std::to_string(n) + "ABCD";
  }
  in.barHeight = "35";
  in.fontSize = "14";
  in.fontName = "Arial";
  in.menuHeight = "200";
  in.borderColour = "#123ABC";
  // The chained assignment sets all five boxes to 1, which is the only state the generator treats
  // as ticked.
  in.bold = in.noTriangles = in.fadeIn = in.border = in.hideAllCategories = 1;
  return in;
}

// Texts that are no colour codes, empty numbers, a Chinese font name, bold and
// the border box ticked with the border colour box empty.
NavigationInput oddTexts() {
  NavigationInput in = test::windowDefaults();
  in.barBackground = "red";
  in.barText = "";
  in.allBackground = "12AB34";
  in.firstBackground = gbk("淡蓝色");
  // The spaces around the code are part of the input, and the golden snippet records whatever the
  // generator makes of them.
  in.subHoverBackground = " #00FF00 ";
  in.barHeight = "";
  in.fontSize = "";
  in.fontName = gbk("微软雅黑");
  in.menuHeight = "";
  in.borderColour = "";
  in.bold = 1;
  in.border = 1;
  return in;
}

// Each case compares the complete output with its golden file. firstDifference narrows a failure
// down to where the bytes part.
TEST(NavigationCss, WholeSnippetsByteForByte) {
  struct Case {
    const char* file;
    NavigationInput input;
  };
  const Case cases[] = {
      {"defaults.txt", test::windowDefaults()},
      {"every_field.txt", everyField()},
      {"odd_texts.txt", oddTexts()},
  };
  // EXPECT rather than ASSERT lets the loop go on after a mismatch, so one run reports every file
  // that differs.
  for (const Case& c : cases) {
    const Bytes expected = golden(c.file);
    const Bytes actual = generateNavigationCss(c.input);
    EXPECT_EQ(actual, expected) << c.file << ": " << firstDifference(actual, expected);
  }
}

// The margin is trunc(h / 2 - 4) over the number read from the height text. For example, "35"
// gives 13.5, written 13; "3" gives -2.5, written -2; "-10" gives -9; "30.9" gives 11.45, written
// 11. " 40px" reads 40, skipping the leading space and the trailing letters, and gives 16. Text
// with no number reads as 0 and gives -4.
TEST(NavigationCss, TheIconMarginIsHalfTheBarHeightLessFourCutTowardZero) {
  struct Case {
    const char* height;
    const char* margin;
  };
  const Case cases[] = {
      {"30", "11"},  {"35", "13"},   {"", "-4"},    {"3", "-2"},      {"7", "0"},  // -0.5 is written 0
      {"0", "-4"},   {"abc", "-4"},  {"30.9", "11"}, {"-10", "-9"},   {" 40px", "16"},
      {"1e10", "2147483647"},  // held to 32 bits
  };
  for (const Case& c : cases) {
    NavigationInput in = test::windowDefaults();
    in.barHeight = c.height;
    const Bytes css = generateNavigationCss(in);
    // Each margin must occur exactly once in each spelling, with and without a space after the
    // colon, and both spellings end in " \r\n".
    const Bytes margin = Bytes("margin-top:") + c.margin + "px;} \r\n";
    const Bytes spaced = Bytes("margin-top: ") + c.margin + "px;} \r\n";
    EXPECT_EQ(occurrences(css, margin), 1) << c.height;
    EXPECT_EQ(occurrences(css, spaced), 1) << c.height;
    // The two height places take the text as typed.
    EXPECT_EQ(occurrences(css, Bytes("{height:") + c.height + "px;line-height:" + c.height + "px;}"), 1) << c.height;
  }
  NavigationInput in = test::windowDefaults();
  in.barHeight = gbk("３０");  // full-width digits read as 30
  const Bytes css = generateNavigationCss(in);
  EXPECT_EQ(occurrences(css, "margin-top:11px;"), 1);
  // Only the margin uses the number that was read; both height places keep the full-width digits
  // as typed.
  EXPECT_EQ(occurrences(css, gbk("height:３０px;line-height:３０px;")), 1);
}

TEST(NavigationCss, EachExtraGoesInOnlyWhenItsBoxIsTickedExactly) {
  // With every box unticked, the snippet has four "border: none" rules, two normal font weights
  // and one 150px menu height, and its last line is a border rule.
  const Bytes plain = generateNavigationCss(test::windowDefaults());
  EXPECT_EQ(occurrences(plain, "{border: none;}"), 4);
  EXPECT_EQ(occurrences(plain, "font-weight: normal;"), 2);
  EXPECT_EQ(occurrences(plain, ".snd-pop-inner {height: 150px;}\r\n"), 1);
  EXPECT_TRUE(endsWith(plain, "{border: none;} \r\n"));

  NavigationInput border = test::windowDefaults();
  border.border = 1;
  border.borderColour = gbk(" 红 ");
  // The border colour is inserted verbatim with its spaces, so the template's single space after
  // "solid" becomes two.
  EXPECT_EQ(occurrences(generateNavigationCss(border), gbk("{border: 1px solid  红 ;}")), 4);

  NavigationInput hide = test::windowDefaults();
  hide.hideAllCategories = 1;
  // Hiding all categories appends its rule after the last line, with no line end after it.
  EXPECT_TRUE(endsWith(generateNavigationCss(hide), "{border: none;} \r\ndiv.all-cats.popup-container {display: none;}"));

  NavigationInput both = test::windowDefaults();
  both.noTriangles = 1;
  both.fadeIn = 1;
  const Bytes extras = generateNavigationCss(both);
  // With no triangles ticked, the popup-icon rule sits between the menu-height line and the
  // fade-in block's opening selector.
  const Bytes line49 = ".snd-pop-inner {height: 150px;}\r\n.skin-box-bd .all-cats .link .popup-icon {background: none;}\r\n"
                       ".skin-box-bd .ks-popup-shown {";
  EXPECT_EQ(occurrences(extras, line49), 1);
  EXPECT_EQ(occurrences(extras, "-o-transition: all 0.5s;}\r\n.skin-box-bd .menu-list .menu .link .popup-icon"), 1);
  // The two extras together add exactly 62 + 605 bytes to the plain snippet, so no other part of
  // it may change length.
  EXPECT_EQ(extras.size(), plain.size() + 62 + 605);

  // A state other than 1 counts as not ticked.
  NavigationInput two = test::windowDefaults();
  two.bold = two.noTriangles = two.fadeIn = two.border = two.hideAllCategories = 2;
  EXPECT_EQ(generateNavigationCss(two), plain);
}

// None of the template's placeholder words may survive generation, whether the input is the
// defaults, all fields set, or odd texts with a Chinese font name. text::find returns -1 when the
// word is absent.
TEST(NavigationCss, NoPlaceholderWordIsLeft) {
  for (const NavigationInput& in : {test::windowDefaults(), everyField(), oddTexts()}) {
    const Bytes css = generateNavigationCss(in);
    for (const char* word : {"导航高", "字号", "字体", "背景色", "文本色", "分割线色", "外边距", "菜单高", "粗细",
                             "去掉小三角", "进入特效", "下拉菜单", "隐藏所有分类"})
      EXPECT_EQ(text::find(css, gbk(word)), -1) << word;
  }
}

}  // namespace
}  // namespace qv::navigation
