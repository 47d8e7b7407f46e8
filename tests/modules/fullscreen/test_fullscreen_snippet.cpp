// The full-screen snippet generator against snippets written out by hand (GBK,
// \r\n line ends, line 7 ending in \r\r\n) under data/fullscreen, the reading
// of a sliced picture's table, and the checks with their outcomes.
#include "modules/fullscreen/fullscreen_snippet.h"

#include <gtest/gtest.h>

#include "core/files.h"
#include "support/snippets.h"

namespace qv::fullscreen {
namespace {

Bytes golden(const std::string& name) {
  const Bytes bytes = files::readFile(std::string(QV_TEST_DATA) + "/fullscreen/" + name);
  EXPECT_FALSE(bytes.empty()) << name;
  return bytes;
}

using qv::test::firstDifference;

TEST(FullScreenSnippet, WholeSnippetsByteForByte) {
  const Bytes table = golden("slices_table.txt");
  struct Case {
    const char* file;
    SnippetInput in;
  };
  const Case cases[] = {
      // A 1920 x 600 picture in C店专业版 with gap 20: outer height 580, left -485.
      {"picture_edition2.txt",
       {kPicture, gbk("https://img.example.com/全屏/banner.jpg"), "1920", "600", "20", 2,
        pictureCode(gbk("https://img.example.com/全屏/banner.jpg"))}},
      // Other code in C店基础版, narrower than the column: left:--25px; no gap.
      {"other_edition1.txt",
       {kOtherCode, gbk("<div class=\"x\">自定义\r\n内容</div>"), "500", "300", "0", 1,
        gbk("<div class=\"x\">自定义\r\n内容</div>")}},
      // The sliced table in 天猫商场, its size from the table's attributes; a
      // negative gap adds space below: outer height 515.
      {"table_edition3.txt",
       {kSlicedTable, golden("slices.html"), "1920", "500", "-15", 3, table}},
      // An odd difference is cut toward zero (1921 gives 485); a gap above the
      // height gives a negative outer height.
      {"gap_over_height.txt", {kOtherCode, "x", "1921", "100", "120", 2, "x"}},
      // HTML without a table: empty inner code and sizes; the outer height is
      // minus the gap and the left offset -475.
      {"no_table.txt", {kSlicedTable, "<p>no table</p>", "", "", "20", 2, ""}},
      // Sizes as typed go in unchanged; their values (full-width digits read
      // as ASCII, a trailing unit passed over) make the computed ones.
      {"typed_sizes.txt",
       {kOtherCode, gbk("<b>全屏</b>"), " 1920px", gbk("６００"), gbk("２０"), 1, gbk("<b>全屏</b>")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const FullScreenResult r = generateFullScreenSnippet(c.in);
    ASSERT_TRUE(r.made());
    const Bytes expected = golden(c.file);
    EXPECT_EQ(r.snippet, expected) << firstDifference(r.snippet, expected);
  }
}

TEST(FullScreenSnippet, TheTemplateHasItsLineEnds) {
  const Bytes s = makeFullScreenSnippet("W", "H", "0", 950, "C");
  EXPECT_EQ(s.substr(s.size() - 6), "</div>");  // no line break after the last line
  EXPECT_NE(s.find("border: \r\r\nnone;top:auto;"), Bytes::npos);
  std::size_t breaks = 0;
  for (std::size_t at = s.find("\r\n"); at != Bytes::npos; at = s.find("\r\n", at + 2)) ++breaks;
  EXPECT_EQ(breaks, 11u);
}

TEST(FullScreenSnippet, WithoutAnEditionTheDefaultColumnIsUsed) {
  const FullScreenResult r = generateFullScreenSnippet({kOtherCode, "x", "1921", "100", "120", 0, "x"});
  ASSERT_TRUE(r.made());
  EXPECT_EQ(r.snippet, makeFullScreenSnippet("1921", "100", "120", 550, "x"));
  EXPECT_EQ(editionWidth(0), 550);
  EXPECT_EQ(editionWidth(4), 550);
  EXPECT_EQ(editionWidth(2), 950);
  EXPECT_EQ(editionWidth(3), 990);
}

TEST(FullScreenSnippet, SizesBeyondTheRangeOfWholeNumbersAreHeldAtItsLimits) {
  const Bytes s = makeFullScreenSnippet("-99999999999999999999", "99999999999999999999", "-1", 990, "");
  EXPECT_NE(s.find("height:9223372036854775807px;border"), Bytes::npos);
  EXPECT_NE(s.find("left:--4611686018427387904px"), Bytes::npos);
}

TEST(FullScreenSnippet, ChecksRefuseInOrderWithTheirOutcome) {
  const Outcome noType = Outcome::kNoType, noCode = Outcome::kNoCode, noSize = Outcome::kNoSize;
  const Outcome made = Outcome::kMade;
  struct Case {
    const char* what;
    SnippetInput in;
    Outcome outcome;
  };
  const Case cases[] = {
      {"no type, nothing else either", {kNoType, "", gbk("宽度"), gbk("高度"), "20", 1, ""}, noType},
      {"no type", {kNoType, "code", "1", "1", "20", 2, "code"}, noType},
      {"picture without an address", {kPicture, "", "0", "0", "20", 1, pictureCode("")}, noCode},
      {"empty code before the sizes", {kOtherCode, "", gbk("宽度"), gbk("高度"), "20", 1, ""}, noCode},
      {"width at its placeholder", {kOtherCode, "c", gbk("宽度"), "300", "20", 1, "c"}, noSize},
      {"height at its placeholder", {kOtherCode, "c", "950", gbk("高度"), "20", 1, "c"}, noSize},
      {"a placeholder with a space passes", {kOtherCode, "c", gbk(" 宽度"), gbk("高度 "), "20", 1, "c"}, made},
      {"empty sizes pass", {kOtherCode, "c", "", "", "20", 3, "c"}, made},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const FullScreenResult r = generateFullScreenSnippet(c.in);
    EXPECT_EQ(r.outcome, c.outcome);
    EXPECT_EQ(r.snippet.empty(), !r.made());
  }
}

TEST(FullScreenSnippet, PictureCodeWrapsTheAddressAsGiven) {
  EXPECT_EQ(pictureCode(" http://a/b.jpg"), "<p><img src=\" http://a/b.jpg\" /> </p>");
  EXPECT_EQ(pictureCode("").size(), 22u);
}

TEST(FullScreenSnippet, SlicedTableIsCutByItsMarkers) {
  struct Case {
    const char* what;
    Bytes html;
    SlicedTable expected;
  };
  const Case cases[] = {
      {"an image editor's export: the first table and its own size",
       golden("slices.html"),
       {golden("slices_table.txt"), "1920", "500"}},
      {"no table", "<div width=\"1\" height=\"2\" border=\"0\"></div>", {"", "", ""}},
      {"markers are case-sensitive", "<TABLE width=\"1\" height=\"2\" border=\"0\"></TABLE>", {"", "", ""}},
      {"a closing tag only before the table", "</table><table width=\"1\">", {"", "", ""}},
      // The missing end counts as position -1: from position 1, 6 bytes remain.
      {"no closing tag", "<table width=\"950\" height=\"500\" border=\"0\">", {"<table", "", ""}},
      {"no border after the height",
       "<table width=\"750\" height=\"300\"><tr></tr></table>",
       {"<table width=\"750\" height=\"300\"><tr></tr></table>", "750", ""}},
      {"border first", "<table border=\"0\" width=\"950\" height=\"500\"></table>",
       {"<table border=\"0\" width=\"950\" height=\"500\"></table>", "950", ""}},
      // Cut by position only: unquoted values lose their first and last digit.
      {"unquoted values", "<table width=950 height=500 border=0></table>",
       {"<table width=950 height=500 border=0></table>", "5", "0"}},
      {"Chinese around the table counts in bytes",
       gbk("切片<table id=\"全屏\" width=\"1920\" height=\"600\" border=\"0\">图</table>尾"),
       {gbk("<table id=\"全屏\" width=\"1920\" height=\"600\" border=\"0\">图</table>"), "1920", "600"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const SlicedTable t = readSlicedTable(c.html);
    EXPECT_EQ(t.code, c.expected.code);
    EXPECT_EQ(t.width, c.expected.width);
    EXPECT_EQ(t.height, c.expected.height);
  }
}

}  // namespace
}  // namespace qv::fullscreen
