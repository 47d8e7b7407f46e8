// The program ended by a signal or by the session's end: every open window
// closes as its close button closes it, what was typed is in config.ini of
// the test's program folder, a box or a waiting handler does not hold the end
// up, the message loop returns 0, and the browser helper ends.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <csignal>
#include <functional>

#include "app/program.h"
#include "core/files.h"
#include "core/settings.h"
#include "runtime/web_browser.h"
#include "runtime/web_browser_testing.h"
#include "support/browser_helper.h"
#include "support/gui.h"
#include "support/test_http_server.h"

namespace qv {
namespace {

// The program with the launcher, the footer and the refresher open, in a
// program folder of its own.
class Program : public test::ProgramFixture {
 public:
  explicit Program(TestHttpServer& server) : server(server) {
    runtime.loadWindow(WindowNumber::Launcher);
    runtime.loadWindow(WindowNumber::ShopFooter);
    runtime.loadWindow(WindowNumber::PageRefresh);
    EXPECT_TRUE(test::settle(runtime));
  }
  ~Program() {
    setBrowserHelperPathForTesting({});
    for (Window* open : runtime.openWindows()) runtime.destroyWindow(open->number());
    test::waitFor([&] { return runtime.openWindows().empty(); });
  }

  Window& footer() { return *runtime.window(WindowNumber::ShopFooter); }
  Window& refresher() { return *runtime.window(WindowNumber::PageRefresh); }

  // Replaces a box's whole text as the seller's typing does.
  static void type(Window& w, long long tag, const QString& text) {
    auto* line = qobject_cast<QLineEdit*>(w.byTag<EditBox>(tag).widget());
    ASSERT_TRUE(line);
    line->selectAll();
    line->insert(text);
  }
  void typeSomething() {
    type(footer(), 101, QStringLiteral("首页到了"));
    type(footer(), 124, QStringLiteral("qv-account"));
    type(refresher(), 1, QStringLiteral("http://127.0.0.1/店铺"));
    type(refresher(), 4, QStringLiteral("www.example.com"));
  }
  void expectSaved() {
    const Bytes path = files::settingsPath();
    EXPECT_EQ(settings::read(path, gbk("店铺尾页"), gbk("类目1")), gbk("首页到了"));
    EXPECT_EQ(settings::read(path, gbk("店铺尾页"), gbk("类目24")), "qv-account");
    EXPECT_EQ(settings::read(path, gbk("刷流量工具"), gbk("网址1")), gbk("http://127.0.0.1/店铺"));
    EXPECT_EQ(settings::read(path, gbk("刷流量工具"), gbk("网址4")), "www.example.com");
  }

  // Runs `then` from the message loop, and the loop until the program ends.
  int runLoop(const std::function<void()>& then) {
    QTimer::singleShot(0, qApp, then);
    // Should the end not come, the loop still returns, and the test fails.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    guard.start(20000);
    return runtime.runMessageLoop();
  }

  TestHttpServer& server;
};

class EndSignalsTest : public ::testing::Test {
 protected:
  EndSignalsTest() { server.route("/never", TestHttpServer::silent()); }
  TestHttpServer server;
};

TEST_F(EndSignalsTest, ASignalOrTheSessionsEndClosesEveryWindowAsItsCloseButtonDoes) {
  const struct {
    const char* name;
    std::function<void()> end;
  } cases[] = {
      {"SIGTERM", [] { std::raise(SIGTERM); }},
      {"SIGINT", [] { std::raise(SIGINT); }},
      {"SIGHUP", [] { std::raise(SIGHUP); }},
      // The session manager ends the session with a quit of the application.
      {"the session's end", [] {
         QEvent quit(QEvent::Quit);
         QCoreApplication::sendEvent(qApp, &quit);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Program program(server);
    program.typeSomething();
    EndSignals endSignals(program.runtime);
    EXPECT_EQ(program.runLoop(c.end), 0);
    EXPECT_TRUE(program.runtime.openWindows().empty());
    program.expectSaved();
  }
}

// What the seller left open does not hold the end up: a box of a handler
// (which goes on as after its button), a menu, a handler that waits on a page
// that never comes (dropped as a close drops it).
TEST_F(EndSignalsTest, OpenBoxesMenusAndWaitingHandlersDoNotHoldTheEndUp) {
  const struct {
    const char* name;
    std::function<void(Program&)> leaveOpen;
  } cases[] = {
      {"the refresher's message box",
       [](Program& p) {
         p.refresher().byTag<EditBox>(1).setText("");
         p.refresher().byTag<EditBox>(4).setText("");
         p.refresher().get<Button>("按钮_开始").click();  // "请至少输入一个网址进行刷流量！"
       }},
      {"the footer generating from a shop page that never comes",
       [](Program& p) {
         p.footer().byTag<EditBox>(106).setText(p.server.url("/never"));
         p.footer().get<Button>("按钮EX_代码").click();
       }},
      {"the launcher's menu", [](Program& p) { p.runtime.window(WindowNumber::Launcher)->popupMenu("设置", {80, 80}); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Program program(server);
    EndSignals endSignals(program.runtime);
    bool leftOpen = false;
    const int code = program.runLoop([&] {
      // The signal comes while the box or menu is open, or the handler waits.
      QTimer::singleShot(50, qApp, [&] {
        leftOpen = QApplication::activeModalWidget() || QApplication::activePopupWidget() ||
                   program.footer().isWaiting();
        program.typeSomething();
        std::raise(SIGTERM);
      });
      c.leaveOpen(program);
    });
    EXPECT_TRUE(leftOpen);
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(program.runtime.openWindows().empty());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    program.expectSaved();
  }
}

// The refresher's helper goes with the program, also one that has not started
// its page yet (a helper that waits 15 s before it starts).
TEST_F(EndSignalsTest, TheBrowserHelperEndsWithTheProgram) {
  QTemporaryDir folder;
  const QString late = folder.filePath(QStringLiteral("late-helper"));
  files::writeFile(late.toStdString(),
                   "#!/bin/sh\nsleep 15\nexec '" + test::browserHelper().toStdString() + "' \"$@\"\n");
  ASSERT_TRUE(QFile::setPermissions(late, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
  for (const QString& helper : {test::browserHelper(), late}) {
    SCOPED_TRACE(helper.toStdString());
    Program program(server);
    setBrowserHelperPathForTesting(helper);
    auto& browser = program.refresher().get<WebBrowser>("超文本浏览框1");
    browser.navigate(server.url("/never"));
    const long long pid = browser.helperProcessId();
    ASSERT_GT(pid, 0);
    EndSignals endSignals(program.runtime);
    EXPECT_EQ(program.runLoop([] { std::raise(SIGTERM); }), 0);
    WebBrowser::endHelpers(0);  // as the program does once its loop returns
    EXPECT_NE(::kill(static_cast<pid_t>(pid), 0), 0) << "the helper still runs";
  }
}

}  // namespace
}  // namespace qv
