// The shop favourites window through its real components: shop pages and
// pictures from a loopback server, the real clipboard, the message boxes, the
// temporary picture in a temporary program folder and the browser hand-off.
#include <gtest/gtest.h>

#include <QTest>
#include <filesystem>

#include "core/files.h"
#include "runtime/messages.h"
#include "support/gui.h"
#include "support/test_http_server.h"
#include "support/url_catcher.h"
#include "modules/favourites/shop_favourites_window.h"

namespace qv {
namespace {

Bytes dataFile(const std::string& name) { return files::readFile(std::string(QV_TEST_DATA) + "/" + name); }

const Bytes kTemplate =
    gbk("<P style=\"text-align: center;\">\r\n<A href=\"收藏链接\" target=_blank><IMG src=\"图片地址\"></A> </P>");
const Bytes kShopLink =
    "http://favorite.taobao.com/popup/add_collection.htm?id=71345988&amp&itemid=71345988&amp&itemtype=0&amp&ownerid="
    "c0ffee&amp&scjjc=2";
const Bytes kItemLink = "http://favorite.taobao.com/popup/add_collection.htm?id=6049123&itemtype=1&scjjc=1";
const QString kWrongAddress = QStringLiteral("您输入的店铺地址不对，请输入淘宝天猫店铺地址或宝贝地址！");

Bytes snippet(const Bytes& link, const Bytes& picture) {
  return "<P style=\"text-align: center;\">\r\n<A href=\"" + link + "\" target=_blank><IMG src=\"" + picture +
         "\"></A> </P>";
}

class ShopFavouritesWindowTest : public test::WindowTest<WindowNumber::ShopFavourites> {
 protected:
  void SetUp() override {
    server.route("/shop", TestHttpServer::ok(dataFile("favourites/shop_page.html"), "text/html"));
    server.route("/item", TestHttpServer::ok(dataFile("favourites/item_page.html"), "text/html"));
    server.route("/pic.gif", TestHttpServer::ok(gif, "image/gif"));
    WindowTest::SetUp();
  }
  Picture& picture() { return w->get<Picture>("图片框EX1"); }
  EditBox& code() { return box("编辑框EX3"); }
  void press(const char* button) {
    w->get<Button>(button).click();
    settle();
  }
  void generate() { press("按钮EX2"); }
  void preview() { press("按钮EX1"); }
  void fill(const std::string& shopPath, const Bytes& pictureAddress) {
    box("编辑框EX1").setText(server.url(shopPath));
    box("编辑框EX2").setText(pictureAddress);
  }
  void clickPicture() {
    QTest::mousePress(picture().widget(), Qt::LeftButton);
    QApplication::processEvents();
    settle();
  }

  std::string imagesFolder() const { return programFolder.path().toStdString() + "/images"; }
  std::string tempPicture() const { return imagesFolder() + "/temp_image.jpg"; }

  const Bytes gif = dataFile("pictures/gif89a_12x7.gif");
  TestHttpServer server;
};

TEST_F(ShopFavouritesWindowTest, OpensWithItsFormAndKeepsTheTemplate) {
  EXPECT_EQ(w->geometry(), QRect(50, 50, 380, 300));
  EXPECT_EQ(w->get<Frame>("窗口EX1").text(), gbk("店铺收藏工具"));
  EXPECT_EQ(w->get<Label>("标签EX1").text(), gbk("店铺地址：\r\n\r\n图片地址："));
  EXPECT_EQ(w->get<Label>("标签EX2").text(), gbk("注：仅支持淘宝图片空间的链接地址"));
  EXPECT_EQ(w->get<Button>("按钮EX1").text(), gbk("演示预览"));
  EXPECT_EQ(w->get<Button>("按钮EX2").text(), gbk("生成并复制代码"));
  EXPECT_EQ(w->get<Button>("按钮EX3").text(), gbk("使用说明"));
  EXPECT_EQ(box("编辑框EX1").text(), "");
  EXPECT_EQ(box("编辑框EX2").text(), "https://gdp.alicdn.com/qarvelo/shop_favourites.gif");
  EXPECT_EQ(code().text(), kTemplate);
  EXPECT_EQ(shopFavouritesTemplate(*w), kTemplate);
  EXPECT_EQ(code().widget()->geometry(), picture().widget()->geometry());
  EXPECT_TRUE(code().isVisible());
  EXPECT_FALSE(picture().isVisible());
  EXPECT_TRUE(picture().picture().empty());
}

// Shop and item pages alike; ";" of the page's entities become "&" in the
// snippet, the code box and the address the picture opens.
TEST_F(ShopFavouritesWindowTest, GenerateCopiesTheSnippetShowsTheLinkAndThePictureOpensIt) {
  const std::pair<const char*, Bytes> pages[] = {{"/shop", kShopLink}, {"/item", kItemLink}};
  for (const auto& [path, link] : pages) {
    test::ModalAnswerer answer;
    test::UrlCatcher browser;
    fill(path, "https://img.example/fav.gif");
    generate();
    EXPECT_EQ(answer.seen.count, 0) << path;
    EXPECT_EQ(clipboardText(), snippet(link, "https://img.example/fav.gif")) << path;
    EXPECT_EQ(code().text(), link) << path;
    EXPECT_TRUE(code().isVisible());
    EXPECT_EQ(shopFavouritesValues().ShopFavouritesLink, link);
    clickPicture();
    ASSERT_EQ(browser.opened.size(), 1) << path;
    EXPECT_EQ(browser.opened[0].toEncoded().toStdString(), link) << path;
  }
}

TEST_F(ShopFavouritesWindowTest, GeneratingTwiceUsesTheKeptTemplateNotTheCodeBox) {
  fill("/shop", "https://img.example/fav.gif");
  generate();
  const Bytes first = clipboardText();
  setClipboardText("other");
  generate();
  EXPECT_EQ(clipboardText(), first);
  EXPECT_EQ(first, snippet(kShopLink, "https://img.example/fav.gif"));
}

// The message, then nothing else: link, code box and clipboard stay.
TEST_F(ShopFavouritesWindowTest, AWrongShopAddressOnlyTellsSo) {
  fill("/shop", "p");
  generate();
  for (const Bytes& address : {server.url("/missing"), Bytes(), gbk("店铺")}) {
    setClipboardText("kept");
    box("编辑框EX1").setText(address);
    test::ModalAnswerer answer;
    generate();
    EXPECT_EQ(answer.seen.count, 1) << address;
    EXPECT_EQ(answer.seen.objectName, QStringLiteral("RuntimeMessageBox"));
    EXPECT_EQ(answer.seen.text, kWrongAddress);
    EXPECT_EQ(answer.seen.title, QStringLiteral("提示："));
    EXPECT_TRUE(answer.seen.icon);  // flags 64
    EXPECT_EQ(clipboardText(), "kept");
    EXPECT_EQ(code().text(), kShopLink);
    EXPECT_EQ(shopFavouritesValues().ShopFavouritesLink, kShopLink);
  }
}

// The generate part's message comes while the code box still shows; the
// picture follows. The images folder is made as needed and the temporary
// picture is gone once shown.
TEST_F(ShopFavouritesWindowTest, PreviewAfterAWrongAddressShowsTheMessageThenThePicture) {
  ASSERT_FALSE(std::filesystem::exists(imagesFolder()));
  fill("/missing", server.url("/pic.gif"));
  test::ModalAnswerer answer;
  bool pictureShownDuringMessage = true;
  answer.onSeen = [&](const test::ModalSeen&) {
    pictureShownDuringMessage = picture().isVisible() || !picture().picture().empty();
  };
  preview();
  EXPECT_EQ(answer.seen.count, 1);
  EXPECT_EQ(answer.seen.text, kWrongAddress);
  EXPECT_FALSE(pictureShownDuringMessage);
  EXPECT_TRUE(picture().isVisible());
  EXPECT_FALSE(code().isVisible());
  EXPECT_EQ(picture().picture(), gif);
  EXPECT_TRUE(picture().isShowingPicture());
  EXPECT_TRUE(std::filesystem::is_directory(imagesFolder()));
  EXPECT_FALSE(std::filesystem::exists(tempPicture()));
}

TEST_F(ShopFavouritesWindowTest, PreviewGeneratesAndShowsThePictureThenGenerateShowsTheCodeAgain) {
  std::filesystem::create_directory(imagesFolder());
  files::writeFile(tempPicture(), "stale");
  fill("/shop", server.url("/pic.gif"));
  test::ModalAnswerer answer;
  preview();
  EXPECT_EQ(answer.seen.count, 0);
  EXPECT_EQ(clipboardText(), snippet(kShopLink, server.url("/pic.gif")));
  EXPECT_EQ(code().text(), kShopLink);
  EXPECT_EQ(picture().picture(), gif);
  EXPECT_FALSE(std::filesystem::exists(tempPicture()));
  EXPECT_EQ(server.requests().size(), 2u);  // the shop page, then the picture

  generate();
  EXPECT_TRUE(code().isVisible());
  EXPECT_FALSE(picture().isVisible());
}

// What came back is shown as it is, nothing when the fetch failed; the
// temporary picture goes either way.
TEST_F(ShopFavouritesWindowTest, AFailedPictureFetchShowsNothingAndLeavesNoFile) {
  server.route("/gone.gif", TestHttpServer::status(404, "not here"));
  const std::pair<Bytes, Bytes> fetches[] = {
      {server.url("/gone.gif"), "not here"},
      {"http://127.0.0.1:" + std::to_string(TestHttpServer::closedPort()) + "/a.gif", ""},
  };
  for (const auto& [address, shown] : fetches) {
    fill("/shop", server.url("/pic.gif"));
    preview();
    ASSERT_TRUE(picture().isShowingPicture());
    box("编辑框EX2").setText(address);
    preview();
    EXPECT_EQ(picture().picture(), shown) << address;
    EXPECT_FALSE(picture().isShowingPicture()) << address;
    EXPECT_FALSE(std::filesystem::exists(tempPicture())) << address;
  }
}

// The generate part has run: the clipboard holds a snippet with an empty
// picture source. Nothing is fetched and no folder made.
TEST_F(ShopFavouritesWindowTest, PreviewWithoutAPictureAddressAsksForOne) {
  fill("/shop", "");
  test::ModalAnswerer answer;
  preview();
  EXPECT_EQ(answer.seen.count, 1);
  EXPECT_EQ(answer.seen.objectName, QStringLiteral("RuntimeMessageBox"));
  EXPECT_EQ(answer.seen.text, QStringLiteral("请输入空间图片地址！"));
  EXPECT_EQ(answer.seen.title, QStringLiteral("提示："));
  EXPECT_FALSE(answer.seen.icon);  // flags 0
  EXPECT_EQ(clipboardText(), snippet(kShopLink, ""));
  EXPECT_TRUE(picture().isVisible());
  EXPECT_FALSE(code().isVisible());
  EXPECT_EQ(server.requests().size(), 1u);
  EXPECT_FALSE(std::filesystem::exists(imagesFolder()));
}

// The link outlives the window; the template is taken from the new window.
TEST_F(ShopFavouritesWindowTest, TheLinkOutlivesTheWindowAndNoLinkOpensNothing) {
  test::UrlCatcher browser;
  clickPicture();
  EXPECT_TRUE(browser.opened.isEmpty());

  fill("/item", "p");
  generate();
  close();
  open();
  EXPECT_EQ(shopFavouritesTemplate(*w), kTemplate);
  EXPECT_EQ(code().text(), kTemplate);
  clickPicture();
  ASSERT_EQ(browser.opened.size(), 1);
  EXPECT_EQ(browser.opened[0].toEncoded().toStdString(), kItemLink);
}

// A link in single quotes runs on to the page's next double quote. It goes
// into the snippet as found, but no browser is asked to open it.
TEST_F(ShopFavouritesWindowTest, ALinkThatIsNoWebAddressOpensNothing) {
  const Bytes odd = "//favorite.taobao.com/popup/add_collection.htm?id=1'>" + gbk("收藏") + "</a> <b class=";
  server.route("/odd", TestHttpServer::ok("<a href='" + odd + "\"x\">", "text/html"));
  test::UrlCatcher browser;
  fill("/odd", "p");
  generate();
  EXPECT_EQ(code().text(), "http:" + odd);
  EXPECT_EQ(clipboardText(), snippet("http:" + odd, "p"));
  clickPicture();
  EXPECT_TRUE(browser.opened.isEmpty());
}

}  // namespace
}  // namespace qv
