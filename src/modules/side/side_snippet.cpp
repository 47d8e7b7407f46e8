#include "modules/side/side_snippet.h"

namespace qv::side {

namespace {

// One line, no line end. Placeholders: 左右 at byte 224, 向下 at 235, 代码 at 270.
constexpr const char* kTemplate =
    "<div style=\"height: 0px;background-color: none;\"> <div class=\"footer-more-trigger sn-simple-logo\" "
    "style=\"height:10px;left:50%;top:auto;border: none;\"> <div class=\"footer-more-trigger sn-simple-logo\" "
    "style=\"height:10px;left:左右px;top:向下px;border: none;z-index: 99;\"> 代码 </div> </div> </div>";

// Replaces the first `placeholder` found from `start`.
void fill(Bytes& snippet, const char* placeholder, long start, const Bytes& value) {
  const Bytes sought = gbk(placeholder);
  snippet = text::replaceAt(snippet, text::find(snippet, sought, start), static_cast<long>(sought.size()), value);
}

}  // namespace

std::optional<Bytes> makeSideSnippet(const SideInput& in) {
  if (in.code.size() < kShortestCode) return std::nullopt;
  const Bytes horizontal = (in.side == 1 ? "-" : "") + text::trim(in.horizontal);
  // The start positions lie before each placeholder whatever the offsets' lengths.
  Bytes snippet = gbk(kTemplate);
  fill(snippet, "左右", 220, horizontal);
  fill(snippet, "向下", 230, text::trim(in.down));
  fill(snippet, "代码", 220, in.code);
  return snippet;
}

}  // namespace qv::side
