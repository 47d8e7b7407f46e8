// What the carousel window's components hold right after it opens, as the
// snippet generator reads them.
#pragma once

#include "modules/carousel/carousel_snippet.h"

namespace qv::carousel::test {

inline CarouselInput windowDefaults() {
  CarouselInput in;
  in.gap = "10";
  in.interval = "5";
  in.edition = 1;
  in.effects = {1, 0, 0, 0, 0};
  in.stylePage = 1;
  in.handleStyles = {1, 0, 0, 0, 0, 0};
  in.arrowGap = "980";
  in.leftArrow = gbk("填写左箭头地址");
  in.rightArrow = gbk("填写右箭头地址");
  in.arrowType = 2;
  in.thumbnailHeight = "60";
  in.thumbnailBorder = "2";
  in.borderColour = 0xFFFF00;  // red 0, green 255, blue 255
  return in;
}

}  // namespace qv::carousel::test
