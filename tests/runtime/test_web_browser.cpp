// The web browser box with its real helper program: pages come from a loopback
// server, only http and https addresses load, a helper that dies leaves the
// program running and is started again, and the program itself never maps the
// web engine.
#include <gtest/gtest.h>

#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <csignal>
#include <cerrno>

#include "runtime/web_browser.h"
#include "runtime/web_browser_testing.h"
#include "support/gui.h"
#include "support/test_http_server.h"

namespace qv {
namespace {

// The engine is slow to start, the more so on a busy machine.
constexpr int kEngineStart = 60000;
constexpr int kLoad = 20000;

bool processGone(long long pid) { return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH; }

bool seen(const TestHttpServer& server, const std::string& path) {
  for (const auto& r : server.requests())
    if (r.rfind("GET " + path + " ", 0) == 0) return true;
  return false;
}

class WebBrowserTest : public ::testing::Test, protected test::ProgramFixture {
 protected:
  void SetUp() override {
    setBrowserHelperPathForTesting(QStringLiteral(QV_BROWSER_HELPER));
    server.route("/page.html", TestHttpServer::ok("<html><body>page</body></html>", "text/html"));
    runtime.loadWindow(WindowNumber::PageRefresh);
    w = runtime.window(WindowNumber::PageRefresh);
    ASSERT_TRUE(w);
    // The first page starts the helper. Only a helper that cannot run on
    // this machine at all (it ends before reporting any load) skips the test.
    box().navigate(server.url("/page.html"));
    test::waitFor([&] { return box().lastLoad().count > 0 || !box().note().isEmpty(); }, kEngineStart);
    if (box().lastLoad().count == 0 && !box().note().isEmpty())
      GTEST_SKIP() << "the browser helper cannot run here: " << box().note().toStdString();
    ASSERT_EQ(box().lastLoad().count, 1) << "no load reported within " << kEngineStart / 1000 << " s";
  }
  void TearDown() override {
    runtime.destroyWindow(WindowNumber::PageRefresh);
    test::waitFor([&] { return runtime.openWindows().empty(); });
    setBrowserHelperPathForTesting({});
  }

  WebBrowser& box() { return w->get<WebBrowser>("超文本浏览框1"); }

  // Navigates and waits for the helper to report the load.
  WebBrowser::Load load(const Bytes& address) {
    const int before = box().lastLoad().count;
    box().navigate(address);
    EXPECT_TRUE(test::waitFor([&] { return box().lastLoad().count > before; }, kLoad)) << address;
    return box().lastLoad();
  }

  TestHttpServer server;
  Window* w = nullptr;
};

TEST_F(WebBrowserTest, LoadsPagesFromTheServerAndReportsEachLoad) {
  EXPECT_TRUE(seen(server, "/page.html"));
  EXPECT_TRUE(box().lastLoad().ok);
  EXPECT_EQ(box().lastLoad().address.toStdString(), server.url("/page.html"));
  EXPECT_GT(box().helperProcessId(), 0);

  server.route("/second.html", TestHttpServer::ok("<p>second</p>", "text/html"));
  const long long pid = box().helperProcessId();
  WebBrowser::Load second = load(server.url("/second.html"));
  EXPECT_TRUE(second.ok);
  EXPECT_EQ(second.address.toStdString(), server.url("/second.html"));
  EXPECT_EQ(second.count, 2);
  EXPECT_TRUE(seen(server, "/second.html"));
  EXPECT_EQ(box().helperProcessId(), pid) << "one helper serves every page of the box";

  // A bare host and path count as http.
  WebBrowser::Load bare = load("127.0.0.1:" + std::to_string(server.port()) + "/second.html");
  EXPECT_EQ(bare.address.toStdString(), server.url("/second.html"));
}

TEST_F(WebBrowserTest, AnythingButHttpAndHttpsLoadsAnEmptyPage) {
  server.route("/to-file", TestHttpServer::redirect("file:///etc/hostname"));
  const Bytes cases[] = {"file:///etc/hostname", "/etc/hostname", "javascript:alert(1)", "ftp://127.0.0.1/x",
                         "data:text/html,<p>x</p>", "", "   "};
  for (const Bytes& address : cases) {
    load(server.url("/page.html"));
    WebBrowser::Load l = load(address);
    EXPECT_EQ(l.address, QStringLiteral("about:blank")) << address;
  }
  // A page may not lead there either.
  WebBrowser::Load redirected = load(server.url("/to-file"));
  EXPECT_TRUE(seen(server, "/to-file"));
  EXPECT_FALSE(redirected.address.startsWith(QStringLiteral("file:"))) << redirected.address.toStdString();
}

TEST_F(WebBrowserTest, AHelperThatDiesLeavesTheBoxWhichStartsANewOne) {
  const long long first = box().helperProcessId();
  ASSERT_GT(first, 0);
  ASSERT_EQ(::kill(static_cast<pid_t>(first), SIGKILL), 0);
  ASSERT_TRUE(test::waitFor([&] { return !box().note().isEmpty(); }, kLoad));
  EXPECT_EQ(box().helperProcessId(), 0);
  EXPECT_EQ(runtime.window(WindowNumber::PageRefresh), w) << "the window lives on";
  EXPECT_TRUE(box().widget()->findChild<QWidget*>(QStringLiteral("note"))->isVisible());

  server.route("/again.html", TestHttpServer::ok("<p>again</p>", "text/html"));
  const int before = box().lastLoad().count;
  box().navigate(server.url("/again.html"));
  ASSERT_TRUE(test::waitFor([&] { return box().lastLoad().count > before; }, kEngineStart));
  EXPECT_TRUE(box().note().isEmpty());
  EXPECT_NE(box().helperProcessId(), first);
  EXPECT_GT(box().helperProcessId(), 0);
  EXPECT_TRUE(seen(server, "/again.html"));
}

TEST_F(WebBrowserTest, AHelperThatCannotStartIsNotedAndTriedAgainAtTheNextLoad) {
  ::kill(static_cast<pid_t>(box().helperProcessId()), SIGKILL);
  ASSERT_TRUE(test::waitFor([&] { return !box().note().isEmpty(); }, kLoad));
  const QString stopped = box().note();
  setBrowserHelperPathForTesting(QStringLiteral("/nonexistent/qarvelo-browser"));
  box().navigate(server.url("/page.html"));
  ASSERT_TRUE(test::waitFor([&] { return box().note() != stopped && !box().note().isEmpty(); }, kLoad));
  EXPECT_EQ(box().helperProcessId(), 0);

  setBrowserHelperPathForTesting(QStringLiteral(QV_BROWSER_HELPER));
  const int before = box().lastLoad().count;
  box().navigate(server.url("/page.html"));
  EXPECT_TRUE(test::waitFor([&] { return box().lastLoad().count > before; }, kEngineStart));
  EXPECT_TRUE(box().note().isEmpty());
}

// Every navigation reaches its server, though a page's next load cancels the
// one in flight, a helper not yet ready gets its navigations all at once, and
// an engine would show a page it may keep without asking again. Navigations
// come in one go while the helper runs, while a page still loads, again for a
// page its server lets be kept, and while a new helper starts after the first
// died.
TEST_F(WebBrowserTest, EveryNavigationReachesTheServerHoweverCloseTheyCome) {
  server.route("/never", TestHttpServer::silent());  // a page that never ends loading
  for (const char* path : {"/a", "/b", "/c", "/d"}) server.route(path, TestHttpServer::ok(path, "text/html"));
  auto times = [&](const std::string& path) {
    int n = 0;
    for (const auto& r : server.requests()) n += r.rfind("GET " + path + " ", 0) == 0;
    return n;
  };
  auto navigate = [&](std::initializer_list<const char*> paths) {
    for (const char* path : paths) box().navigate(server.url(path));
  };

  navigate({"/a", "/b", "/c", "/d"});
  EXPECT_TRUE(test::waitFor([&] { return times("/a") + times("/b") + times("/c") + times("/d") == 4; }, kLoad))
      << times("/a") << times("/b") << times("/c") << times("/d");
  ASSERT_TRUE(test::waitFor([&] { return box().lastLoad().address.endsWith(QStringLiteral("/d")); }, kLoad));

  navigate({"/never"});
  ASSERT_TRUE(test::waitFor([&] { return times("/never") == 1; }, kLoad));
  const int before = box().lastLoad().count;
  navigate({"/a", "/b"});
  EXPECT_TRUE(test::waitFor([&] { return times("/a") == 2 && times("/b") == 2; }, kLoad))
      << times("/a") << times("/b");
  ASSERT_TRUE(test::waitFor([&] { return box().lastLoad().count > before; }, kLoad));
  EXPECT_TRUE(box().lastLoad().ok);
  EXPECT_EQ(box().lastLoad().address.toStdString(), server.url("/b")) << "the box shows the last navigation";

  server.route("/kept", TestHttpServer::status(200, "kept", {"Content-Type: text/html", "Cache-Control: max-age=600"}));
  for (const char* path : {"/kept", "/a", "/kept"}) load(server.url(path));
  EXPECT_EQ(times("/kept"), 2);
  navigate({"/never"});
  EXPECT_TRUE(test::waitFor([&] { return times("/never") == 2; }, kLoad));

  ::kill(static_cast<pid_t>(box().helperProcessId()), SIGKILL);
  ASSERT_TRUE(test::waitFor([&] { return !box().note().isEmpty(); }, kLoad));
  navigate({"/c", "/d", "/c"});
  EXPECT_TRUE(test::waitFor([&] { return times("/c") == 3 && times("/d") == 2; }, kEngineStart))
      << times("/c") << times("/d");
}

TEST_F(WebBrowserTest, ClosingTheWindowEndsTheHelper) {
  const long long pid = box().helperProcessId();
  ASSERT_GT(pid, 0);
  runtime.destroyWindow(WindowNumber::PageRefresh);
  ASSERT_TRUE(test::waitFor([&] { return runtime.openWindows().empty(); }));
  EXPECT_TRUE(test::waitFor([&] { return processGone(pid); }, kLoad));
}

// The program never maps the web engine, not even while a box shows pages.
TEST_F(WebBrowserTest, TheProgramItselfNeverLoadsTheWebEngine) {
  QFile maps(QStringLiteral("/proc/self/maps"));
  ASSERT_TRUE(maps.open(QIODevice::ReadOnly));
  const QByteArray all = maps.readAll();
  EXPECT_FALSE(all.contains("libQt6WebEngine"));
  EXPECT_TRUE(all.contains("libQt6Widgets")) << "the map lists the libraries";
}

// On X11 the helper's window sits in the box and shows the page there, and so
// does the window of a helper started after one died. Runs under a virtual X
// server in the test browser.embed.
TEST_F(WebBrowserTest, OnX11ThePageShowsInsideTheBox) {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs X11 (see browser.embed)";
  server.route("/red.html", TestHttpServer::ok("<html><body style='background:#ff0000'></body></html>", "text/html"));
  QWidget* b = box().widget();
  const QRect area(b->mapToGlobal(QPoint(0, 0)), b->size());
  auto colourAt = [](QPoint p) {
    return QGuiApplication::primaryScreen()->grabWindow(0, p.x(), p.y(), 1, 1).toImage().pixelColor(0, 0);
  };
  const QColor red(255, 0, 0);
  for (const char* round : {"first helper", "helper started after the first died"}) {
    SCOPED_TRACE(round);
    const int before = box().lastLoad().count;
    box().navigate(server.url("/red.html"));
    ASSERT_TRUE(test::waitFor([&] { return box().lastLoad().count > before; }, kEngineStart));
    // The page fills the box, and only the box.
    EXPECT_TRUE(test::waitFor([&] { return colourAt(area.center()) == red; }, kLoad))
        << colourAt(area.center()).name().toStdString();
    EXPECT_EQ(colourAt(area.topLeft() + QPoint(2, 2)), red);
    EXPECT_EQ(colourAt(area.bottomRight() - QPoint(2, 2)), red);
    EXPECT_NE(colourAt(area.topLeft() - QPoint(0, 3)), red);
    EXPECT_NE(colourAt(area.bottomRight() + QPoint(2, 2)), red);
    ::kill(static_cast<pid_t>(box().helperProcessId()), SIGKILL);
    ASSERT_TRUE(test::waitFor([&] { return !box().note().isEmpty(); }, kLoad));
    // The screen shows the box as the box draws itself, its note in full.
    const QImage drawn = b->grab().toImage().convertToFormat(QImage::Format_RGB32);
    auto onScreen = [&] {
      return QGuiApplication::primaryScreen()
          ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
          .toImage()
          .convertToFormat(QImage::Format_RGB32);
    };
    EXPECT_TRUE(test::waitFor([&] { return onScreen() == drawn; }, kLoad)) << "the dead page is gone";
  }
}

}  // namespace
}  // namespace qv
