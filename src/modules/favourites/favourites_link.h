// The add-to-favourites link of a shop or an item. The platform's shop and
// item pages carry the address of its add-to-favourites page; the program
// never composes that address, it fetches the page the seller names and takes
// the link from it.
//
// A link is "http:" followed by the piece of the page that starts at the
// favourites marker ("//", the favourites host, "/popup/add_collection.htm?"):
// at most 200 bytes, ending before the first double quote. Every link thus
// begins with "http://" and the favourites host, whatever the page holds.
//
// Nothing is kept between calls: every fetch asks for the page again.
#pragma once

#include <string_view>

#include "core/text.h"

namespace qv::favourites {

// "//" + favourites host + "/popup/add_collection.htm?".
Bytes favouritesMarker();

// The link in a page's body bytes, unchanged, or empty when the page holds no
// marker. The body counts up to its first zero byte; the marker is matched
// case-sensitively where a GBK character begins (a byte of 0x80 or more takes
// the byte after it along).
Bytes favouritesLinkInPage(std::string_view page);

struct ShopLink {
  bool found = false;
  Bytes link;  // empty when not found
};

// As favouritesLinkInPage, with every ";" of the link turned into "&"
// ("&amp;" becomes "&amp&"), and whether a marker was found.
ShopLink shopFavouritesLinkInPage(std::string_view page);

}  // namespace qv::favourites
