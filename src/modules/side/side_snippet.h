// The side module snippet: the seller's own code (typically a narrow picture
// with hot spots) in a zero-height container whose inner box is shifted from
// the middle of the page and down from the container, so that it shows beside
// the shop page's content column.
//
// A pure function: the window's handler reads its components, calls
// makeSideSnippet and puts what comes back on the clipboard.
#pragma once

#include <optional>

#include "core/text.h"

namespace qv::side {

// Codes shorter than this many bytes are refused.
inline constexpr std::size_t kShortestCode = 50;

// The components the generator reads, texts exactly as typed (GBK).
struct SideInput {
  int side = 0;      // 组合框EX1: 1 左侧; any other selection is the right side
  Bytes down;        // 编辑框EX_向下
  Bytes horizontal;  // 编辑框EX_左右
  Bytes code;        // 编辑框EX_代码
};

// The snippet, or nothing when the code is shorter than kShortestCode bytes.
// Both offsets go in trimmed and otherwise as typed; on the left side the
// horizontal offset gets a "-" in front. The code goes in untrimmed.
std::optional<Bytes> makeSideSnippet(const SideInput& input);

}  // namespace qv::side
