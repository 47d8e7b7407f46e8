#include "modules/favourites/favourites_link.h"

#include <algorithm>
#include <optional>

#include "core/hosts.h"

namespace qv::favourites {

namespace {

constexpr long kPieceBytes = 200;

// The piece of the page from the marker on, or nothing when there is no
// marker. The cut at the double quote looks at bytes, not characters: a quote
// after a byte of 0x80 or more (in a UTF-8 page, say) still ends the piece, so
// a link never carries a quote out of the href="..." it is written into.
std::optional<Bytes> findPiece(std::string_view page) {
  page = page.substr(0, page.find('\0'));
  const long at = text::find(page, favouritesMarker(), 1);
  if (at < 0) return std::nullopt;
  Bytes piece = text::mid(page, at, kPieceBytes);
  piece.resize(std::min(piece.size(), piece.find('"')));
  return piece;
}

constexpr std::string_view kScheme = "http:";

}  // namespace

Bytes favouritesMarker() {
  return "//" + Bytes(hosts::PlatformFavouritesHost) + Bytes(hosts::FavouritesAddPath);
}

Bytes favouritesLinkInPage(std::string_view page) {
  const std::optional<Bytes> piece = findPiece(page);
  return piece ? Bytes(kScheme) + *piece : Bytes();
}

ShopLink shopFavouritesLinkInPage(std::string_view page) {
  std::optional<Bytes> piece = findPiece(page);
  if (!piece) return {};
  *piece = text::replaceEach(*piece, ";", "&");
  return {true, Bytes(kScheme) + *piece};
}


}  // namespace qv::favourites
