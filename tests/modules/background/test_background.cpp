// The page background window through its real components and the real clipboard.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QLineEdit>
#include <QTest>

#include "runtime/messages.h"
#include "modules/background/background_snippet.h"
#include "support/gui.h"

namespace qv {
namespace {

// Each test works on the background window through w, finding its components by their names, and
// reads what it generates from the real clipboard.
class BackgroundTest : public test::WindowTest<WindowNumber::Background> {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    // Seeding the clipboard keeps text left there by an earlier test from passing for this test's
    // output.
    setClipboardText("untouched");
  }
  // Returns whatever the clipboard holds once the click has been handled, so a click that wrote
  // nothing returns the seeded text.
  Bytes generate() {
    w->get<Button>("按钮EX_生成代码").click();
    return clipboardText();
  }
};

TEST_F(BackgroundTest, OpensWithTheFiveModesAndModeOneSelected) {
  auto& modes = w->get<ComboBox>("组合框EX1");
  ASSERT_EQ(modes.itemCount(), 5);
  EXPECT_EQ(modes.selected(), 1);
  EXPECT_EQ(modes.text(), gbk("完全固定背景"));
  EXPECT_EQ(w->geometry(), QRect(50, 50, 380, 175));
}

TEST_F(BackgroundTest, DefaultsGiveModeOneWithAnEmptyAddress) {
  EXPECT_EQ(generate(),
            "body{background-image:url();background-repeat:no-repeat;background-position:center;"
            "background-attachment:fixed;}");
}

// Spaces, both quote marks, a CR LF pair and Chinese text all reach the snippet as typed, with no
// escaping or trimming; only mode 5 adds the 114px vertical offset.
TEST_F(BackgroundTest, EachModePutsTheAddressInUnchanged) {
  struct Case {
    int mode;
    const char* address;
    const char* expected;
  };
  const Case cases[] = {
      {2, "http://a.cn/b.jpg", "body{background:url(http://a.cn/b.jpg) repeat-y center 0 ;}"},
      {3, " sp ace ", "body{background:url( sp ace ) repeat center 0 ;}"},
      {4, "a\"b'c", "body{background:url(a\"b'c) no-repeat center 0 ;}"},
      {5, "x\r\ny", "body{background:url(x\r\ny) no-repeat center 114px ;}"},
      {5, "地址", "body{background:url(地址) no-repeat center 114px ;}"},
  };
  for (const Case& c : cases) {
    w->get<ComboBox>("组合框EX1").chooseByUser(c.mode);
    w->get<EditBox>("编辑框EX_地址").setText(gbk(c.address));
    EXPECT_EQ(generate(), gbk(c.expected)) << c.mode << " " << c.address;
    // Generating changes nothing in the window.
    EXPECT_EQ(w->get<EditBox>("编辑框EX_地址").text(), gbk(c.address));
    EXPECT_EQ(w->get<ComboBox>("组合框EX1").selected(), c.mode);
  }
}

// Item 0, and modes outside 1 to 5 such as 6 or -1, wrap nothing around the address.
TEST_F(BackgroundTest, NoModeSelectedGivesTheAddressAlone) {
  w->get<ComboBox>("组合框EX1").select(0);
  w->get<EditBox>("编辑框EX_地址").setText("http://x/y.png");
  EXPECT_EQ(generate(), "http://x/y.png");
  EXPECT_EQ(background::makeBackgroundCss(6, "z"), "z");
  EXPECT_EQ(background::makeBackgroundCss(-1, ""), "");
}

TEST_F(BackgroundTest, ClickIntoTheAddressBoxSelectsItAll) {
  auto& box = w->get<EditBox>("编辑框EX_地址");
  auto* edit = qobject_cast<QLineEdit*>(box.widget());
  ASSERT_TRUE(edit);
  // The first click lands in an empty box, so there is nothing to select.
  QTest::mouseClick(edit, Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_FALSE(edit->hasSelectedText());  // an empty box: nothing to select
  box.setText(gbk("http://图片.cn/背景.jpg"));
  // The point (20, 5) lies on the text; processing events lets the box take the click before its
  // handler selects the whole text.
  QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(20, 5));
  QApplication::processEvents();
  EXPECT_EQ(box.selectedText(), gbk("http://图片.cn/背景.jpg"));
}

}  // namespace
}  // namespace qv
