// The service centre snippet: a favourites picture linked to the shop's
// add-to-favourites page over a table 180 pixels wide with the header
// picture, one row per group of customer service (name, messenger chat link
// and online status), the phone and QQ numbers and the business hours.
//
// A pure function: the window's handler reads its components, fetches the
// favourites link and puts what comes back on the clipboard.
#pragma once

#include <array>
#include <vector>

#include "core/text.h"

namespace qv::servicecentre {

// The placeholders of the five single fields, in the order they are filled
// (UTF-8). They are the fields' settings keys as well; field j is the edit
// box with tag 1 - 2j.
inline constexpr std::array<const char*, 5> kFieldKeys = {"上班时间", "QQ号码", "手机号码", "客服中心图片", "收藏栏图片"};

struct Group {
  Bytes name;     // 编辑框EX_客服N
  Bytes account;  // 编辑框EX_旺旺N, the messenger account
};

// Texts exactly as typed (GBK).
struct ServiceCentreInput {
  // Business hours, QQ number, phone number, header picture address and
  // favourites picture address: the order of kFieldKeys.
  std::array<Bytes, 5> fields;
  std::vector<Group> groups;  // one row each, in this order
  Bytes favouritesLink;       // empty when the shop page gave none
};

// Each placeholder is taken where it first occurs in the text as filled so
// far, so a value holding a placeholder word that stands before the
// template's own takes the replacement instead.
Bytes makeServiceCentreSnippet(const ServiceCentreInput& input);

}  // namespace qv::servicecentre
