// The windows at every display scale a seller's screen may have: drawn whole,
// without a device pixel left unpainted, as at 100 %.
#include <gtest/gtest.h>

#include <QImage>

#include "runtime/components.h"
#include "support/gui.h"

namespace qv {
namespace {

class ScalesTest : public ::testing::Test, protected test::SkinnedProgram {};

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
      // As large as the screen makes the window: its size at the ratio, rounded.
      QImage image(QSize(qRound(window.width() * ratio), qRound(window.height() * ratio)), QImage::Format_RGB32);
      image.setDevicePixelRatio(ratio);
      image.fill(unpainted);
      window.render(&image);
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

}  // namespace
}  // namespace qv
