// The launcher through its real window: pages, buttons, links, menu.
#include <gtest/gtest.h>

#include <QMenu>
#include <QTest>
#include <QUrl>
#include <set>

#include "support/gui.h"
#include "support/url_catcher.h"

namespace qv {
namespace {

using test::UrlCatcher;

// Every test starts with the launcher loaded and kept in `launcher`. Tests may open more windows,
// and TearDown destroys every window still listed, then waits until none remain, so the next
// test's SetUp finds an empty runtime.
class LauncherTest : public ::testing::Test, protected test::ProgramFixture {
 protected:
  // ASSERT_TRUE inside SetUp ends the test before its body runs if the launcher window did not
  // load.
  void SetUp() override {
    runtime.loadWindow(WindowNumber::Launcher);
    launcher = runtime.window(WindowNumber::Launcher);
    ASSERT_TRUE(launcher);
  }
  void TearDown() override {
    // The wait makes the test end only once openWindows reports nothing, so no window from this
    // test is still listed when the next one loads the launcher.
    for (Window* w : runtime.openWindows()) runtime.destroyWindow(w->number());
    test::waitFor([&] { return runtime.openWindows().empty(); });
  }
  // Buttons are looked up by their name on the launcher. Each call repeats the lookup, so the
  // names used in the tests must match the window's own names exactly.
  Button& button(const char* name) { return launcher->get<Button>(name); }
  Window* launcher = nullptr;
};

// The start state: the geometry is at 50,50 with a 750 by 450 size, the window is shown, the tab
// control is on page 1, and the icon is set.
TEST_F(LauncherTest, OpensAt5050WithItsSize) {
  EXPECT_EQ(launcher->geometry(), QRect(50, 50, 750, 450));
  EXPECT_TRUE(launcher->isVisible());
  EXPECT_EQ(launcher->get<TabControl>("选择夹EX1").page(), 1);
  EXPECT_FALSE(launcher->windowIcon().isNull());
}

// The clicks go to pages 2, 3 and then 1. The last click shows that the first button goes back to
// page 1 from any page, not just that a page changes.
TEST_F(LauncherTest, PageButtonsSwitchPages) {
  TabControl& tabs = launcher->get<TabControl>("选择夹EX1");
  button("实用工具").click();
  EXPECT_EQ(tabs.page(), 2);
  button("装修素材").click();
  EXPECT_EQ(tabs.page(), 3);
  button("装修软件").click();
  EXPECT_EQ(tabs.page(), 1);
}

// There are twelve buttons, each paired with the window it must open. A second click on the same
// button must give back the same Window pointer instead of making a new one.
TEST_F(LauncherTest, ModuleAndToolButtonsOpenTheirWindowsOnce) {
  const std::pair<const char*, WindowNumber> buttons[] = {
      {"超级按钮EX__全屏模块", WindowNumber::FullScreenModule},
      {"超级按钮EX__全屏轮播", WindowNumber::Carousel},
      {"超级按钮EX__侧边模块", WindowNumber::SideModule},
      {"超级按钮EX__自定义背景", WindowNumber::Background},
      {"超级按钮EX__导航CSS样式", WindowNumber::NavigationStyle},
      {"超级按钮EX__客服中心模块", WindowNumber::ServiceCentre},
      {"超级按钮EX_店铺收藏", WindowNumber::ShopFavourites},
      {"超级按钮EX__店铺尾页模块", WindowNumber::ShopFooter},
      {"超级按钮EX__超级客服模块", WindowNumber::ServiceBanner},
      {"超级按钮EX_换图址器", WindowNumber::ImageAddressSwap},
      {"超级按钮EX_屏幕取色", WindowNumber::ScreenColour},
      {"超级按钮EX_刷流量", WindowNumber::PageRefresh},
  };
  for (const auto& [name, number] : buttons) {
    // Tags a failure with the button's name, so a broken entry in the table can be told apart from
    // the others.
    SCOPED_TRACE(name);
    button(name).click();
    Window* w = runtime.window(number);
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
    button(name).click();
    EXPECT_EQ(runtime.window(number), w);
  }
  // The plus one counts the launcher itself. With twelve buttons this expects 13 windows, which
  // proves that no click opened an extra window.
  EXPECT_EQ(runtime.openWindows().size(), std::size(buttons) + 1);
}

// Both buttons have an empty handler list and show the same text. Clicking them must leave the
// launcher as the only open window.
TEST_F(LauncherTest, WorkInProgressButtonsDoNothing) {
  for (const char* name : {"超级按钮EX_开发中", "超级按钮EX_店铺"}) {
    EXPECT_TRUE(button(name).def().handlers.empty());
    EXPECT_EQ(button(name).text(), gbk("开发中……"));
    button(name).click();
  }
  EXPECT_EQ(runtime.openWindows().size(), 1u);
}

// Switches to the third page, then clicks labels tagged 1 to 33. Tags 1 to 3 expect one colour and
// the rest another, checked before and after each click. The UrlCatcher records the addresses in
// click order, so opened[4] belongs to tag 5.
TEST_F(LauncherTest, LinkLabelsAreColouredAndOpenThirtyThreeDifferentAddresses) {
  UrlCatcher catcher;
  button("装修素材").click();
  for (long long t = 1; t <= 33; ++t) {
    Label& label = launcher->byTag<Label>(t);
    EXPECT_EQ(label.argb(), t <= 3 ? 0x328080FFu : 0x1E80A080u) << t;
    // Press and release are sent as separate events. The colour is checked again after the
    // release, so press styling must not stick to the label.
    QTest::mousePress(label.widget(), Qt::LeftButton);
    QTest::mouseRelease(label.widget(), Qt::LeftButton);
    EXPECT_EQ(label.argb(), t <= 3 ? 0x328080FFu : 0x1E80A080u) << "keeps its colour " << t;
  }
  // ASSERT stops the test before opened[4] is read if fewer than 33 addresses arrived.
  ASSERT_EQ(catcher.opened.size(), 33);
  // A set drops duplicates, so its size of 33 shows that no two labels open the same address.
  std::set<QString> distinct;
  for (const QUrl& u : catcher.opened) {
    EXPECT_TRUE(u.scheme() == "http" || u.scheme() == "https") << u.toString().toStdString();
    distinct.insert(u.toString());
  }
  EXPECT_EQ(distinct.size(), 33u);
  // Tag 5 is 昵图网.
  EXPECT_EQ(catcher.opened[4].toString(), QStringLiteral("https://www.nipic.com/"));
}

// One click must open exactly one address, and that address must match the expected one in full.
TEST_F(LauncherTest, MessengerButtonOpensTheCodePage) {
  UrlCatcher catcher;
  button("超级按钮EX_在线旺旺").click();
  ASSERT_EQ(catcher.opened.size(), 1);
  EXPECT_EQ(catcher.opened[0].toString(),
            QStringLiteral("http://www.taobao.com/wangwang/2011_seller/wangbiantianxia/index.php?spm"));
}

// Clicks the open menu's item, as the seller does: the menu closes, then the
// item's step runs.
void choose(QMenu* menu, int item) {
  // ASSERT in a void helper returns from choose only, so the calling test goes on and fails at its
  // own checks.
  ASSERT_TRUE(menu->isVisible());
  // Clicks the centre of the rectangle of the item at that index in actions(). The item is reached
  // by position, not by its text.
  QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(menu->actions()[item]).center());
}

// pressButton(1) on the frame shows the menu named "设置", and item 0 raises one message box.
// ModalAnswerer records that box. The newline count of 1 means the text has exactly two lines, and
// the launcher must stay open.
TEST_F(LauncherTest, CheckForUpdatesShowsTheAboutMessage) {
  test::ModalAnswerer answer;
  launcher->get<Frame>("窗口EX1").pressButton(1);
  auto* menu = launcher->findChild<QMenu*>(QStringLiteral("设置"));
  ASSERT_TRUE(menu);
  choose(menu, 0);
  EXPECT_EQ(answer.seen.count, 1);
  EXPECT_EQ(answer.seen.objectName, QStringLiteral("RuntimeMessageBox"));
  EXPECT_EQ(answer.seen.title, QStringLiteral("信息："));
  EXPECT_TRUE(answer.seen.text.contains(QStringLiteral("Qarvelo装修助手")));
  EXPECT_EQ(answer.seen.text.count(QChar('\n')), 1);
  EXPECT_FALSE(launcher->isClosing());
}

TEST_F(LauncherTest, CloseProgramClosesOnlyTheLauncher) {
  // Opens the colour picker first, so a second window exists that must outlive the launcher.
  button("超级按钮EX_屏幕取色").click();
  launcher->get<Frame>("窗口EX1").pressButton(1);
  choose(launcher->findChild<QMenu*>(QStringLiteral("设置")), 1);
  // Item 1 closes the launcher. waitFor polls until the runtime no longer holds it, then the
  // picker is checked to be still present and not closing.
  EXPECT_TRUE(test::waitFor([&] { return !runtime.window(WindowNumber::Launcher); }));
  Window* picker = runtime.window(WindowNumber::ScreenColour);
  ASSERT_TRUE(picker);
  EXPECT_FALSE(picker->isClosing());
}

}  // namespace
}  // namespace qv
