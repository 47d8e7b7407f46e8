// Any bytes, shown as the previews show pictures: decoded as a still (a JPEG
// by libjpeg, turned upright as its EXIF orientation says; the rest by Qt's
// readers) and, where they hold more than one frame, played frame by frame
// twice through, in a box that shrinks pictures to fit and in one that clips
// them. Nothing may crash, leak or read out of bounds, and what is shown is
// never larger than the box, nor empty on a side.
#include <QCoreApplication>
#include <QSize>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "runtime/components/picture_decode.h"

namespace {

using namespace qv::preview;

// Frames read in each time through, at the most: enough to reach the end of
// a small animation, few enough for many inputs a second.
constexpr int kFramesEachTime = 40;

void check(const QImage& image, const Shown& shown) {
  if (image.isNull()) return;
  if (image.width() < 1 || image.height() < 1 || shown.larger(image.size())) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  // Qt's readers of GIF, ICO and the like are plugins, found by the
  // application's library paths.
  static QCoreApplication app(*argc, *argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::atomic<bool> dropped{false};
  for (const Shown& shown : {Shown{{60, 40}, true}, Shown{{40, 60}, false}}) {
    check(decodeStill(bytes, shown, dropped).image, shown);
    if (!isAnimated(bytes, dropped)) continue;
    FrameReader frames(bytes, shown, dropped);
    for (int time = 0; time < 2; ++time, frames.restart())
      for (int n = 0; n < kFramesEachTime; ++n) {
        const Frame frame = frames.next();
        if (frame.image.isNull()) break;
        if (frame.index != n) std::abort();
        check(frame.image, shown);
      }
  }
  return 0;
}
