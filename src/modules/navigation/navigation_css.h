// The navigation style snippet: CSS for the display settings of the shop's
// navigation module that restyles its bar (height, font, colours of the bar, of
// the all-categories entry and of the current page) and its drop-down category
// menus, with four optional extras.
//
// A pure function: the window's handler reads its components into a
// NavigationInput and puts what comes back on the clipboard.
#pragma once

#include "core/text.h"

namespace qv::navigation {

// The components the generator reads, as the window holds them: texts exactly
// as typed (GBK, nothing trimmed or checked), check states as the boxes give
// them (ticked is exactly 1).
struct NavigationInput {
  Bytes barHeight;   // 编辑框EX_导航高度
  Bytes fontSize;    // 编辑框EX_字体大小
  Bytes fontName;    // 组合框EX_字体选择, its text
  Bytes menuHeight;  // 编辑框EX_下拉菜单高度

  // The bar: 编辑框EX_类目栏背景色, 编辑框EX_滑过类目栏背景色, 编辑框EX_类目栏文本色,
  // 编辑框EX_滑过类目栏文本色.
  Bytes barBackground, barHoverBackground, barText, barHoverText;
  // The all-categories entry: 编辑框EX_所有分类背景色, 编辑框EX_滑过所有分类背景色,
  // 编辑框EX_所有分类文本色, 编辑框EX_滑过所有分类文本色.
  Bytes allBackground, allHoverBackground, allText, allHoverText;
  // The current page: 编辑框EX_当前页背景色, 编辑框EX_当前页文本色.
  Bytes currentBackground, currentText;
  // First-level menu: 编辑框EX_一级分类背景色, 编辑框EX_一级分割线色, 编辑框EX_一级分类文本色,
  // 编辑框EX_滑过一级分类文本色, 编辑框EX_滑过一级分类背景色.
  Bytes firstBackground, firstSeparator, firstText, firstHoverText, firstHoverBackground;
  // Second-level menu: 编辑框EX_二级分类背景色, 编辑框EX_二级分割线色, 编辑框EX_二级分类文本色,
  // 编辑框EX_滑过二级分类文本色, 编辑框EX_滑过二级分类背景色.
  Bytes secondBackground, secondSeparator, secondText, secondHoverText, secondHoverBackground;
  // Sub-category menu: 编辑框EX_子类目背景色, 编辑框EX_子类目分割线色, 编辑框EX_子类目文本色,
  // 编辑框EX_滑过子类目文本色, 编辑框EX_滑过子类目背景色.
  Bytes subBackground, subSeparator, subText, subHoverText, subHoverBackground;
  Bytes borderColour;  // 编辑框EX_下拉菜单边框色

  int bold = 0;               // 选择框EX_字体加粗
  int noTriangles = 0;        // 选择框EX_类目右侧小三角
  int fadeIn = 0;             // 选择框EX_鼠标进入特效
  int border = 0;             // 选择框EX_下拉菜单边框色
  int hideAllCategories = 0;  // 选择框EX_隐藏所有分类
};

// Fills the navigation template with the input: every placeholder replaced,
// the extras the ticked boxes ask for inserted.
Bytes generateNavigationCss(const NavigationInput& input);

}  // namespace qv::navigation
