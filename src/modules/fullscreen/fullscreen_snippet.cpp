#include "modules/fullscreen/fullscreen_snippet.h"

#include <climits>
#include <string_view>

#include "core/template.h"

namespace qv::fullscreen {

namespace {

// Every line ends in \r\n but the last; line 7 ends in \r\r\n.
constexpr std::string_view kTemplate =
    "<div style=\"height:高度px;border: none;\">\r\n"
    "  <div class=\"J_TWidget footer-more-trigger sn-simple-logo\"   style=\"border: none;z-index:99;margin:0;"
    "padding:0;left:auto;top:auto;right:auto;width:版本宽px;height:高度px;\">\r\n"
    "  <div class=\"zorvane_kuang clearfix footer-more-trigger sn-simple-logo\" style=\"z-index:99;width:宽度px;"
    "height:高度px;margin:0;padding:0;border: none;left:-扩展px;top:-0px;right:auto;overflow:hidden;\">\r\n"
    "    <div class=\"zorvane_content\" style=\"z-index:30;\">\r\n"
    "       <div style=\"width:宽度px;height:高度px;display:block;\">\r\n"
    "   添加代码  </div></div>\r\n"
    "<div class=\"footer-more-trigger sn-simple-logo\" style=\"z-index:99;width:100%;height:auto;margin:0;"
    "padding:0px;border: \r\r\n"
    "none;top:auto;left:auto;right:auto;bottom:0px;\">\r\n"
    "<div class=\"zorvane_nav\" style=\"border: none;display:none\"> </div></div>\r\n"
    "     </div>\r\n"
    "  </div>\r\n"
    "</div>";

// The placeholder words and the template, in GBK.
struct Words {
  Bytes width = gbk("宽度");
  Bytes height = gbk("高度");
  Bytes editionWidth = gbk("版本宽");
  Bytes offset = gbk("扩展");
  Bytes code = gbk("添加代码");
  Bytes snippetTemplate = gbk(kTemplate);
};

const Words& words() {
  static const Words w;
  return w;
}

constexpr int kEditionWidths[] = {550, 950, 990};

bool isEdition(int edition) { return edition >= 1 && edition <= 3; }

// a - b, held at the limits of long long where it would pass them (sizes typed
// with twenty digits read as the largest whole numbers).
long long minus(long long a, long long b) {
  long long r;
  if (__builtin_sub_overflow(a, b, &r)) return b < 0 ? LLONG_MAX : LLONG_MIN;
  return r;
}

}  // namespace

int editionWidth(int edition) { return kEditionWidths[isEdition(edition) ? edition - 1 : 0]; }

Bytes pictureCode(const Bytes& address) { return "<p><img src=\"" + address + "\" /> </p>"; }

SlicedTable readSlicedTable(const Bytes& html) {
  const long a = text::find(html, "<table ", 1);
  const long b = text::find(html, "</table>", 1);
  SlicedTable t;
  t.code = text::mid(html, a, b - a + 8);
  const long c = text::find(t.code, " width=", 1);
  const long d = text::find(t.code, " height=", 1);
  const long e = text::find(t.code, " border=", 1);
  t.width = text::mid(t.code, c + 8, d - c - 9);
  t.height = text::mid(t.code, d + 9, e - d - 10);
  return t;
}

Bytes makeFullScreenSnippet(const Bytes& width, const Bytes& height, const Bytes& gap, int editionWidth,
                            const Bytes& innerCode) {
  const Words& w = words();
  // Each placeholder is the first one from the first byte, the values put in
  // before included; should one be missing, the text stays as it is.
  Template s(w.snippetTemplate);
  s.replace(w.width, width);
  s.replace(w.height, text::fromInteger(minus(text::toInteger(height), text::toInteger(gap))));
  s.replace(w.height, height);
  s.replace(w.width, width);
  s.replace(w.height, height, Template::kFromStart, 2);
  s.replace(w.editionWidth, text::fromInteger(editionWidth));
  s.replace(w.offset, text::fromInteger(minus(text::toInteger(width), editionWidth) / 2));
  s.replace(w.code, innerCode);
  return s.take();
}

FullScreenResult generateFullScreenSnippet(const SnippetInput& in) {
  const Words& w = words();
  FullScreenResult result;
  if (in.codeType == kNoType) result.outcome = Outcome::kNoType;
  else if (in.code.empty()) result.outcome = Outcome::kNoCode;
  else if (in.height == w.height || in.width == w.width) result.outcome = Outcome::kNoSize;
  else result.snippet = makeFullScreenSnippet(in.width, in.height, in.gap, editionWidth(in.edition), in.innerCode);
  return result;
}

}  // namespace qv::fullscreen
