// The service banner window through its real components: items added,
// deleted and dragged with the mouse, the base picture and the avatars
// fetched from a loopback server, the input box, and the snippet on the real
// clipboard.
#include <gtest/gtest.h>

#include <QInputDialog>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <filesystem>
#include <set>

#include "core/files.h"
#include "core/hosts.h"
#include "runtime/messages.h"
#include "modules/servicebanner/banner_layout.h"
#include "modules/servicebanner/banner_snippet.h"
#include "support/snippets.h"
#include "support/gui.h"
#include "support/test_http_server.h"
#include "modules/servicebanner/banner_window.h"

namespace qv {
namespace {

using servicebanner::AvatarMode;

// Joins the name to the QV_TEST_DATA folder with a slash, so a name may carry a subfolder, as
// "pictures/baseline_7x5.jpg" does below.
Bytes dataFile(const std::string& name) { return files::readFile(std::string(QV_TEST_DATA) + "/" + name); }

// Left edges of the eight columns when the first stands at 290: steps of 72, with steps of 110
// after the fourth and the sixth column. Entries past the eighth go to left 0 instead.
constexpr int kColumns[] = {290, 362, 434, 506, 616, 688, 798, 870};

class BannerWindowTest : public test::WindowTest<WindowNumber::ServiceBanner> {
 protected:
  void SetUp() override {
    // Set before the window opens, so the generating tests can tell by this text that nothing was
    // copied.
    setClipboardText("untouched");
    WindowTest::SetUp();
  }

  CheckBox& check(const std::string& name) { return w->get<CheckBox>(name); }
  // Tags split the items by kind: avatars 31–38, status pictures 51–70, link areas 71–100,
  // nicknames 101–130. These helpers find the k-th item of a kind by its tag.
  Picture& status(int k) { return w->byTag<Picture>(50 + k); }
  Label& nickname(int k) { return w->byTag<Label>(100 + k); }
  Picture& link(int m) { return w->byTag<Picture>(70 + m); }
  Picture& avatar(int p) { return w->byTag<Picture>(30 + p); }
  // The left and top as one point, so a position is checked in one comparison.
  QPoint place(const Component& c) { return {c.left(), c.top()}; }

  // Clicks a button or box and waits for what its handler fetches.
  void tap(Component& c) {
    // A check box is tried first; anything else is taken as a Button, and the cast on a reference
    // throws std::bad_cast when it is neither.
    if (auto* b = dynamic_cast<CheckBox*>(&c)) b->click();
    else dynamic_cast<Button&>(c).click();
    settle();
  }
  // Replaces a box's text as a paste does: one edit by the user.
  void paste(const std::string& name, const std::string& text) {
    auto* e = qobject_cast<QLineEdit*>(box(name).widget());
    ASSERT_TRUE(e);
    // Selecting all and inserting makes one user edit that fetches; setText, as at 455, is a
    // handler's write and fetches nothing.
    e->selectAll();
    e->insert(QString::fromStdString(text));
    settle();
  }
  void addEntry(const char* nicknameText = "", const char* account = "") {
    // The add button reads whatever these boxes hold, so the kind of item comes from the radio
    // chosen before, not from this call.
    box("编辑框EX_昵称").setText(gbk(nicknameText));
    box("编辑框EX_账号").setText(gbk(account));
    tap(w->get<Button>("按钮EX_添加"));
  }
  void addLink(const char* address = "") {
    // Ticks the link radio and leaves it ticked, so a later addEntry needs a style radio tapped
    // first, as at 384 and 659.
    tap(check("单选框EX_链接"));
    box("编辑框EX_链接地址").setText(gbk(address));
    tap(w->get<Button>("按钮EX_添加"));
  }
  // One press removes the last link area and the last entry together, as the delete test shows.
  void deleteLast() { tap(w->get<Button>("按钮EX_删除")); }

  // Tags borne in [low, high], each as often as it is borne.
  std::multiset<long long> tags(long long low, long long high) {
    // A multiset keeps duplicates, so comparing with range() also catches a tag borne twice.
    // Components without a tag are skipped before their number is read.
    std::multiset<long long> found;
    for (const auto& c : w->components())
      if (!c->tag().empty() && c->tagNumber() >= low && c->tagNumber() <= high) found.insert(c->tagNumber());
    return found;
  }
  static std::multiset<long long> range(long long first, long long last) {
    // Each number from first to last once; after ten entries tags(51, 70) must equal range(51,
    // 60).
    std::multiset<long long> r;
    for (long long t = first; t <= last; ++t) r.insert(t);
    return r;
  }

  // Presses the left button on the component, moves the mouse by `by` and
  // releases it there, as the seller drags an item.
  void drag(Component& c, QPoint by) {
    // The press lands 5 pixels inside the item; mapTo turns that point into window coordinates,
    // where the moves and the release are sent.
    const QPoint at(5, 5);
    const QPoint pressed = c.widget()->mapTo(w, at);
    // The moves are queued before the press, so they run whether or not the press returns before
    // the drag ends.
    QTimer::singleShot(0, w, [this, pressed, by] {
      // Passing the half-way point gives two move events, not a single jump.
      QTest::mouseMove(w, pressed + by / 2);
      QTest::mouseMove(w, pressed + by);
      QTest::mouseRelease(w, Qt::LeftButton, {}, pressed + by);
    });
    QTest::mousePress(c.widget(), Qt::LeftButton, {}, at);
    QApplication::processEvents();  // when the press started no drag, the mouse moves now
  }

};

TEST_F(BannerWindowTest, OpensAsTheFormSays) {
  EXPECT_EQ(w->geometry(), QRect(50, 50, 950, 250));
  EXPECT_EQ(w->get<Frame>("窗口EX1").text(), gbk("超级客服模块工具"));
  Picture& base = w->get<Picture>("图片框EX_底图");
  // The base picture spans tops 30 to 135 of the window; the drag limits below fall inside this
  // band.
  EXPECT_EQ(QRect(base.left(), base.top(), base.width(), base.height()), QRect(0, 30, 950, 105));
  EXPECT_EQ(base.picture(), formPicture("banner_base.jpg"));
  EXPECT_TRUE(base.isShowingPicture());
  EXPECT_EQ(box("编辑框EX_底图").text(), "https://gdp.alicdn.com/qarvelo/banner_base.jpg");
  for (int n = 1; n <= 13; ++n) {
    // Names carry two digits: n = 3 gives avatar03.png, n = 12 gives avatar12.png.
    const std::string file = (n < 10 ? "avatar0" : "avatar") + std::to_string(n) + ".png";
    EXPECT_EQ(bannerLists(*w).BuiltInAvatars[n], "https://gdp.alicdn.com/qarvelo/" + file) << n;
  }

  Picture& first = w->get<Picture>("图片框EX_头像");
  EXPECT_EQ(QRect(first.left(), first.top(), first.width(), first.height()), QRect(290, 42, 62, 62));
  EXPECT_EQ(first.tag(), "31");
  EXPECT_FALSE(first.isVisible());
  // The form's own avatar is hidden and disabled until the custom mode enables it.
  EXPECT_TRUE(first.isDisabled());
  EXPECT_FALSE(w->get<Label>("标签EX_昵称").isVisible());
  EXPECT_FALSE(check("选择框EX_系统头像").isTicked());
  EXPECT_EQ(check("选择框EX_系统头像").text(), gbk(" 使用系统客服模板"));
  EXPECT_TRUE(w->get<Label>("标签EX_提示").isVisible());
  EXPECT_FALSE(w->get<GroupBox>("分组框EX1").isVisible());
  EXPECT_TRUE(check("单选框EX_美女").isTicked());

  EXPECT_TRUE(check("单选框EX_风格2").isTicked());
  EXPECT_FALSE(check("单选框EX_风格1").isTicked());
  EXPECT_FALSE(check("单选框EX_链接").isTicked());
  for (const char* sample : {"图片框EX_风格1", "图片框EX_风格2", "图片框EX_链接"}) {
    EXPECT_TRUE(w->get<Picture>(sample).isVisible()) << sample;
    EXPECT_TRUE(w->get<Picture>(sample).isDisabled()) << sample;
  }
  EXPECT_EQ(w->get<Picture>("图片框EX_风格1").width(), 65);
  EXPECT_EQ(w->get<Picture>("图片框EX_风格2").width(), 20);
  EXPECT_EQ(w->get<Picture>("图片框EX_链接").picture(), formPicture("link_area.png"));
  EXPECT_EQ(w->get<Label>("标签EX_客服昵称").text(), gbk("客服昵称："));
  EXPECT_TRUE(box("编辑框EX_昵称").isVisible());
  EXPECT_FALSE(box("编辑框EX_链接地址").isVisible());
  // Only the form's avatar, tag 31, is in the tag ranges at opening: no status, link, nickname or
  // second avatar exists yet.
  EXPECT_TRUE(tags(32, 200).empty());
}

TEST_F(BannerWindowTest, RadiosSwitchTheInputRow) {
  auto inputs = [&] {
    return std::vector<bool>{w->get<Label>("标签EX_旺旺账号").isVisible(), box("编辑框EX_昵称").isVisible(),
                             box("编辑框EX_账号").isVisible(), box("编辑框EX_链接地址").isVisible()};
  };
  box("编辑框EX_昵称").setText("nick");
  for (const char* radio : {"单选框EX_链接", "单选框EX_风格1", "单选框EX_链接", "单选框EX_风格2"}) {
    SCOPED_TRACE(radio);
    tap(check(radio));
    // The link radio switches the label and swaps the nickname and account boxes for the address
    // box; the style radios switch back.
    const bool link = std::string(radio) == "单选框EX_链接";
    EXPECT_EQ(w->get<Label>("标签EX_客服昵称").text(), gbk(link ? "链接地址：" : "客服昵称："));
    EXPECT_EQ(inputs(), (std::vector<bool>{!link, !link, !link, link}));
  }
  // Switching radios leaves the typed nickname as it was.
  EXPECT_EQ(box("编辑框EX_昵称").text(), "nick");
  // The system avatar box is not touched by these radios.
  EXPECT_FALSE(check("选择框EX_系统头像").isTicked());  // a group apart
}

TEST_F(BannerWindowTest, MessengerEntriesTakeTheColumnsThenTheLeftEdge) {
  for (int k = 1; k <= 10; ++k) {
    // k = 3, 6 and 9 get style 1, whose status picture is 65 wide; the others get style 2, 20
    // wide.
    tap(check(k % 3 == 0 ? "单选框EX_风格1" : "单选框EX_风格2"));
    addEntry(("客服" + std::to_string(k)).c_str(), ("acc" + std::to_string(k)).c_str());
  }
  EXPECT_EQ(tags(51, 70), range(51, 60));
  EXPECT_EQ(tags(101, 130), range(101, 110));
  for (int k = 1; k <= 10; ++k) {
    SCOPED_TRACE(k);
    // Entries 9 and 10 find no column and stand at left 0; the status always stands 42 to the
    // right of its nickname, as entryLefts says.
    const int left = k <= 8 ? kColumns[k - 1] : 0;
    EXPECT_EQ(place(nickname(k)), QPoint(left, 105));
    EXPECT_EQ(place(status(k)), QPoint(left + 42, 105));
    EXPECT_EQ(status(k).width(), k % 3 == 0 ? 65 : 20);
    EXPECT_EQ(nickname(k).text(), gbk("客服" + std::to_string(k)));
    EXPECT_TRUE(nickname(k).isVisible());
    EXPECT_TRUE(status(k).isVisible());
    EXPECT_FALSE(status(k).isDisabled());
    // The accounts are indexed by entry number, from 1.
    EXPECT_EQ(bannerLists(*w).BannerAccounts[k], "acc" + std::to_string(k));
  }
  EXPECT_EQ(bannerLists(*w).BannerAccounts.size(), 10u);
  // The input boxes keep their texts; empty texts are taken as they are.
  EXPECT_EQ(box("编辑框EX_账号").text(), "acc10");
  addEntry();
  EXPECT_EQ(nickname(11).text(), "");
  EXPECT_EQ(bannerLists(*w).BannerAccounts[11], "");
  EXPECT_FALSE(w->get<Label>("标签EX_昵称").isVisible());  // the model stays hidden
}

TEST_F(BannerWindowTest, LinkAreasStartInTheTopLeftCorner) {
  addLink("http://shop/1");
  addLink();
  addLink("http://shop/搜索");
  EXPECT_EQ(tags(71, 100), range(71, 73));
  for (int m = 1; m <= 3; ++m) {
    EXPECT_EQ(place(link(m)), QPoint(0, 35)) << m;
    EXPECT_EQ(QSize(link(m).width(), link(m).height()), QSize(60, 20));
    EXPECT_FALSE(link(m).isDisabled());
    EXPECT_TRUE(link(m).isVisible());
  }
  EXPECT_EQ(bannerLists(*w).BannerLinkAddresses[1], "http://shop/1");
  EXPECT_EQ(bannerLists(*w).BannerLinkAddresses[2], "");
  EXPECT_EQ(bannerLists(*w).BannerLinkAddresses[3], gbk("http://shop/搜索"));
  EXPECT_TRUE(tags(51, 70).empty());
}

TEST_F(BannerWindowTest, DeleteRemovesTheLastLinkAndTheLastEntryTogether) {
  // With nothing added the press changes nothing and fails no step.
  deleteLast();  // nothing to delete
  addEntry("a", "acc-a");
  addEntry("b", "acc-b");
  for (const char* a : {"l1", "l2", "l3"}) addLink(a);
  // Kept so the test can show that a delete leaves the earlier items as the same objects rather
  // than making them again.
  Picture* firstLink = &link(1);
  Label* firstNickname = &nickname(1);

  // Removes link 3 and entry 2; the next two presses remove link 2 with entry 1, then link 1
  // alone.
  deleteLast();
  EXPECT_EQ(tags(71, 100), range(71, 72));
  EXPECT_EQ(tags(51, 70), range(51, 51));
  EXPECT_EQ(tags(101, 130), range(101, 101));
  EXPECT_EQ(&link(1), firstLink);
  EXPECT_EQ(&nickname(1), firstNickname);

  deleteLast();
  deleteLast();
  EXPECT_TRUE(tags(51, 130).empty());
  // The lists keep their entries; the next add takes the freed number and
  // overwrites its entry.
  EXPECT_EQ(bannerLists(*w).BannerAccounts.size(), 2u);
  EXPECT_EQ(bannerLists(*w).BannerLinkAddresses.size(), 3u);
  tap(check("单选框EX_风格2"));
  addEntry("c", "acc-c");
  EXPECT_EQ(tags(51, 130), (std::multiset<long long>{51, 101}));
  EXPECT_EQ(place(nickname(1)), QPoint(290, 105));
  EXPECT_EQ(nickname(1).text(), "c");
  // The list drops from two accounts to one: adding entry 1 leaves only that entry in it.
  EXPECT_EQ(bannerLists(*w).BannerAccounts.size(), 1u);
  EXPECT_EQ(bannerLists(*w).BannerAccounts[1], "acc-c");
  addLink("l4");
  EXPECT_EQ(bannerLists(*w).BannerLinkAddresses.size(), 1u);
  EXPECT_EQ(bannerLists(*w).BannerLinkAddresses[1], "l4");
  QApplication::processEvents();  // the removed copies go
  // After the event loop runs, one item of each kind remains: status 51, link 71, nickname 101.
  EXPECT_EQ(tags(51, 130), (std::multiset<long long>{51, 71, 101}));
}

TEST_F(BannerWindowTest, DraggingMovesAnItemAndItsPartner) {
  addEntry("a");
  addEntry("b");
  addLink();

  drag(status(1), {100, -20});  // stays inside the bounds
  // Status 1 goes from (332, 105) to (432, 85); its nickname then stands 44 to the left, not the
  // 42 it was added with.
  EXPECT_EQ(place(status(1)), QPoint(290 + 42 + 100, 85));
  EXPECT_EQ(place(nickname(1)), QPoint(290 + 42 + 100 - 44, 85));
  EXPECT_EQ(place(nickname(2)), QPoint(362, 105));  // the other entry stays

  drag(nickname(1), {-500, -200});  // above the banner and left of it
  // From (388, 85) by (-500, -200): the left may go below 0, but the top stops at 30, the top of
  // the banner.
  EXPECT_EQ(place(nickname(1)), QPoint(388 - 500, 30));
  EXPECT_EQ(place(status(1)), QPoint(388 - 500 + 44, 30));

  drag(nickname(2), {700, 300});  // below the lowest row, right of the banner
  // From (362, 105) by (700, 300): the left is not limited, but the top stops at 115, the lowest
  // row for entries.
  EXPECT_EQ(place(nickname(2)), QPoint(1062, 115));
  EXPECT_EQ(place(status(2)), QPoint(1106, 115));

  drag(link(1), {20, 90});
  // (0, 35) by (20, 90) would reach top 125, held at 115; the next drag gives (25, 112) inside the
  // bounds.
  EXPECT_EQ(place(link(1)), QPoint(20, 115));
  drag(link(1), {5, -3});
  EXPECT_EQ(place(link(1)), QPoint(25, 112));
}

// The samples of the input row and the avatars before the custom mode are
// disabled: they raise no mouse events and never move.
TEST_F(BannerWindowTest, DisabledItemsCannotBePressed) {
  for (const char* name : {"图片框EX_风格1", "图片框EX_风格2", "图片框EX_链接", "图片框EX_头像"}) {
    SCOPED_TRACE(name);
    Component& c = w->get(name);
    const QPoint before = place(c);
    drag(c, {40, -40});
    EXPECT_EQ(place(c), before);
  }
  // A disabled avatar takes no double click either.
  test::ModalAnswerer answer;
  QTest::mouseDClick(w->get("图片框EX_头像").widget(), Qt::LeftButton);
  QTest::mouseRelease(w, Qt::LeftButton);
  EXPECT_EQ(answer.seen.count, 0);
}

TEST_F(BannerWindowTest, BasePictureFollowsItsAddress) {
  const Bytes jpeg = dataFile("pictures/baseline_7x5.jpg");
  TestHttpServer server;
  server.route("/base.jpg", TestHttpServer::ok(jpeg, "image/jpeg"));
  server.route("/busy", TestHttpServer::status(503, "<html>busy</html>"));
  Picture& base = w->get<Picture>("图片框EX_底图");

  paste("编辑框EX_底图", server.url("/base.jpg"));
  // The bytes fetched are kept as the picture itself.
  EXPECT_EQ(base.picture(), jpeg);
  EXPECT_TRUE(base.isShowingPicture());
  paste("编辑框EX_底图", server.url("/busy"));  // shown as it came: no picture
  // A 503 answer's body is still taken as the picture, and being no image it is not shown.
  EXPECT_EQ(base.picture(), "<html>busy</html>");
  EXPECT_FALSE(base.isShowingPicture());
  paste("编辑框EX_底图", "http://127.0.0.1:" + std::to_string(TestHttpServer::closedPort()) + "/base.jpg");
  // Nothing listens on the closed port, so the picture is emptied and the server sees no request.
  EXPECT_TRUE(base.picture().empty());
  paste("编辑框EX_底图", server.url("/base.jpg"));
  box("编辑框EX_底图").setText("");  // a handler's write fetches nothing
  EXPECT_EQ(base.picture(), jpeg);
  // Three requests: /base.jpg, /busy and /base.jpg again; the closed port and the setText add
  // none.
  EXPECT_EQ(server.requests().size(), 3u);
  // Fetching writes no file into the program folder.
  EXPECT_TRUE(std::filesystem::is_empty(programFolder.path().toStdString()));  // no file written
}

// ---------------------------------------------------------------- avatars

class BannerAvatarTest : public BannerWindowTest {
 protected:
  void SetUp() override {
    BannerWindowTest::SetUp();
    // Each avatar answers with the plain text "avatar-n" rather than an image, so the bytes a
    // position shows tell which number it holds.
    for (int n = 1; n <= 13; ++n) server.route(path(n), TestHttpServer::ok(bytes(n), "image/png"));
    useServer();
  }
  // The built-in avatars, as the window filled them, moved to the server.
  void useServer() {
    // Replaces the addresses the window filled in, so every avatar fetch goes to the loopback
    // server.
    for (int n = 1; n <= 13; ++n) bannerLists(*w).BuiltInAvatars[n] = server.url(path(n));
  }
  static std::string path(int n) { return "/avatar" + std::to_string(n) + ".png"; }
  static Bytes bytes(int n) { return "avatar-" + std::to_string(n); }

  // The built-in avatar each position shows, checked against its address.
  std::array<int, 8> shown() {
    std::array<int, 8> seen{};
    for (int p = 1; p <= 8; ++p) {
      for (int n = 1; n <= 13; ++n)
        if (avatar(p).picture() == bytes(n)) seen[static_cast<size_t>(p - 1)] = n;
      const int n = seen[static_cast<size_t>(p - 1)];
      EXPECT_NE(n, 0) << p;
      if (n) { EXPECT_EQ(bannerValues().AvatarAddresses[p], server.url(path(n))) << p; }
    }
    return seen;
  }
  static bool pickedBy(AvatarMode mode, const std::array<int, 8>& seen) {
    const servicebanner::SeedRange r = servicebanner::seedRange(mode);
    // Every starting number in the mode's range is tried, since the test does not fix which one
    // the window uses.
    for (int s = r.low; s <= r.high; ++s)
      if (servicebanner::pickAvatars(mode, s) == seen) return true;
    return false;
  }
  void expectRowAt(int firstLeft, int top) {
    for (int p = 1; p <= 8; ++p) {
      // The row is checked against columnLeft from the given first left, so a moved first avatar
      // shifts all eight.
      EXPECT_EQ(place(avatar(p)), QPoint(servicebanner::columnLeft(p, firstLeft), top)) << p;
      EXPECT_TRUE(avatar(p).isVisible()) << p;
    }
  }
  // Answers the input box the double click opens; remembers its texts.
  struct Answer {
    bool confirm;
    std::string typed;
    QString title, prompt, initial;
  };
  void doubleClick(int p, Answer& a) {
    // Queued before the double click, so it runs while the input box is open and waiting; an
    // ASSERT here leaves only this lambda.
    QTimer::singleShot(0, w, [&a] {
      auto* dlg = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
      ASSERT_TRUE(dlg);
      a.title = dlg->windowTitle();
      a.prompt = dlg->labelText();
      a.initial = dlg->textValue();
      dlg->setTextValue(QString::fromStdString(a.typed));
      a.confirm ? dlg->accept() : dlg->reject();
    });
    QTest::mouseDClick(avatar(p).widget(), Qt::LeftButton);
    QTest::mouseRelease(w, Qt::LeftButton);
    settle();
  }

  TestHttpServer server;
};

TEST_F(BannerAvatarTest, RowIsMadeAndRemovedAsAWhole) {
  tap(check("选择框EX_系统头像"));
  EXPECT_TRUE(w->get<GroupBox>("分组框EX1").isVisible());
  EXPECT_FALSE(w->get<Label>("标签EX_提示").isVisible());
  // The row makes tags 31 to 38 once each, all disabled and picked from the female set, with one
  // fetch per position.
  EXPECT_EQ(tags(31, 38), range(31, 38));
  expectRowAt(290, 42);
  for (int p = 1; p <= 8; ++p) EXPECT_TRUE(avatar(p).isDisabled()) << p;
  const auto female = shown();
  EXPECT_TRUE(pickedBy(AvatarMode::Female, female));
  EXPECT_EQ(server.requests().size(), 8u);

  tap(check("选择框EX_系统头像"));
  EXPECT_TRUE(w->get<Label>("标签EX_提示").isVisible());
  EXPECT_FALSE(w->get<GroupBox>("分组框EX1").isVisible());
  EXPECT_FALSE(w->get("图片框EX_头像").isVisible());
  // Only the form's avatar, tag 31, is left and it is hidden; looking up tag 32 then fails.
  EXPECT_EQ(tags(31, 38), range(31, 31));
  EXPECT_THROW(avatar(2), test::FatalError);
  for (int p = 1; p <= 8; ++p)  // the addresses stay
    EXPECT_EQ(bannerValues().AvatarAddresses[p], server.url(path(female[static_cast<size_t>(p - 1)])));

  tap(check("选择框EX_系统头像"));
  EXPECT_EQ(tags(31, 38), range(31, 38));
  expectRowAt(290, 42);
  QApplication::processEvents();
  // After the event loop the row still has each tag once, so removed copies are not counted twice.
  EXPECT_EQ(tags(31, 38), range(31, 38));
}

TEST_F(BannerAvatarTest, PickingRadiosShowTheirSets) {
  tap(check("选择框EX_系统头像"));
  const struct {
    const char* radio;
    AvatarMode mode;
  } picks[] = {{"单选框EX_帅哥", AvatarMode::Male},
               {"单选框EX_男女", AvatarMode::Alternating},
               {"单选框EX_美女", AvatarMode::Female},
               {"单选框EX_帅哥", AvatarMode::Male}};
  for (const auto& pick : picks) {
    SCOPED_TRACE(pick.radio);
    tap(check(pick.radio));
    EXPECT_TRUE(pickedBy(pick.mode, shown()));
    for (int p = 1; p <= 8; ++p) EXPECT_TRUE(avatar(p).isDisabled()) << p;
  }
  // Checking the box again while the male radio is chosen shows female avatars.
  tap(check("选择框EX_系统头像"));
  tap(check("选择框EX_系统头像"));
  // The male radio stays ticked, yet the new row is picked from the female set.
  EXPECT_TRUE(check("单选框EX_帅哥").isTicked());
  EXPECT_TRUE(pickedBy(AvatarMode::Female, shown()));
}

TEST_F(BannerAvatarTest, CustomAvatarsMoveAndTakeAnAddressByDoubleClick) {
  tap(check("选择框EX_系统头像"));
  tap(check("单选框EX_自定义头像"));
  // The custom mode enables all eight avatars, so they can be dragged and double clicked.
  for (int p = 1; p <= 8; ++p) EXPECT_FALSE(avatar(p).isDisabled()) << p;
  const auto before = shown();

  drag(avatar(3), {15, 200});
  // (434, 42) by (15, 200) would reach top 242; avatars stop at 130, lower than the 115 for
  // entries.
  EXPECT_EQ(place(avatar(3)), QPoint(434 + 15, 130));

  server.route("/mine.png", TestHttpServer::ok(dataFile("pictures/rgb_10x3.png"), "image/png"));
  Answer confirm{true, server.url("/mine.png"), {}, {}, {}};
  doubleClick(6, confirm);
  EXPECT_EQ(confirm.title, QStringLiteral("更改头像 ："));
  EXPECT_EQ(confirm.prompt, QStringLiteral("请输入空间图片地址："));
  // The box opens on the position's current address, here the route of the avatar it showed
  // before.
  EXPECT_EQ(confirm.initial.toStdString(), server.url(path(before[5])));
  EXPECT_EQ(bannerValues().AvatarAddresses[6], server.url("/mine.png"));
  EXPECT_TRUE(avatar(6).isShowingPicture());

  const size_t requests = server.requests().size();
  Answer cancel{false, "http://ignored/", {}, {}, {}};
  doubleClick(6, cancel);
  EXPECT_EQ(bannerValues().AvatarAddresses[6], server.url("/mine.png"));
  // Cancelling keeps the address, but the avatar is fetched again.
  EXPECT_EQ(server.requests().size(), requests + 1);  // fetched again all the same
  EXPECT_TRUE(avatar(6).isShowingPicture());

  Answer empty{true, "", {}, {}, {}};
  doubleClick(2, empty);
  EXPECT_EQ(bannerValues().AvatarAddresses[2], "");
  // An empty address confirmed is stored as empty and leaves no picture.
  EXPECT_TRUE(avatar(2).picture().empty());

  // The row is laid out again from where position 1 then stands.
  drag(avatar(1), {40, -100});
  // (290, 42) by (40, -100) gives (330, 30): the top is held at 30.
  EXPECT_EQ(place(avatar(1)), QPoint(330, 30));
  tap(check("选择框EX_系统头像"));
  tap(check("选择框EX_系统头像"));
  // Making the row again keeps position 1 where it was dragged, so every column moves right by 40
  // and all avatars are disabled again.
  expectRowAt(330, 30);
  for (int p = 1; p <= 8; ++p) EXPECT_TRUE(avatar(p).isDisabled()) << p;
}

// ---------------------------------------------------------------- help, generating

class BannerGenerateTest : public BannerAvatarTest {
 protected:
  test::ModalSeen generate() {
    test::ModalAnswerer answer;
    tap(w->get<Button>("按钮EX_生成代码"));
    // Each press must raise exactly one message box with this name and title.
    EXPECT_EQ(answer.seen.count, 1);
    EXPECT_EQ(answer.seen.objectName, QStringLiteral("KitMessageBox"));
    EXPECT_EQ(answer.seen.title, QStringLiteral("提示 :"));
    return answer.seen;
  }
  static QString done() {
    return QStringLiteral(
        "恭喜亲！超级客服模块代码已经生成并复制至剪切板，亲可直接粘贴到 店铺装修-》自定义内容区 -》代码编辑框中即可！");
  }
};

TEST_F(BannerGenerateTest, WithoutMessengerEntriesNothingIsCopied) {
  EXPECT_EQ(generate().text, QStringLiteral("亲尚未添加旺旺，请添加！"));
  tap(check("选择框EX_系统头像"));
  addLink("http://shop/");
  EXPECT_EQ(generate().text, QStringLiteral("亲尚未添加旺旺，请添加！"));
  // Avatars and links alone give no snippet, so the clipboard keeps its first text.
  EXPECT_EQ(clipboardText(), "untouched");
}

TEST_F(BannerGenerateTest, OneUndraggedEntry) {
  box("编辑框EX_底图").setText("https://img.example.com/base.jpg");
  addEntry("小美", "shop001");
  // The same expected snippet the generator test checks, so the window's layout feeds the
  // generator the same input.
  const Bytes expected = test::golden("servicebanner/one_entry_style2.txt");
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(generate().text, done());
  EXPECT_EQ(clipboardText(), expected);
  setClipboardText("again");
  generate();  // the preview is not changed by generating
  // Generating again copies the same snippet over "again": the preview is left as it was.
  EXPECT_EQ(clipboardText(), expected);
}

TEST_F(BannerGenerateTest, TheSnippetIsReadFromThePreview) {
  tap(check("选择框EX_系统头像"));
  tap(check("单选框EX_自定义头像"));
  drag(avatar(1), {10, -20});
  Answer mine{true, server.url("/mine.png"), {}, {}, {}};
  doubleClick(6, mine);
  tap(check("单选框EX_风格1"));
  addEntry("客服A", "acc一");
  tap(check("单选框EX_风格2"));
  addEntry();
  drag(status(2), {-400, -100});
  addLink("https://shop.example.com/a");
  addLink();
  drag(link(2), {400, -10});

  servicebanner::BannerInput in;
  in.baseAddress = hosts::builtInPicture(hosts::BannerBasePicture);
  in.avatarRow = true;
  // The window's addresses are indexed from 1, the input's avatars from 0.
  for (int p = 1; p <= 8; ++p) in.avatars[static_cast<size_t>(p - 1)] = {kColumns[p - 1], 42, bannerValues().AvatarAddresses[p]};
  // Avatar 1 from (290, 42) by (10, -20) would reach top 22 and is held at 30.
  in.avatars[0].left = 300;
  in.avatars[0].top = 30;
  in.avatars[5].address = server.url("/mine.png");
  // Status 2 from (404, 105) by (-400, -100) goes to left 4, top held at 30; its nickname stands
  // 44 to the left, at -40.
  in.entries = {{290, 105, gbk("客服A"), gbk("acc一"), 65}, {362 + 42 - 400 - 44, 30, "", "", 20}};
  // Link 2 from (0, 35) by (400, -10) would reach top 25 and is held at 30.
  in.links = {{0, 35, "https://shop.example.com/a"}, {400, 30, ""}};
  const servicebanner::BannerResult want = servicebanner::generateBannerCode(in);
  ASSERT_TRUE(want.made());

  EXPECT_EQ(generate().text, done());
  EXPECT_EQ(clipboardText(), want.snippet);
}

TEST_F(BannerGenerateTest, ReopeningStartsEmpty) {
  tap(check("选择框EX_系统头像"));
  addEntry("a", "b");
  addLink("c");
  const Bytes avatar1 = bannerValues().AvatarAddresses[1];
  closeByTitleBar();
  open();
  // Reopening brings back only the form's items, with the box unticked and the female radio
  // ticked.
  EXPECT_TRUE(tags(32, 200).empty());
  EXPECT_FALSE(check("选择框EX_系统头像").isTicked());
  EXPECT_TRUE(check("单选框EX_美女").isTicked());
  // The avatar addresses outlive the window, but with no entry nothing is generated or written.
  EXPECT_EQ(bannerValues().AvatarAddresses[1], avatar1);  // kept by the program
  EXPECT_EQ(generate().text, QStringLiteral("亲尚未添加旺旺，请添加！"));
  EXPECT_EQ(clipboardText(), "untouched");
  EXPECT_TRUE(std::filesystem::is_empty(programFolder.path().toStdString()));
}

}  // namespace
}  // namespace qv
