// Handlers of a window of the test's own: one that throws is dropped, plain
// or waiting, and the seller is told in one box; the window stays usable and
// closable. Keys typed into a window while it waited never reach it once it
// is closing. The threads that run work are bounded, and a decode does not
// wait for fetches.
#include <gtest/gtest.h>

#include <QDir>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <new>
#include <stdexcept>
#include <thread>

#include "core/http.h"
#include "support/gui.h"
#include "support/test_http_server.h"

namespace qv {
namespace {

using std::chrono::milliseconds;

constexpr const char* kForm = R"(window OwnWindow place=0,0 size=300x200 keydown=CountKey
ButtonEx plain 10,10 80x24 text="plain" on0=ThrowsPlain
ButtonEx waiting 10,40 80x24 text="waiting" on0=ThrowsAfterWaiting
ButtonEx work 10,70 80x24 text="work" on0=WorkThrows
ButtonEx count 10,100 80x24 text="count" on0=Counts
ButtonEx closes 10,130 80x24 text="closes" on0=WaitsThenCloses
)";

constexpr WindowNumber kOwn = WindowNumber::Background;

class OwnHandlersTest : public ::testing::Test, protected test::ProgramFixture {
 protected:
  void SetUp() override {
    http::setDefaultOptions({.deadlineSeconds = 5});
    runtime.addHandler("ThrowsPlain", [](Event&) { throw std::runtime_error("a plain step failed"); });
    runtime.addHandler("ThrowsAfterWaiting", [this](Event) -> Task<> {
      co_await fetch(address);
      throw std::bad_alloc();
    });
    runtime.addHandler("WorkThrows", [](Event) -> Task<> {
      co_await Aside<int>([](const WaitContext&) -> int { throw std::length_error("too long"); });
    });
    runtime.addHandler("Counts", [this](Event&) { ++counted; });
    runtime.addHandler("CountKey", [this](Event&) { ++keys; });
    runtime.addHandler("WaitsThenCloses", [this](Event e) -> Task<> {
      co_await fetch(address);
      Runtime::instance().destroyWindow(e.window.number());
    });
    runtime.setFormForTesting(kOwn, parseForm(kForm));
    runtime.setWindowState(kOwn, [](Window&) { return std::unique_ptr<WindowState>(); });
    runtime.loadWindow(kOwn);
    w = runtime.window(kOwn);
    ASSERT_TRUE(w);
  }
  void TearDown() override {
    http::setDefaultOptions({});
    for (Window* open : runtime.openWindows()) runtime.destroyWindow(open->number());
    test::waitFor([&] { return runtime.openWindows().empty(); });
  }
  // Clicks a button from the message loop, as the seller does.
  void click(const char* name) {
    QTimer::singleShot(0, &scope, [this, name] { w->get<Button>(name).click(); });
  }

  TestHttpServer server;
  std::string address = server.url("/page");
  Window* w = nullptr;
  int counted = 0, keys = 0;
  QObject scope;  // the test's own timers go with it
};

TEST_F(OwnHandlersTest, AHandlerThatThrowsIsDroppedWithOneBoxAndItsWindowGoesOn) {
  server.route("/page", TestHttpServer::ok("page", "text/html"));
  for (const char* button : {"plain", "waiting", "work"}) {
    SCOPED_TRACE(button);
    test::ModalAnswerer answer;
    click(button);
    ASSERT_TRUE(test::waitFor([&] { return answer.seen.count == 1 && !w->isWaiting() && runtime.isIdle(); }));
    ASSERT_TRUE(test::waitPeriods(20, 3));
    EXPECT_EQ(answer.seen.count, 1);
    EXPECT_EQ(answer.seen.objectName, "KitMessageBox");
    EXPECT_TRUE(answer.seen.text.startsWith(QStringLiteral("抱歉，这一步没能完成"))) << answer.seen.text.toStdString();
    EXPECT_EQ(answer.seen.buttons, QStringList{QStringLiteral("确定")});
    // The window still answers.
    const int before = counted;
    w->get<Button>("count").click();
    EXPECT_EQ(counted, before + 1);
  }
  // And it closes.
  runtime.destroyWindow(kOwn);
  ASSERT_TRUE(test::waitFor([&] { return !runtime.window(kOwn); }));
  EXPECT_TRUE(runtime.isIdle());
}

TEST_F(OwnHandlersTest, KeysTypedWhileWaitingNeverReachAWindowThatClosesItself) {
  server.route("/page", TestHttpServer::trickle("page", milliseconds(100)));
  QPointer<Window> own = w;
  click("closes");
  ASSERT_TRUE(test::waitFor([&] { return w->isWaiting(); }));
  QTest::keyClick(w, Qt::Key_A);
  QTest::keyClick(w, Qt::Key_B);
  ASSERT_TRUE(test::waitFor([&] { return !own; }, 5000));
  EXPECT_EQ(keys, 0);
}

// Threads of this process, from /proc.
int threadsNow() { return static_cast<int>(QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size()); }

TEST(WorkersTest, FetchesOnSlowServersLeaveDecodesTheirThreadsAndTheThreadsAreBounded) {
  Workers workers;
  const int before = threadsNow();
  std::atomic<bool> release = false;
  int fetchesBack = 0;
  for (int i = 0; i < 40; ++i)
    workers.start([&] { while (!release) std::this_thread::sleep_for(milliseconds(2)); }, [&] { ++fetchesBack; },
                  Workers::Lane::Fetch);
  bool decoded = false;
  workers.start([] {}, [&] { decoded = true; });
  EXPECT_TRUE(test::waitFor([&] { return decoded; }));
  EXPECT_EQ(fetchesBack, 0);
  EXPECT_LE(threadsNow() - before, Workers::threadsOf(Workers::Lane::Fetch) + Workers::threadsOf(Workers::Lane::Decode));
  release = true;
  EXPECT_TRUE(test::waitFor([&] { return workers.running() == 0; }));
  EXPECT_EQ(fetchesBack, 40);
}

}  // namespace
}  // namespace qv
