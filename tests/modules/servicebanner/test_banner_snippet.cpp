// The service banner generator against snippets written out by hand (GBK,
// \r\n and \r\r\n line ends) under data/servicebanner, and the preview's
// layout and avatar picking rules.
#include "modules/servicebanner/banner_snippet.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/hosts.h"
#include "modules/servicebanner/banner_layout.h"
#include "support/snippets.h"

namespace qv::servicebanner {
namespace {

Bytes golden(const std::string& name) { return test::golden("servicebanner/" + name); }
using test::firstDifference;

void expectSnippet(const BannerInput& in, const Bytes& expected) {
  const BannerResult r = generateBannerCode(in);
  ASSERT_TRUE(r.made());
  EXPECT_EQ(r.snippet, expected) << firstDifference(r.snippet, expected);
}

Bytes builtInAvatar(int n) { return hosts::builtInPicture(hosts::BannerAvatarPictures[static_cast<size_t>(n - 1)]); }

constexpr int kColumns[] = {290, 362, 434, 506, 616, 688, 798, 870};

BannerInput oneEntry(int statusWidth) {
  BannerInput in;
  in.baseAddress = "https://img.example.com/base.jpg";
  in.entries.push_back({290, 105, gbk("小美"), "shop001", statusWidth});
  return in;
}

TEST(BannerSnippet, NoMessengerEntryMakesNoSnippet) {
  BannerInput in;
  in.avatarRow = true;
  in.links.push_back({0, 35, "http://x/"});
  const BannerResult r = generateBannerCode(in);
  EXPECT_EQ(r.outcome, Outcome::kNoEntry);
  EXPECT_TRUE(r.snippet.empty());
}

// An undragged entry of style 2: top 105 - 27, width 62, style 2 in both places.
TEST(BannerSnippet, OneEntryOfStyleTwo) { expectSnippet(oneEntry(20), golden("one_entry_style2.txt")); }

// A status picture wider than 50 is style 1, 115 wide.
TEST(BannerSnippet, StyleFollowsTheStatusPictureWidth) {
  Bytes style1 = golden("one_entry_style2.txt");
  for (auto [from, to] : {std::pair<std::string, std::string>{"width:62px;height:16px", "width:115px;height:16px"},
                          {"v=2&", "v=1&"}, {"&s=2&", "&s=1&"}}) {
    const auto at = style1.find(from);
    ASSERT_NE(at, Bytes::npos) << from;
    style1.replace(at, from.size(), to);
  }
  expectSnippet(oneEntry(65), style1);
  expectSnippet(oneEntry(51), style1);
  expectSnippet(oneEntry(50), golden("one_entry_style2.txt"));
}

// The avatar row before every entry; avatars at top 42 give 12, one dragged
// to the top row 0, one at the lowest 100; a custom and an empty address.
// Entries of both styles, one on the top row (3) and left of the banner; link
// areas where added (0, 5), on the top row, right of the banner; an empty base
// address and empty texts written as nothing.
TEST(BannerSnippet, AvatarsEntriesAndLinksInOrder) {
  BannerInput in;
  in.avatarRow = true;
  const int picked[] = {3, 4, 5, 6, 7, 1, 2, 3};
  for (int p = 0; p < 8; ++p) in.avatars[p] = {kColumns[p], 42, builtInAvatar(picked[p])};
  in.avatars[0] = {300, 30, builtInAvatar(3)};
  in.avatars[5] = {616, 130, gbk("http://img.example.com/我的头像.png")};
  in.avatars[6] = {798, 42, ""};
  in.entries = {{290, 105, gbk("客服A"), gbk("acc一"), 65}, {-20, 30, "", "", 20}, {0, 115, gbk("售后"), "after", 65}};
  in.links = {{0, 35, "https://shop.example.com/a"}, {400, 30, ""}, {951, 115, gbk("https://s.example.com/搜索?q=女装")}};
  expectSnippet(in, golden("full.txt"));

  // Without the row the avatars are not written.
  in.avatarRow = false;
  const Bytes without = generateBannerCode(in).snippet;
  EXPECT_EQ(without.find("width:62px;height:62px"), Bytes::npos);
  EXPECT_NE(without.find(gbk("售后")), Bytes::npos);
}

// Values holding placeholder words are written as they are: no word is looked
// for inside a value filled in before.
TEST(BannerSnippet, ValuesHoldingPlaceholderWordsStayAsTyped) {
  BannerInput in;
  in.baseAddress = gbk("https://img.example.com/底图地址.jpg");
  in.avatarRow = true;
  for (int p = 0; p < 8; ++p) in.avatars[p] = {kColumns[p], 42, gbk("http://a/顶边左边头像地址") + std::to_string(p + 1) + ".png"};
  in.entries = {{290, 105, gbk("小旺旺风格宽度"), gbk("风格旺旺昵称"), 20}};
  in.links = {{0, 35, gbk("http://l/顶边左边链接地址")}};
  expectSnippet(in, golden("placeholder_words.txt"));
}

TEST(BannerLayout, EntriesAndAvatarsShareEightColumns) {
  for (int n = 1; n <= 8; ++n) {
    EXPECT_EQ(columnLeft(n, 290), kColumns[n - 1]) << n;
    EXPECT_EQ(columnLeft(n, 300), kColumns[n - 1] + 10) << n;
    const EntryLefts lefts = entryLefts(n, 290);
    EXPECT_EQ(lefts.nickname, kColumns[n - 1]) << n;
    EXPECT_EQ(lefts.status, kColumns[n - 1] + 42) << n;
  }
  for (int k : {9, 10, 25}) {
    EXPECT_EQ(entryLefts(k, 290).nickname, 0) << k;
    EXPECT_EQ(entryLefts(k, 290).status, 42) << k;
  }
}

TEST(BannerLayout, PickingModesByTheirExamples) {
  using A = std::array<int, 8>;
  EXPECT_EQ(pickAvatars(AvatarMode::Female, 3), (A{3, 4, 5, 6, 7, 1, 2, 3}));
  EXPECT_EQ(pickAvatars(AvatarMode::Female, 1), (A{1, 2, 3, 4, 5, 6, 7, 1}));
  EXPECT_EQ(pickAvatars(AvatarMode::Male, 8), (A{8, 9, 10, 11, 12, 13, 8, 9}));
  EXPECT_EQ(pickAvatars(AvatarMode::Male, 12), (A{12, 13, 8, 9, 10, 11, 12, 13}));
  EXPECT_EQ(pickAvatars(AvatarMode::Alternating, 1), (A{2, 9, 4, 11, 6, 13, 1, 8}));
  EXPECT_EQ(pickAvatars(AvatarMode::Alternating, 3), (A{4, 11, 6, 13, 1, 8, 3, 10}));
  EXPECT_EQ(pickAvatars(AvatarMode::Alternating, 5), (A{6, 13, 1, 8, 3, 10, 5, 12}));
}

TEST(BannerLayout, EveryStartingNumberKeepsToItsSet) {
  auto female = [](int n) { return n >= 1 && n <= 7; };
  auto male = [](int n) { return n >= 8 && n <= 13; };
  for (AvatarMode mode : {AvatarMode::Female, AvatarMode::Male, AvatarMode::Alternating}) {
    const SeedRange range = seedRange(mode);
    for (int s = range.low; s <= range.high; ++s) {
      SCOPED_TRACE(std::to_string(static_cast<int>(mode)) + " s=" + std::to_string(s));
      const auto picked = pickAvatars(mode, s);
      for (int p = 1; p <= 8; ++p) {
        const int n = picked[static_cast<size_t>(p - 1)];
        if (mode == AvatarMode::Female) { EXPECT_TRUE(female(n)) << p; }
        if (mode == AvatarMode::Male) { EXPECT_TRUE(male(n)) << p; }
        if (mode == AvatarMode::Alternating) { EXPECT_TRUE(p % 2 ? female(n) : male(n)) << p; }
      }
      if (mode == AvatarMode::Female) { EXPECT_EQ(picked[7], picked[0]); }
      if (mode == AvatarMode::Male) {
        EXPECT_NE(picked[0], 13);
        EXPECT_EQ(std::set<int>(picked.begin(), picked.end()).size(), 6u);  // two of them twice
      }
    }
  }
  EXPECT_EQ(seedRange(AvatarMode::Female).low, 1);
  EXPECT_EQ(seedRange(AvatarMode::Female).high, 7);
  EXPECT_EQ(seedRange(AvatarMode::Male).low, 8);
  EXPECT_EQ(seedRange(AvatarMode::Male).high, 12);
  EXPECT_EQ(seedRange(AvatarMode::Alternating).low, 1);
  EXPECT_EQ(seedRange(AvatarMode::Alternating).high, 5);
}

}  // namespace
}  // namespace qv::servicebanner
