// The shop footer window through its real components: the form texts, the
// fields kept in config.ini of a temporary program folder, the preview labels,
// the favourites link from a loopback server's page and the snippet on the
// real clipboard.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QToolButton>
#include <filesystem>

#include "core/files.h"
#include "core/settings.h"
#include "runtime/messages.h"
#include "modules/footer/footer_fields.h"
#include "support/gui.h"
#include "support/test_http_server.h"

namespace qv {
namespace {

using footer::Fields;
using footer::kFieldCount;
namespace golden = footer::test;

// The fields' names in the order of their tags 101 to 124.
const char* const kFieldNames[kFieldCount] = {
    "编辑框EX1",  "编辑框EX2",  "编辑框EX3",  "编辑框EX4",  "编辑框EX5",  "编辑框EX6",  "编辑框EX8",  "编辑框EX7",
    "编辑框EX9",  "编辑框EX10", "编辑框EX20", "编辑框EX15", "编辑框EX19", "编辑框EX14", "编辑框EX18", "编辑框EX13",
    "编辑框EX17", "编辑框EX12", "编辑框EX16", "编辑框EX11", "编辑框EX22", "编辑框EX21", "编辑框EX24", "编辑框EX23"};

// Preview labels in the order of their tags 11 to 22 and their form texts.
const char* const kPreviewLabels[12][2] = {
    {"标签EX_分组3", "工作时间："}, {"标签EX_工作时间", "9:00-23:00 节假不休息"},
    {"标签EX5", "温馨提示"},        {"标签EX1", ""},
    {"标签EX6", "关于快递"},        {"标签EX2", ""},
    {"标签EX7", "关于色差"},        {"标签EX3", ""},
    {"标签EX8", "退换须知"},        {"标签EX4", ""},
    {"标签EX_旺旺1", ""},           {"标签EX_旺旺2", ""}};

const char* const kStripNames[5] = {"返回首页", "所有宝贝", "热销爆款", "我的订单", "我的购物车"};

const Bytes kPage = "<html><a class=\"fav\" href=\"//favorite.taobao.com/popup/add_collection.htm?id=42&amp;"
                    "itemtype=0\">" + gbk("收藏本店") + "</a></html>";

Bytes key(int n) { return gbk("类目") + std::to_string(n); }

// Replaces the first `sought` of `text`.
Bytes replaced(Bytes text, const Bytes& sought, const Bytes& by) {
  const auto at = text.find(sought);
  EXPECT_NE(at, Bytes::npos) << sought;
  return at == Bytes::npos ? text : text.replace(at, sought.size(), by);
}

class ShopFooterWindowTest : public test::WindowTest<WindowNumber::ShopFooter> {
 protected:
  void SetUp() override {
    server.route("/shop", TestHttpServer::ok(kPage, "text/html"));
    server.route("/plain", TestHttpServer::ok("<html>no favourites here</html>", "text/html"));
    WindowTest::SetUp();
  }
  void reopen() {
    closeByTitleBar();
    open();
  }

  EditBox& field(int n) { return w->get<EditBox>(kFieldNames[n - 1]); }
  Bytes preview(int i) { return w->get<Label>(kPreviewLabels[i - 1][0]).text(); }
  Bytes strip(int i) { return w->get<Label>("透明标签" + std::to_string(i)).text(); }
  void press(const char* button) {
    w->get<Button>(button).click();
    settle();
  }

  // Replaces a field's whole text as the user's typing does.
  void type(int n, const Bytes& value) {
    auto* line = qobject_cast<QLineEdit*>(field(n).widget());
    ASSERT_TRUE(line);
    line->selectAll();
    line->insert(toQt(value));
  }
  void typeAll(const Fields& values) {
    for (int n = 1; n <= kFieldCount; ++n) type(n, values[static_cast<std::size_t>(n - 1)]);
  }
  Fields fieldTexts() {
    Fields texts;
    for (int n = 1; n <= kFieldCount; ++n) texts[static_cast<std::size_t>(n - 1)] = field(n).text();
    return texts;
  }

  // The preview as PreviewShopFooter leaves it for these fields.
  void expectPreviewOf(const Fields& f) {
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(strip(i), f[static_cast<std::size_t>(i - 1)]) << "strip " << i;
    for (int i = 1; i <= 12; ++i) EXPECT_EQ(preview(i), f[static_cast<std::size_t>(9 + i)]) << "label tag " << 10 + i;
  }
  void expectFormPreview() {
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(strip(i), gbk(kStripNames[i - 1])) << "strip " << i;
    for (int i = 1; i <= 12; ++i) EXPECT_EQ(preview(i), gbk(kPreviewLabels[i - 1][1])) << "label tag " << 10 + i;
  }

  std::string settingsFile() const { return programFolder.path().toStdString() + "/config.ini"; }
  Bytes saved(int n) const { return settings::read(settingsFile(), gbk("店铺尾页"), key(n)); }

  TestHttpServer server;
};

TEST_F(ShopFooterWindowTest, OpensWithTheFormTextsAndTags) {
  EXPECT_EQ(w->geometry(), QRect(50, 50, 950, 400));
  EXPECT_EQ(w->get<Frame>("窗口EX1").text(), gbk("店铺尾页模块工具"));
  EXPECT_EQ(fieldTexts(), golden::formFields());
  EXPECT_EQ(field(9).text(), "http://trade.taobao.com/trade/itemlist/list_bought_items.htm?spm");
  EXPECT_EQ(field(10).text(), "http://cart.taobao.com/cart.htm?spm");
  for (int n = 1; n <= kFieldCount; ++n) EXPECT_EQ(&w->byTag<EditBox>(100 + n), &field(n)) << "tag " << 100 + n;
  for (int i = 1; i <= 12; ++i)
    EXPECT_EQ(&w->byTag<Label>(10 + i), &w->get<Label>(kPreviewLabels[i - 1][0])) << "tag " << 10 + i;
  expectFormPreview();
  // The fields sit in the settings group box.
  EXPECT_EQ(field(1).widget()->mapTo(w, QPoint(0, 0)), QPoint(18 + 19, 226 + 31));
  EXPECT_EQ(w->get<Button>("按钮EX_效果").text(), gbk("预览效果"));
  EXPECT_EQ(w->get<Button>("按钮EX_代码").text(), gbk("生成并复制代码"));
  const std::pair<const char*, const char*> pictures[] = {{"图片框EX_旺旺1", "footer_messenger.gif"},
                                                          {"图片框EX_旺旺2", "footer_messenger.gif"},
                                                          {"图片框EX_收藏", "footer_favourites.gif"},
                                                          {"图片框EX_TOP", "footer_top.gif"}};
  for (const auto& [name, file] : pictures) {
    EXPECT_EQ(w->get<Picture>(name).picture(), formPicture(file)) << name;
    EXPECT_TRUE(w->get<Picture>(name).isShowingPicture()) << name;
  }
  EXPECT_FALSE(std::filesystem::exists(settingsFile()));  // reading creates nothing
}

TEST_F(ShopFooterWindowTest, PreviewFollowsTheFieldsWhenPressed) {
  press("按钮EX_效果");
  // The form's hours caption gives way to the field's text, without its colon.
  EXPECT_EQ(preview(1), gbk("工作时间"));
  expectPreviewOf(golden::formFields());

  typeAll(golden::everyField());
  expectPreviewOf(golden::formFields());  // typing alone changes no label
  press("按钮EX_效果");
  expectPreviewOf(golden::everyField());
  EXPECT_EQ(w->get<Label>("标签EX_分组1").text(), gbk("售前客服："));
  EXPECT_EQ(w->get<Label>("标签EX_分组2").text(), gbk("售后客服："));
}

// Every key is written, empty fields as empty values; the next opening
// restores the fields and shows them in the preview.
TEST_F(ShopFooterWindowTest, ClosingSavesEveryFieldAndOpeningRestoresThem) {
  Fields values = golden::everyField();
  values[21] = "";  // after-sales nickname
  typeAll(values);
  closeByTitleBar();
  for (int n = 1; n <= kFieldCount; ++n) EXPECT_EQ(saved(n), values[static_cast<std::size_t>(n - 1)]) << key(n);

  open();
  EXPECT_EQ(fieldTexts(), values);
  expectPreviewOf(values);

  // Saving again replaces the keys: each is in the file once.
  type(12, gbk("全天"));
  reopen();
  EXPECT_EQ(field(12).text(), gbk("全天"));
  const Bytes file = files::readFile(settingsFile());
  EXPECT_EQ(file.find(gbk("[店铺尾页]")), 0u);
  for (int n = 1; n <= kFieldCount; ++n) {
    const Bytes line = "\r\n" + key(n) + "=";
    const auto at = file.find(line);
    EXPECT_NE(at, Bytes::npos) << key(n);
    EXPECT_EQ(file.find(line, at + 1), Bytes::npos) << key(n);
  }
}

// The first name decides: saved empty, every field opens with its form text.
TEST_F(ShopFooterWindowTest, AnEmptyFirstNameOpensWithTheFormTexts) {
  Fields values = golden::everyField();
  values[0] = "";
  typeAll(values);
  closeByTitleBar();
  EXPECT_EQ(saved(1), "");
  EXPECT_EQ(saved(2), values[1]);
  EXPECT_EQ(saved(24), values[23]);
  open();
  EXPECT_EQ(fieldTexts(), golden::formFields());
  expectFormPreview();
}

// A settings file written elsewhere: keys that are missing read as empty
// fields; the other sections stay when the window saves.
TEST_F(ShopFooterWindowTest, OpensFromAHandWrittenSettingsFile) {
  closeByTitleBar();
  const Bytes other = gbk("[客服中心]\r\n数量=2\r\n");
  ASSERT_TRUE(files::writeFile(settingsFile(), other + gbk("[店铺尾页]\r\n类目1=首页\r\n类目12=  8:00-20:00  \r\n类目21=小美\r\n")));
  open();
  Fields expected;
  expected[0] = gbk("首页");
  expected[11] = "8:00-20:00";  // as the settings file reads: without the spaces around it
  expected[20] = gbk("小美");
  EXPECT_EQ(fieldTexts(), expected);
  expectPreviewOf(expected);

  closeByTitleBar();
  const Bytes file = files::readFile(settingsFile());
  EXPECT_EQ(file.find(other), 0u);
  for (int n = 1; n <= kFieldCount; ++n) EXPECT_EQ(saved(n), expected[static_cast<std::size_t>(n - 1)]) << key(n);
}

// The form texts with no shop address: the first link and the favourites
// link are empty, nothing is fetched and no message shows.
TEST_F(ShopFooterWindowTest, GeneratePutsTheFormTextsSnippetOnTheClipboard) {
  setClipboardText("before");
  test::ModalAnswerer answer;
  press("按钮EX_代码");
  EXPECT_EQ(answer.seen.count, 0);
  EXPECT_EQ(clipboardText(), golden::golden("defaults.txt"));
  EXPECT_EQ(preview(1), gbk("工作时间"));  // the preview ran first
  EXPECT_EQ(server.connections(), 0);
}

// Field 6 is the shop's page: its favourites link goes into the button, the
// address itself into the first link. The fields are typed by name, so the
// snippet shows that each name has its tag.
TEST_F(ShopFooterWindowTest, GenerateTakesTheFavouritesLinkFromTheShopPage) {
  Fields values = golden::everyField();
  values[5] = server.url("/shop");
  typeAll(values);
  setClipboardText("before");
  test::ModalAnswerer answer;
  press("按钮EX_代码");
  EXPECT_EQ(answer.seen.count, 0);
  EXPECT_EQ(clipboardText(),
            replaced(golden::golden("every_field.txt"), "href=\"http://shop.example/\"", "href=\"" + values[5] + "\""));
  ASSERT_EQ(server.requests().size(), 1u);
  EXPECT_EQ(server.requests()[0].rfind("GET /shop ", 0), 0u) << server.requests()[0];
  expectPreviewOf(values);
}

// Pages without a link and addresses that cannot be fetched leave the
// favourites button's link empty, and say nothing.
TEST_F(ShopFooterWindowTest, NoFavouritesLinkLeavesTheButtonsLinkEmpty) {
  const Bytes addresses[] = {server.url("/plain"), server.url("/missing"),
                             "http://127.0.0.1:" + std::to_string(TestHttpServer::closedPort()) + "/",
                             gbk("店铺首页")};
  for (const Bytes& address : addresses) {
    type(6, address);
    setClipboardText("before");
    test::ModalAnswerer answer;
    press("按钮EX_代码");
    EXPECT_EQ(answer.seen.count, 0) << address;
    EXPECT_EQ(clipboardText(), replaced(golden::golden("defaults.txt"), "href=\"\"", "href=\"" + address + "\""))
        << address;
  }
}

}  // namespace
}  // namespace qv
