// The page background's CSS: one rule that gives the whole shop page a
// background picture, in one of five modes. A pure function.
#pragma once

#include <iterator>

#include "core/text.h"

namespace qv::background {

// A mode: its name in the window's list (UTF-8) and its rule, in which
// "地址" stands for the picture's address.
struct Mode {
  const char* item;
  const char* css;
};

inline constexpr Mode kModes[] = {
    {"完全固定背景",
     "body{background-image:url(地址);background-repeat:no-repeat;background-position:center;background-attachment:"
     "fixed;}"},
    {"横纵平铺", "body{background:url(地址) repeat-y center 0 ;}"},
    {"全屏平铺", "body{background:url(地址) repeat center 0 ;}"},
    {"跟随屏幕滚动", "body{background:url(地址) no-repeat center 0 ;}"},
    {"基础版通栏店招", "body{background:url(地址) no-repeat center 114px ;}"},
};

// The rule of background mode `mode` (1..5, as the mode list counts) with
// `address` put in unchanged; for any other mode the address alone.
Bytes makeBackgroundCss(int mode, const Bytes& address);

}  // namespace qv::background
