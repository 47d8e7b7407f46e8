// Filling a template in place: where each step finds its placeholder and how
// much it replaces.
#include "core/template.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(Template, ReplaceTakesThePlaceholdersLengthAndStopsWhenMissing) {
  Template t(gbk("a地址b地址c地址"));
  t.replace(gbk("地址"), "X", Template::kFromStart, 2);
  EXPECT_EQ(t.text(), gbk("aXbXc地址"));
  t.replace(gbk("地址"), "Y", 6, 5);  // only the last is from byte 6
  EXPECT_EQ(t.text(), "aXbXcY");
  t.replace(gbk("地址"), "Z");
  EXPECT_EQ(t.text(), "aXbXcY");
}

TEST(Template, LaterSearchesSeeTheValuesPutInBefore) {
  Template t(gbk("[甲][乙]"));
  t.replace(gbk("甲"), gbk("乙"));
  t.replace(gbk("乙"), "2");
  EXPECT_EQ(t.text(), gbk("[2][乙]"));
}

TEST(Template, FindWalksCharactersFromTheFirstByte) {
  // B0 A1 is 啊; in C4 B0 A1 A1 the B0 A1 straddles two characters.
  const Bytes text = "\xC4\xB0\xA1\xA1\xB0\xA1";
  Template t(text);
  EXPECT_EQ(t.find("\xB0\xA1", Template::kFromStart), 5);
  EXPECT_EQ(t.find("\xB0\xA1", 2), 5);
  const long first = t.find("\xC4\xB0", Template::kFromStart);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(t.find("\xB0\xA1", Template::after(first, "\xC4\xB0")), 5);
}

TEST(Template, ReplaceAtAMissingPlaceholderChangesNothing) {
  Template t(gbk("css地址"));
  t.replaceAt(t.find(gbk("无"), Template::kFromStart), gbk("无"), "a");
  EXPECT_EQ(t.text(), gbk("css地址"));
  t.replaceAt(4, gbk("地址"), "a");
  EXPECT_EQ(t.text(), "cssa");
}

TEST(Template, InsertingKeepsThePlaceholderAndFindsItAnewForEachItem) {
  Template t(gbk("<单元>"));
  t.insertEach(gbk("单元"), {"1", gbk("2单元"), "3"});
  EXPECT_EQ(t.text(), gbk("<123单元单元>"));
  t.insertBefore(gbk("无"), "x");
  EXPECT_EQ(t.text(), gbk("<123单元单元>"));
}

}  // namespace
}  // namespace qv
