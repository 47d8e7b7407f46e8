// The carousel snippet: a full-width picture carousel for a custom-content
// area of the shop's decoration back end, built on the platform's carousel
// widget, with one block of controls (handles, arrows or thumbnails).
//
// Pure functions: the window's handler reads its components into a
// CarouselInput, calls generateCarouselCode and shows what comes back.
#pragma once

#include <array>
#include <optional>

#include "core/snippet_result.h"
#include "core/text.h"

namespace qv::carousel {

// One picture row of the window: the texts of its three address boxes.
struct PictureRow {
  Bytes picture;    // 编辑框EX0N_1
  Bytes thumbnail;  // 编辑框EX0N_2
  Bytes link;       // 编辑框EX0N_3
};

// The components the generator reads, as the window holds them: texts exactly
// as typed (GBK), selected items and pages counted from 1 (0 none), check
// states as the components give them (ticked is exactly 1).
struct CarouselInput {
  std::array<PictureRow, 6> rows;
  Bytes width;     // 编辑框EX_轮播图宽度
  Bytes height;    // 编辑框EX_轮播图高度
  Bytes gap;       // 编辑框EX_间隙
  Bytes interval;  // 编辑框EX_轮播时间
  Bytes count;     // 组合框EX_轮播张数, its text
  int edition = 0;  // 组合框EX_店铺版本: 1 C店专业版, 2 C店基础版, 3 天猫商场
  // 单选框EX_左右轮播, 单选框EX_上下轮播, 单选框EX_抖动进出, 单选框EX_渐变切换,
  // 单选框EX_无特效, in this order.
  std::array<int, 5> effects{};
  int handleStyleBox = 0;     // 选择框EX_控制柄式
  int arrowStyleBox = 0;      // 选择框EX_左右箭头式
  int thumbnailStyleBox = 0;  // 选择框EX_缩略图式
  int stylePage = 0;          // 选择夹EX1: 1 handles, 2 arrows, 3 thumbnails
  std::array<int, 6> handleStyles{};  // 单选框EX_样式1 to 单选框EX_样式6
  Bytes arrowGap;                     // 编辑框EX_箭头间距
  int customArrows = 0;               // 选择框EX_自定义箭头
  Bytes leftArrow;                    // 编辑框EX_左箭头
  Bytes rightArrow;                   // 编辑框EX_右箭头
  int arrowType = 0;                  // 组合框EX_箭头类型: 1 箭头一, 2 箭头二, 3 箭头三
  Bytes thumbnailHeight;              // 编辑框EX_缩略图高
  Bytes thumbnailBorder;              // 编辑框EX_缩略图边宽
  unsigned borderColour = 0;          // 颜色选择器1: platform colour value, red lowest
};

// What a press of the generate button comes to: a snippet, or a refusal for
// fewer than two pictures or for no style chosen.
enum class Outcome { kMade, kTooFewPictures, kNoStyle };
using CarouselResult = Generated<Outcome>;

// Checks the count (at least 2) and that a style box is ticked, then fills the
// carousel template with one picture unit per picture and the style block.
// A count above 6 counts as 6: there are six rows.
CarouselResult generateCarouselCode(const CarouselInput& input);

// The control block of the style page shown, for `count` pictures (2 to 6;
// held to 1..6); no block for a page other than 1, 2 or 3.
std::optional<Bytes> makeStyleBlock(const CarouselInput& input, int count);

}  // namespace qv::carousel
