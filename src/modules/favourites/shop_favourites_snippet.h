// The shop favourites snippet: a centred picture that links to the
// add-to-favourites page of a shop or an item.
#pragma once

#include "core/text.h"

namespace qv::favourites {

// `templateText` with its first "收藏链接" replaced by `link` and its first
// "图片地址" by `picture`. Both placeholders are looked for in the template
// itself, so a link that happens to hold "图片地址" keeps it; a placeholder
// missing from the template is simply not filled.
Bytes makeShopFavouritesSnippet(const Bytes& templateText, const Bytes& link, const Bytes& picture);

}  // namespace qv::favourites
