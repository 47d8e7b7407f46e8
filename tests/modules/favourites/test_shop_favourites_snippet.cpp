// The shop favourites snippet from a template, a link and a picture address.
#include "modules/favourites/shop_favourites_snippet.h"

#include <gtest/gtest.h>

namespace qv::favourites {
namespace {

// The window's template, two lines joined by CR LF, none after the second.
const Bytes kTemplate =
    gbk("<P style=\"text-align: center;\">\r\n<A href=\"收藏链接\" target=_blank><IMG src=\"图片地址\"></A> </P>");

// Each case fills a template and compares the whole result byte for byte, showing that only the
// first 收藏链接 and the first 图片地址 are replaced, in whichever order they stand, and that an empty
// value just removes its placeholder.
TEST(ShopFavouritesSnippet, FillsTheFirstOfEachPlaceholder) {
  struct Case {
    const char* what;
    Bytes templateText, link, picture, snippet;
  };
  // The link goes in as it stands, "&amp&" and all, with no escaping.
  const Bytes link = "http://favorite.taobao.com/popup/add_collection.htm?id=1&amp&type=0";
  const Bytes pic = "https://img.example/a.jpg";
  // In the third case the inserted link itself carries 图片地址, yet only the template's own
  // placeholder takes the picture, so text brought in by a value is not filled again.
  const Case cases[] = {
      {"window template", kTemplate, link, pic,
       "<P style=\"text-align: center;\">\r\n<A href=\"http://favorite.taobao.com/popup/add_collection.htm?id=1&amp&"
       "type=0\" target=_blank><IMG src=\"https://img.example/a.jpg\"></A> </P>"},
      {"empty values", kTemplate, "", "",
       "<P style=\"text-align: center;\">\r\n<A href=\"\" target=_blank><IMG src=\"\"></A> </P>"},
      {"link holding the picture placeholder", kTemplate, "http:" + gbk("//h/?t=图片地址"), pic,
       gbk("<P style=\"text-align: center;\">\r\n<A href=\"http://h/?t=图片地址\" target=_blank><IMG "
           "src=\"https://img.example/a.jpg\"></A> </P>")},
      {"placeholders twice", gbk("收藏链接 图片地址 收藏链接 图片地址"), "L", "P", gbk("L P 收藏链接 图片地址")},
      {"picture first", gbk("[图片地址|收藏链接]"), "L", "P", "[P|L]"},
      {"no placeholders", "<P></P>", "L", "P", "<P></P>"},
      {"link placeholder only", gbk("<A href=\"收藏链接\">"), "L", "P", "<A href=\"L\">"},
  };
  // The label names any failing case.
  for (const Case& c : cases)
    EXPECT_EQ(makeShopFavouritesSnippet(c.templateText, c.link, c.picture), c.snippet) << c.what;
}

}  // namespace
}  // namespace qv::favourites
