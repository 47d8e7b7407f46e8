// The windows at every display scale a seller's screen may have: drawn whole,
// without a device pixel left unpainted, as at 100 %.
#include <gtest/gtest.h>

#include <QImage>
#include <cstring>
#include <vector>

#include "runtime/components.h"
#include "support/gui.h"

namespace qv {
namespace {

class ScalesTest : public ::testing::Test, protected test::SkinnedProgram {};

// The window drawn at a pixel ratio onto a ground, as large as the screen
// makes it: its size at the ratio, rounded.
QImage drawnAt(Window& window, qreal ratio, QColor ground) {
  QImage image(QSize(qRound(window.width() * ratio), qRound(window.height() * ratio)), QImage::Format_RGB32);
  image.setDevicePixelRatio(ratio);
  image.fill(ground);
  window.render(&image);
  return image;
}

// Each window drawn at a device pixel ratio onto a ground of a colour no
// window uses: none of that colour shows through anywhere in the window.
TEST_F(ScalesTest, WindowsAreDrawnWholeAtEveryPixelRatio) {
  const QColor unpainted(0x01, 0xFE, 0x02);
  for (const qreal ratio : {1.0, 1.25, 1.5, 1.75, 2.0}) {
    for (const auto& info : kWindows) {
      SCOPED_TRACE(std::string(info.name) + " at " + std::to_string(ratio));
      ASSERT_NO_THROW(runtime.loadWindow(info.number));
      ASSERT_TRUE(test::settle(runtime));
      Window& window = *runtime.window(info.number);
      const QImage image = drawnAt(window, ratio, unpainted);
      int rows = 0, pixels = 0;
      for (int y = 0; y < image.height(); ++y) {
        int inRow = 0;
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) inRow += line[x] == unpainted.rgb();
        pixels += inRow;
        rows += inRow > image.width() / 2;
      }
      EXPECT_EQ(pixels, 0) << rows << " of " << image.height() << " rows left mostly unpainted";
      runtime.destroyWindow(info.number);
      ASSERT_TRUE(test::waitFor([&] { return !runtime.window(info.number); }));
    }
  }
}

// The middles of the lines of words a window draws where `caption` changes
// it, in the window's own units, top to bottom, at a pixel ratio: the window
// drawn with its caption and without.
std::vector<double> lineMiddles(Window& window, Component& captioned, qreal ratio) {
  const Bytes caption = captioned.text();
  const QImage with = drawnAt(window, ratio, Qt::black);
  captioned.setText(Bytes());
  const QImage without = drawnAt(window, ratio, Qt::black);
  captioned.setText(caption);
  std::vector<double> middles;
  int runStart = -1;
  for (int y = 0; y <= with.height(); ++y) {
    const bool ink = y < with.height() && std::memcmp(with.constScanLine(y), without.constScanLine(y),
                                                      static_cast<size_t>(with.bytesPerLine())) != 0;
    if (ink && runStart < 0) runStart = y;
    if (!ink && runStart >= 0) {
      middles.push_back((runStart + y) / 2.0 / ratio);
      runStart = -1;
    }
  }
  return middles;
}

// A tall caption's lines stand where they stand at 100 % at every pixel ratio,
// level with the boxes they label: each line's middle within a pixel and a
// half of the window's own units.
TEST_F(ScalesTest, TallCaptionsStayLevelWithTheirBoxesAtEveryPixelRatio) {
  int captions = 0;
  for (const auto& info : kWindows) {
    ASSERT_NO_THROW(runtime.loadWindow(info.number));
    ASSERT_TRUE(test::settle(runtime));
    Window& window = *runtime.window(info.number);
    for (const auto& c : window.components()) {
      const std::vector<CaptionPiece> pieces = c->captionPieces();
      if (pieces.size() < 2 || pieces.front().box.top() == pieces.back().box.top() || !c->widget()->isVisible())
        continue;
      ++captions;
      const std::vector<double> atOne = lineMiddles(window, *c, 1.0);
      ASSERT_GE(atOne.size(), 2u) << info.name << " " << c->name();
      for (const qreal ratio : {1.25, 1.5, 1.75, 2.0}) {
        SCOPED_TRACE(std::string(info.name) + " " + c->name() + " at " + std::to_string(ratio));
        const std::vector<double> scaled = lineMiddles(window, *c, ratio);
        ASSERT_EQ(scaled.size(), atOne.size());
        for (size_t i = 0; i < atOne.size(); ++i) EXPECT_NEAR(scaled[i], atOne[i], 1.5) << "line " << i + 1;
      }
    }
    runtime.destroyWindow(info.number);
    ASSERT_TRUE(test::waitFor([&] { return !runtime.window(info.number); }));
  }
  EXPECT_GE(captions, 8);  // the tall captions shown as the windows open
}

}  // namespace
}  // namespace qv
