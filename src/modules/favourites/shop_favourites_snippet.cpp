#include "modules/favourites/shop_favourites_snippet.h"

#include "core/template.h"

namespace qv::favourites {

Bytes makeShopFavouritesSnippet(const Bytes& templateText, const Bytes& link, const Bytes& picture) {
  const Bytes linkMark = gbk("收藏链接");
  const Bytes pictureMark = gbk("图片地址");
  Template t(templateText);
  const long linkAt = t.find(linkMark, Template::kFromStart);
  const long pictureAt = t.find(pictureMark, Template::kFromStart);
  // Both are found in the template as given; the later one goes first, so the
  // earlier one's position holds. A missing one (-1) is left out.
  if (pictureAt > linkAt) {
    t.replaceAt(pictureAt, pictureMark, picture);
    t.replaceAt(linkAt, linkMark, link);
  } else {
    t.replaceAt(linkAt, linkMark, link);
    t.replaceAt(pictureAt, pictureMark, picture);
  }
  return t.take();
}

}  // namespace qv::favourites
