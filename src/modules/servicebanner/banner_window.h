// The service banner window: a preview at the banner's real size in which the
// seller adds messenger entries and link areas, drags them into place over the
// base picture, optionally shows a row of eight avatars, and generates the
// banner snippet onto the clipboard.
//
// Handlers, bound by name in forms/ServiceBannerWindow.form:
//   InitServiceBannerWindow (created); AddBannerItem, DeleteBannerItem,
//   ShowBannerHelp, GenerateBannerCode (buttons); ShowMessengerInputs,
//   ShowLinkInput (the input radios); ShowBannerBase (base picture address
//   changed by the user); DragBannerStatus, DragBannerNickname, DragBannerLink,
//   DragBannerAvatar (left button down on a preview item); ToggleBannerAvatars,
//   ChooseFemaleAvatars, ChooseMaleAvatars, ChooseMixedAvatars,
//   ChooseCustomAvatars, ChangeBannerAvatar (the avatar row).
#pragma once

#include "core/text.h"
#include "runtime/list.h"

namespace qv {
class Runtime;
class Window;

// What the open window keeps: the built-in avatars' addresses, filled as it
// opens, and the messenger accounts and link addresses of its entries and link
// areas, by their numbers.
struct BannerLists {
  List<Bytes> BuiltInAvatars{13};
  List<Bytes> BannerAccounts;
  List<Bytes> BannerLinkAddresses;
};
// Those of the open service banner window `window`.
BannerLists& bannerLists(Window& window);

// What outlives the window: the avatar positions' addresses stay when it
// closes and opens again, as the seller left them.
struct BannerValues {
  List<Bytes> AvatarAddresses{8};
};
BannerValues& bannerValues();

void registerServiceBannerHandlers(Runtime& runtime);
}  // namespace qv
