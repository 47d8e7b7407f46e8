// Favourites links taken from page fixtures, directly from their bytes and
// through a loopback server.
#include "modules/favourites/favourites_link.h"

#include <gtest/gtest.h>

#include "core/files.h"
#include "core/http.h"
#include "support/test_http_server.h"

namespace qv::favourites {
namespace {

const Bytes kMarker = "//favorite.taobao.com/popup/add_collection.htm?";
const Bytes kLink = "http:" + kMarker;

Bytes page(const std::string& name) { return files::readFile(std::string(QV_TEST_DATA) + "/favourites/" + name); }

// The windows fetch the page, then take the link from what came.
Bytes FetchFavouritesLink(const Bytes& address) { return favouritesLinkInPage(http::get(address)); }
ShopLink FetchShopFavouritesLink(const Bytes& address) { return shopFavouritesLinkInPage(http::get(address)); }

struct Case {
  const char* file;
  Bytes link;      // FetchFavouritesLink
  bool found;      // FetchShopFavouritesLink
  Bytes shopLink;
};

const Case kCases[] = {
    // The GBK shop page: entities kept, or every ";" turned into "&".
    {"shop_page.html", kLink + "id=71345988&amp;itemid=71345988&amp;itemtype=0&amp;ownerid=c0ffee&amp;scjjc=2", true,
     kLink + "id=71345988&amp&itemid=71345988&amp&itemtype=0&amp&ownerid=c0ffee&amp&scjjc=2"},
    // UTF-8 item page holding the item's link, then the shop's: the first wins.
    {"item_page.html", kLink + "id=6049123&itemtype=1&scjjc=1", true, kLink + "id=6049123&itemtype=1&scjjc=1"},
    // Upper-case host or path, no query mark, another host.
    {"no_link.html", "", false, ""},
    // Quote 233 bytes after the marker: exactly 200 bytes.
    {"long_link.html", kLink + "id=5&" + Bytes(148, 'k'), true, kLink + "id=5&" + Bytes(148, 'k')},
    // Page ends 8 bytes after the marker, no quote; a bare ";" turns too.
    {"cut_short.html", kLink + "id=7;n=1", true, kLink + "id=7&n=1"},
    {"zero_byte.html", "", false, ""},
    {"utf16.html", "", false, ""},
    // The first marker is paired away by the GBK walk; the second one counts.
    {"odd_high_bytes.html", kLink + "id=11", true, kLink + "id=11"},
    {"even_high_bytes.html", kLink + "id=12", true, kLink + "id=12"},
    // The quote after UTF-8 text still ends the link.
    {"utf8_before_quote.html", kLink + "id=13&title=\xE4\xB8\xAD", true, kLink + "id=13&title=\xE4\xB8\xAD"},
    {"quote_at_once.html", kLink, true, kLink},
};

TEST(FavouritesLink, MarkerIsTheFavouritesHostsAddPage) { EXPECT_EQ(favouritesMarker(), kMarker); }

TEST(FavouritesLink, PagesGiveTheirLinks) {
  for (const Case& c : kCases) {
    const Bytes bytes = page(c.file);
    ASSERT_FALSE(bytes.empty()) << c.file;
    EXPECT_EQ(favouritesLinkInPage(bytes), c.link) << c.file;
    const ShopLink shop = shopFavouritesLinkInPage(bytes);
    EXPECT_EQ(shop.found, c.found) << c.file;
    EXPECT_EQ(shop.link, c.shopLink) << c.file;
  }
}

TEST(FavouritesLink, FetchedPagesGiveTheirLinksEveryCallAnew) {
  TestHttpServer server;
  for (const Case& c : kCases) {
    server.route("/p", TestHttpServer::ok(page(c.file), "text/html"));
    EXPECT_EQ(FetchFavouritesLink(server.url("/p")), c.link) << c.file;
    const ShopLink shop = FetchShopFavouritesLink(server.url("/p"));
    EXPECT_EQ(shop.found, c.found) << c.file;
    EXPECT_EQ(shop.link, c.shopLink) << c.file;
  }
  EXPECT_EQ(server.requests().size(), 2 * std::size(kCases));
}

TEST(FavouritesLink, PagesAreSearchedAsTheyArriveWhateverTheirStatusOrTransfer) {
  TestHttpServer server;
  server.route("/gone", TestHttpServer::status(404, page("shop_page.html")));
  server.route("/gz", TestHttpServer::status(200, page("shop_page.html.gz"), {"Content-Encoding: gzip"}));
  server.route("/moved", TestHttpServer::redirect("/gz"));
  const Bytes expected = kCases[0].link;
  for (const char* path : {"/gone", "/gz", "/moved"}) {
    EXPECT_EQ(FetchFavouritesLink(server.url(path)), expected) << path;
    EXPECT_TRUE(FetchShopFavouritesLink(server.url(path)).found) << path;
  }
}

TEST(FavouritesLink, WhatCannotBeFetchedGivesNoLink) {
  TestHttpServer server;
  server.route("/empty", TestHttpServer::ok("", "text/html"));
  const Bytes addresses[] = {
      "",
      server.url("/empty"),
      server.url("/missing"),  // a 404 page without the marker
      "http://127.0.0.1:" + std::to_string(TestHttpServer::closedPort()) + "/shop",
      "ftp://127.0.0.1/shop.html",
      gbk("店铺地址"),
  };
  for (const Bytes& address : addresses) {
    EXPECT_EQ(FetchFavouritesLink(address), "") << address;
    const ShopLink shop = FetchShopFavouritesLink(address);
    EXPECT_FALSE(shop.found) << address;
    EXPECT_EQ(shop.link, "") << address;
  }
}

}  // namespace
}  // namespace qv::favourites
