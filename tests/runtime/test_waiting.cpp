// Handlers that wait: a fetch runs on a worker thread while its handler is
// suspended. The message loop goes on and every other window answers; the
// waiting window shows a busy cursor, takes no clicks but on its title bar,
// gets its key presses afterwards, and goes at once when it is closed (its
// handler is dropped, never resumed, its transfer aborted). Windows wait
// independently of one another, and pictures are decoded off the interface
// thread. Tried on the real windows against loopback servers.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QMenu>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <thread>

#include "core/files.h"
#include "core/http.h"
#include "runtime/components.h"
#include "runtime/messages.h"
#include "support/gui.h"
#include "support/huge_png.h"
#include "support/test_http_server.h"

namespace qv {
namespace {

using std::chrono::milliseconds;

Bytes dataFile(const std::string& name) { return files::readFile(std::string(QV_TEST_DATA) + "/" + name); }

// A heartbeat on the user-interface thread: how often it beat, and the
// longest time between two beats.
class Heartbeat {
 public:
  Heartbeat() {
    clock_.start();
    timer_.setInterval(20);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      longest_ = std::max(longest_, clock_.restart());
      ++beats_;
    });
    timer_.start();
  }
  qint64 longestGap() const { return longest_; }
  int beats() const { return beats_; }

 private:
  QTimer timer_;
  QElapsedTimer clock_;
  qint64 longest_ = 0;
  int beats_ = 0;
};

class WaitingTest : public ::testing::Test, protected test::ProgramFixture {
 protected:
  void SetUp() override {
    http::setDefaultOptions({.deadlineSeconds = 2});
    runtime.loadWindow(WindowNumber::Launcher);
    w = open(WindowNumber::Carousel);
  }
  void TearDown() override {
    http::setDefaultOptions({});
    for (Window* open : runtime.openWindows()) runtime.destroyWindow(open->number());
    test::waitFor([&] { return runtime.openWindows().empty(); });
  }

  Window* open(WindowNumber n) {
    runtime.loadWindow(n);
    EXPECT_TRUE(test::settle(runtime));
    return runtime.window(n);
  }
  QLineEdit* edit(Window* in, const std::string& name) { return qobject_cast<QLineEdit*>(in->get<EditBox>(name).widget()); }
  // One edit by the user, as a paste; the row's handler starts its fetch.
  void paste(Window* in, const std::string& name, const std::string& text) {
    QLineEdit* e = edit(in, name);
    e->selectAll();
    e->insert(QString::fromStdString(text));
  }
  std::pair<Bytes, Bytes> sizes(Window* in) {
    return {in->get<EditBox>("编辑框EX_轮播图宽度").text(), in->get<EditBox>("编辑框EX_轮播图高度").text()};
  }
  std::string rowPicture(int row) const {
    return programFolder.path().toStdString() + "/images/temp_image" + std::to_string(row) + ".jpg";
  }
  // The carousel windows that exist, shown or not.
  int carouselWindows() const {
    int n = 0;
    for (QWidget* top : QApplication::topLevelWidgets())
      if (qobject_cast<Window*>(top) && top->objectName() == QStringLiteral("CarouselWindow")) ++n;
    return n;
  }

  Window* w = nullptr;
  // The context of the test's own timers: they go with the test.
  QObject scope;
};

TEST_F(WaitingTest, ASlowServerFreezesNothingAndIsGivenUpAtTheDeadline) {
  TestHttpServer server;
  // Steady enough for the stall check, far too slow to end before the deadline.
  server.route("/slow.jpg", TestHttpServer::trickle(Bytes(40, 's'), milliseconds(300)));

  Heartbeat heart;
  QElapsedTimer took;
  took.start();
  paste(w, "编辑框EX01_1", server.url("/slow.jpg"));
  // The paste is handled: the handler waits, the message loop goes on.
  EXPECT_TRUE(w->isWaiting());
  EXPECT_LT(took.elapsed(), 1000);

  // The launcher answers a click while the carousel waits.
  auto& pages = runtime.window(WindowNumber::Launcher)->get<TabControl>("选择夹EX1");
  pages.setPage(2);
  EXPECT_EQ(pages.page(), 2);

  ASSERT_TRUE(test::waitFor([&] { return !w->isWaiting(); }, 6000));
  const qint64 ms = took.elapsed();
  EXPECT_LT(heart.longestGap(), 500) << "beats: " << heart.beats();
  EXPECT_GE(ms, 1900);
  EXPECT_LT(ms, 5000);
  // Given up: as a failed request, no bytes, measured as 0 by 0.
  EXPECT_EQ(sizes(w), std::make_pair(Bytes("0"), Bytes("0")));
}

TEST_F(WaitingTest, TheWaitingWindowShowsBusyDropsClicksAndGetsItsKeysAfterwards) {
  const Bytes png = dataFile("pictures/rgb_10x3.png");
  TestHttpServer server;
  server.route("/a.png", TestHttpServer::trickle(png, milliseconds(500 / static_cast<int>(png.size()))));
  paste(w, "编辑框EX02_1", "kept");
  ASSERT_TRUE(test::settle(runtime));

  paste(w, "编辑框EX01_1", server.url("/a.png"));
  auto* shade = w->findChild<QWidget*>(QStringLiteral("busyShade"));
  ASSERT_TRUE(shade);
  EXPECT_EQ(shade->cursor().shape(), Qt::WaitCursor);
  // Typed into another row while the fetch runs: held back.
  QTest::keyClicks(edit(w, "编辑框EX03_2"), "ab");
  EXPECT_EQ(edit(w, "编辑框EX03_2")->text(), "");
  // A click on 清空数据 is dropped: the rows keep their addresses.
  QTest::mouseClick(w->get<Button>("按钮EX_清空数据").widget(), Qt::LeftButton);

  ASSERT_TRUE(test::settle(runtime));
  // The handler's steps ran in their order with what the fetch gave.
  EXPECT_EQ(sizes(w), std::make_pair(Bytes("10"), Bytes("3")));
  EXPECT_EQ(files::readFile(rowPicture(1)), png);
  EXPECT_FALSE(w->findChild<QWidget*>(QStringLiteral("busyShade")));
  // The keys arrive once the wait is over; the dropped click changed nothing.
  EXPECT_TRUE(test::waitFor([&] { return edit(w, "编辑框EX03_2")->text() == "ab"; }));
  EXPECT_EQ(w->get<EditBox>("编辑框EX02_1").text(), "kept");
}

// The tests below start each step from the message loop, as a seller's
// click would, and look at the windows from timers meanwhile.

// Calls `check` every 10 ms on the user-interface thread while it lives.
class Watch {
 public:
  explicit Watch(std::function<void()> check) {
    QObject::connect(&timer_, &QTimer::timeout, std::move(check));
    timer_.start(10);
  }

 private:
  QTimer timer_;
};

// Window A waits; window B starts a fetch from a server that never answers.
// A's picture arrives while B still waits: A goes on at once, not after B's
// deadline.
TEST_F(WaitingTest, AWindowGoesOnWhileAnotherStillWaits) {
  const Bytes png = dataFile("pictures/rgb_10x3.png");
  TestHttpServer quick, never;
  quick.route("/a.png", TestHttpServer::trickle(png, milliseconds(800 / static_cast<int>(png.size()))));
  never.route("/base.png", TestHttpServer::silent());
  Window* banner = open(WindowNumber::ServiceBanner);
  ASSERT_TRUE(banner);

  QTimer::singleShot(0, &scope, [&] { paste(w, "编辑框EX01_1", quick.url("/a.png")); });
  QTimer::singleShot(200, &scope, [&] { paste(banner, "编辑框EX_底图", never.url("/base.png")); });
  bool doneWhileTheOtherWaits = false;
  const auto done = std::make_pair(Bytes("10"), Bytes("3"));
  Watch watch([&] {
    if (banner->isWaiting() && sizes(w) == done) doneWhileTheOtherWaits = true;
  });
  ASSERT_TRUE(test::waitFor([&] { return doneWhileTheOtherWaits || (sizes(w) == done && !banner->isWaiting()); }, 8000));
  EXPECT_TRUE(doneWhileTheOtherWaits);
  ASSERT_TRUE(test::settle(runtime));
}

// Handlers run one at a time, and every box and popup holds the turns,
// whoever opened it: the carousel's picture arrives while the full-screen
// module's help box, the navigation window's colour chooser, the side
// module's offset menu or its open list of sides is there; the carousel goes
// on only once it has closed. The keys typed into the carousel while it
// waited (among them a "p", a Down and a Return, which would paste into the
// offset or choose a side) reach the carousel's own box then, and none of
// them the other window.
TEST_F(WaitingTest, AWindowWhoseWorkEndsUnderAnyBoxOrPopupGoesOnWhenItCloses) {
  const Bytes png = dataFile("pictures/rgb_10x3.png");
  TestHttpServer server;
  server.route("/a.png", TestHttpServer::trickle(png, milliseconds(300 / static_cast<int>(png.size()))));
  Window* side = open(WindowNumber::SideModule);
  Window* nav = open(WindowNumber::NavigationStyle);
  Window* fullScreen = open(WindowNumber::FullScreenModule);
  ASSERT_TRUE(side && nav && fullScreen);
  auto* down = edit(side, "编辑框EX_向下");
  auto* sides = qobject_cast<QComboBox*>(side->get<ComboBox>("组合框EX1").widget());
  ASSERT_TRUE(sides);
  struct Case {
    const char* name;
    std::function<void()> open;  // from the message loop; may not return until it closes
  };
  const Case cases[] = {
      {"help box", [&] { fullScreen->get<Button>("按钮EX_使用说明").click(); }},
      {"colour chooser",
       [&] {
         QMenu* palette = qobject_cast<QToolButton*>(nav->get<ColourPicker>("颜色选择器1").widget())->menu();
         emit palette->aboutToShow();
         for (QAction* a : palette->actions())
           if (a->text() == QStringLiteral("其他颜色…")) a->trigger();
       }},
      {"offset menu",
       [&] {
         QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(5, 5), down->mapToGlobal(QPoint(5, 5)));
         QApplication::sendEvent(down, &menuKey);
       }},
      {"list of sides", [&] { sides->showPopup(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    paste(w, "编辑框EX01_1", "");
    edit(w, "编辑框EX03_2")->clear();
    ASSERT_TRUE(test::settle(runtime));
    down->setText(QStringLiteral("7"));
    const int sideBefore = sides->currentIndex();
    setClipboardText("http://copied.example/");

    bool typed = false, opened = false, wentOnUnderIt = false, closed = false;
    QTimer::singleShot(0, &scope, [&] {
      paste(w, "编辑框EX01_1", server.url("/a.png"));
      edit(w, "编辑框EX03_2")->setFocus();
      for (Qt::Key key : {Qt::Key_P, Qt::Key_Down, Qt::Key_Return}) QTest::keyClick(w->windowHandle(), key);
      typed = true;
    });
    QElapsedTimer sinceWorkEnded;
    Watch watch([&] {
      // Opened while the carousel waits, once the keys have been typed.
      if (!opened && typed && w->isWaiting()) {
        opened = true;
        QTimer::singleShot(0, &scope, c.open);
      }
      QWidget* open = QApplication::activePopupWidget() ? QApplication::activePopupWidget() : QApplication::activeModalWidget();
      if (!open || closed) return;
      if (!w->isWaiting() || !edit(w, "编辑框EX03_2")->text().isEmpty()) wentOnUnderIt = true;
      // Closed a while after the carousel's picture has come back.
      if (runtime.workers().running() == 0 && !sinceWorkEnded.isValid()) sinceWorkEnded.start();
      if (sinceWorkEnded.isValid() && sinceWorkEnded.elapsed() > 200) {
        closed = true;
        open->close();
      }
    });
    // It stays until closed: none of the held keys reaches it.
    EXPECT_TRUE(test::waitFor([&] { return closed; }, 8000));
    EXPECT_FALSE(wentOnUnderIt);
    ASSERT_TRUE(test::settle(runtime));
    EXPECT_EQ(sizes(w), std::make_pair(Bytes("10"), Bytes("3")));
    EXPECT_TRUE(test::waitFor([&] { return edit(w, "编辑框EX03_2")->text() == "p"; }));
    EXPECT_EQ(edit(w, "编辑框EX03_2")->text(), "p");
    EXPECT_EQ(down->text(), "7");
    EXPECT_EQ(sides->currentIndex(), sideBefore);
  }
}

// While the service centre's box says its code was copied, the clipboard
// holds that code: the footer's generate, whose page comes meanwhile, puts
// its own there only after the box, and opens nothing inside it.
TEST_F(WaitingTest, WhileABoxSaysASnippetWasCopiedTheClipboardHoldsIt) {
  TestHttpServer server;
  server.route("/shop", TestHttpServer::trickle("<html>shop</html>", milliseconds(20)));
  Window* footer = open(WindowNumber::ShopFooter);
  Window* centre = open(WindowNumber::ServiceCentre);
  ASSERT_TRUE(footer && centre);
  footer->byTag<EditBox>(106).setText(server.url("/shop"));
  for (const char* box : {"编辑框EX1", "编辑框EX2", "编辑框EX3"}) centre->get<EditBox>(box).setText("");
  setClipboardText("before");

  QTimer::singleShot(0, &scope, [&] { footer->get<Button>("按钮EX_代码").click(); });
  QTimer::singleShot(50, &scope, [&] { centre->get<Button>("按钮EX_生成代码").click(); });
  Bytes copiedForTheBox, whenTheBoxCloses;
  QPointer<QWidget> firstBox;
  bool boxInsideTheBox = false;
  QElapsedTimer sincePageCame;
  Watch watch([&] {
    auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible() || !whenTheBoxCloses.empty()) return;
    if (!firstBox) {
      firstBox = box;
      copiedForTheBox = clipboardText();
    }
    if (box != firstBox) boxInsideTheBox = true;
    // Answered a while after the footer's page has come.
    if (runtime.workers().running() == 0 && !sincePageCame.isValid()) sincePageCame.start();
    if (!sincePageCame.isValid() || sincePageCame.elapsed() < 200) return;
    whenTheBoxCloses = clipboardText();
    firstBox->close();
  });
  ASSERT_TRUE(test::waitFor([&] { return !whenTheBoxCloses.empty(); }, 8000));
  ASSERT_TRUE(test::settle(runtime));
  EXPECT_FALSE(boxInsideTheBox);
  EXPECT_NE(copiedForTheBox, "before");
  EXPECT_EQ(whenTheBoxCloses, copiedForTheBox);
  // The footer went on after the box: its code is there now.
  EXPECT_NE(clipboardText(), copiedForTheBox);
  EXPECT_NE(clipboardText(), "before");
}

// The deadline counts waiting only: a box the seller reads between two waits
// is not counted. Shop favourites' preview says the shop address is wrong,
// the seller answers after more than the whole deadline, and the picture is
// still fetched and shown.
TEST_F(WaitingTest, TimeInABoxBetweenTwoWaitsDoesNotCountAgainstTheDeadline) {
  http::setDefaultOptions({.deadlineSeconds = 1});
  TestHttpServer server;
  server.route("/shop", TestHttpServer::ok("<html>no link here</html>", "text/html"));
  server.route("/pic.png", TestHttpServer::ok(dataFile("pictures/rgb_10x3.png"), "image/png"));
  Window* fav = open(WindowNumber::ShopFavourites);
  ASSERT_TRUE(fav);
  fav->get<EditBox>("编辑框EX1").setText(server.url("/shop"));
  fav->get<EditBox>("编辑框EX2").setText(server.url("/pic.png"));

  QTimer::singleShot(0, &scope, [&] { fav->get<Button>("按钮EX1").click(); });
  QElapsedTimer boxShown;
  Watch watch([&] {
    auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) return;
    if (!boxShown.isValid()) boxShown.start();
    if (boxShown.elapsed() > 1500) box->accept();
  });
  ASSERT_TRUE(test::waitFor([&] { return boxShown.isValid() && !fav->isWaiting() && runtime.workers().running() == 0; }, 8000));
  bool picFetched = false;
  for (const std::string& r : server.requests()) picFetched |= r.rfind("GET /pic.png", 0) == 0;
  EXPECT_TRUE(picFetched);
  EXPECT_TRUE(fav->get<Picture>("图片框EX1").isShowingPicture());
}

// Closing a waiting window removes it at once: its handler never goes on
// (nothing is written), its transfer is aborted, its destroying handler runs
// (the rows' files go), and its launcher button then gives exactly one window.
TEST_F(WaitingTest, ClosingAWaitingWindowDropsItsHandlerAndReopeningGivesOneWindow) {
  TestHttpServer never;
  never.route("/a.png", TestHttpServer::silent());
  http::setDefaultOptions({.deadlineSeconds = 30});
  const Bytes earlier = "an earlier fetch";
  ASSERT_TRUE(files::writeFile(rowPicture(2), earlier));

  QPointer<Window> old = w;
  QElapsedTimer sinceClose;
  QTimer::singleShot(0, &scope, [&] { paste(w, "编辑框EX01_1", never.url("/a.png")); });
  Watch closeWhenWaiting([&] {
    if (!old || !old->isWaiting() || never.connections() != 1 || sinceClose.isValid()) return;
    sinceClose.start();
    old->findChild<QAbstractButton*>(QStringLiteral("titleButton2"))->click();
  });
  ASSERT_TRUE(test::waitFor([&] { return !old; }, 10000));
  EXPECT_LT(sinceClose.elapsed(), 5000);  // at once, not at the deadline 30 s on
  EXPECT_EQ(runtime.window(WindowNumber::Carousel), nullptr);
  // The fetch's thread is done long before the deadline: the transfer ended.
  EXPECT_TRUE(test::waitFor([&] { return runtime.workers().running() == 0; }));
  EXPECT_FALSE(std::filesystem::exists(rowPicture(1)));
  EXPECT_FALSE(std::filesystem::exists(rowPicture(2)));

  w = open(WindowNumber::Carousel);
  ASSERT_TRUE(w);
  EXPECT_EQ(carouselWindows(), 1);
  runtime.loadWindow(WindowNumber::Carousel);
  EXPECT_EQ(carouselWindows(), 1);
  EXPECT_FALSE(w->isWaiting());
}

// The message loop ends with the last window, also when one was waiting.
TEST_F(WaitingTest, ClosingTheLastWindowDuringAWaitEndsTheLoopAtOnce) {
  TestHttpServer never;
  never.route("/a.png", TestHttpServer::silent());
  http::setDefaultOptions({.deadlineSeconds = 30});
  QTimer::singleShot(0, &scope, [&] { paste(w, "编辑框EX01_1", never.url("/a.png")); });
  bool closed = false, guardFired = false;
  Watch closeWhenWaiting([&] {
    if (closed || !w->isWaiting()) return;
    closed = true;
    for (Window* open : runtime.openWindows()) open->close();  // as the window manager asks
  });
  QTimer::singleShot(10000, &scope, [&] {
    guardFired = true;
    QCoreApplication::exit(1);
  });
  EXPECT_EQ(runtime.runMessageLoop(), 0);
  EXPECT_TRUE(closed);
  EXPECT_FALSE(guardFired);
  EXPECT_TRUE(runtime.openWindows().empty());
  EXPECT_FALSE(std::filesystem::exists(rowPicture(1)));
}

// All that one handler waits for shares one deadline: the service centre's
// generate button fetches two pictures, then the shop page; with a server
// that never answers it is done after one deadline, not two or three.
TEST_F(WaitingTest, AllOfAHandlersFetchesShareOneDeadline) {
  TestHttpServer never;
  never.route("/p", TestHttpServer::silent());
  Window* centre = open(WindowNumber::ServiceCentre);
  ASSERT_TRUE(centre);
  for (const char* box : {"编辑框EX1", "编辑框EX2", "编辑框EX3"}) centre->get<EditBox>(box).setText(never.url("/p"));
  test::ModalAnswerer answer;
  QElapsedTimer took;
  took.start();
  QTimer::singleShot(0, &scope, [&] { centre->get<Button>("按钮EX_生成代码").click(); });
  ASSERT_TRUE(test::waitFor([&] { return answer.seen.count == 1; }, 10000));
  EXPECT_LT(took.elapsed(), 3500);  // one deadline of 2 s; two would be 4 s
}

// A fetch that waits for a thread (every fetch thread busy with slower work)
// has its whole deadline once it starts: the lane is held past the deadline,
// and the picture still comes.
TEST_F(WaitingTest, AFetchQueuedBehindSlowWorkHasItsWholeDeadlineOnceItStarts) {
  http::setDefaultOptions({.deadlineSeconds = 1});
  TestHttpServer server;
  server.route("/a.png", TestHttpServer::ok(dataFile("pictures/rgb_10x3.png"), "image/png"));
  test::HeldWork slowWork;
  for (int i = 0; i < Workers::threadsOf(Workers::Lane::Fetch); ++i)
    runtime.workers().start(slowWork.piece(), nullptr, Workers::Lane::Fetch);
  paste(w, "编辑框EX01_1", server.url("/a.png"));
  ASSERT_TRUE(w->isWaiting());
  // Longer than the whole deadline, with the fetch still in the queue.
  ASSERT_TRUE(test::waitPeriods(100, 15));
  EXPECT_TRUE(server.requests().empty());
  slowWork.release();
  ASSERT_TRUE(test::settle(runtime));
  EXPECT_EQ(sizes(w), std::make_pair(Bytes("10"), Bytes("3")));
}

// A burst of work gets a thread for each piece, up to the lane's most, also
// when one thread of the lane is idle already: counted by the pieces that run
// at the same time, each held until all that can run do.
TEST(WorkersBurstTest, ABurstOfWorkGetsAThreadForEachPieceUpToTheLanesMost) {
  for (const Workers::Lane lane : {Workers::Lane::Fetch, Workers::Lane::Decode}) {
    SCOPED_TRACE(lane == Workers::Lane::Fetch ? "fetch lane" : "decode lane");
    Workers workers;
    bool warm = false;
    workers.start([] {}, [&] { warm = true; }, lane);
    ASSERT_TRUE(test::waitFor([&] { return warm; }));  // one thread of the lane idle now

    std::mutex m;
    std::condition_variable changed;
    int running = 0, most = 0;
    bool release = false;
    const int expected = std::min(3, Workers::threadsOf(lane));
    for (int i = 0; i < 3; ++i)
      workers.start(
          [&] {
            std::unique_lock lock(m);
            most = std::max(most, ++running);
            changed.wait(lock, [&] { return release; });
            --running;
          },
          nullptr, lane);
    test::waitFor([&] {
      std::lock_guard lock(m);
      return most >= expected;
    });
    {
      std::lock_guard lock(m);
      release = true;
    }
    changed.notify_all();
    ASSERT_TRUE(test::waitFor([&] { return workers.running() == 0; }));
    EXPECT_EQ(most, expected);
  }
}

// ---------------------------------------------------------------- pictures

class PictureDecodeTest : public WaitingTest {
 protected:
  Picture& preview() { return w->get<Picture>("图片框EX1"); }
  QSize shownSize() { return qobject_cast<QLabel*>(preview().widget())->pixmap().size(); }
};

TEST_F(PictureDecodeTest, ALargePictureIsDecodedWhileTheInterfaceThreadBeats) {
  const Bytes huge = test::hugePng(12000, 12000);
  Heartbeat heart;
  preview().setPicture(huge);
  int beatsWhileDecoding = 0;
  ASSERT_TRUE(test::waitFor(
      [&] {
        if (preview().isDecoding()) beatsWhileDecoding = heart.beats();
        return !preview().isDecoding();
      },
      20000));
  EXPECT_GE(beatsWhileDecoding, 3);
  EXPECT_EQ(shownSize(), QSize(200, 200));  // shrunk to fit the 750 x 200 box
}

TEST_F(PictureDecodeTest, ANewerPictureReplacesOneStillDecoding) {
  preview().setPicture(test::hugePng(12000, 12000));
  ASSERT_TRUE(preview().isDecoding());
  const Bytes small = dataFile("pictures/rgb_10x3.png");
  preview().setPicture(small);
  ASSERT_TRUE(test::waitFor([&] { return !preview().isDecoding(); }));
  EXPECT_EQ(preview().picture(), small);
  EXPECT_EQ(shownSize(), QSize(10, 3));
  // The dropped decode stops soon, and shows nothing when it does.
  ASSERT_TRUE(test::waitFor([&] { return runtime.workers().running() == 0; }));
  EXPECT_EQ(shownSize(), QSize(10, 3));
}

// A click into a row shows its file again; the same bytes are not decoded again.
TEST_F(PictureDecodeTest, ShowingTheSameBytesAgainDecodesNothing) {
  const Bytes png = dataFile("pictures/rgb_10x3.png");
  TestHttpServer server;
  server.route("/a.png", TestHttpServer::ok(png, "image/png"));
  paste(w, "编辑框EX01_1", server.url("/a.png"));
  ASSERT_TRUE(test::settle(runtime));
  ASSERT_EQ(shownSize(), QSize(10, 3));
  QTest::mouseClick(edit(w, "编辑框EX01_1"), Qt::LeftButton, {}, QPoint(10, 5));
  EXPECT_FALSE(preview().isDecoding());
  EXPECT_EQ(runtime.workers().running(), 0);
  EXPECT_EQ(shownSize(), QSize(10, 3));
}

}  // namespace
}  // namespace qv
