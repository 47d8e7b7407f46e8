// Window rules of the form runtime, on the real forms: at most one of each
// window, closes carried out after the handler, exit with the last window.
#include <gtest/gtest.h>

#include <QMenu>
#include <QTimer>
#include <QToolButton>

#include "forms/ServiceBannerWindow_form.h"
#include "support/gui.h"
#include "windows/window_state.h"
#include "modules/servicebanner/banner_window.h"

namespace qv {
namespace {

// Fixture shared by the runtime tests; the program fixture supplies `runtime`, and each test opens
// the windows it needs from there.
class RuntimeTest : public ::testing::Test, protected test::ProgramFixture {
 protected:
  void TearDown() override {
    // Closing is carried out later by the message loop, so this only asks every open window to go;
    // the wait lets the closes run so the next test starts with no windows.
    for (Window* w : runtime.openWindows()) runtime.destroyWindow(w->number());
    test::waitFor([&] { return runtime.openWindows().empty(); });
  }
};

TEST_F(RuntimeTest, SecondOpenKeepsTheWindowAndWhatWasTyped) {
  runtime.loadWindow(WindowNumber::Launcher);
  Window* first = runtime.window(WindowNumber::Launcher);
  ASSERT_TRUE(first);
  // A change made after the first open, which the second load must keep rather than building the
  // window again.
  first->get<TabControl>("选择夹EX1").setPage(3);
  runtime.loadWindow(WindowNumber::Launcher);
  EXPECT_EQ(runtime.window(WindowNumber::Launcher), first);
  // Page 3 still showing proves the same window object was kept, not a fresh one with the same
  // address.
  EXPECT_EQ(first->get<TabControl>("选择夹EX1").page(), 3);
  EXPECT_EQ(runtime.openWindows().size(), 1u);
}

TEST_F(RuntimeTest, OpeningAMinimisedWindowRestoresIt) {
  runtime.loadWindow(WindowNumber::Carousel);
  Window* w = runtime.window(WindowNumber::Carousel);
  // The second load below must undo this minimising as well as keep the window.
  w->showMinimized();
  ASSERT_TRUE(w->isMinimized());
  runtime.loadWindow(WindowNumber::Carousel);
  EXPECT_FALSE(w->isMinimized());
  EXPECT_TRUE(w->isVisible());
}

TEST_F(RuntimeTest, CloseIsCarriedOutAfterTheHandler) {
  runtime.loadWindow(WindowNumber::Launcher);
  Window* w = runtime.window(WindowNumber::Launcher);
  // Runs the launcher's close handler as if an event fired it, with no sending component.
  runtime.dispatch(*w, nullptr, "CloseLauncher");
  // The handler has returned, but the message loop has not run yet.
  ASSERT_EQ(runtime.window(WindowNumber::Launcher), w);
  // The close is only marked as pending; the window stays registered until the loop processes it.
  EXPECT_TRUE(w->isClosing());
  // waitFor runs the loop until the condition holds and reports whether it did, so the pending
  // close now takes effect.
  EXPECT_TRUE(test::waitFor([&] { return !runtime.window(WindowNumber::Launcher); }));
}

TEST_F(RuntimeTest, OpeningAWindowWhoseCloseIsPendingCreatesItAnew) {
  runtime.loadWindow(WindowNumber::Carousel);
  Window* old = runtime.window(WindowNumber::Carousel);
  // The close is pending here, so the load that follows must not return this window.
  runtime.destroyWindow(WindowNumber::Carousel);
  runtime.loadWindow(WindowNumber::Carousel);
  Window* fresh = runtime.window(WindowNumber::Carousel);
  ASSERT_TRUE(fresh);
  EXPECT_FALSE(fresh->isClosing());
  EXPECT_EQ(runtime.openWindows().size(), 1u);
  (void)old;  // destroyed by now; the pending close must not take the new one
  // Lets the old window's pending close run; it must remove only the old window, leaving `fresh`
  // registered under the same number.
  QApplication::processEvents();
  EXPECT_EQ(runtime.window(WindowNumber::Carousel), fresh);
}

TEST_F(RuntimeTest, TitleBarCloseButtonClosesTheWindow) {
  runtime.loadWindow(WindowNumber::Background);
  Window* w = runtime.window(WindowNumber::Background);
  // The close button is found by object name and confirmed by its role property, so a renamed or
  // reordered title button fails here.
  auto* close = w->findChild<QToolButton*>(QStringLiteral("titleButton2"));
  ASSERT_TRUE(close);
  EXPECT_EQ(close->property("role").toString(), QStringLiteral("close"));
  close->click();
  EXPECT_TRUE(test::waitFor([&] { return !runtime.window(WindowNumber::Background); }));
}

TEST_F(RuntimeTest, LastCloseEndsTheLoopWithZeroButNotBefore) {
  runtime.loadWindow(WindowNumber::Launcher);
  bool launcherGoneWhileRunning = false;
  // A zero-delay timer fires only once the loop below is running, so everything inside happens
  // during the run.
  QTimer::singleShot(0, [&] {
    runtime.loadWindow(WindowNumber::ScreenColour);
    // Closing the launcher while the screen-colour window is still open must not end the loop.
    runtime.destroyWindow(WindowNumber::Launcher);
    QTimer::singleShot(100, [&] {
      // Checked 100 ms later, after the launcher's close has run, while the loop is still going.
      launcherGoneWhileRunning = !runtime.window(WindowNumber::Launcher) && runtime.window(WindowNumber::ScreenColour);
      runtime.destroyWindow(WindowNumber::ScreenColour);
    });
  });
  QTimer guard;
  guard.setSingleShot(true);
  // If the loop never ends by itself, this exits with 99 after 5 seconds, so the test fails on the
  // code below instead of hanging.
  QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(99); });
  guard.start(5000);
  // Zero is expected only after the last window has closed.
  EXPECT_EQ(runtime.runMessageLoop(), 0);
  EXPECT_TRUE(launcherGoneWhileRunning);
  EXPECT_TRUE(runtime.openWindows().empty());
}

// The program's exit code is the message loop's, whoever ends it.
TEST_F(RuntimeTest, TheProgramEndsWithTheLoopsExitCode) {
  QTimer::singleShot(0, [&] {
    // The program entry has opened the launcher by the time the loop runs its first timer.
    EXPECT_TRUE(runtime.window(WindowNumber::Launcher));
    QCoreApplication::exit(3);
  });
  EXPECT_EQ(ProgramEntry(runtime), 3);
}

TEST_F(RuntimeTest, EndRoutineRunsOnce) {
  int runs = 0;
  runtime.setEndRoutine([&] { ++runs; });
  // The second call must be a no-op, so cleanup run from more than one place happens once.
  runtime.runEndRoutine();
  runtime.runEndRoutine();
  EXPECT_EQ(runs, 1);
}

TEST_F(RuntimeTest, FatalErrorsForTagsKindsAndLists) {
  runtime.loadWindow(WindowNumber::Launcher);
  Window& w = *runtime.window(WindowNumber::Launcher);
  // Tag 34 belongs to no component of the launcher.
  EXPECT_THROW(w.byTag(34), test::FatalError);
  EXPECT_THROW(w.byTag<EditBox>(1), test::FatalError);  // a LabelEx bears tag 1
  EXPECT_THROW(w.get<Label>("窗口EX1"), test::FatalError);
  EXPECT_THROW(w.get("没有这个组件"), test::FatalError);
  // Index 8 is accepted and index 9 is fatal, so the list's bound lies between them.
  EXPECT_THROW(bannerValues().AvatarAddresses[9], test::FatalError);
  EXPECT_NO_THROW(bannerValues().AvatarAddresses[8]);
  runtime.loadWindow(WindowNumber::ServiceBanner);
  Window& banner = *runtime.window(WindowNumber::ServiceBanner);
  // Each banner window gets its own lists, reached through the window passed in.
  EXPECT_THROW(bannerLists(banner).BannerAccounts[1], test::FatalError);
  EXPECT_NO_THROW(bannerLists(banner).BuiltInAvatars[13]);
  // A window's state is of its own kind: the launcher's is not the banner's.
  EXPECT_THROW(w.state<FormState<form::ServiceBannerWindow>>(), test::FatalError);
}

// Each handler name is registered once: a second registration under a name
// already taken stops the program rather than replacing the first.
TEST_F(RuntimeTest, AHandlerRegisteredTwiceIsAFatalError) {
  // A handler that does nothing; only the registration itself is under test.
  runtime.addHandler("RegisteredOnce", [](Event&) {});
  EXPECT_THROW(runtime.addHandler("RegisteredOnce", [](Event&) {}), test::FatalError);
  EXPECT_THROW(registerAllHandlers(runtime), test::FatalError);  // the fixture registered them all
}

// A window's program-wide values live from InitGlobals to FreeGlobals, and
// start afresh with the next run.
TEST_F(RuntimeTest, ProgramValuesLiveForTheProgramsRun) {
  // Program-wide values outlive the window: closing the banner below must leave this entry as set.
  bannerValues().AvatarAddresses[1] = gbk("店主");
  runtime.loadWindow(WindowNumber::ServiceBanner);
  runtime.destroyWindow(WindowNumber::ServiceBanner);
  test::waitFor([&] { return !runtime.window(WindowNumber::ServiceBanner); });
  EXPECT_EQ(bannerValues().AvatarAddresses[1], gbk("店主"));
  FreeGlobals();
  // Once the globals are freed, reaching them at all is fatal, not a read of stale data.
  EXPECT_THROW(bannerValues(), test::FatalError);
  InitGlobals();
  EXPECT_EQ(bannerValues().AvatarAddresses[1], "");
}

// What a window keeps while open goes with it: the banner opens again with
// no accounts.
TEST_F(RuntimeTest, AWindowsStateGoesWithTheWindow) {
  runtime.loadWindow(WindowNumber::ServiceBanner);
  // Per-window lists belong to this window instance and are dropped when it closes.
  bannerLists(*runtime.window(WindowNumber::ServiceBanner)).BannerAccounts.append(gbk("店主"));
  runtime.destroyWindow(WindowNumber::ServiceBanner);
  ASSERT_TRUE(test::waitFor([&] { return !runtime.window(WindowNumber::ServiceBanner); }));
  runtime.loadWindow(WindowNumber::ServiceBanner);
  // The reopened banner starts with empty accounts, whatever the earlier instance had appended.
  EXPECT_EQ(bannerLists(*runtime.window(WindowNumber::ServiceBanner)).BannerAccounts.size(), 0u);
}

TEST_F(RuntimeTest, NamedPropertiesReadAndWriteTheWidgets) {
  runtime.loadWindow(WindowNumber::Launcher);
  Window& w = *runtime.window(WindowNumber::Launcher);
  TabControl& tabs = w.get<TabControl>("选择夹EX1");
  tabs.setPage(2);
  EXPECT_EQ(tabs.page(), 2);
  // The component with tag 5 is the label checked below; byTag takes a number, while tag() returns
  // the same tag as text.
  Component& label = w.byTag(5);
  EXPECT_EQ(label.text(), gbk("昵图网"));
  EXPECT_EQ(label.tag(), "5");
  // Each setter is checked against the Qt widget as well, so the named property and the real
  // geometry must agree.
  label.move(10, label.top());
  label.resize(label.width(), 44);
  EXPECT_EQ(label.left(), 10);
  EXPECT_EQ(label.widget()->x(), 10);
  EXPECT_EQ(label.height(), 44);
  EXPECT_EQ(label.widget()->height(), 44);
  label.setVisible(false);
  EXPECT_FALSE(label.isVisible());
  EXPECT_TRUE(label.widget()->isHidden());
}

TEST_F(RuntimeTest, CopiedComponentKeepsKindParentAndBindings) {
  runtime.loadWindow(WindowNumber::Launcher);
  Window& w = *runtime.window(WindowNumber::Launcher);
  Label& source = w.byTag<Label>(4);
  // The copy is a new component in the same window, numbered after the source, under the same
  // parent widget and bound to the same handlers.
  Component& copy = w.copyComponent(source);
  EXPECT_EQ(copy.kind(), source.kind());
  EXPECT_GT(copy.number(), source.number());
  EXPECT_EQ(copy.widget()->parentWidget(), source.widget()->parentWidget());
  EXPECT_EQ(copy.def().handlers, source.def().handlers);
  copy.setTag("40");
  // Changing the copy's tag makes byTag find it, and removing it makes that lookup fatal again.
  EXPECT_EQ(&w.byTag(40), &copy);
  w.removeComponent(copy);
  EXPECT_THROW(w.byTag(40), test::FatalError);
}

TEST_F(RuntimeTest, SettingsMenuPopsUpAtTheCursor) {
  runtime.loadWindow(WindowNumber::Launcher);
  Window& w = *runtime.window(WindowNumber::Launcher);
  // The window is moved away from the cursor position, so the check on the menu's position shows
  // it follows the cursor and not the window.
  w.move(300, 200);
  QCursor::setPos(420, 260);
  // Button 1 of the frame is the settings button; pressing it must open the "设置" menu with two
  // actions, in this order.
  w.get<Frame>("窗口EX1").pressButton(1);
  auto* menu = w.findChild<QMenu*>(QStringLiteral("设置"));
  ASSERT_TRUE(menu);
  EXPECT_TRUE(menu->isVisible());
  EXPECT_EQ(menu->pos(), QPoint(420, 260));
  ASSERT_EQ(menu->actions().size(), 2);
  EXPECT_EQ(menu->actions()[0]->text(), QStringLiteral("检查更新"));
  EXPECT_EQ(menu->actions()[1]->text(), QStringLiteral("关闭程序"));
  menu->close();
  EXPECT_FALSE(w.isClosing());  // the settings button neither closes nor minimises
  EXPECT_FALSE(w.isMinimized());
}

TEST_F(RuntimeTest, OnlyWebAddressesGoToTheBrowser) {
  // Each of these is rejected without opening anything: local files, scripts, another scheme,
  // empty, a scheme with no host, and plain text.
  for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "ftp://x/", "", "http://", "notaurl"})
    EXPECT_FALSE(runtime.openWebAddress(bad)) << bad;
}

TEST(FatalErrorDeathTest, ShowsTheErrorBoxAndExitsWithMinusOne) {
  // The threadsafe style starts the child by re-running the test binary instead of forking the
  // current process, which matters once other threads exist.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // ModalAnswerer dismisses the error box so the child can reach its exit; an exit code of -1
  // shows up as 255.
  EXPECT_EXIT(
      {
        test::ModalAnswerer answer;
        Runtime rt;
        rt.fatal("test");
      },
      ::testing::ExitedWithCode(255), "");
}

}  // namespace
}  // namespace qv
