#include "modules/side/side_snippet.h"

#include "core/template.h"

namespace qv::side {

namespace {

// One line, no line end. Placeholders: 左右 at byte 224, 向下 at 235, 代码 at 270.
constexpr const char* kTemplate =
    "<div style=\"height: 0px;background-color: none;\"> <div class=\"footer-more-trigger sn-simple-logo\" "
    "style=\"height:10px;left:50%;top:auto;border: none;\"> <div class=\"footer-more-trigger sn-simple-logo\" "
    "style=\"height:10px;left:左右px;top:向下px;border: none;z-index: 99;\"> 代码 </div> </div> </div>";

// Where each placeholder is sought from: before it whatever the lengths of the
// values put in earlier (左右 and 向下 may shrink to nothing, moving 向下 to 231
// and 代码 to 262). They are searched from as text::find searches, walking the
// characters from the first byte (the values before them may hold any bytes).
constexpr long kHorizontalFrom = 220;
constexpr long kDownFrom = 230;
constexpr long kCodeFrom = 220;

}  // namespace

std::optional<Bytes> makeSideSnippet(const SideInput& in) {
  if (in.code.size() < kShortestCode) return std::nullopt;
  Bytes horizontal = in.side == 1 ? "-" : "";
  horizontal += text::trim(in.horizontal);
  Template snippet(gbk(kTemplate));
  snippet.replace(gbk("左右"), horizontal, kHorizontalFrom);
  snippet.replace(gbk("向下"), text::trim(in.down), kDownFrom);
  snippet.replace(gbk("代码"), in.code, kCodeFrom);
  return snippet.take();
}

}  // namespace qv::side
