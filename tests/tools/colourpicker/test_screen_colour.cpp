// The screen colour picker through its real window, timer, screen and
// clipboard. Swatches are plain windows of a known colour; the cursor is put on
// them and the picker's own tick reads the screen there (the offscreen platform
// and an X server both give back what the windows show).
#include <gtest/gtest.h>

#include <QCursor>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTest>
#include <QToolButton>
#include <memory>

#include "runtime/messages.h"
#include "support/gui.h"
#include "tools/colourpicker/screen_colour.h"

namespace qv {
namespace {

const Bytes kInstruction = gbk("\r\n请按空格键取色，\r\n\r\n并复制颜色代码至剪辑板！\r\n");

// A top-level window filled with one colour, shown on the screen.
std::unique_ptr<QWidget> swatch(QRect place, QColor colour) {
  auto w = std::make_unique<QWidget>();
  w->setWindowFlag(Qt::FramelessWindowHint);
  w->setGeometry(place);
  w->setAutoFillBackground(true);
  QPalette p = w->palette();
  p.setColor(QPalette::Window, colour);
  w->setPalette(p);
  w->show();
  EXPECT_TRUE(QTest::qWaitForWindowExposed(w.get()));
  return w;
}

class ScreenColourTest : public test::WindowTest<WindowNumber::ScreenColour> {
 protected:
  void SetUp() override {
    setClipboardText("untouched");
    QCursor::setPos(offScreen());
    WindowTest::SetUp();
  }
  // A point outside every screen (where the platform lets the cursor go).
  static QPoint offScreen() { return {-50, -50}; }
  void press(Qt::Key key) { QTest::keyClick(w, key); }
  int period() { return w->get<Timer>("时钟1").period(); }
  Label& label() { return w->get<Label>("标签1"); }
  Bytes& code() { return screenColourValues().SampledColourCode; }
  QColor shownFill() { return label().widget()->grab().toImage().pixelColor(label().width() - 8, label().height() / 2); }
};

TEST_F(ScreenColourTest, OpensStoppedWithItsInstruction) {
  EXPECT_EQ(w->geometry(), QRect(50, 50, 196, 108));
  EXPECT_EQ(period(), 0);
  EXPECT_EQ(label().text(), kInstruction);
  EXPECT_EQ(label().widget()->geometry(), QRect(0, 28, 196, 80));
  EXPECT_EQ(code(), "");
}

TEST_F(ScreenColourTest, SpaceSamplesThePixelUnderTheCursorUntilSpaceCopiesTheLastCode) {
  auto first = swatch(QRect(400, 300, 60, 60), QColor(10, 11, 12));
  auto second = swatch(QRect(500, 300, 60, 60), QColor(250, 128, 7));
  QCursor::setPos(430, 330);

  QElapsedTimer clock;
  clock.start();
  press(Qt::Key_Space);
  EXPECT_EQ(period(), 300);
  EXPECT_EQ(code(), "");  // the first sample follows a period later
  ASSERT_TRUE(test::waitFor([&] { return code() == "#0A0B0C"; }));
  EXPECT_GE(clock.elapsed(), 250);
  EXPECT_EQ(label().text(), gbk("\r\n#0A0B0C\r\nR：10 G：11 B：12\r\n\r\n当前颜色值：789258"));
  EXPECT_EQ(label().argb(), 0xFF0A0B0Cu);
  EXPECT_EQ(shownFill(), QColor(10, 11, 12));
  EXPECT_EQ(clipboardText(), "untouched");

  QCursor::setPos(530, 330);  // sampling follows the cursor
  ASSERT_TRUE(test::waitFor([&] { return code() == "#FA8007"; }));
  EXPECT_EQ(label().text(), gbk("\r\n#FA8007\r\nR：250 G：128 B：7\r\n\r\n当前颜色值：491770"));

  press(Qt::Key_Space);
  EXPECT_EQ(period(), 0);
  EXPECT_EQ(clipboardText(), "#FA8007");
  QCursor::setPos(430, 330);
  ASSERT_TRUE(test::waitPeriods(300, 2));  // stopped: no further sample
  EXPECT_EQ(code(), "#FA8007");
  EXPECT_EQ(label().text(), gbk("\r\n#FA8007\r\nR：250 G：128 B：7\r\n\r\n当前颜色值：491770"));
  EXPECT_EQ(shownFill(), QColor(250, 128, 7));
}

TEST_F(ScreenColourTest, EachSampleShowsCodeChannelsValueAndFill) {
  struct Case {
    uint32_t colour;
    const char* code;
    const char* caption;
    unsigned argb;
    QColor text;
  };
  const Case cases[] = {
      {0x0C0B0A, "#0A0B0C", "\r\n#0A0B0C\r\nR：10 G：11 B：12\r\n\r\n当前颜色值：789258", 0xFF0A0B0C, Qt::white},
      {0x000000, "#000000", "\r\n#000000\r\nR：0 G：0 B：0\r\n\r\n当前颜色值：0", 0xFF000000, Qt::white},
      {0xFFFFFF, "#FFFFFF", "\r\n#FFFFFF\r\nR：255 G：255 B：255\r\n\r\n当前颜色值：16777215", 0xFFFFFFFF, Qt::black},
      {0x01FF10, "#10FF01", "\r\n#10FF01\r\nR：16 G：255 B：1\r\n\r\n当前颜色值：130832", 0xFF10FF01, Qt::black},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    colourpicker::showSample(*w, c.colour);
    EXPECT_EQ(code(), c.code);
    EXPECT_EQ(label().text(), gbk(c.caption));
    EXPECT_EQ(label().argb(), c.argb);
    EXPECT_EQ(label().textColour(), c.text);
  }
}

// The sample's text stands out from its fill: black on light colours, white
// on dark ones, by relative luminance (colour values hold red lowest).
TEST(ScreenColourText, BlackOnLightWhiteOnDark) {
  struct Case {
    uint32_t fill;
    uint32_t text;
  };
  const Case cases[] = {
      {0xFFFFFF, 0x000000}, {0x000000, 0xFFFFFF},  // white, black
      {0x0000FF, 0x000000}, {0xFF0000, 0xFFFFFF},  // pure red, pure blue
      {0x00FF00, 0x000000}, {0x00FFFF, 0x000000},  // pure green, yellow
      {0x006AFF, 0x000000}, {0x333333, 0xFFFFFF},  // the skin's orange, its dark grey
      {0x767676, 0x000000}, {0x757575, 0xFFFFFF},  // either side of equal contrast
      {0xFF00FF, 0x000000}, {0x800080, 0xFFFFFF},  // magenta, purple
  };
  for (const Case& c : cases)
    EXPECT_EQ(colourpicker::sampleTextColour(c.fill), c.text) << std::hex << c.fill;
}

TEST_F(ScreenColourTest, PureMagentaShowsItsValuesButKeepsTheFill) {
  colourpicker::showSample(*w, 0x0C0B0A);
  colourpicker::showSample(*w, 0xFF00FF);
  EXPECT_EQ(code(), "#FF00FF");
  EXPECT_EQ(label().text(), gbk("\r\n#FF00FF\r\nR：255 G：0 B：255\r\n\r\n当前颜色值：16711935"));
  EXPECT_EQ(label().argb(), 0xFF0A0B0Cu);
  EXPECT_EQ(label().textColour(), QColor(Qt::white));  // still written for the dark fill
  colourpicker::showSample(*w, 0xFE00FF);  // one step off magenta fills again
  EXPECT_EQ(label().argb(), 0xFFFF00FEu);
  EXPECT_EQ(label().textColour(), QColor(Qt::black));
}

TEST_F(ScreenColourTest, GrabbedPixelsBecomeColourValuesRedLowest) {
  QImage pixel(1, 1, QImage::Format_RGB32);
  pixel.fill(QColor(10, 11, 12));
  EXPECT_EQ(colourpicker::pixelValue(pixel), 0x0C0B0Au);
  QImage shallow(1, 1, QImage::Format_RGB16);
  shallow.fill(QColor(255, 255, 255));
  EXPECT_EQ(colourpicker::pixelValue(shallow), 0xFFFFFFu);
  EXPECT_EQ(colourpicker::pixelValue(QImage()), std::nullopt);
}

TEST_F(ScreenColourTest, SpaceTwiceBeforeATickCopiesThePreviousCode) {
  press(Qt::Key_Space);
  press(Qt::Key_Space);
  EXPECT_EQ(period(), 0);
  EXPECT_EQ(clipboardText(), "");  // no sample since the program started

  code() = "#123456";  // a sample of an earlier run of the window
  press(Qt::Key_Space);
  press(Qt::Key_Space);
  EXPECT_EQ(clipboardText(), "#123456");
  EXPECT_EQ(label().text(), kInstruction);
}

TEST_F(ScreenColourTest, OtherKeysChangeNothing) {
  const Qt::Key others[] = {Qt::Key_A, Qt::Key_Return, Qt::Key_Escape, Qt::Key_0};
  for (Qt::Key key : others) press(key);
  EXPECT_EQ(period(), 0);
  press(Qt::Key_Space);
  for (Qt::Key key : others) press(key);
  EXPECT_EQ(period(), 300);
  EXPECT_EQ(clipboardText(), "untouched");
  EXPECT_EQ(code(), "");
}

TEST_F(ScreenColourTest, ReopeningShowsTheInstructionStoppedAndKeepsTheCode) {
  auto colour = swatch(QRect(400, 300, 60, 60), QColor(1, 2, 3));
  QCursor::setPos(420, 320);
  press(Qt::Key_Space);
  ASSERT_TRUE(test::waitFor([&] { return code() == "#010203"; }));

  // Closed by its close button while sampling: the timer goes with the window.
  auto* close = w->findChild<QToolButton*>(QStringLiteral("titleButton2"));
  ASSERT_TRUE(close);
  close->click();
  ASSERT_TRUE(test::waitFor([&] { return !runtime.window(WindowNumber::ScreenColour); }));
  code() = "#0000FF";
  ASSERT_TRUE(test::waitPeriods(300, 2));  // no tick samples any more
  EXPECT_EQ(code(), "#0000FF");

  open();
  EXPECT_EQ(period(), 0);
  EXPECT_EQ(label().text(), kInstruction);
  EXPECT_EQ(code(), "#0000FF");
  press(Qt::Key_Space);
  ASSERT_TRUE(test::waitFor([&] { return code() == "#010203"; }));
}

TEST_F(ScreenColourTest, ATickOffEveryScreenLeavesTheLastSample) {
  if (QGuiApplication::platformName() != QStringLiteral("offscreen"))
    GTEST_SKIP() << "an X server keeps the cursor on its screens";
  colourpicker::showSample(*w, 0x0C0B0A);
  QCursor::setPos(offScreen());
  press(Qt::Key_Space);
  ASSERT_TRUE(test::waitPeriods(300, 2));  // the picker's timer has ticked meanwhile
  EXPECT_EQ(period(), 300);
  EXPECT_EQ(code(), "#0A0B0C");
  EXPECT_EQ(label().argb(), 0xFF0A0B0Cu);
  press(Qt::Key_Space);
  EXPECT_EQ(clipboardText(), "#0A0B0C");
}

}  // namespace
}  // namespace qv
