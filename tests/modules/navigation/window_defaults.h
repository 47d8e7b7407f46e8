// What the navigation window's fields and boxes hold right after it opens.
#pragma once

#include "core/text.h"
#include "modules/navigation/navigation_css.h"

namespace qv::navigation::test {

// The tests compare snippets built from these values with defaults.txt and with the window's own
// output, so a change here must match both the window and the golden file. The five tick boxes are
// not set here and keep the values NavigationInput starts them at.
inline NavigationInput windowDefaults() {
  NavigationInput in;
  in.barHeight = "30";
  in.fontSize = "10";
  // The font name is held as GBK bytes, like every text the window reads.
  in.fontName = gbk("宋体");
  in.menuHeight = "150";
  in.barBackground = "#FF5080";
  in.barHoverBackground = "#008000";
  in.barText = "#800080";
  in.barHoverText = "#9000FF";
  in.allBackground = "#FF0000";
  in.allHoverBackground = "#008080";
  in.allText = "#800000";
  in.allHoverText = "#000080";
  in.currentBackground = "#FF8000";
  in.currentText = "#0060C0";
  in.firstBackground = "#FF80C0";
  in.firstSeparator = "#808000";
  in.firstText = "#00FFFF";
  in.firstHoverText = "#D8D800";
  in.firstHoverBackground = "#FF00FF";
  in.secondBackground = "#FFA8FF";
  in.secondSeparator = "#FF8000";
  in.secondText = "#800000";
  in.secondHoverText = "#000080";
  in.secondHoverBackground = "#008080";
  in.subBackground = "#C0C0C0";
  in.subSeparator = "#0060C0";
  in.subText = "#800080";
  in.subHoverText = "#9000FF";
  in.subHoverBackground = "#008000";
  in.borderColour = "#8080FF";
  return in;
}

}  // namespace qv::navigation::test
