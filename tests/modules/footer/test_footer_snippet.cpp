// The shop footer snippet generator against snippets written out by hand
// (GBK, \r\n and \r\r\n line ends) under data/footer.
#include "modules/footer/footer_snippet.h"

#include <gtest/gtest.h>

#include "modules/footer/footer_fields.h"
#include "support/snippets.h"

namespace qv::footer {
namespace {

using test::everyField;
using test::golden;
using test::kLink;
using qv::test::firstDifference;
using qv::test::occurrences;

struct GoldenCase {
  const char* file;
  Fields fields;
  Bytes link;
};

Fields with(Fields fields, std::initializer_list<std::pair<int, const char*>> changes) {
  for (const auto& [n, value] : changes) fields[static_cast<std::size_t>(n - 1)] = gbk(value);
  return fields;
}

TEST(ShopFooterSnippet, WholeSnippetsByteForByte) {
  const GoldenCase cases[] = {
      // The form texts with the shop's address still empty: the first link and
      // the favourites link are both href="", contacts without accounts.
      {"defaults.txt", test::formFields(), ""},
      {"every_field.txt", everyField(), kLink},
      // Words of later groups inside earlier values: a name holding 链接, a
      // nickname holding 旺旺, a column title holding 昵称 (after the contacts,
      // so it stays), a column text holding 收藏链接 (before the button's).
      {"captured_words.txt",
       with(everyField(), {{1, "首页链接"}, {21, "小旺旺"}, {13, "注意昵称"}, {20, "点收藏链接领券"}}), kLink},
      // Values holding their own group's word: filled again by the next field.
      {"own_word.txt", with(everyField(), {{11, "内容"}, {23, "旺旺"}, {24, "b"}}), kLink},
  };
  for (const GoldenCase& c : cases) {
    const Bytes expected = golden(c.file);
    ASSERT_FALSE(expected.empty()) << c.file;
    const Bytes snippet = makeShopFooterSnippet(c.fields, c.link);
    EXPECT_EQ(snippet, expected) << c.file << ": " << firstDifference(snippet, expected);
  }
}

TEST(ShopFooterSnippet, AccountsFillTwoPlacesNicknamesOne) {
  const Bytes snippet = makeShopFooterSnippet(everyField(), kLink);
  EXPECT_EQ(occurrences(snippet, gbk("touid=qarvelo售前&amp;")), 1);
  EXPECT_EQ(occurrences(snippet, gbk("uid=qarvelo售前&amp;")), 2);
  EXPECT_EQ(occurrences(snippet, gbk("uid=qarvelo售后&amp;")), 2);
  EXPECT_EQ(occurrences(snippet, gbk("小美")), 1);
  EXPECT_EQ(occurrences(snippet, gbk("小帅")), 1);
  EXPECT_EQ(occurrences(snippet, kLink), 1);
  for (const char* word : {"名称", "链接", "内容", "昵称", "旺旺"}) EXPECT_EQ(occurrences(snippet, gbk(word)), 0) << word;
}

// The template's shape: 35 lines, \r\r\n ending lines 9, 10, 12, 13 and 16,
// no line end after the last; the placeholders it holds.
TEST(ShopFooterSnippet, TemplateLinesAndPlaceholders) {
  const Bytes t = shopFooterTemplate();
  std::vector<std::string> ends;
  std::size_t start = 0;
  for (auto at = t.find('\n'); at != Bytes::npos; start = at + 1, at = t.find('\n', start))
    ends.push_back(at >= 2 && t.compare(at - 2, 2, "\r\r") == 0 ? "\r\r\n" : "\r\n");
  ASSERT_EQ(ends.size(), 34u);
  for (std::size_t line = 1; line <= ends.size(); ++line) {
    const bool cr = line == 9 || line == 10 || line == 12 || line == 13 || line == 16;
    EXPECT_EQ(ends[line - 1], cr ? "\r\r\n" : "\r\n") << "line " << line;
  }
  EXPECT_EQ(t.substr(start), "</div>");
  EXPECT_EQ(occurrences(t, "\r\r\r"), 0);
  EXPECT_EQ(occurrences(t, gbk("名称")), 5);
  EXPECT_EQ(occurrences(t, gbk("链接")), 6);  // one inside 收藏链接
  EXPECT_EQ(occurrences(t, gbk("内容")), 10);
  EXPECT_EQ(occurrences(t, gbk("昵称")), 2);
  EXPECT_EQ(occurrences(t, gbk("旺旺")), 4);
  EXPECT_EQ(occurrences(t, gbk("收藏链接")), 1);
}

}  // namespace
}  // namespace qv::footer
