// Components on a real window: pictures from bytes, kit operations, message
// boxes of both kinds.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLabel>
#include <QMovie>
#include <QPlainTextEdit>

#include "app/runtime/messages.h"
#include "support/gui.h"

namespace qv {
namespace {

// Each test gets a freshly loaded Background window and ends only once no window is open.
class ComponentsTest : public ::testing::Test, protected test::ProgramFixture {
 protected:
  void SetUp() override {
    runtime.loadWindow(WindowNumber::Background);
    w = runtime.window(WindowNumber::Background);
  }
  void TearDown() override {
    runtime.destroyWindow(WindowNumber::Background);
    test::waitFor([&] { return runtime.openWindows().empty(); });
  }
  Window* w = nullptr;
};

TEST_F(ComponentsTest, PictureShowsStillAndAnimatedPicturesAndNothingForOtherBytes) {
  Picture& pic = w->get<Picture>("图片框EX1");
  auto* label = qobject_cast<QLabel*>(pic.widget());
  // A PNG is shown as a still pixmap with no movie; the GIF below gets a running movie with all 4
  // of its frames.
  pic.setPicture(formPicture("btn_carousel.png"));
  EXPECT_TRUE(pic.isShowingPicture());
  EXPECT_FALSE(label->pixmap().isNull());
  EXPECT_EQ(label->movie(), nullptr);

  pic.setPicture(formPicture("carousel_default.gif"));
  ASSERT_NE(label->movie(), nullptr);
  EXPECT_EQ(label->movie()->frameCount(), 4);
  EXPECT_EQ(label->movie()->state(), QMovie::Running);

  // An error page, no bytes, and a bare GIF signature all show no picture, yet property 12 still
  // gives back exactly the bytes that were set.
  for (const Bytes& junk : {Bytes("<html>404 Not Found</html>"), Bytes(), Bytes("GIF89a")}) {
    pic.setPicture(junk);
    EXPECT_FALSE(pic.isShowingPicture());
    EXPECT_EQ(std::get<Bytes>(pic.property(12)), junk);
  }
}

TEST_F(ComponentsTest, ComboAppendAndSelectCountFromOne) {
  ComboBox& combo = w->get<ComboBox>("组合框EX1");
  int before = combo.itemCount();
  combo.appendItem(gbk("第六项"));
  EXPECT_EQ(combo.itemCount(), before + 1);
  // Items count from 1: after appending to n items the new one is item n + 1, and property 8
  // reports that index. Selecting 0 clears the selection and the text, and 99, past the end,
  // leaves it at 0.
  combo.select(before + 1);
  EXPECT_EQ(combo.text(), gbk("第六项"));
  EXPECT_EQ(std::get<long long>(combo.property(8)), before + 1);
  combo.select(0);
  EXPECT_EQ(combo.selected(), 0);
  EXPECT_EQ(combo.text(), "");
  combo.select(99);
  EXPECT_EQ(combo.selected(), 0);
}

TEST_F(ComponentsTest, ToArgbPutsOpacityOnTopAndRedFromTheLowestByte) {
  // Worked case: 0xFF8080 with opacity 50 gives 0x32 on top, the low byte 0x80 as red, 0x80 as
  // green and the high byte 0xFF as blue. The two outer colour bytes swap.
  EXPECT_EQ(toArgb(0xFF8080, 50), 0x328080FFu);
  EXPECT_EQ(toArgb(0x80A080, 30), 0x1E80A080u);
  EXPECT_EQ(toArgb(0x0000FF, 255), 0xFFFF0000u);
  EXPECT_EQ(toArgb(0x123456, 0), 0x00563412u);
}

TEST_F(ComponentsTest, KitMessageBoxStyles) {
  struct Case {
    int style;
    bool icon;
    int buttons;
  };
  // Style 0 shows one button, 1 shows two, and 48 and 64 show one button with an icon.
  for (const Case c : {Case{0, false, 1}, Case{1, false, 2}, Case{48, true, 1}, Case{64, true, 1}}) {
    bool sawIcon = false;
    int buttons = 0;
    // The timer is queued before the box opens, so it fires inside the box's own modal loop,
    // inspects the box and accepts it so that kitMessage returns.
    QTimer::singleShot(0, [&] {
      QWidget* box = QApplication::activeModalWidget();
      ASSERT_TRUE(box);
      sawIcon = box->findChild<QLabel*>(QStringLiteral("icon")) != nullptr;
      buttons = static_cast<int>(box->findChild<QDialogButtonBox*>()->buttons().size());
      static_cast<QDialog*>(box)->accept();
    });
    kitMessage(gbk("内容"), c.style, gbk("提示 :"));
    EXPECT_EQ(sawIcon, c.icon) << c.style;
    EXPECT_EQ(buttons, c.buttons) << c.style;
  }
}

TEST_F(ComponentsTest, RuntimeMessageBoxDefaultTitle) {
  test::ModalAnswerer answer;
  runtimeMessage(gbk("已刷新 3 个页面"), 64);
  // With no title argument the box takes a default title; a given title replaces it.
  EXPECT_EQ(answer.seen.title, QStringLiteral("信息："));
  EXPECT_EQ(answer.seen.text, QStringLiteral("已刷新 3 个页面"));
  runtimeMessage(gbk("请输入空间图片地址！"), 0, gbk("提示："));
  EXPECT_EQ(answer.seen.title, QStringLiteral("提示："));
}

TEST_F(ComponentsTest, InputBoxGivesTheTypedTextOnlyOnConfirm) {
  Bytes value = "old";
  // Accepting gives true and the edited text in GBK. Rejecting gives false and leaves `value`
  // unchanged.
  QTimer::singleShot(0, [] {
    auto* dlg = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
    ASSERT_TRUE(dlg);
    EXPECT_EQ(dlg->textValue(), QStringLiteral("初始"));
    dlg->setTextValue(QStringLiteral("http://新/地址.png"));
    dlg->accept();
  });
  EXPECT_TRUE(inputBox(gbk("请输入空间图片地址："), gbk("更改头像 ："), gbk("初始"), value));
  EXPECT_EQ(value, gbk("http://新/地址.png"));
  QTimer::singleShot(0, [] { static_cast<QDialog*>(QApplication::activeModalWidget())->reject(); });
  EXPECT_FALSE(inputBox(gbk("x"), gbk("y"), gbk("z"), value));
  EXPECT_EQ(value, gbk("http://新/地址.png"));
}

TEST_F(ComponentsTest, ClipboardKeepsTheBytes) {
  // CRLF line ends and a character outside the basic plane must come back byte for byte.
  const Bytes snippet = gbk("<div style=\"height:500px;\">图片单元</div>\r\n\r\n末行 𠀀");
  setClipboardText(snippet);
  EXPECT_EQ(clipboardText(), snippet);
}

}  // namespace
}  // namespace qv
