// The windows at every display scale a seller's screen may have: drawn whole,
// without a device pixel left unpainted, as at 100 %; what the forms place
// flush meeting without a row of the window between; the program's own
// pictures as sharp as its words.
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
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

// Where two things a window shows meet at the window's line `y`, over columns
// [left, right) of the window: the frame's title band above a component, or
// one component above another.
struct FlushEdge {
  std::string what;
  int y, left, right;
};

// The window's fill: the frame picture's body, below the title band. The
// band ends on the first line, down the middle, of the body's colour.
struct FrameFill {
  QRgb fill = 0;
  int band = -1;  // -1: no frame picture, or no band
};

FrameFill frameFill(const Window& window) {
  for (const auto& c : window.components()) {
    if (c->kind() != "WindowEx" || !c->def().attr("picture")) continue;
    const QImage frame = formImage(*c->def().attr("picture")).convertToFormat(QImage::Format_RGB32);
    FrameFill f;
    f.fill = frame.pixel(frame.width() / 2, frame.height() / 2);
    for (int y = 1; y < frame.height() / 2; ++y)
      if (frame.pixel(frame.width() / 2, y) == f.fill) {
        f.band = y;
        break;
      }
    return f;
  }
  return {};
}

// The components shown, with their places in the window.
std::vector<std::pair<const Component*, QRect>> shownComponents(const Window& window) {
  std::vector<std::pair<const Component*, QRect>> out;
  for (const auto& c : window.components()) {
    const QWidget* w = c->widget();
    if (!w || c->kind() == "WindowEx" || !w->isVisibleTo(&window) || w->width() <= 0 || w->height() <= 0) continue;
    out.emplace_back(c.get(), QRect(w->mapTo(&window, QPoint(0, 0)), w->size()));
  }
  return out;
}

// Every edge where the forms place a component flush under the title band or
// under another component, side by side over 10 pixels or more, in pieces of
// 50 pixels across (a picture may show the fill's colour along part of its
// edge).
std::vector<FlushEdge> flushEdges(const Window& window, const FrameFill& frame) {
  std::vector<FlushEdge> edges;
  auto add = [&](const std::string& what, int y, int left, int right) {
    for (int x = left; x < right; x += 50)
      if (std::min(right, x + 50) - x >= 10) edges.push_back({what, y, x, std::min(right, x + 50)});
  };
  const auto shown = shownComponents(window);
  for (const auto& [below, b] : shown) {
    if (b.top() == frame.band) add("title band / " + below->name(), b.top(), b.left(), b.right() + 1);
    for (const auto& [above, a] : shown) {
      const int left = std::max(a.left(), b.left()), right = std::min(a.right(), b.right()) + 1;
      if (above != below && a.bottom() + 1 == b.top() && right - left >= 10)
        add(above->name() + " / " + below->name(), b.top(), left, right);
    }
  }
  return edges;
}

int distance(QRgb a, QRgb b) {
  return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

// The columns of the drawn window over columns [left, right) of the window,
// two pixels in at each end.
std::pair<int, int> columns(const QImage& image, qreal ratio, int left, int right) {
  return {int(std::ceil(left * ratio)) + 2, std::min(image.width(), int(std::floor(right * ratio)) - 2)};
}

// The share of a drawn row's pixels over columns [left, right) of the window
// within 2 of `colour` in every channel.
double shareOf(const QImage& image, int row, qreal ratio, int left, int right, QRgb colour) {
  const auto [from, to] = columns(image, ratio, left, right);
  if (row < 0 || row >= image.height() || to <= from) return 0;
  const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(row));
  int same = 0;
  for (int x = from; x < to; ++x) same += distance(line[x], colour) <= 2;
  return double(same) / (to - from);
}

// Whether a drawn row shows the window's fill, whole or half, between the
// rows `above` and `below`: in nine in ten of its pixels across the edge it
// is nearer the fill's colour than both.
bool showsFill(const QImage& image, int row, int above, int below, qreal ratio, int left, int right, QRgb fill) {
  const auto [from, to] = columns(image, ratio, left, right);
  if (above < 0 || below >= image.height() || to <= from) return false;
  const auto* r = reinterpret_cast<const QRgb*>(image.constScanLine(row));
  const auto* a = reinterpret_cast<const QRgb*>(image.constScanLine(above));
  const auto* b = reinterpret_cast<const QRgb*>(image.constScanLine(below));
  int nearer = 0;
  for (int x = from; x < to; ++x)
    nearer += distance(r[x], fill) + 8 < std::min(distance(a[x], fill), distance(b[x], fill));
  return nearer >= 0.9 * (to - from);
}

// At 125, 150 and 175 % (QT_SCALE_FACTOR, or Xft.dpi 120 and 144), what the
// forms place flush meets on the screen: no row of the window's fill shows
// between the title band and the component under it, or between two
// components one under the other (the navigation preview's cells), where at
// 100 % none does. A row counts when nine in ten of its pixels across the
// edge are nearer the fill's colour than the rows on either side (the fill,
// or a half-painted row over it); edges where a component's own edge row is
// that colour at 100 % tell nothing and are left out.
TEST_F(ScalesTest, WhatTheFormsPlaceFlushMeetsWithoutARowOfTheWindowBetween) {
  int checked = 0;  // pieces of edges
  std::map<std::string, int> seams;
  for (const auto& info : kWindows) {
    ASSERT_NO_THROW(runtime.loadWindow(info.number));
    ASSERT_TRUE(test::settle(runtime));
    Window& window = *runtime.window(info.number);
    const FrameFill frame = frameFill(window);
    if (frame.band > 0) {
      const QImage atOne = drawnAt(window, 1.0, Qt::black);
      for (const FlushEdge& e : flushEdges(window, frame)) {
        if (shareOf(atOne, e.y - 1, 1.0, e.left, e.right, frame.fill) > 0.5 ||
            shareOf(atOne, e.y, 1.0, e.left, e.right, frame.fill) > 0.5)
          continue;
        ++checked;
        for (const qreal ratio : {1.25, 1.5, 1.75}) {
          const QImage image = drawnAt(window, ratio, Qt::black);
          const int around = int(std::floor(e.y * ratio));
          for (int row = around - 1; row <= around + 1; ++row) {
            if (!showsFill(image, row, around - 2, around + 3, ratio, e.left, e.right, frame.fill)) continue;
            ++seams[std::string(info.name) + " " + e.what + " at " + std::to_string(int(ratio * 100)) + " %"];
            break;
          }
        }
      }
    }
    runtime.destroyWindow(info.number);
    ASSERT_TRUE(test::waitFor([&] { return !runtime.window(info.number); }));
  }
  EXPECT_GE(checked, 100);  // the title band over the headers, previews and strips, the navigation cells
  for (const auto& [where, n] : seams) ADD_FAILURE() << "a row of the window's fill between " << where;
}

// The share of the 2 × 2 blocks of a picture drawn at 200 % that are flat (four
// equal pixels), among those where it changes (a block unlike the one to its
// right): 100 % for a picture drawn at its own size and doubled.
double flatShare(const QImage& image, const QRect& device) {
  int changing = 0, flat = 0;
  for (int y = device.top() & ~1; y + 1 <= device.bottom(); y += 2) {
    const auto* a = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    const auto* b = reinterpret_cast<const QRgb*>(image.constScanLine(y + 1));
    for (int x = device.left() & ~1; x + 3 <= device.right(); x += 2) {
      if (a[x] == a[x + 2] && a[x + 1] == a[x + 3] && b[x] == b[x + 2] && b[x + 1] == b[x + 3]) continue;
      ++changing;
      flat += a[x] == a[x + 1] && a[x] == b[x] && a[x] == b[x + 1];
    }
  }
  return changing ? double(flat) / changing : 1.0;
}

// At 200 % the pictures the program draws for itself show their words and
// marks at the screen's own pixels, as its live captions are: the launcher's
// headline, tagline and status line and the tool windows' headers are not
// blocks of 2 × 2 equal pixels (under half of the blocks where they change
// are flat; a picture doubled has all of them).
TEST_F(ScalesTest, TheProgramsOwnPicturesAreSharpAtTwiceTheSize) {
  struct Place {
    WindowNumber window;
    const char* what;  // a component's name, or a place in the window (x,y wxh)
    QRect place;
  };
  const Place places[] = {
      {WindowNumber::Launcher, "headline", {472, 36, 270, 40}},
      {WindowNumber::Launcher, "tagline", {474, 76, 270, 20}},
      {WindowNumber::Launcher, "status line", {46, 405, 380, 34}},
      {WindowNumber::FullScreenModule, "图片框EX1", {}},
      {WindowNumber::ImageAddressSwap, "图片框EX2", {}},
      {WindowNumber::Background, "图片框EX1", {}},
  };
  for (const Place& at : places) {
    SCOPED_TRACE(std::string(windowName(at.window)) + " " + at.what);
    ASSERT_NO_THROW(runtime.loadWindow(at.window));
    ASSERT_TRUE(test::settle(runtime));
    Window& window = *runtime.window(at.window);
    QRect place = at.place;
    if (place.isNull()) {
      const Component* c = window.find(at.what);
      ASSERT_NE(c, nullptr);
      place = QRect(c->widget()->mapTo(&window, QPoint(0, 0)), c->widget()->size());
    }
    const QImage image = drawnAt(window, 2.0, Qt::black);
    EXPECT_LT(flatShare(image, QRect(place.topLeft() * 2, place.size() * 2)), 0.5);
    runtime.destroyWindow(at.window);
    ASSERT_TRUE(test::waitFor([&] { return !runtime.window(at.window); }));
  }
}

}  // namespace
}  // namespace qv
