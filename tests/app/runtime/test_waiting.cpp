// Fetches run on a worker thread: while one runs, the message loop goes on and
// every other window answers; the waiting window shows a busy cursor, takes no
// clicks but on its title bar, gets its key presses afterwards and closes only
// once its handler is done. Tried on the carousel, whose rows fetch their picture on every edit,
// against a loopback server that sends its bytes slowly.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <functional>

#include "app/core/files.h"
#include "app/core/http.h"
#include "support/gui.h"
#include "support/test_http_server.h"

namespace qv {
namespace {

using std::chrono::milliseconds;

Bytes dataFile(const std::string& name) { return files::readFile(std::string(QV_TEST_DATA) + "/" + name); }

class WaitingTest : public ::testing::Test, protected test::ProgramFixture {
 protected:
  void SetUp() override {
    http::setDefaultOptions({.deadlineSeconds = 2});
    runtime.loadWindow(WindowNumber::Launcher);
    runtime.loadWindow(WindowNumber::Carousel);
    w = runtime.window(WindowNumber::Carousel);
    ASSERT_TRUE(w);
  }
  void TearDown() override {
    http::setDefaultOptions({});
    for (Window* open : runtime.openWindows()) runtime.destroyWindow(open->number());
    test::waitFor([&] { return runtime.openWindows().empty(); });
  }

  QLineEdit* edit(const std::string& name) { return qobject_cast<QLineEdit*>(w->get<EditBox>(name).widget()); }
  // One edit by the user, as a paste: the row's handler fetches before this returns.
  void paste(const std::string& name, const std::string& text) {
    QLineEdit* e = edit(name);
    e->selectAll();
    e->insert(QString::fromStdString(text));
  }
  std::pair<Bytes, Bytes> sizes() {
    return {w->get<EditBox>("编辑框EX_轮播图宽度").text(), w->get<EditBox>("编辑框EX_轮播图高度").text()};
  }

  // Calls `during` once, on the user-interface thread, `after` into a fetch.
  void onceAfter(milliseconds after, std::function<void()> during) {
    QTimer::singleShot(after, w, std::move(during));
  }

  Window* w = nullptr;
};

// A heartbeat on the user-interface thread: the longest time between two beats.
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

TEST_F(WaitingTest, ASlowServerFreezesNothingAndIsGivenUpAtTheDeadline) {
  TestHttpServer server;
  // Steady enough for the stall check, far too slow to end before the deadline.
  server.route("/slow.jpg", TestHttpServer::trickle(Bytes(40, 's'), milliseconds(300)));

  Window* launcher = runtime.window(WindowNumber::Launcher);
  auto& pages = launcher->get<TabControl>("选择夹EX1");
  int pageSeen = 0;
  bool waitingSeen = false;
  onceAfter(milliseconds(400), [&] {
    waitingSeen = w->isWaiting();
    // The launcher answers a click while the carousel waits.
    pages.setPage(2);
    pageSeen = pages.page();
    // The frame's close button still answers; the close waits for the handler.
    QTest::mouseClick(w->findChild<QWidget*>(QStringLiteral("titleButton2")), Qt::LeftButton);
  });

  Heartbeat heart;
  QElapsedTimer took;
  took.start();
  paste("编辑框EX01_1", server.url("/slow.jpg"));
  const qint64 ms = took.elapsed();

  EXPECT_TRUE(waitingSeen);
  EXPECT_EQ(pageSeen, 2);
  EXPECT_LT(heart.longestGap(), 500) << "beats: " << heart.beats();
  EXPECT_GE(ms, 1900);
  EXPECT_LT(ms, 5000);
  // Given up: as a failed request, no bytes, measured as 0 by 0.
  EXPECT_EQ(sizes(), std::make_pair(Bytes("0"), Bytes("0")));
  // The window is still there when its handler has returned, then it goes.
  ASSERT_EQ(runtime.window(WindowNumber::Carousel), w);
  EXPECT_FALSE(w->isWaiting());
  EXPECT_TRUE(test::waitFor([&] { return !runtime.window(WindowNumber::Carousel); }));
}

TEST_F(WaitingTest, TheWaitingWindowShowsBusyDropsClicksAndGetsItsKeysAfterwards) {
  const Bytes png = dataFile("pictures/rgb_10x3.png");
  TestHttpServer server;
  server.route("/a.png", TestHttpServer::trickle(png, milliseconds(800 / static_cast<int>(png.size()))));
  paste("编辑框EX02_1", "kept");

  Qt::CursorShape cursor = Qt::ArrowCursor;
  QString typedMeanwhile = "?";
  onceAfter(milliseconds(300), [&] {
    auto* shade = w->findChild<QWidget*>(QStringLiteral("busyShade"));
    if (shade) cursor = shade->cursor().shape();
    // Typed into another row while the fetch runs: held back.
    QTest::keyClicks(edit("编辑框EX03_2"), "ab");
    typedMeanwhile = edit("编辑框EX03_2")->text();
    // A click on 清空数据 is dropped: the rows keep their addresses.
    QTest::mouseClick(w->get<Button>("按钮EX_清空数据").widget(), Qt::LeftButton);
  });

  paste("编辑框EX01_1", server.url("/a.png"));

  EXPECT_EQ(cursor, Qt::WaitCursor);
  EXPECT_EQ(typedMeanwhile, "");
  // The handler's steps ran in their order with what the fetch gave.
  EXPECT_EQ(sizes(), std::make_pair(Bytes("10"), Bytes("3")));
  EXPECT_EQ(files::readFile(files::tempPicturePath("temp_image1.jpg")), png);
  EXPECT_FALSE(w->findChild<QWidget*>(QStringLiteral("busyShade")));
  // The keys arrive once the wait is over; the dropped click changed nothing.
  EXPECT_TRUE(test::waitFor([&] { return edit("编辑框EX03_2")->text() == "ab"; }));
  EXPECT_EQ(w->get<EditBox>("编辑框EX02_1").text(), "kept");
}

}  // namespace
}  // namespace qv
