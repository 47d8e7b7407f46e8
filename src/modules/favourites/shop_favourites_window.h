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
class Window;

// What outlives the window: the last link a generate found, which its picture
// still opens after the window closes and opens again.
struct ShopFavouritesValues {
  Bytes ShopFavouritesLink;
};
ShopFavouritesValues& shopFavouritesValues();

// The snippet's template the open window took from its code box as it opened.
const Bytes& shopFavouritesTemplate(Window& window);

void registerShopFavouritesHandlers(Runtime& runtime);
}  // namespace qv
