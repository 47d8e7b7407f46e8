#include "runtime/components/picture_decode.h"

#include <QIODevice>
#include <QImageReader>
#include <QRect>
#include <QRectF>
#include <QTransform>
#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>
#include <time.h>

#include "core/picture.h"
#include "runtime/waiting.h"

namespace qv::preview {
namespace {

std::int64_t pixels(QSize size) { return size.isValid() ? std::int64_t{size.width()} * size.height() : 0; }

// The one budget every decode of the program draws on.
MemoryBudget& budget() {
  static MemoryBudget decodes(kDecodeBudget);
  return decodes;
}

// Reserves what a decode will take: quick decodes from the whole budget, the
// others leaving the quick lane its most.
MemoryBudget::Share reserve(std::int64_t bytes, bool quick, const std::atomic<bool>& dropped) {
  const std::int64_t spare = quick ? 0 : Workers::threadsOf(Workers::Lane::QuickDecode) * kQuickDecodeBytes;
  return budget().reserve(bytes, spare, dropped);
}

// The processor time a decode has taken on its thread, against what it may
// take; read now and then (the clock costs a call into the kernel), and over
// for good once it is over.
class WorkClock {
 public:
  explicit WorkClock(std::chrono::nanoseconds allowed) : until_(now() + allowed) {}
  bool over() {
    if (!over_ && calls_++ % 64 == 0) over_ = now() > until_;
    return over_;
  }

 private:
  static std::chrono::nanoseconds now() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
  }
  std::chrono::nanoseconds until_;
  unsigned calls_ = 0;
  bool over_ = false;
};

// The pixels a reader decodes to: what it says the picture's size is (for a
// GIF, that of its first frame) or, where larger, what the header says (a
// GIF's frames are decoded on its whole screen).
std::int64_t decodedPixels(std::string_view bytes, const QImageReader& reader) {
  const picture::Size header = picture::measure(bytes);
  return std::max(pixels(reader.size()), std::int64_t{header.width} * header.height);
}

// ---------------------------------------------------------------- JPEG

// libjpeg reports a failure by calling error_exit, which must not return: it
// jumps back to decodeJpeg, which then destroys the decompressor. Warnings
// (corrupt data, a file cut short) are read past, as Qt's reader does.
struct JpegErrors {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
};

[[noreturn]] void jpegFail(j_common_ptr info) { std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->jump, 1); }
void jpegWarning(j_common_ptr, int) {}
void jpegQuiet(j_common_ptr) {}

// libjpeg calls its progress monitor for every row of blocks it reads while it
// takes in a multi-scan file, and for every batch of scanlines: a decode that
// was dropped, has read more scans than any encoder writes or has worked too
// long fails there, however much of the file is already in memory.
struct JpegProgress {
  jpeg_progress_mgr manager;
  const std::atomic<bool>* dropped;
  WorkClock* clock;
};

void jpegCheckDropped(j_common_ptr info) {
  auto* progress = reinterpret_cast<JpegProgress*>(info->progress);
  if (progress->dropped->load(std::memory_order_relaxed) ||
      reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > kMaxScans || progress->clock->over())
    jpegFail(info);
}

// The scans of a JPEG, counted from its markers up to `most` + 1 (libjpeg
// takes each start-of-scan marker up to the end of the image for one).
int jpegScans(std::string_view bytes, int most) {
  const auto at = [&](size_t i) { return static_cast<unsigned char>(bytes[i]); };
  int scans = 0;
  size_t i = 2;  // past the start of the image
  while (scans <= most) {
    while (i < bytes.size() && at(i) != 0xFF) ++i;  // what libjpeg skips as garbage
    while (i < bytes.size() && at(i) == 0xFF) ++i;  // fill bytes
    if (i >= bytes.size()) break;
    const unsigned marker = at(i++);
    if (marker == 0xD9) break;                                    // end of image
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) continue;  // no length
    if (i + 2 > bytes.size()) break;
    i += (at(i) << 8) | at(i + 1);
    if (marker != 0xDA) continue;
    ++scans;
    // The scan's data runs to the next marker that is no restart marker (a
    // 0xFF in the data is followed by a zero).
    for (; i + 1 < bytes.size(); ++i)
      if (at(i) == 0xFF && at(i + 1) != 0 && !(at(i + 1) >= 0xD0 && at(i + 1) <= 0xD7) && at(i + 1) != 0xFF) break;
  }
  return scans;
}

std::int64_t divRoundUp(std::int64_t a, std::int64_t b) { return (a + b - 1) / b; }

// What libjpeg sets aside for the coefficients of a file it reads in more
// than one scan (progressive files): every block of every component, each
// component padded to whole blocks of its sampling factors.
std::int64_t coefficientBytes(const jpeg_decompress_struct& info) {
  int maxH = 1, maxV = 1;
  for (int c = 0; c < info.num_components; ++c) {
    maxH = std::max(maxH, info.comp_info[c].h_samp_factor);
    maxV = std::max(maxV, info.comp_info[c].v_samp_factor);
  }
  std::int64_t total = 0;
  for (int c = 0; c < info.num_components; ++c) {
    const jpeg_component_info& comp = info.comp_info[c];
    const std::int64_t h = std::max(1, comp.h_samp_factor), v = std::max(1, comp.v_samp_factor);
    const std::int64_t across = divRoundUp(std::int64_t{info.image_width} * h, std::int64_t{maxH} * DCTSIZE);
    const std::int64_t down = divRoundUp(std::int64_t{info.image_height} * v, std::int64_t{maxV} * DCTSIZE);
    total += divRoundUp(across, h) * h * divRoundUp(down, v) * v * static_cast<std::int64_t>(sizeof(JBLOCK));
  }
  return total;
}

// Qt's reading of CMYK JPEGs: the inverted CMYK that Adobe writes.
void cmykToRgb32(uchar* row, JDIMENSION width) {
  auto* out = reinterpret_cast<QRgb*>(row);
  for (JDIMENSION x = 0; x < width; ++x, row += 4) {
    const int k = row[3];
    out[x] = qRgb(k * row[0] / 255, k * row[1] / 255, k * row[2] / 255);
  }
}

// How the stored pixels of a JPEG lie once it is upright (picture::
// exifOrientation): the map of the stored picture's edges, `stored` its size,
// to the upright picture's.
QTransform uprightMap(int orientation, QSize stored) {
  const qreal w = stored.width(), h = stored.height();
  switch (orientation) {
    case 2: return {-1, 0, 0, 1, w, 0};
    case 3: return {-1, 0, 0, -1, w, h};
    case 4: return {1, 0, 0, -1, 0, h};
    case 5: return {0, 1, 1, 0, 0, 0};
    case 6: return {0, 1, -1, 0, h, 0};
    case 7: return {0, -1, -1, 0, h, w};
    case 8: return {0, -1, 1, 0, 0, w};
    default: return {};
  }
}

// The stored pixels turned upright, as browsers turn them (and Qt's readers,
// told to): mirrored first, then turned.
QImage upright(QImage image, int orientation) {
  switch (orientation) {
    case 2: return image.mirrored(true, false);
    case 3: return image.mirrored(true, true);
    case 4: return image.mirrored(false, true);
    case 5: return image.mirrored(false, true).transformed(QTransform().rotate(90));
    case 6: return image.transformed(QTransform().rotate(90));
    case 7: return image.mirrored(true, false).transformed(QTransform().rotate(90));
    case 8: return image.transformed(QTransform().rotate(270));
    default: return image;
  }
}

// Everything between the jump target and libjpeg: no object here has a
// destructor, so a jump out of any libjpeg call skips nothing. `out` is
// written only through its reference.
void readJpeg(jpeg_decompress_struct& info, std::string_view bytes, const Shown& shown, const std::atomic<bool>& dropped,
              bool quick, MemoryBudget::Share& share, Still& out) {
  jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()));
  jpeg_save_markers(&info, JPEG_APP0 + 1, 0xFFFF);  // the EXIF data, for the orientation
  if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) return;
  if (jpeg_has_multiple_scans(&info) && coefficientBytes(info) > kMaxCoefficientBytes) return;
  // Whatever the count above missed: libjpeg fails rather than take more for
  // its whole-picture buffers (it has no backing store to move them to).
  info.mem->max_memory_to_use = static_cast<long>(kMaxCoefficientBytes + (std::int64_t{32} << 20));

  // Sizes as the picture shows, upright; `stored` as its pixels lie in the file.
  const int orientation = picture::exifOrientation(info.marker_list);
  const bool quarter = picture::turnsAQuarter(orientation);
  const QSize stored(static_cast<int>(info.image_width), static_cast<int>(info.image_height));
  const QSize size = quarter ? stored.transposed() : stored;
  const bool larger = shown.larger(size);
  const bool shrink = larger && shown.shrink;
  const QSize target = shrink ? shown.shrunk(size) : size;
  const QSize storedTarget = quarter ? target.transposed() : target;
  if (shrink) {
    // The smallest of libjpeg's scales (eighths) that still gives twice the
    // size shown, for a smooth shrink from there.
    const auto enough = [&](unsigned eighths) {
      return divRoundUp(std::int64_t{info.image_width} * eighths, 8) >=
                 std::min(stored.width(), 2 * storedTarget.width()) &&
             divRoundUp(std::int64_t{info.image_height} * eighths, 8) >=
                 std::min(stored.height(), 2 * storedTarget.height());
    };
    unsigned eighths = 1;
    while (eighths < 8 && !enough(eighths)) ++eighths;
    info.scale_num = eighths;
    info.scale_denom = 8;
  }
  bool cmyk = false;
  QImage::Format format = QImage::Format_RGB32;
  switch (info.jpeg_color_space) {
    case JCS_GRAYSCALE:
      info.out_color_space = JCS_GRAYSCALE;
      format = QImage::Format_Grayscale8;
      break;
    case JCS_CMYK:
    case JCS_YCCK:
      info.out_color_space = JCS_CMYK;
      cmyk = true;
      break;
    default:
      info.out_color_space = QSysInfo::ByteOrder == QSysInfo::LittleEndian ? JCS_EXT_BGRA : JCS_EXT_ARGB;
      break;
  }
  jpeg_calc_output_dimensions(&info);
  // The stored pixels to read: all of them where the picture is shrunk; where
  // it is clipped, those that come to the box once upright, read only down to
  // their last row and, where libjpeg can cut its rows, across their columns.
  const QSize read(static_cast<int>(info.output_width), static_cast<int>(info.output_height));
  const QRect part = shrink ? QRect(QPoint(), read)
                            : uprightMap(orientation, read)
                                  .inverted()
                                  .mapRect(QRectF(QPoint(), (quarter ? read.transposed() : read).boundedTo(shown.box)))
                                  .toRect();
  const int blockColumn = info.max_h_samp_factor * DCTSIZE;  // how close to a column libjpeg cuts
  if (part.isEmpty() || pixels(QSize(std::min(read.width(), part.width() + 2 * blockColumn), part.height())) >
                            kMaxDecodedPixels)
    return;
  // What it takes: the coefficients of a multi-scan file, the rows read, the
  // picture shrunk or cut from them (and turned upright), and libjpeg's rows
  // of blocks at the picture's whole width.
  const std::int64_t bytesPerPixel = format == QImage::Format_Grayscale8 ? 1 : 4;
  const std::int64_t takes =
      (jpeg_has_multiple_scans(&info) ? coefficientBytes(info) : 0) +
      std::int64_t{read.width()} * part.height() * bytesPerPixel + 2 * pixels(target.boundedTo(shown.box)) * 4 +
      std::int64_t{info.image_width} * info.num_components * 2 * DCTSIZE * 4 + (std::int64_t{1} << 20);
  share = reserve(takes, quick, dropped);
  if (!share) return;

  jpeg_start_decompress(&info);  // a multi-scan file is read whole here
  // Cut rows end a block past the part, so that its last column is smoothed
  // from the colours beyond it, as in the whole picture.
  JDIMENSION left = static_cast<JDIMENSION>(part.left()),
             across = static_cast<JDIMENSION>(std::min(read.width() - part.left(), part.width() + blockColumn));
  if (across < info.output_width) jpeg_crop_scanline(&info, &left, &across);  // left goes back to a block's edge
  else left = 0;
  const JDIMENSION above = static_cast<JDIMENSION>(part.top());
  if (above > 0 && jpeg_skip_scanlines(&info, above) != above) jpegFail(reinterpret_cast<j_common_ptr>(&info));
  const int rows = part.height();
  out.image = QImage(static_cast<int>(info.output_width), rows, format);
  if (out.image.isNull()) return;
  for (int y = 0; y < rows; ++y) {
    jpegCheckDropped(reinterpret_cast<j_common_ptr>(&info));
    JSAMPROW row = out.image.scanLine(y);
    if (jpeg_read_scanlines(&info, &row, 1) != 1) jpegFail(reinterpret_cast<j_common_ptr>(&info));
    if (cmyk) cmykToRgb32(row, info.output_width);
  }
  // No libjpeg call follows: what is left may make and drop images.
  out.cut = larger && !shrink;
  if (shrink && out.image.size() != storedTarget)
    out.image = out.image.scaled(storedTarget, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  else if (!shrink && out.image.width() != part.width())
    out.image = out.image.copy(QRect(part.left() - static_cast<int>(left), 0, part.width(), rows));
  out.image = upright(std::move(out.image), orientation);
}

// JPEG files begin with the start-of-image marker.
bool isJpeg(std::string_view bytes) { return bytes.starts_with(std::string_view("\xFF\xD8", 2)); }

// Reads a JPEG as decodeStill tells (readJpeg), or gives a null image.
Still decodeJpeg(std::string_view bytes, const Shown& shown, const std::atomic<bool>& dropped, bool quick,
                 WorkClock& clock) {
  Still out;
  MemoryBudget::Share share;  // given back once libjpeg's memory is
  jpeg_decompress_struct info{};
  JpegErrors errors{};
  JpegProgress progress{};
  info.err = jpeg_std_error(&errors.manager);
  errors.manager.error_exit = jpegFail;
  errors.manager.emit_message = jpegWarning;
  errors.manager.output_message = jpegQuiet;
  progress.manager.progress_monitor = jpegCheckDropped;
  progress.dropped = &dropped;
  progress.clock = &clock;
  if (setjmp(errors.jump) == 0) {
    jpeg_create_decompress(&info);
    info.progress = &progress.manager;
    readJpeg(info, bytes, shown, dropped, quick, share, out);
  } else {
    out = Still{};
  }
  jpeg_destroy_decompress(&info);
  return out;
}

// ---------------------------------------------------------------- other formats

// The bytes of a picture for a reader, that stop coming once the decode is
// dropped: the reader then fails within a few rows, however large the picture.
class DroppableBytes : public QIODevice {
 public:
  // With a clock, the bytes also stop once the decode has worked too long.
  DroppableBytes(std::string_view bytes, const std::atomic<bool>& dropped, WorkClock* clock = nullptr)
      : bytes_(bytes), dropped_(dropped), clock_(clock) {
    open(QIODevice::ReadOnly);
  }
  bool isSequential() const override { return false; }
  qint64 size() const override { return static_cast<qint64>(bytes_.size()); }

 protected:
  qint64 readData(char* data, qint64 max) override {
    if (dropped_.load() || (clock_ && clock_->over())) return -1;
    const qint64 at = pos();
    const qint64 n = std::min(max, size() - at);
    if (n <= 0) return 0;
    std::memcpy(data, bytes_.data() + at, static_cast<size_t>(n));
    return n;
  }
  qint64 writeData(const char*, qint64) override { return -1; }

 private:
  std::string_view bytes_;
  const std::atomic<bool>& dropped_;
  WorkClock* clock_;
};

// Qt shrinks a PNG of 8-bit RGB, RGBA or grey with alpha, not interlaced,
// while it reads it, a few rows at a time; every other picture it decodes
// whole first. IHDR: width, height, bit depth, colour type, compression,
// filter, interlace.
bool pngShrinksWhileReading(std::string_view bytes) {
  constexpr std::string_view signature{"\x89PNG\r\n\x1a\n", 8};
  if (bytes.size() < 33 || !bytes.starts_with(signature) || bytes.substr(12, 4) != "IHDR") return false;
  const auto at = [&](size_t i) { return static_cast<unsigned char>(bytes[i]); };
  const unsigned depth = at(24), colourType = at(25), interlace = at(28);
  return depth == 8 && (colourType == 2 || colourType == 4 || colourType == 6) && interlace == 0;
}

// Fits a decoded picture or frame to what the box shows of it.
QImage toShown(QImage image, const Shown& shown, bool* cut) {
  if (!shown.larger(image.size())) return image;
  if (shown.shrink) return image.scaled(shown.shrunk(image.size()), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  if (cut) *cut = true;
  return image.copy(QRect(QPoint(), image.size().boundedTo(shown.box)));
}

}  // namespace

Still decodeStill(std::string_view bytes, const Shown& shown, const std::atomic<bool>& dropped,
                  std::chrono::nanoseconds time) {
  WorkClock clock(time);
  const bool quick = decodesQuickly(bytes);
  if (isJpeg(bytes)) {
    // Counted from the markers first: such a file is refused before libjpeg
    // reads a thousand scans of it.
    if (jpegScans(bytes, kMaxScans) > kMaxScans) return {};
    return decodeJpeg(bytes, shown, dropped, quick, clock);
  }
  DroppableBytes source(bytes, dropped, &clock);
  QImageReader reader(&source);
  const QSize size = reader.size();  // from the header, where the format tells it there
  const std::int64_t whole = decodedPixels(bytes, reader);
  Still out;
  std::int64_t takes = whole * 4;  // decoded whole, four bytes a pixel
  if (size.isValid() && shown.larger(size)) {
    const bool whileReading = shown.shrink && pngShrinksWhileReading(bytes);
    if (!whileReading && whole > kMaxDecodedPixels) return {};
    if (whileReading) takes = pixels(shown.shrunk(size)) * 4 + std::int64_t{size.width()} * 8 * 4;  // and a few rows
    if (shown.shrink) reader.setScaledSize(shown.shrunk(size));
    else reader.setClipRect(QRect(QPoint(), size.boundedTo(shown.box)));
    out.cut = !shown.shrink;
  } else if (whole > kMaxDecodedPixels) {
    return {};
  }
  // And the picture as shown, where it had to be fitted afterwards.
  const MemoryBudget::Share share =
      reserve(takes + pixels(shown.box) * 4 + (std::int64_t{1} << 20), quick, dropped);
  if (!share) return {};
  QImage image = reader.read();
  if (image.isNull() || dropped.load() || clock.over()) return {};
  out.image = toShown(std::move(image), shown, &out.cut);  // the reader could not scale or cut while decoding
  return out;
}

bool decodesQuickly(std::string_view bytes) {
  if (bytes.size() > (std::size_t{2} << 20)) return false;
  const picture::Size size = picture::measure(bytes);
  const std::int64_t each = std::int64_t{size.width} * size.height;
  if (each <= 0 || each > kQuickPixels) return false;
  if (isJpeg(bytes)) return each * std::max(1, jpegScans(bytes, static_cast<int>(kQuickWork / each))) <= kQuickWork;
  if (bytes.starts_with("GIF8")) {
    const std::atomic<bool> never{false};
    DroppableBytes source(bytes, never);
    const std::int64_t frames = std::max(1, QImageReader(&source).imageCount());  // from the blocks' lengths
    // Its whole screen twice while decoding, and every frame kept.
    return (2 + frames) * each * 4 <= kQuickDecodeBytes;
  }
  return true;
}

MemoryBudget::Share reserveForFrames(std::string_view bytes, const Shown& shown, const std::atomic<bool>& dropped) {
  DroppableBytes source(bytes, dropped);
  QImageReader reader(&source);
  const std::int64_t frame = decodedPixels(bytes, reader) * 4;
  const std::int64_t kept =
      std::min(kMaxFrameBytes, std::max(1, reader.imageCount()) * std::min(pixels(shown.box), frame / 4) * 4);
  // The reader's picture of the whole screen and the frame it hands out.
  return reserve(2 * frame + kept + (std::int64_t{1} << 20), decodesQuickly(bytes), dropped);
}

bool isAnimated(std::string_view bytes, const std::atomic<bool>& dropped) {
  if (isJpeg(bytes)) return false;
  DroppableBytes probe(bytes, dropped);
  QImageReader reader(&probe);
  return reader.supportsAnimation() && reader.imageCount() != 1;
}

struct FrameReader::Source {
  Source(std::string_view bytes, const std::atomic<bool>& dropped) : device(bytes, dropped), reader(&device) {}
  DroppableBytes device;
  QImageReader reader;
};

FrameReader::FrameReader(std::string_view bytes, const Shown& shown, const std::atomic<bool>& dropped)
    : bytes_(bytes), shown_(shown), dropped_(dropped), source_(std::make_unique<Source>(bytes, dropped)) {
  const std::int64_t whole = decodedPixels(bytes, source_->reader);
  readable_ = whole > 0 && whole <= kMaxDecodedPixels;  // each frame is decoded whole
  count_ = std::max(0, source_->reader.imageCount());
  loops_ = source_->reader.loopCount();
}

FrameReader::~FrameReader() = default;

void FrameReader::restart() {
  source_ = std::make_unique<Source>(bytes_, dropped_);
  next_ = 0;
}

Frame FrameReader::next() {
  QImageReader& reader = source_->reader;
  if (!readable_ || dropped_.load() || !reader.canRead()) return {};
  QImage image = reader.read();
  if (image.isNull() || dropped_.load()) return {};
  const int delay = reader.nextImageDelay();
  image = toShown(std::move(image), shown_, &cut_);
  image.convertTo(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
  return {std::move(image), delay, next_++};
}

}  // namespace qv::preview
