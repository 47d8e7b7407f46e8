/*
 * Builds the CSS for the shop's navigation bar and its drop-down category menus from a fixed
 * template. The template holds the platform's selectors, with Chinese placeholder words where the
 * values go. generateNavigationCss copies the template into a Template and fills the colour, size
 * and font fields in the order of kFields, each from its own byte start and a fixed number of
 * times. It then fills the derived icon margin, the menu height, the font weight and the four
 * tick-box options. The template and the transition CSS are each built once, on first use, and
 * shared by every call.
 */
#include "modules/navigation/navigation_css.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "core/template.h"

namespace qv::navigation {

namespace {

// Placeholders are Chinese words; the platform's selectors stay as they are.
const Bytes& navigationTemplate() {
  // Built on the first call and kept for the program's run. Every generate copies it into a fresh
  // Template, so filling never changes it. A line given with a trailing "\r" keeps that byte as
  // part of its text.
  static const Bytes t = templateLines({
      R"~(.skin-box-bd, )~",
      R"~(.skin-box-bd .menu-list, )~",
      R"~(.skin-box-bd .menu-list .menu, )~",
      R"~(.skin-box-bd .menu-list .menu a.link span.title, )~",
      R"~(.skin-box-bd .menu-list .menu a.link, )~",
      R"~(.skin-box-bd .all-cats, )~",
      R"~(.skin-box-bd .all-cats a.link, )~",
      R"~(.skin-box-bd .all-cats a.link span.title{height:导航高px;line-height:导航高px;} )~",
      R"~(.skin-box-bd .all-cats a.link span.title, )~",
      R"~(.skin-box-bd .menu-list .menu a.link span.title{font-size:字号px;font-weight: 粗细;})~",
      R"~(.skin-box-bd .menu-list .menu a.link span.title {background: none;})~",
      R"~(.skin-box-bd{background:类目栏背景色;background-color:类目栏背景色;font-family:字体)~" "\r",
      R"~(;font-weight: 粗细;} .all-cats .link{background:none;border-color: 类目栏背景色;border: none;} .menu-list .menu{background-image:类目栏背景色;} )~",
      R"~(.skin-box-bd .menu-list .menu .link{background:类目栏背景色;} )~",
      R"~(.skin-box-bd .menu-list .menu-hover .link{background:类目栏滑过背景色;}.all-cats a.link{background:所有分类背景色;} )~",
      R"~(.skin-box-bd .menu-list .menu .link .title{color:类目栏文本色;border: none;} )~",
      R"~(.skin-box-bd .all-cats-hover a.link{background:所有分类滑过背景色;} )~",
      R"~(.skin-box-bd .all-cats .link .title{color:所有分类文本色;} )~",
      R"~(.skin-box-bd .all-cats-hover a.link span.title{color:所有分类滑过文本色;} )~",
      R"~(.skin-box-bd .menu-list .menu-selected .link{background:当前页背景色;} )~",
      R"~(.skin-box-bd .menu-list .menu-selected .link .title{color:当前页文本色;})~",
      R"~(.skin-box-bd .menu-list .menu{background-image:类目栏背景色;background:类目栏背景色;border-color: 类目栏背景色;border: none;})~",
      R"~(.skin-box-bd .menu-list {background: 类目栏背景色;})~",
      R"~(.skin-box-bd .all-cats .title {line-height: inherit;})~",
      R"~(.skin-box-bd .all-cats .link .popup-icon {margin-left: 4px;margin-top:外边距px;} )~",
      R"~(.skin-box-bd .all-cats-popup{background-color:一级背景色;} )~",
      R"~(.skin-box-bd .all-cats-popup .cats-tree .fst-cat{border-bottom:1px solid 一级分割线色;} )~",
      R"~(.skin-box-bd .all-cats-popup .cats-tree .fst-cat .fst-cat-hd a.fst-cat-name{color:一级文本色;})~",
      R"~(.skin-box-bd .all-cats-popup .cats-tree .cat-hd-hover .fst-cat-hd a.fst-cat-name{color:一级滑过文本色;} )~",
      R"~(.skin-box-bd .all-cats-popup .cats-tree .cat-hd-hover .fst-cat-hd{background-color:一级滑过背景色;} )~",
      R"~(.skin-box-bd .all-cats-popup .cats-tree .snd-pop .snd-pop-inner{background-color:二级背景色;} )~",
      R"~(.skin-box-bd .all-cats-popup .cats-tree .snd-pop .snd-pop-inner .fst-cat-bd .snd-cat-hd{border-bottom:1px solid 二级分割线色;})~",
      R"~(.skin-box-bd .all-cats-popup .cats-tree .snd-pop .snd-pop-inner .fst-cat-bd .snd-cat .snd-cat-hd a.snd-cat-name{color:二级文本色;} )~",
      R"~(.skin-box-bd .all-cats-popup .cats-tree .snd-pop .snd-pop-inner .fst-cat-bd .snd-cat .snd-cat-hd-hover a.snd-cat-name{color:二级滑过文本色;} )~",
      R"~(.skin-box-bd .all-cats-popup .cats-tree .snd-pop .snd-pop-inner .fst-cat-bd .snd-cat .snd-cat-hd-hover{background-color:二级滑过背景色;}.popup-content .cats-tree )~" "\r",
      R"~(.snd-pop-inner {background: 二级背景色;} )~",
      R"~(.skin-box-bd .popup-content .menu-popup-cats{background-color:子类目背景色;} )~" "\r",
      R"~(.skin-box-bd .popup-content .menu-popup-cats .sub-cat a{color:子类目文本色;} )~" "\r",
      R"~(.skin-box-bd .popup-content .menu-popup-cats .sub-cat-hover a, )~",
      R"~(.skin-box-bd .popup-content .menu-popup-cats .sub-cat a:hover{color:子类目滑过文本色;} )~",
      R"~(.skin-box-bd .popup-content .menu-popup-cats .sub-cat-hover{background-color:子类目滑过背景色;} )~",
      R"~(.skin-box-bd .popup-content .menu-popup-cats .sub-cat{border-bottom:1px solid 子类目分割线色;})~",
      R"~(.skin-box-bd .menu-list .menu .link .popup-icon {margin-left: 4px;margin-top: 外边距px;} )~",
      R"~(.skin-box-bd .menu-list .menu-hover .link .title{color:类目栏滑过文本色;})~",
      R"~(.skin-box-bd .menu-list .menu-selected .link {background: 当前页背景色;} )~",
      R"~(.skin-box-bd .popup-content .cats-tree {background: 一级背景色;})~",
      R"~(.skin-box-bd .popup-content .cats-tree .fst-cat {background:一级背景色;})~",
      R"~(.skin-box-bd .popup-content {background:url(一级背景色);}  )~",
      R"~(.skin-box-bd .all-cats-popup .cats-tree .snd-pop .snd-pop-inner {height: 菜单高px;}去掉小三角进入特效)~",
      R"~(.skin-box-bd .menu-list .menu .link .popup-icon {background: none;}）)~",
      R"~(.skin-box-bd .all-cats-popup {border: 下拉菜单;} .cats-tree .snd-pop .snd-pop-inner{border: 下拉菜单;}.popup-content .menu-popup-cats {border: 下拉菜单;})~",
      R"~(.skin-box-bd .popup-content {border: 下拉菜单;} )~",
      R"~(隐藏所有分类)~",
  });
  return t;
}

// Transitions of the drop-down menus, on a line of their own.
const Bytes& transitionCss() {
  static const Bytes t = "\r\n" + templateLines({
      R"~(.skin-box-bd .ks-popup-shown { margin-top:10px; opacity:0.95;transition: all 0.5s;-moz-transition: all 0.5s;-webkit-transition: all 0.5s;-o-transition: all 0.5s;}.skin-box-bd .popup-content .ks-popup-hidden{margin-top:-10px; opacity:0;})~",
      R"~(.skin-box-bd .popup-content .ks-popup-shown{ margin-top:0; opacity:0.95;transition: all 0.5s;-moz-transition: all 0.5s;)~",
      R"~(-webkit-transition: all 0.5s;-o-transition: all 0.5s;})~",
      R"~(.skin-box-bd .popup-content .cats-tree .cat-hd-hover a.cat-name:hover{padding-left:25px;transition: all 0.5s;-moz-transition: all 0.5s;-webkit-transition:all 0.5s;-o-transition: all 0.5s;})~",
  });
  return t;
}

// Replaces 去掉小三角 when that box is ticked; its leading "\r\n" starts the rule on a new line.
// kHideAllCategories has no line break and replaces 隐藏所有分类, the template's last line, where it
// stands.
constexpr std::string_view kNoTriangles = "\r\n.skin-box-bd .all-cats .link .popup-icon {background: none;}";
constexpr std::string_view kHideAllCategories = "div.all-cats.popup-container {display: none;}";

// Only a state of exactly 1 counts as ticked; 0 and any other value give the unticked text.
bool ticked(int state) { return state == 1; }

// Replaces `word` `times` times, each time the first one found from `start`.
// The template holds each word as often as it is filled, after its start; the
// starts are byte positions in the text as filled so far, searched from as
// text::find searches (the values before them may hold any bytes).
void fill(Template& s, std::string_view word, long start, std::string_view value, int times = 1) {
  // The word is converted with gbk on every call, so the table and the calls below give each
  // placeholder as it is written in the source.
  s.replace(gbk(word), value, start, times);
}

// The margin that centres the menus' triangle marks in the bar: half the bar
// height less 4, cut toward zero (a height that is no number counts as 0).
Bytes iconMargin(const Bytes& barHeight) {
  // With a bar height of "36": 36 / 2 - 4 = 14. With "35": 17.5 - 4 = 13.5, cut to 13. With "5":
  // 2.5 - 4 = -1.5, cut to -1, so bars lower than 8 give a negative margin.
  const double margin = std::trunc(text::toNumber(barHeight) / 2 - 4);
  // Keeps the value inside the 32-bit range before the cast, so a huge typed height gives
  // INT32_MAX instead of a double outside long long's range, whose conversion would be undefined.
  const double held = std::clamp(margin, double{INT32_MIN}, double{INT32_MAX});
  return text::fromInteger(static_cast<long long>(held));
}

// One entry of the fill table: the placeholder, the byte position its search starts from, how many
// occurrences it fills, and the NavigationInput member that holds its value, read through the
// member pointer.
struct Field {
  const char* word;
  long start;
  int times;
  Bytes NavigationInput::*value;
};

// The fields, in the order they are filled.
constexpr Field kFields[] = {
    {"导航高", 220, 2, &NavigationInput::barHeight},
    {"字号", 300, 1, &NavigationInput::fontSize},
    {"字体", 400, 1, &NavigationInput::fontName},
    {"类目栏背景色", 300, 9, &NavigationInput::barBackground},
    {"类目栏滑过背景色", 500, 1, &NavigationInput::barHoverBackground},
    {"类目栏文本色", 500, 1, &NavigationInput::barText},
    {"所有分类背景色", 500, 1, &NavigationInput::allBackground},
    {"所有分类滑过背景色", 500, 1, &NavigationInput::allHoverBackground},
    {"所有分类文本色", 500, 1, &NavigationInput::allText},
    {"所有分类滑过文本色", 500, 1, &NavigationInput::allHoverText},
    {"当前页背景色", 500, 2, &NavigationInput::currentBackground},
    {"当前页文本色", 500, 1, &NavigationInput::currentText},
    {"一级背景色", 500, 4, &NavigationInput::firstBackground},
    {"一级分割线色", 500, 1, &NavigationInput::firstSeparator},
    {"一级文本色", 500, 1, &NavigationInput::firstText},
    {"一级滑过文本色", 500, 1, &NavigationInput::firstHoverText},
    {"一级滑过背景色", 500, 1, &NavigationInput::firstHoverBackground},
    {"二级背景色", 500, 2, &NavigationInput::secondBackground},
    {"二级分割线色", 500, 1, &NavigationInput::secondSeparator},
    {"二级文本色", 500, 1, &NavigationInput::secondText},
    {"二级滑过文本色", 500, 1, &NavigationInput::secondHoverText},
    {"二级滑过背景色", 500, 1, &NavigationInput::secondHoverBackground},
    {"子类目背景色", 500, 1, &NavigationInput::subBackground},
    {"子类目分割线色", 500, 1, &NavigationInput::subSeparator},
    {"子类目文本色", 500, 1, &NavigationInput::subText},
    {"子类目滑过文本色", 500, 1, &NavigationInput::subHoverText},
    {"子类目滑过背景色", 500, 1, &NavigationInput::subHoverBackground},
    {"类目栏滑过文本色", 500, 1, &NavigationInput::barHoverText},
};

}  // namespace

// Fills in a fixed order, and the order matters. Each start is a byte position in the text as
// filled so far, so changing the order of kFields or a start changes which bytes lie before each
// start and may change which occurrence is found.
Bytes generateNavigationCss(const NavigationInput& in) {
  Template s(navigationTemplate());
  // in.*f.value reads the entry's member of `in`. The bar height is both a field here and, below,
  // the source of the icon margin.
  for (const Field& f : kFields) fill(s, f.word, f.start, in.*f.value, f.times);
  // 外边距 appears twice, in the all-categories and the menu popup-icon rules, and both take the same
  // margin.
  fill(s, "外边距", 500, iconMargin(in.barHeight), 2);
  fill(s, "菜单高", 500, in.menuHeight);
  const std::string_view weight = ticked(in.bold) ? "bold" : "normal";
  // The weight is filled by two calls, from 300 and from 400. Each call fills the first 粗细 after
  // its own start, rather than one call filling two from a single start.
  fill(s, "粗细", 300, weight);
  fill(s, "粗细", 400, weight);
  // Unticked, 去掉小三角 is replaced by the empty text, which removes the placeholder from the CSS. The
  // same holds for 进入特效 and 隐藏所有分类 below.
  fill(s, "去掉小三角", 1000, ticked(in.noTriangles) ? kNoTriangles : std::string_view());
  fill(s, "进入特效", 1000, ticked(in.fadeIn) ? std::string_view(transitionCss()) : std::string_view());
  // Ticked, each of the four 下拉菜单 rules gets "1px solid " followed by the colour as typed: "#CCC"
  // gives "1px solid #CCC", and an empty colour leaves "1px solid " alone. Unticked, all four get
  // "none".
  fill(s, "下拉菜单", 1000, ticked(in.border) ? "1px solid " + in.borderColour : Bytes("none"), 4);
  fill(s, "隐藏所有分类", 2000, ticked(in.hideAllCategories) ? kHideAllCategories : std::string_view());
  return s.take();
}

}  // namespace qv::navigation
