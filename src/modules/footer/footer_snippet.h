// The shop footer snippet: a black strip of five named links, the pre-sales and
// after-sales messenger contacts with the working hours, four columns of
// policy texts, a favourites button and a TOP button.
//
// A pure function: the window's handler reads its 24 fields, fetches the
// shop's favourites link, calls makeShopFooterSnippet and puts what comes back
// on the clipboard.
#pragma once

#include <array>

#include "core/text.h"

namespace qv::footer {

inline constexpr int kFieldCount = 24;

// The fields as typed (GBK); field n (the box tagged 100 + n) at index n - 1:
//   1-5 link names, 6-10 link addresses (6: the shop's home page),
//   11 hours title, 12 hours, 13-20 column titles and texts in turn,
//   21-22 pre-sales and after-sales nicknames, 23-24 their messenger accounts.
using Fields = std::array<Bytes, kFieldCount>;

// The template, with the platform's chat and status hosts and the built-in
// button pictures and TOP link in place; placeholders 名称, 链接, 内容, 昵称,
// 旺旺 and 收藏链接 where the values go.
Bytes shopFooterTemplate();

// Fills the template: the placeholder groups 名称 ×5, 链接 ×5, 内容 ×10, 昵称 ×2
// take fields 1 to 22 in turn, each value replacing the group word's first
// occurrence from the start of the text as it stands; fields 23 and 24 each
// replace the first 旺旺 twice. Then the first 收藏链接 becomes
// `favouritesLink`. A value holding a later group's word is therefore filled
// in its turn like the template's own. Nothing is checked: empty fields give
// empty texts.
Bytes makeShopFooterSnippet(const Fields& fields, const Bytes& favouritesLink);

}  // namespace qv::footer
