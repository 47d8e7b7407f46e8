// How a picture box decodes what it shows, on a worker thread: only as far as
// the box shows it, within a bound on memory whatever the picture's header
// says, and stopping as soon as the box drops the decode.
#pragma once

#include <QImage>
#include <QSize>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string_view>

#include "runtime/waiting.h"

namespace qv::preview {

// What one decode may take. A picture that cannot be shown within these shows
// nothing, as bytes that are no picture do.
//
// A progressive (or otherwise multi-scan) JPEG keeps every coefficient of the
// whole picture while it is read, whatever size it is shown at.
inline constexpr std::int64_t kMaxCoefficientBytes = std::int64_t{192} << 20;
// A picture decoded whole before it is cut or shrunk (every format but JPEG
// and the plain PNGs Qt shrinks while reading), or a JPEG at the scale it is
// read at: 32 million pixels, 128 MiB at four bytes a pixel. (Qt's readers
// refuse as much by default, counting four bytes a pixel; this holds whatever
// their program-wide limit is set to.)
inline constexpr std::int64_t kMaxDecodedPixels = 32'000'000;
// The frames of an animated picture kept once decoded, at the size the box
// shows them. The frames of a longer one are decoded as they are due, from the
// first again each time it plays.
inline constexpr std::int64_t kMaxFrameBytes = std::int64_t{96} << 20;
// The scans of a JPEG: encoders write about ten, a few dozen at most. Each
// scan is read over the whole picture: thousands make a small file take
// minutes.
inline constexpr int kMaxScans = 1000;
// The processor time one decode may take: far past what the largest picture
// within the bounds above needs (a JPEG shrunk while read, a PNG of 900
// million pixels shrunk while read: a few seconds).
inline constexpr std::chrono::nanoseconds kMaxDecodeTime = std::chrono::seconds(10);

// What every decode at once may take together: each reserves its share of
// this before it decodes, waits while the others leave too little, and is
// refused when it would not fit alone. Quick decodes (below) always find room:
// the others leave them what the quick lane's threads can take at most.
inline constexpr std::int64_t kDecodeBudget = std::int64_t{464} << 20;
// A picture that decodes in a moment, whatever else is decoding: a file of
// at most 2 MiB of at most kQuickPixels, a JPEG's pixels over all its scans
// at most kQuickWork, a GIF's frames together within kQuickDecodeBytes. The
// forms' own pictures and the hosted ones are all such; so is an ordinary
// picture a seller pastes. Each takes at most kQuickDecodeBytes of the
// budget.
inline constexpr std::int64_t kQuickPixels = 2'000'000;
inline constexpr std::int64_t kQuickWork = 32'000'000;
inline constexpr std::int64_t kQuickDecodeBytes = std::int64_t{32} << 20;
bool decodesQuickly(std::string_view bytes);

// How a box shows a picture of `size`: at its own size, clipped by the box;
// or, in a box that fits pictures in, shrunk to fit when larger.
struct Shown {
  QSize box;
  bool shrink = false;
  bool larger(QSize size) const { return size.width() > box.width() || size.height() > box.height(); }
  // The size a larger picture is shrunk to: scaled to its fitted size, aspect
  // ratio kept (as a reader told to scale to the fitted size gives it), and
  // never below a pixel a side, however long and thin the picture.
  QSize shrunk(QSize size) const {
    const QSize fitted = size.scaled(box, Qt::KeepAspectRatio).expandedTo({1, 1});
    return size.scaled(fitted, Qt::KeepAspectRatio).expandedTo({1, 1});
  }
};

// A decoded still: the part of the picture the box shows, and whether the
// picture was cut to the box (a larger box would show more of it).
struct Still {
  QImage image;
  bool cut = false;
};

// Decodes a still picture of any format Qt reads as `shown` shows it; a null
// image for bytes that are no picture, for a picture that cannot be decoded
// within the bounds above, and once `dropped` is set.
//
// A JPEG is read by libjpeg and shown upright, as its EXIF orientation says:
// scaled down while it is read where it is shrunk, only the rows and columns
// that come to the box where it is clipped. It is given up
// when its coefficients or the pixels read would pass the bounds, and within
// a scanline or a row of blocks of `dropped` being set, however much of the
// file is in memory. Other formats are read by Qt's readers, which stop at
// their next read once `dropped` is set.
//
// A JPEG of more than kMaxScans scans, and any picture whose decode takes
// more than `time` of processor time, show nothing either; so does a picture
// whose decode could never fit in the budget. A decode waits for its share
// of the budget before it decodes (it is dropped meanwhile as it is while it
// decodes).
Still decodeStill(std::string_view bytes, const Shown& shown, const std::atomic<bool>& dropped,
                  std::chrono::nanoseconds time = kMaxDecodeTime);

// True for bytes of a picture with more than one frame to play.
bool isAnimated(std::string_view bytes, const std::atomic<bool>& dropped);

// Reserves from the budget what decoding the frames of an animated picture
// takes (each frame decoded whole, and the frames kept at the size shown, up
// to their bound), waiting as a still's decode does; no share when it could
// never fit, or once `dropped` is set. Held while the first frames are read.
MemoryBudget::Share reserveForFrames(std::string_view bytes, const Shown& shown, const std::atomic<bool>& dropped);

// One frame of an animated picture as the box shows it, how long it shows
// (milliseconds), and where it comes in the picture (from 0).
struct Frame {
  QImage image;
  int delay = 0;
  int index = 0;
};

// Reads the frames of an animated picture one after another, each decoded
// whole and fitted to what the box shows, and from the first again when told.
// One thread at a time; the bytes must outlast it.
class FrameReader {
 public:
  FrameReader(std::string_view bytes, const Shown& shown, const std::atomic<bool>& dropped);
  ~FrameReader();
  FrameReader(const FrameReader&) = delete;
  FrameReader& operator=(const FrameReader&) = delete;

  // The next frame; a null image past the last frame, at a frame that cannot
  // be read, once `dropped` is set, and for a picture whose frames are too
  // large to decode within the bound on pixels.
  Frame next();
  // From the first frame again.
  void restart();
  // Where the next frame comes in the picture (0: its first).
  int position() const { return next_; }
  // The frames the picture says it has; 0 where it does not say.
  int count() const { return count_; }
  // How often the animation plays again after its first time through (-1:
  // for ever), as Qt's movies count it.
  int loops() const { return loops_; }
  // Whether the frames were cut to the box (a larger box would show more).
  bool cut() const { return cut_; }

 private:
  struct Source;
  std::string_view bytes_;
  Shown shown_;
  const std::atomic<bool>& dropped_;
  std::unique_ptr<Source> source_;
  bool readable_ = false;
  int count_ = 0;
  int loops_ = 0;
  int next_ = 0;
  bool cut_ = false;
};

}  // namespace qv::preview
