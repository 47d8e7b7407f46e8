// The full-screen module snippet: content spread over the whole width of the
// shop page, centred over the shop edition's content column by a negative
// left offset.
//
// Pure functions: the window reads its components, derives the inner code
// with pictureCode / readSlicedTable (or takes the code as it is), and hands
// everything to generateFullScreenSnippet.
#pragma once

#include "core/snippet_result.h"
#include "core/text.h"

namespace qv::fullscreen {

// The code types of 组合框EX_代码来源, as its selection counts them (0 none).
enum CodeType { kNoType = 0, kPicture = 1, kSlicedTable = 2, kOtherCode = 3 };

// The width of the edition's content column: 1 C店基础版 550, 2 C店专业版 950,
// 3 天猫商场 990. The window always has an edition chosen; none (or any other
// value) counts as edition 1, its default.
int editionWidth(int edition);

// The inner code of a single picture: a paragraph showing `address` as given.
Bytes pictureCode(const Bytes& address);

// What a sliced picture's HTML gives: the table and the texts of its width and
// height attributes.
struct SlicedTable {
  Bytes code;    // from the first "<table " to the end of the first "</table>"
  Bytes width;   // between ` width="` and the `"` before " height="
  Bytes height;  // between ` height="` and the `"` before " border="
};

// Cuts the table out of `html` and reads its size as an image editor's web
// export writes the tag: <table ... width="W" height="H" border="0" ...>.
// The texts are cut by the positions of the markers as they are found, a
// missing marker counting as position -1; a cut that starts outside the text
// or has no length gives the empty text. So an HTML without "<table " gives
// empty code and empty sizes.
SlicedTable readSlicedTable(const Bytes& html);

// What the window holds when the generate button is pressed, after the inner
// code has been read again. Texts as typed (GBK).
struct SnippetInput {
  int codeType = kNoType;  // 组合框EX_代码来源
  Bytes code;              // 编辑框EX_代码
  Bytes width;             // 编辑框EX_模块宽度
  Bytes height;            // 编辑框EX_模块高度
  Bytes gap;               // 编辑框EX_间隙
  int edition = 0;         // 组合框EX_店铺版本 (0 none)
  Bytes innerCode;         // the program-wide inner code
};

// What a press of the generate button comes to: a snippet, or the first
// check that failed.
enum class Outcome { kMade, kNoType, kNoCode, kNoSize };
using FullScreenResult = Generated<Outcome>;

// Checks a code type is chosen, the code is not empty and the sizes are not
// the boxes' placeholder texts, then fills the template.
FullScreenResult generateFullScreenSnippet(const SnippetInput& input);

// The template filled: `width` and `height` go in as given, the outer height
// is height - gap and the left offset (width - edition width) / 2, both on
// the integer values of the texts, cut toward zero.
Bytes makeFullScreenSnippet(const Bytes& width, const Bytes& height, const Bytes& gap, int editionWidth,
                            const Bytes& innerCode);

}  // namespace qv::fullscreen
