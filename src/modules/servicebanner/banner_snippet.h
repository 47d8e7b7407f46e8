// The service banner snippet: a 950 × 105 block with the base picture as its
// background and one absolutely placed unit per avatar, messenger entry and
// link area, each where its component stands in the window's preview.
//
// Pure function: the window's handler reads its preview into a BannerInput,
// calls generateBannerCode and shows what comes back.
#pragma once

#include <array>
#include <vector>

#include "core/snippet_result.h"
#include "core/text.h"

namespace qv::servicebanner {

// Places are the components' window coordinates; the base picture lies at
// left 0, top 30, so the banner's own coordinates are (left, top - 30).
struct Avatar {
  int left = 0, top = 0;
  Bytes address;  // its entry of AvatarAddresses
};

struct MessengerEntry {
  int left = 0, top = 0;  // of the nickname label; the status picture's place is not used
  Bytes nickname;         // the label's caption
  Bytes account;          // its entry of BannerAccounts
  int statusWidth = 0;    // width of the status picture: above 50 is style 1, else style 2
};

struct LinkArea {
  int left = 0, top = 0;
  Bytes address;  // its entry of BannerLinkAddresses
};

struct BannerInput {
  Bytes baseAddress;               // 编辑框EX_底图
  bool avatarRow = false;          // 选择框EX_系统头像 checked
  std::array<Avatar, 8> avatars;   // positions 1 to 8, used only with the row
  std::vector<MessengerEntry> entries;
  std::vector<LinkArea> links;
};

// What a press of the generate button comes to: a snippet, or a refusal when
// no messenger entry was added.
enum class Outcome { kMade, kNoEntry };
using BannerResult = Generated<Outcome>;

// Refuses without a messenger entry; otherwise the root line, the avatar units
// (with the row), the messenger units, the link units, each ending in \r\n,
// and the closing tag without a line end. A placeholder word is never looked
// for inside a value already filled in, so nicknames, accounts and addresses
// are written as they are whatever words they hold.
BannerResult generateBannerCode(const BannerInput& input);

}  // namespace qv::servicebanner
