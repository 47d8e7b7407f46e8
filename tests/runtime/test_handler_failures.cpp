// Handlers of a window of the test's own: one that throws is dropped, plain
// or waiting (also before its task exists), and the seller is told in one
// box; the window stays usable and closable. A fatal stop ends a handler
// before or after a wait alike, and leaves no window busy. Keys typed into a
// window while it waited never reach it once it is closing; a key that would
// press a button is dropped, and a paste inserts what was copied when it was
// typed. The threads that run work are bounded, and a decode does not wait
// for fetches.
#include <gtest/gtest.h>

#include <QDir>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <new>
#include <stdexcept>
#include <thread>

#include "core/http.h"
#include "runtime/messages.h"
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
ButtonEx early 10,160 80x24 text="early" on0=ThrowsBeforeItsTask
ButtonEx slow 100,10 80x24 text="slow" on0=Waits
ButtonEx stopsFirst 100,40 80x24 text="stops first" on0=StopsBeforeWaiting
ButtonEx stopsAfter 100,70 80x24 text="stops after" on0=StopsAfterWaiting
EditboxEx field 100,100 180x24
EditboxEx next 100,130 180x24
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
    // Throws while its task is made, before the handler's first step.
    runtime.addHandler("ThrowsBeforeItsTask", [](Event) -> Task<> { throw std::runtime_error("no task"); });
    runtime.addHandler("Waits", [this](Event) -> Task<> {
      ++waits;
      co_await fetch(address);
    });
    runtime.addHandler("StopsBeforeWaiting", [this](Event) -> Task<> {
      Runtime::instance().fatal("stopped before a wait");
      co_await fetch(address);
      ++stepsAfterStop;
    });
    runtime.addHandler("StopsAfterWaiting", [this](Event) -> Task<> {
      co_await fetch(address);
      Runtime::instance().fatal("stopped after a wait");
      ++stepsAfterStop;
    });
    RuntimeTesting::setForm(runtime, kOwn, parseForm(kForm));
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
  // Typed on the window's native window, as the seller types.
  void type(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) { QTest::keyClick(w->windowHandle(), key, modifiers); }
  QLineEdit* field(const char* name = "field") { return qobject_cast<QLineEdit*>(w->get<EditBox>(name).widget()); }
  bool busy() { return w->isWaiting() || w->findChild<QWidget*>(QStringLiteral("busyShade")); }
  // Starts the slow button's wait on a page that trickles in, with the focus
  // in the field, where the keys a test types next are held.
  void waitWithTheFieldFocused() {
    server.route("/page", TestHttpServer::trickle("page", milliseconds(100)));
    click("slow");
    ASSERT_TRUE(test::waitFor([&] { return w->isWaiting(); }));
    field()->setFocus();
  }

  Window* w = nullptr;
  int counted = 0, keys = 0, waits = 0, stepsAfterStop = 0;
  QObject scope;  // the test's own timers go with it
};

TEST_F(OwnHandlersTest, AHandlerThatThrowsIsDroppedWithOneBoxAndItsWindowGoesOn) {
  server.route("/page", TestHttpServer::ok("page", "text/html"));
  for (const char* button : {"plain", "waiting", "work", "early"}) {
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

// A fatal stop in a waiting handler ends it where it is, after a wait as
// before one: no box says a step failed, the handler takes no further step,
// and its window is left neither waiting nor busy. After a wait the stop ends
// the message loop, which throws it on.
TEST_F(OwnHandlersTest, AFatalStopEndsAWaitingHandlerAfterAWaitAsBeforeOne) {
  server.route("/page", TestHttpServer::trickle("page", milliseconds(50)));
  test::ModalAnswerer answer;
  // (Dispatched as the button's click does, not through Qt's button: a
  // throw must not pass through Qt's frames.)
  EXPECT_THROW(runtime.dispatch(*w, &w->get<Button>("stopsFirst"), "StopsBeforeWaiting"), test::FatalError);
  EXPECT_FALSE(busy());

  click("stopsAfter");
  bool guardFired = false;
  QTimer::singleShot(10000, &scope, [&] {
    guardFired = true;
    QCoreApplication::exit(1);
  });
  EXPECT_THROW(runtime.runMessageLoop(), test::FatalError);
  EXPECT_FALSE(guardFired);
  EXPECT_FALSE(busy());
  EXPECT_EQ(stepsAfterStop, 0);
  EXPECT_EQ(answer.seen.count, 0);
}

// A key that would press a button while its window waits is dropped, as a
// click is: a Space held for the focused button does not start its handler
// again once the wait is over. Keys for other widgets are still kept.
TEST_F(OwnHandlersTest, AHeldKeyThatWouldPressAButtonIsDroppedLikeAClick) {
  ASSERT_NO_FATAL_FAILURE(waitWithTheFieldFocused());
  type(Qt::Key_K);
  w->get<Button>("slow").widget()->setFocus();
  type(Qt::Key_Space);
  ASSERT_TRUE(test::settle(runtime));
  ASSERT_TRUE(test::waitPeriods(20, 3));
  EXPECT_EQ(waits, 1);
  EXPECT_EQ(field()->text(), "k");
}

// A paste typed while the window waits inserts what the clipboard held when
// it was typed, not what another window put there meanwhile.
TEST_F(OwnHandlersTest, AHeldPasteInsertsWhatWasCopiedWhenItWasTyped) {
  ASSERT_NO_FATAL_FAILURE(waitWithTheFieldFocused());
  for (auto [key, modifiers] : {std::pair{Qt::Key_V, Qt::ControlModifier}, std::pair{Qt::Key_Insert, Qt::ShiftModifier}}) {
    setClipboardText(key == Qt::Key_V ? "copied " : "then");
    type(key, modifiers);
  }
  setClipboardText("copied later");
  ASSERT_TRUE(test::settle(runtime));
  EXPECT_TRUE(test::waitFor([&] { return !field()->text().isEmpty(); }));
  EXPECT_EQ(field()->text(), "copied then");
}

// Held keys go where they were typed, and a Tab among them moves the rest on
// to the next box, as it would have.
TEST_F(OwnHandlersTest, HeldKeysAfterATabGoToTheNextBox) {
  ASSERT_NO_FATAL_FAILURE(waitWithTheFieldFocused());
  for (Qt::Key key : {Qt::Key_A, Qt::Key_Tab, Qt::Key_B}) type(key);
  ASSERT_TRUE(test::settle(runtime));
  EXPECT_TRUE(test::waitFor([&] { return !field("next")->text().isEmpty(); }));
  EXPECT_EQ(field()->text(), "a");
  EXPECT_EQ(field("next")->text(), "b");
}

// A window built from a form keeps it: the form replaced meanwhile is the
// one the window is built from when it is next opened.
TEST_F(OwnHandlersTest, ReplacingAFormLeavesAnOpenWindowTheOneItWasBuiltFrom) {
  RuntimeTesting::setForm(runtime, kOwn, parseForm("window ReplacementWindowWithALongName place=0,0 size=100x100\n"));
  EXPECT_EQ(w->form().name, "OwnWindow");
  EXPECT_EQ(w->form().components.size(), 11U);
  runtime.destroyWindow(kOwn);
  ASSERT_TRUE(test::waitFor([&] { return !runtime.window(kOwn); }));
  runtime.loadWindow(kOwn);
  ASSERT_TRUE(runtime.window(kOwn));
  EXPECT_EQ(runtime.window(kOwn)->form().name, "ReplacementWindowWithALongName");
}

// Threads of this process, from /proc.
int threadsNow() { return static_cast<int>(QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size()); }

TEST(WorkersTest, FetchesOnSlowServersLeaveDecodesTheirThreadsAndTheThreadsAreBounded) {
  Workers workers;
  const int before = threadsNow();
  test::HeldWork slowFetches;
  int fetchesBack = 0;
  for (int i = 0; i < 40; ++i) workers.start(slowFetches.piece(), [&] { ++fetchesBack; }, Workers::Lane::Fetch);
  bool decoded = false;
  workers.start([] {}, [&] { decoded = true; });
  EXPECT_TRUE(test::waitFor([&] { return decoded; }));
  EXPECT_EQ(fetchesBack, 0);
  EXPECT_LE(threadsNow() - before, Workers::threadsOf(Workers::Lane::Fetch) + Workers::threadsOf(Workers::Lane::Decode));
  slowFetches.release();
  EXPECT_TRUE(test::waitFor([&] { return workers.running() == 0; }));
  EXPECT_EQ(fetchesBack, 40);
}

}  // namespace
}  // namespace qv
