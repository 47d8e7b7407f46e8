// The service centre window through its real components: the settings file in
// a temporary program folder, groups added and deleted as copies of row 1,
// pictures from a loopback server into the images folder, the browser
// hand-off, the message boxes and the real clipboard.
#include <gtest/gtest.h>

#include <QApplication>
#include <algorithm>
#include <QLabel>
#include <QStyle>
#include <QTest>
#include <QToolButton>
#include <filesystem>

#include "core/files.h"
#include "core/hosts.h"
#include "core/settings.h"
#include "runtime/messages.h"
#include "support/gui.h"
#include "support/test_http_server.h"
#include "support/url_catcher.h"
#include "modules/servicecentre/service_centre_window.h"

namespace qv {
namespace {

// Reads a file from the test data folder as raw bytes; the GBK form and snippet files are compared
// byte for byte against these.
Bytes dataFile(const std::string& name) { return files::readFile(std::string(QV_TEST_DATA) + "/" + name); }

// The exact encoded link the browser hand-off must receive for the /shop page; the "&amp;"
// sequences are expected as they stand in that form.
const Bytes kShopLink =
    "http://favorite.taobao.com/popup/add_collection.htm?id=71345988&amp;itemid=71345988&amp;itemtype=0&amp;"
    "ownerid=c0ffee&amp;scjjc=2";
// Form texts of labels 101 to 105 in group order, so label 100 + n holds kFormNames[n - 1].
const char* const kFormNames[] = {"掌柜", "售前", "售前", "售后", "投诉"};

class ServiceCentreWindowTest : public test::WindowTest<WindowNumber::ServiceCentre> {
 protected:
  // The routes are registered before any test opens the window, so every preview, generate or
  // favourites click is served by this loopback server.
  void SetUp() override {
    server.route("/fav.gif", TestHttpServer::ok(favGif, "image/gif"));
    server.route("/header.gif", TestHttpServer::ok(headerGif, "image/gif"));
    server.route("/shop", TestHttpServer::ok(dataFile("favourites/shop_page.html"), "text/html"));
    server.route("/no_link", TestHttpServer::ok("<html>no favourites here</html>", "text/html"));
    // The 404 carries the body "not here" so a failed fetch can be seen in the temporary picture
    // file it leaves.
    server.route("/gone.gif", TestHttpServer::status(404, "not here"));
    // Each test writes its settings first, then opens the window.
  }

  // The component of kind T with the tag, null when there is none.
  template <class T>
  T* tagged(long long tag) const {
    // The dynamic_cast keeps edit boxes and labels apart when they share a tag number, as groups
    // 49 and 50 do with labels 98 to 100. Components with an empty tag are skipped, so none of
    // them can match through whatever tagNumber gives them.
    for (const auto& c : w->components())
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->tag().empty() && c->tagNumber() == tag) return t;
    // Null rather than a throw, so tests can assert that a group's boxes or labels are gone.
    return nullptr;
  }
  // Throws when there is no such box, which gtest reports as a failure instead of dereferencing
  // null.
  EditBox& field(long long tag) const {
    EditBox* box = tagged<EditBox>(tag);
    if (!box) throw std::runtime_error("no edit box with tag " + std::to_string(tag));
    return *box;
  }
  Label& label(long long tag) const {
    Label* l = tagged<Label>(tag);
    if (!l) throw std::runtime_error("no label with tag " + std::to_string(tag));
    return *l;
  }
  EditBox& box(const char* name) const { return w->get<EditBox>(name); }
  Picture& picture(const char* name) const { return w->get<Picture>(name); }
  // Each click is followed by settle(), so every check after press runs after that handler's
  // effects.
  void press(const char* button) {
    w->get<Button>(button).click();
    settle();
  }
  void add(int times = 1) {
    for (int i = 0; i < times; ++i) press("按钮EX_添加");
  }
  void remove(int times = 1) {
    for (int i = 0; i < times; ++i) press("按钮EX_删除");
  }
  // Maps the widget's origin into window coordinates, so a placement check does not depend on
  // which parent the widget sits in.
  QPoint windowPlace(const Component& c) const { return c.widget()->mapTo(w, QPoint(0, 0)); }
  int groups() const { return serviceCentreGroups(*w); }

  // The settings file lives in the test's temporary program folder, so each test starts with none.
  std::string settingsFile() const { return programFolder.path().toStdString() + "/config.ini"; }
  // Section and key are converted with gbk() before the lookup, matching the way the tests write
  // the file.
  Bytes setting(const char* key) const { return settings::read(settingsFile(), gbk("客服中心"), gbk(key)); }
  // temp_image1 holds the favourites picture and temp_image2 the header picture (checked in the
  // preview test).
  std::string tempPicture(int n) const {
    return programFolder.path().toStdString() + "/images/temp_image" + std::to_string(n) + ".gif";
  }

  const Bytes favGif = dataFile("pictures/gif89a_12x7.gif");
  const Bytes headerGif = dataFile("pictures/old_3x2.gif");
  TestHttpServer server;
};

// With no settings file, every field is empty and the preview shows the form's own texts and
// pictures.
TEST_F(ServiceCentreWindowTest, FirstRunOpensWithTheFormAndEmptyFields) {
  open();
  EXPECT_EQ(w->geometry(), QRect(50, 50, 420, 580));
  EXPECT_EQ(w->get<Frame>("窗口EX1").text(), gbk("客服中心模块工具（侧边）"));
  EXPECT_EQ(groups(), 5);

  // Single fields use negative tags: -9 favourites address, -7 header address, -5 phone, -3 QQ, -1
  // hours. Group n uses tag 2n - 1 for its name and 2n for its account.
  for (long long tag : {-9, -7, -5, -3, -1}) EXPECT_EQ(field(tag).text(), "") << tag;
  for (long long tag = 1; tag <= 10; ++tag) EXPECT_EQ(field(tag).text(), "") << tag;
  EXPECT_EQ(box("编辑框EX3").text(), "");
  EXPECT_EQ(&field(-9), &box("编辑框EX1"));
  EXPECT_EQ(&field(-7), &box("编辑框EX2"));
  EXPECT_EQ(&field(1), &box("编辑框EX_客服1"));
  EXPECT_EQ(&field(10), &box("编辑框EX_旺旺5"));

  // The preview keeps its form texts and pictures until the first preview.
  EXPECT_EQ(label(98).text(), gbk("158****6688"));
  EXPECT_EQ(label(100).text(), gbk("周一至周六：8:00—23:00"));
  for (int n = 1; n <= 5; ++n) EXPECT_EQ(label(100 + n).text(), gbk(kFormNames[n - 1])) << n;
  EXPECT_EQ(w->get<Label>("标签EX_手机QQ").text(), gbk("手机：\r\n\r\n QQ ："));
  EXPECT_EQ(picture("图片框EX_店铺收藏").picture(), formPicture("service_favourites.gif"));
  EXPECT_EQ(picture("图片框EX_客服中心").picture(), formPicture("service_header.jpg"));
  for (const char* status : {"图片框EX1", "图片框EX5"})
    EXPECT_EQ(picture(status).picture(), formPicture("messenger_status.gif"));

  // Row 1 in the window's coordinates, as the copies are placed.
  EXPECT_EQ(windowPlace(field(1)), QPoint(218, 213));
  // Both boxes of a row share one y; copies are placed at y = 190 + 25 n, so the form's row 1 sits
  // 2 pixels above that rule.
  EXPECT_EQ(windowPlace(field(2)), QPoint(292, 213));
  // Opening alone writes no settings file.
  EXPECT_FALSE(std::filesystem::exists(settingsFile()));
}

// Groups 1 to 5 and the five fields come from the file; a key holding nothing
// reads as one that is missing, and group 6 is not read.
TEST_F(ServiceCentreWindowTest, LoadsTheFormsRowsAndTheFieldsFromTheSettingsFile) {
  // The same key under another section must be ignored. An empty 客服昵称2 reads as missing, groups 3
  // and 4 have no keys, and group 6's keys exist but are not read.
  files::writeFile(settingsFile(), gbk("[其他]\r\n客服昵称1=别处\r\n"
                                       "[客服中心]\r\n客服昵称1=掌柜\r\n旺旺账号1=小店掌柜\r\n客服昵称2=\r\n"
                                       "旺旺账号2=pre\r\n客服昵称5=投诉\r\n旺旺账号5=complaint\r\n"
                                       "客服昵称6=六号\r\n旺旺账号6=six\r\n上班时间=9:00-18:00\r\nQQ号码=12345\r\n"
                                       "手机号码=13800138000\r\n客服中心图片=http://h/h.jpg\r\n收藏栏图片=http://h/f.gif\r\n"));
  open();
  // Tag 3 is empty from the empty key; tags 5 to 8 are empty because their keys are absent.
  const char* expected[] = {"掌柜", "小店掌柜", "", "pre", "", "", "", "", "投诉", "complaint"};
  for (long long tag = 1; tag <= 10; ++tag) EXPECT_EQ(field(tag).text(), gbk(expected[tag - 1])) << tag;
  EXPECT_EQ(field(-1).text(), "9:00-18:00");
  EXPECT_EQ(field(-3).text(), "12345");
  EXPECT_EQ(field(-5).text(), "13800138000");
  EXPECT_EQ(field(-7).text(), "http://h/h.jpg");
  EXPECT_EQ(field(-9).text(), "http://h/f.gif");
  EXPECT_EQ(groups(), 5);
  EXPECT_EQ(tagged<EditBox>(11), nullptr);
}

// Keys are only written: those beyond the current groups keep what an earlier
// save gave them, and the next opening reads rows 1 to 5 from whatever they hold.
TEST_F(ServiceCentreWindowTest, SaveWritesGroupsAndFieldsAndKeepsTheKeysOfLaterGroups) {
  // One added group gives six rows, so the save must also write group 6.
  open();
  add();
  for (int n = 1; n <= 6; ++n) {
    field(2 * n - 1).setText(gbk("客服") + std::to_string(n));
    field(2 * n).setText("acc" + std::to_string(n));
  }
  const char* values[] = {"9:00-22:00", "12345678", "13800138000", "http://h/h.jpg", "http://h/f.gif"};
  // field(1 - 2j) runs over tags -1, -3, -5, -7, -9 for j = 1 to 5, in the same order as keys
  // below.
  for (int j = 1; j <= 5; ++j) field(1 - 2 * j).setText(values[j - 1]);
  // The answerer records every modal box shown while it lives; a count of 0 proves saving is
  // silent.
  test::ModalAnswerer answer;
  press("按钮EX_保存");
  EXPECT_EQ(answer.seen.count, 0);  // no message confirms it
  for (int n = 1; n <= 6; ++n) {
    EXPECT_EQ(setting(("客服昵称" + std::to_string(n)).c_str()), gbk("客服") + std::to_string(n));
    EXPECT_EQ(setting(("旺旺账号" + std::to_string(n)).c_str()), "acc" + std::to_string(n));
  }
  const char* keys[] = {"上班时间", "QQ号码", "手机号码", "客服中心图片", "收藏栏图片"};
  for (int j = 0; j < 5; ++j) EXPECT_EQ(setting(keys[j]), values[j]) << keys[j];
  EXPECT_NE(files::readFile(settingsFile()).find(gbk("[客服中心]")), Bytes::npos);

  // Reopening shows five groups even though six were saved.
  close();
  open();
  EXPECT_EQ(groups(), 5);
  EXPECT_EQ(field(9).text(), gbk("客服5"));
  EXPECT_EQ(tagged<EditBox>(11), nullptr);

  // Two deletions leave three groups; the save writes keys 1 to 3 only, so keys 4 and 6 keep their
  // earlier values.
  remove(2);
  field(1).setText(gbk("掌柜"));
  press("按钮EX_保存");
  EXPECT_EQ(setting("客服昵称1"), gbk("掌柜"));
  EXPECT_EQ(setting("客服昵称4"), gbk("客服4"));
  EXPECT_EQ(setting("客服昵称6"), gbk("客服6"));
  close();
  open();
  // Rows 4 and 5 of the form come back from keys 4 and 5 of the first save: tag 7 is row 4's name,
  // tag 10 row 5's account.
  EXPECT_EQ(field(1).text(), gbk("掌柜"));
  EXPECT_EQ(field(7).text(), gbk("客服4"));
  EXPECT_EQ(field(10).text(), "acc5");
}

// A copy starts from row 1's form data, not from what row 1 holds now.
TEST_F(ServiceCentreWindowTest, AddingGroupsCopiesRowOneBelowTheLastRow) {
  // Row 1 is edited before the adds, to show that the copies ignore it.
  open();
  field(1).setText(gbk("掌柜"));
  field(2).setText("boss");
  add(3);
  EXPECT_EQ(groups(), 8);
  for (int n = 6; n <= 8; ++n) {
    EditBox& name = field(2 * n - 1);
    EditBox& account = field(2 * n);
    EXPECT_NE(&name, &box("编辑框EX_客服1"));
    EXPECT_EQ(name.text(), gbk("客服")) << n;
    EXPECT_EQ(account.text(), "") << n;
    EXPECT_TRUE(name.isVisible() && account.isVisible()) << n;
    // Worked: n = 6 gives y = 340, n = 8 gives y = 390.
    EXPECT_EQ(windowPlace(name), QPoint(218, 190 + 25 * n)) << n;
    EXPECT_EQ(windowPlace(account), QPoint(292, 190 + 25 * n)) << n;
    // Each copied group also gets a hidden preview label, tag 100 + n, holding label 101's form
    // text.
    Label& hidden = label(100 + n);
    EXPECT_NE(&hidden, &w->get<Label>("标签EX1"));
    EXPECT_FALSE(hidden.isVisible()) << n;
    EXPECT_EQ(hidden.text(), gbk("掌柜")) << n;
  }
  EXPECT_EQ(field(1).text(), gbk("掌柜"));
}

TEST_F(ServiceCentreWindowTest, DeletingTakesTheLastGroupAndRefusesTheFirst) {
  open();
  add();
  remove();
  EXPECT_EQ(groups(), 5);
  // Removing group 6 removes its boxes and its hidden label.
  EXPECT_EQ(tagged<Label>(106), nullptr);  // the hidden label goes with its group
  EXPECT_EQ(tagged<EditBox>(11), nullptr);
  EXPECT_EQ(tagged<EditBox>(12), nullptr);

  // Four deletions take the boxes of rows 5 down to 2, while the form's labels 101 to 105 stay.
  remove(4);  // the form's rows 5 to 2
  EXPECT_EQ(groups(), 1);
  for (long long tag = 3; tag <= 10; ++tag) EXPECT_EQ(tagged<EditBox>(tag), nullptr) << tag;
  for (long long tag = 101; tag <= 105; ++tag) EXPECT_NE(tagged<Label>(tag), nullptr) << tag;

  test::ModalAnswerer answer;
  bool warningIcon = false;
  // Compares the box's icon with the style's 32 x 32 warning icon.
  answer.onSeen = [&](const test::ModalSeen&) {
    auto* icon = QApplication::activeModalWidget()->findChild<QLabel*>(QStringLiteral("icon"));
    const QImage warning = QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32).toImage();
    warningIcon = icon && icon->pixmap().toImage() == warning;
  };
  // With one group left, deleting shows a one-button warning and removes nothing.
  remove();
  EXPECT_EQ(answer.seen.count, 1);
  EXPECT_EQ(answer.seen.objectName, QStringLiteral("KitMessageBox"));
  EXPECT_EQ(answer.seen.text, QStringLiteral("最后一组不可删除！"));
  EXPECT_EQ(answer.seen.title, QStringLiteral("告警 :"));
  EXPECT_TRUE(warningIcon);  // style 48
  EXPECT_EQ(answer.seen.buttons, QStringList{QStringLiteral("确定")});
  EXPECT_EQ(groups(), 1);
  // Row 1 is still the form's own pair of boxes.
  EXPECT_EQ(&field(1), &box("编辑框EX_客服1"));
  EXPECT_EQ(&field(2), &box("编辑框EX_旺旺1"));

  // A later add copies row 1 again, 2 pixels below the form's spacing.
  add();
  EXPECT_EQ(groups(), 2);
  // Worked: n = 2 gives 190 + 25 × 2 = 240.
  EXPECT_EQ(windowPlace(field(3)), QPoint(218, 240));
  // Tag 102 still finds the form's label, not one made by the add.
  EXPECT_EQ(tagged<Label>(102), &w->get<Label>("标签EX2"));
}

// Labels 98 to 107 take phone, QQ, hours and the seven names; both pictures
// come from the server through the images folder and stay until the window goes.
TEST_F(ServiceCentreWindowTest, PreviewFillsTheLabelsAndShowsBothFetchedPictures) {
  // Two adds give seven groups; labels 106 and 107 are the hidden copies.
  open();
  add(2);
  field(-5).setText("13800138000");
  field(-3).setText("12345678");
  field(-1).setText(gbk("全天"));
  for (int n = 1; n <= 7; ++n) {
    field(2 * n - 1).setText(gbk("名") + std::to_string(n));
    // Accounts are typed so that the checks below show the preview leaves them out.
    field(2 * n).setText("not previewed");
  }
  field(-9).setText(server.url("/fav.gif"));
  field(-7).setText(server.url("/header.gif"));
  press("按钮EX_预览");
  EXPECT_EQ(label(98).text(), "13800138000");
  EXPECT_EQ(label(99).text(), "12345678");
  EXPECT_EQ(label(100).text(), gbk("全天"));
  for (int n = 1; n <= 7; ++n) EXPECT_EQ(label(100 + n).text(), gbk("名") + std::to_string(n)) << n;
  // All seven names are written, but only the form's labels are visible.
  EXPECT_TRUE(label(105).isVisible());
  EXPECT_FALSE(label(106).isVisible());
  EXPECT_FALSE(label(107).isVisible());

  EXPECT_EQ(files::readFile(tempPicture(1)), favGif);
  EXPECT_EQ(files::readFile(tempPicture(2)), headerGif);
  EXPECT_EQ(picture("图片框EX_店铺收藏").picture(), favGif);
  EXPECT_EQ(picture("图片框EX_客服中心").picture(), headerGif);
  EXPECT_TRUE(picture("图片框EX_客服中心").isShowingPicture());
  // One request per picture, none for anything else.
  EXPECT_EQ(server.requests().size(), 2u);

  // Closing the window deletes both temporary pictures and keeps the images folder.
  close();
  EXPECT_FALSE(std::filesystem::exists(tempPicture(1)));
  EXPECT_FALSE(std::filesystem::exists(tempPicture(2)));
  EXPECT_TRUE(std::filesystem::is_directory(programFolder.path().toStdString() + "/images"));
}

TEST_F(ServiceCentreWindowTest, LabelsOfDeletedGroupsKeepTheirEarlierNames) {
  open();
  for (int n = 1; n <= 5; ++n) field(2 * n - 1).setText("before" + std::to_string(n));
  press("按钮EX_预览");
  // Deleting groups 4 and 5 keeps the form's labels 104 and 105, and the next preview no longer
  // writes them.
  remove(2);
  for (int n = 1; n <= 3; ++n) field(2 * n - 1).setText("after" + std::to_string(n));
  press("按钮EX_预览");
  for (int n = 1; n <= 3; ++n) EXPECT_EQ(label(100 + n).text(), "after" + std::to_string(n));
  EXPECT_EQ(label(104).text(), "before4");
  EXPECT_EQ(label(105).text(), "before5");
}

// Whatever came back is written and shown, nothing when the fetch failed.
TEST_F(ServiceCentreWindowTest, FailedFetchesLeaveTheirFilesWithWhatCameBack) {
  // The first preview fills both temporary files, so the second must overwrite them.
  open();
  field(-9).setText(server.url("/fav.gif"));
  field(-7).setText(server.url("/header.gif"));
  press("按钮EX_预览");
  // A closed port gives no response, so an empty file and an empty picture are expected.
  field(-9).setText("http://127.0.0.1:" + std::to_string(TestHttpServer::closedPort()) + "/fav.gif");
  field(-7).setText(server.url("/gone.gif"));
  press("按钮EX_预览");
  ASSERT_TRUE(std::filesystem::exists(tempPicture(1)));
  EXPECT_EQ(files::readFile(tempPicture(1)), "");
  EXPECT_EQ(files::readFile(tempPicture(2)), "not here");
  // The 404 body is written to temp_image2 but does not decode, so neither box shows a picture.
  EXPECT_EQ(picture("图片框EX_店铺收藏").picture(), "");
  EXPECT_FALSE(picture("图片框EX_店铺收藏").isShowingPicture());
  EXPECT_FALSE(picture("图片框EX_客服中心").isShowingPicture());
}

// The default button only fills the addresses: the picture stays the form's and no images folder
// is made, so nothing is fetched or written.
TEST_F(ServiceCentreWindowTest, DefaultPicturesFillTheAddressesAndFetchNothing) {
  open();
  field(-9).setText("old");
  press("按钮EX_使用使用左图");
  EXPECT_EQ(box("编辑框EX1").text(), "https://gdp.alicdn.com/qarvelo/service_favourites.gif");
  EXPECT_EQ(box("编辑框EX2").text(), "https://gdp.alicdn.com/qarvelo/service_header.jpg");
  EXPECT_EQ(picture("图片框EX_店铺收藏").picture(), formPicture("service_favourites.gif"));
  EXPECT_FALSE(std::filesystem::exists(programFolder.path().toStdString() + "/images"));
}

// The shop page is fetched on every click; no address or no link opens nothing.
TEST_F(ServiceCentreWindowTest, ClickingTheFavouritesPictureOpensTheShopsLink) {
  open();
  test::UrlCatcher browser;
  // The press goes to the picture's widget; events are then processed and settled so that the
  // fetch and any hand-off finish before the checks.
  auto click = [&] {
    QTest::mousePress(picture("图片框EX_店铺收藏").widget(), Qt::LeftButton);
    QApplication::processEvents();
    settle();
  };
  // With no shop address nothing is fetched or opened.
  click();
  EXPECT_TRUE(browser.opened.isEmpty());
  box("编辑框EX3").setText(server.url("/no_link"));
  // The page is fetched, but without a link nothing is opened.
  click();
  EXPECT_TRUE(browser.opened.isEmpty());

  box("编辑框EX3").setText(server.url("/shop"));
  click();
  click();
  // Three requests in all: the no-link page, then the shop page once per click.
  ASSERT_EQ(browser.opened.size(), 2);
  EXPECT_EQ(browser.opened[0].toEncoded().toStdString(), kShopLink);
  EXPECT_EQ(browser.opened[1].toEncoded().toStdString(), kShopLink);
  EXPECT_EQ(server.requests().size(), 3u);
}

// Rows 1 and 2 of the form and a copied third row; the preview runs first,
// then the shop page is fetched for the link.
TEST_F(ServiceCentreWindowTest, GenerateCopiesTheSnippetAfterThePreviewAndSaysSo) {
  open();
  // Three deletions leave two groups; the add copies row 1, so tag 5 keeps the form text "客服".
  remove(3);
  add();
  field(1).setText(gbk("掌柜"));
  field(2).setText(gbk("小店掌柜"));
  field(3).setText(gbk("售前"));
  field(4).setText("pre");
  field(6).setText("added");
  field(-5).setText("13800138000");
  field(-3).setText("12345678");
  field(-1).setText("9:00-22:00");
  field(-9).setText(server.url("/fav.gif"));
  field(-7).setText(server.url("/header.gif"));
  box("编辑框EX3").setText(server.url("/shop"));
  setClipboardText("old");
  test::ModalAnswerer answer;
  press("按钮EX_生成代码");

  Bytes expected = dataFile("servicecentre/window_three_groups.txt");
  ASSERT_FALSE(expected.empty());
  // The expected snippet holds the placeholder PORT wherever the server's address appears; each
  // one is replaced with this run's port.
  for (size_t at; (at = expected.find("PORT")) != Bytes::npos;) expected.replace(at, 4, std::to_string(server.port()));
  EXPECT_EQ(clipboardText(), expected);
  EXPECT_EQ(answer.seen.count, 1);
  EXPECT_EQ(answer.seen.objectName, QStringLiteral("KitMessageBox"));
  EXPECT_EQ(answer.seen.text,
            QStringLiteral("恭喜亲！客服中心模块代码已经生成并复制至剪切板，亲可借助侧边模块工具调整模块位置哦！"));
  EXPECT_EQ(answer.seen.title, QStringLiteral("提示 :"));
  EXPECT_TRUE(answer.seen.icon);

  const std::vector<std::string> requests = server.requests();
  ASSERT_EQ(requests.size(), 3u);
  // rfind(prefix, 0) == 0 checks that a request starts with that line. The order shows that both
  // pictures are fetched before the shop page.
  EXPECT_EQ(requests[0].rfind("GET /fav.gif ", 0), 0u) << requests[0];
  EXPECT_EQ(requests[1].rfind("GET /header.gif ", 0), 0u) << requests[1];
  EXPECT_EQ(requests[2].rfind("GET /shop ", 0), 0u) << requests[2];
  EXPECT_EQ(label(103).text(), gbk("客服"));
  EXPECT_EQ(picture("图片框EX_客服中心").picture(), headerGif);
}

// Nothing is refused: empty fields and no link still give a snippet and the message.
TEST_F(ServiceCentreWindowTest, GenerateWithoutAnyInputStillCopiesAndSaysSo) {
  open();
  test::ModalAnswerer answer;
  press("按钮EX_生成代码");
  const Bytes snippet = clipboardText();
  // Empty addresses give an empty link and an empty picture source at the start.
  EXPECT_EQ(snippet.rfind("<P style=\"text-align: center;\">\r\n<A href=\"\" target=_blank><IMG src=\"\"></A> </P>", 0),
            0u);
  EXPECT_EQ(std::count(snippet.begin(), snippet.end(), '\n'), 21 + 5);  // five empty rows
  EXPECT_EQ(answer.seen.count, 1);
  EXPECT_EQ(answer.seen.title, QStringLiteral("提示 :"));
}

// From the 49th group on, name and account tags reach the preview labels'
// range; boxes and labels are still told apart.
TEST_F(ServiceCentreWindowTest, ManyGroupsKeepBoxesAndLabelsApart) {
  // 45 adds give 50 groups. Group 50's name and account take tags 99 and 100, the same numbers as
  // the QQ and hours labels, and its preview label is 150.
  open();
  add(45);
  ASSERT_EQ(groups(), 50);
  field(-3).setText("12345678");
  field(99).setText(gbk("五十号"));
  field(100).setText("fifty");
  press("按钮EX_预览");
  // Label 99 keeps the QQ number, not the group 50 name.
  EXPECT_EQ(label(99).text(), "12345678");
  EXPECT_EQ(label(150).text(), gbk("五十号"));
  press("按钮EX_保存");
  EXPECT_EQ(setting("客服昵称50"), gbk("五十号"));
  EXPECT_EQ(setting("旺旺账号50"), "fifty");
  EXPECT_EQ(setting("QQ号码"), "12345678");
  // Removing group 50 takes its boxes and label 150; labels 99 and 100 are still the form's.
  remove();
  EXPECT_EQ(groups(), 49);
  EXPECT_EQ(tagged<EditBox>(99), nullptr);
  EXPECT_EQ(tagged<Label>(150), nullptr);
  EXPECT_EQ(&label(99), &w->get<Label>("标签EX_手机1"));
  EXPECT_EQ(&label(100), &w->get<Label>("标签EX7"));
}

}  // namespace
}  // namespace qv
