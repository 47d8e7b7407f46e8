// The carousel snippet generator against snippets written out by hand (GBK,
// \r\n line ends) under data/carousel, and its checks and orders of filling.
#include "modules/carousel/carousel_snippet.h"

#include <gtest/gtest.h>

#include <string>

#include "modules/carousel/window_defaults.h"
#include "support/snippets.h"

namespace qv::carousel {
namespace {

// The combo box texts as strings: a one-letter literal assigned to a string sets
// off a false -Wrestrict in GCC 12 at -O3.
using namespace std::string_literals;

Bytes golden(const std::string& name) { return qv::test::golden("carousel/" + name); }
using qv::test::firstDifference;
using qv::test::occurrences;

// Six filled rows (row 2's link holds Chinese text) and settings that pass both checks.
CarouselInput filled() {
  CarouselInput in = test::windowDefaults();
  for (int i = 1; i <= 6; ++i) {
    const std::string n = std::to_string(i);
    in.rows[i - 1] = {"https://img.example.com/pic" + n + ".jpg", "https://img.example.com/thumb" + n + ".jpg",
                      "https://shop.example.com/item" + n + ".htm"};
  }
  in.rows[1].link = gbk("https://shop.example.com/search.htm?q=女装");
  in.width = "1920";
  in.height = "500";
  in.count = "2"s;
  in.handleStyleBox = 1;
  return in;
}

struct GoldenCase {
  const char* file;
  void (*set)(CarouselInput&);
};

TEST(CarouselSnippet, WholeSnippetsByteForByte) {
  const GoldenCase cases[] = {
      // Handle style 3, three pictures of six filled rows, 抖动进出, height 500
      // with gap 10, width with spaces around it, offset 485.5.
      {"handles_style3.txt",
       [](CarouselInput& in) {
         in.count = "3"s;
         in.width = " 1921 ";
         in.effects = {0, 0, 1, 0, 0};
         in.handleStyles = {0, 0, 1, 0, 0, 0};
       }},
      // Six pictures, built-in arrows of type 2 (the custom boxes ignored),
      // spacing trimmed, 天猫商场 at 1920 (offset 465), no gap, row 3 without link.
      {"arrows_builtin.txt",
       [](CarouselInput& in) {
         in.count = "6"s;
         in.rows[2].link.clear();
         in.height = "600";
         in.gap = "";
         in.interval = "3.5";
         in.edition = 3;
         in.effects = {0, 1, 0, 0, 0};
         in.handleStyleBox = 0;
         in.arrowStyleBox = 1;
         in.stylePage = 2;
         in.arrowGap = " 980 ";
       }},
      // Custom arrows as typed although type 3 is chosen; width 750 in
      // C店专业版 gives -100 after the template's own minus sign.
      {"arrows_custom.txt",
       [](CarouselInput& in) {
         in.width = "750";
         in.height = "300";
         in.effects = {0, 0, 0, 1, 0};
         in.handleStyleBox = 0;
         in.arrowStyleBox = 1;
         in.stylePage = 2;
         in.customArrows = 1;
         in.arrowType = 3;
         in.leftArrow = gbk("https://img.example.com/左.png");
         in.rightArrow = "https://img.example.com/right.png ";
       }},
      // Thumbnails with row 1's thumbnail box empty: every item shows its
      // row's picture (row 2's own thumbnail is passed over); red border.
      {"thumbnails_pictures.txt",
       [](CarouselInput& in) {
         in.count = "4"s;
         in.rows[0].thumbnail.clear();
         in.width = "1000";
         in.height = "400";
         in.gap = "0";
         in.interval = "4";
         in.edition = 2;
         in.effects = {0, 0, 0, 0, 1};
         in.handleStyleBox = 0;
         in.thumbnailStyleBox = 1;
         in.stylePage = 3;
         in.thumbnailHeight = " 60 ";
         in.thumbnailBorder = " 2";
         in.borderColour = 0x0000FF;
       }},
  };
  for (const GoldenCase& c : cases) {
    CarouselInput in = filled();
    c.set(in);
    const CarouselResult r = generateCarouselCode(in);
    ASSERT_TRUE(r.made()) << c.file;
    const Bytes expected = golden(c.file);
    EXPECT_EQ(r.snippet, expected) << c.file << ": " << firstDifference(r.snippet, expected);
  }
}

TEST(CarouselSnippet, ThumbnailBlockWithRowOnesOwnThumbnail) {
  // Row 1's thumbnail filled, row 2's empty: item 2 has an empty address.
  CarouselInput in = filled();
  in.rows[1].thumbnail.clear();
  in.stylePage = 3;
  in.thumbnailHeight = "80";
  in.borderColour = 0xFF0000;
  const auto block = makeStyleBlock(in, 3);
  ASSERT_TRUE(block);
  const Bytes expected = golden("thumbnail_block_own.txt");
  EXPECT_EQ(*block, expected) << firstDifference(*block, expected);
}

TEST(CarouselSnippet, ChecksRefuseWithTheirOutcome) {
  const Outcome tooFew = Outcome::kTooFewPictures, noStyle = Outcome::kNoStyle;
  struct Case {
    const char* name;
    const char* count;
    int handle, arrow, thumbnail;
    Outcome outcome;
  } cases[] = {
      {"count 1, a style ticked", "1", 1, 0, 0, tooFew},
      {"count 1, no style: the count comes first", "1", 0, 0, 0, tooFew},
      {"no count chosen", "", 0, 1, 0, tooFew},
      {"count just under 2", "1.9", 0, 0, 1, tooFew},
      {"count 2, no style", "2", 0, 0, 0, noStyle},
      {"a state other than 1 is not ticked", "2", 2, -1, 0, noStyle},
  };
  for (const Case& c : cases) {
    CarouselInput in = filled();
    in.count = c.count;
    in.handleStyleBox = c.handle;
    in.arrowStyleBox = c.arrow;
    in.thumbnailStyleBox = c.thumbnail;
    const CarouselResult r = generateCarouselCode(in);
    EXPECT_FALSE(r.made()) << c.name;
    EXPECT_TRUE(r.snippet.empty()) << c.name;
    EXPECT_EQ(r.outcome, c.outcome) << c.name;
  }
}

TEST(CarouselSnippet, CountGivesUnitsAndItems) {
  struct Case {
    const char* count;
    int page, units;
  } cases[] = {
      {"2.9", 1, 2},  // cut toward zero
      {" 3", 3, 3},
      {"6", 1, 6},
      {"6", 3, 6},
      {"7", 1, 6},    // only six rows exist
      {"1e9", 3, 6},
  };
  const Bytes unit = "<li style=\"width:1920px;";
  for (const Case& c : cases) {
    CarouselInput in = filled();
    in.count = c.count;
    in.stylePage = c.page;
    const CarouselResult r = generateCarouselCode(in);
    ASSERT_TRUE(r.made()) << c.count;
    EXPECT_EQ(occurrences(r.snippet, unit), c.units) << c.count;
    EXPECT_EQ(occurrences(r.snippet, "pic" + std::to_string(c.units) + ".jpg"), 1) << c.count;
    EXPECT_EQ(occurrences(r.snippet, "pic" + std::to_string(c.units + 1) + ".jpg"), 0) << c.count;
    // Handles: one back and one trigger item per picture; thumbnails: one item in each row.
    EXPECT_EQ(occurrences(r.snippet, c.page == 1 ? "no-repeat  0 -20px" : "no-repeat 0px 0px"), c.page == 1 ? c.units : 0)
        << c.count;
    EXPECT_EQ(occurrences(r.snippet, "src=\"https://img.example.com/thumb"), c.page == 3 ? 2 * c.units : 0) << c.count;
  }
}

TEST(CarouselSnippet, EffectWordAndEasing) {
  const char* expected[] = {
      "'effect':'scrollx','easing':'easeOutStrong'", "'effect':'scrolly','easing':'easeOutStrong'",
      "'effect':'scrollx','easing':'elasticBoth'",   "'effect':'fade','easing':'easeOutStrong'",
      "'effect':'none','easing':'easeOutStrong'",
  };
  for (int i = 0; i < 5; ++i) {
    CarouselInput in = filled();
    in.effects = {};
    in.effects[i] = 1;
    EXPECT_EQ(occurrences(generateCarouselCode(in).snippet, expected[i]), 1) << expected[i];
  }
}

TEST(CarouselSnippet, BorderColourCode) {
  struct Case {
    unsigned colour;
    const char* code;
  } cases[] = {
      {0x0000FF, "#FF0000"},
      {0xFF0000, "#0000FF"},  // leading zeros kept
      {0, "#000000"},
      {0x7F563412, "#123456"},  // the fourth byte plays no part
  };
  for (const Case& c : cases) {
    CarouselInput in = filled();
    in.stylePage = 3;
    in.borderColour = c.colour;
    const std::string side = std::string(c.code) + " 2px solid;";
    const Bytes borders = "border-bottom:" + side + "border-left:" + side + "border-top:" + side + "border-right:" + side;
    const auto block = makeStyleBlock(in, 2);
    ASSERT_TRUE(block);
    EXPECT_EQ(occurrences(*block, borders), 4) << c.code;
  }
}

// A box holding a placeholder word: each word is sought where the filling
// order has put things by then.
TEST(CarouselSnippet, PlaceholderWordsTypedIntoBoxesFollowTheFillingOrder) {
  struct Case {
    const char* name;
    void (*set)(CarouselInput&);
    const char* expected;  // UTF-8
  } cases[] = {
      {"interval takes the height",
       [](CarouselInput& in) { in.interval = gbk("图高"); },
       "'interval':500,"},
      {"line 2 takes the height, line 3 keeps its word", [](CarouselInput& in) { in.interval = gbk("图高"); },
       "right:auto;width:950px;height:500px;\">\r\n       <div class=\"zorvane_kuang clearfix footer-more-trigger "
       "sn-simple-logo\" style=\"z-index:99;width:1920px;height:图高px;"},
      {"units are sought from their start positions: past the words in lines 2 and 3, not past unit 1's",
       [](CarouselInput& in) { in.height = gbk("图片单元"); },
       "height:图片单元px;margin:0;padding:0;border:0;left:-485px;top:0px;right:auto;overflow:hidden;border: "
       "none;\">\r\n   <ul class=\"zorvane_content\" style=\"border: none;z-index:30;\">\r\n      <li "
       "style=\"width:1920px;height:  <li style=\"width:1920px;height:图片单元px;display:block;\"><a "
       "href=\"https://shop.example.com/search.htm?q=女装\""},
      {"link takes the picture address",
       [](CarouselInput& in) { in.rows[0].link = gbk("图片地址"); },
       "<a href=\"https://img.example.com/pic1.jpg\" target=\"_blank\"><img src=\"图片地址\" />"},
      {"left arrow takes the right one",
       [](CarouselInput& in) {
         in.stylePage = 2;
         in.customArrows = 1;
         in.leftArrow = gbk("右箭头地址");
         in.rightArrow = "R.png";
       },
       "left:10px;top:auto;right:auto;cursor:pointer;\">\r\n  <img src=\"R.png\" />\r\n  </a>\r\n  <a class=\"mall-next "
       "footer-more-trigger sn-simple-logo\" style=\"min-width:0;width:auto;margin:0;padding:0;border: "
       "none;left:auto;top:auto;right:10px;cursor:pointer;\">\r\n  <img src=\"右箭头地址\" />"},
      {"border width is the colour word",
       [](CarouselInput& in) {
         in.stylePage = 3;
         in.thumbnailBorder = gbk("颜色");
         in.borderColour = 0;
       },
       "border-bottom:#000000 #000000px solid;border-left:#000000 #000000px solid;"
       "border-top:颜色 颜色px solid;border-right:颜色 颜色px solid;"},
  };
  for (const Case& c : cases) {
    CarouselInput in = filled();
    c.set(in);
    const CarouselResult r = generateCarouselCode(in);
    ASSERT_TRUE(r.made()) << c.name;
    EXPECT_NE(r.snippet.find(gbk(c.expected)), Bytes::npos) << c.name << ": " << text::toUtf8(r.snippet);
  }
}

TEST(CarouselSnippet, NoBlockForAnotherPageLeavesTheMarker) {
  CarouselInput in = filled();
  in.stylePage = 0;
  EXPECT_FALSE(makeStyleBlock(in, 2));
  const CarouselResult r = generateCarouselCode(in);
  ASSERT_TRUE(r.made());
  EXPECT_NE(r.snippet.find(gbk("</ul>     \r\n\r\n  控制柄式  箭头式  缩略图式 \r\n\r\n        </div>")), Bytes::npos);
}

}  // namespace
}  // namespace qv::carousel
