#include "modules/favourites/shop_favourites_snippet.h"

namespace qv::favourites {

namespace {
// Replaces the placeholder at `at` (nothing when it is missing, at -1).
Bytes fill(const Bytes& text, long at, const Bytes& placeholder, const Bytes& value) {
  return at > 0 ? text::replaceAt(text, at, static_cast<long>(placeholder.size()), value) : text;
}
}  // namespace

Bytes makeShopFavouritesSnippet(const Bytes& templateText, const Bytes& link, const Bytes& picture) {
  const Bytes linkMark = gbk("收藏链接");
  const Bytes pictureMark = gbk("图片地址");
  const long linkAt = text::find(templateText, linkMark, 1);
  const long pictureAt = text::find(templateText, pictureMark, 1);
  // The later placeholder goes first, so the earlier one's position holds.
  if (pictureAt > linkAt)
    return fill(fill(templateText, pictureAt, pictureMark, picture), linkAt, linkMark, link);
  return fill(fill(templateText, linkAt, linkMark, link), pictureAt, pictureMark, picture);
}

}  // namespace qv::favourites
