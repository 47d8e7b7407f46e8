// The shop favourites window: the shop's (or an item's) address and a picture
// address in, the favourites snippet on the clipboard; a preview of the
// picture, which opens the favourites link when clicked.
//
// Handlers, bound by name in forms/ShopFavouritesWindow.form:
//   KeepShopFavouritesTemplate (created), GenerateShopFavouritesCode,
//   PreviewShopFavourites, OpenShopFavouritesLink (left button down on the
//   picture), ShowShopFavouritesHelp.
#pragma once

#include "core/text.h"

namespace qv {
class Runtime;

// What the window keeps while the program runs.
struct ShopFavouritesValues {
  Bytes ShopFavouritesLink;
  Bytes ShopFavouritesTemplate;
};
ShopFavouritesValues& shopFavouritesValues();

void registerShopFavouritesHandlers(Runtime& runtime);
}  // namespace qv
