// The side module generator against snippets written out by hand (GBK, the
// seller's code with \r\n line ends) under data/side, its length check and the
// way it puts in the offsets.
#include "modules/side/side_snippet.h"

#include <gtest/gtest.h>

#include <string>

#include "modules/side/side_golden.h"

namespace qv::side {
namespace {

// The template cut by hand around its placeholders.
constexpr const char* kHead =
    "<div style=\"height: 0px;background-color: none;\"> <div class=\"footer-more-trigger sn-simple-logo\" "
    "style=\"height:10px;left:50%;top:auto;border: none;\"> <div class=\"footer-more-trigger sn-simple-logo\" "
    "style=\"height:10px;left:";
constexpr const char* kTop = "px;top:";
constexpr const char* kMiddle = "px;border: none;z-index: 99;\"> ";
constexpr const char* kTail = " </div> </div> </div>";

Bytes expected(const char* horizontal, const char* down, const Bytes& code) {
  return gbk(kHead) + gbk(horizontal) + kTop + gbk(down) + kMiddle + code + kTail;
}

// 50 bytes: the shortest code taken. Its line end counts two bytes.
const Bytes kCode50 = gbk("<img src=\"side.gif\">\r\n<map name=\"m\">侧边热点</map>");
const Bytes kFormHint = gbk("\r\n请把您设计好的代码粘贴到此，点击复制并生成代码即可。");

TEST(SideSnippet, TheHandCutTemplateIsTheOneInUse) {
  // 294 bytes with placeholders of four bytes each.
  EXPECT_EQ(gbk(kHead).size() + 4 + std::string(kTop).size() + 4 + std::string(kMiddle).size() + 4 +
                std::string(kTail).size(),
            294u);
  EXPECT_EQ(gbk(kHead).size() + 1, 224u);  // 左右 at byte 224
}

TEST(SideSnippet, WholeSnippetsByteForByte) {
  struct Case {
    const char* file;
    SideInput input;
  };
  const Case cases[] = {
      {"left_shortest.txt", {1, "99", "580", kCode50}},
      {"right_form_hint.txt", {2, "99", "500", kFormHint}},
      // Both offsets empty: the placeholders after them move back to bytes 231 and 262.
      {"right_empty_offsets.txt",
       {2, "", "", gbk("<div>左右 向下 代码</div>\r\n<a href=\"https://shop.example.com/\">侧边模块</a>")}},
  };
  for (const Case& c : cases) {
    const auto snippet = makeSideSnippet(c.input);
    ASSERT_TRUE(snippet) << c.file;
    EXPECT_EQ(*snippet, test::golden(c.file)) << c.file;
  }
}

TEST(SideSnippet, CodesShorterThanFiftyBytesAreRefused) {
  const Bytes code49 = kCode50.substr(0, 30) + kCode50.substr(31);  // one ASCII byte less
  ASSERT_EQ(code49.size(), 49u);
  EXPECT_FALSE(makeSideSnippet({1, "99", "580", code49}));
  EXPECT_FALSE(makeSideSnippet({1, "99", "580", ""}));
  EXPECT_FALSE(makeSideSnippet({2, "99", "500", Bytes(49, ' ')}));
  // Bytes count, not characters: 25 Chinese characters are 50 bytes.
  Bytes chinese;
  for (int i = 0; i < 25; ++i) chinese += gbk("侧");
  EXPECT_EQ(makeSideSnippet({1, "99", "580", chinese}), expected("-580", "99", chinese));
}

TEST(SideSnippet, OffsetsGoInTrimmedAndOtherwiseAsTyped) {
  struct Case {
    int side;
    const char* down;
    const char* horizontal;
    const char* wantDown;
    const char* wantHorizontal;
  };
  const Case cases[] = {
      {1, "99", " 300 ", "99", "-300"},
      {1, "", "", "", "-"},               // an empty left offset gives the sign alone
      {2, "  ", "   ", "", ""},           // spaces only trim to nothing
      {2, "　12　", "　120　", "12", "120"},  // full-width spaces are trimmed too
      {1, "1e2", "580.0", "1e2", "-580.0"},  // no number is read or rewritten
      {1, "1 2", "abc", "1 2", "-abc"},      // spaces inside stay
      {2, " 0x10", "-5", "0x10", "-5"},      // right side: no sign added
      {0, "7", "8", "7", "8"},               // no side selected counts as the right side
      {3, "7", "8", "7", "8"},
      {1, "\t5 ", "6\t", "\t5", "-6\t"},     // only spaces are trimmed
  };
  for (const Case& c : cases) {
    EXPECT_EQ(makeSideSnippet({c.side, gbk(c.down), gbk(c.horizontal), kCode50}),
              expected(c.wantHorizontal, c.wantDown, kCode50))
        << c.side << " [" << c.down << "] [" << c.horizontal << "]";
  }
}

TEST(SideSnippet, TheCodeGoesInUntrimmedAndUnchanged) {
  const Bytes code = "  " + kCode50 + " \r\n";
  EXPECT_EQ(makeSideSnippet({1, "99", "580", code}), expected("-580", "99", code));
  // Placeholder names inside the code are the seller's text: it goes in last.
  const Bytes names = kCode50 + gbk("左右向下代码");
  EXPECT_EQ(makeSideSnippet({2, "99", "500", names}), expected("500", "99", names));
}

}  // namespace
}  // namespace qv::side
