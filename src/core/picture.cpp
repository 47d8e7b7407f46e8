#include "core/picture.h"

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <utility>

#include <jerror.h>
#include <jpeglib.h>

namespace qv::picture {
namespace {

// Bounds-checked little- and big-endian reads; a read past the end gives 0,
// and every reader checks `has` before it trusts what it reads.
class Reader {
 public:
  explicit Reader(std::string_view data) : data_(data) {}

  bool has(std::uint64_t count) const { return count <= data_.size(); }
  std::string_view view() const { return data_; }
  bool startsWith(std::string_view prefix) const { return data_.starts_with(prefix); }

  std::uint32_t u8(std::uint64_t at) const {
    return at < data_.size() ? static_cast<unsigned char>(data_[at]) : 0;
  }
  std::uint32_t u16le(std::uint64_t at) const { return u8(at) | u8(at + 1) << 8; }
  std::uint32_t u32le(std::uint64_t at) const { return u16le(at) | u16le(at + 2) << 16; }
  std::uint32_t u16be(std::uint64_t at) const { return u8(at) << 8 | u8(at + 1); }
  std::uint32_t u32be(std::uint64_t at) const { return u16be(at) << 16 | u16be(at + 2); }

 private:
  std::string_view data_;
};

Size checked(std::int64_t width, std::int64_t height) {
  if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) return {};
  return {static_cast<int>(width), static_cast<int>(height)};
}

constexpr std::string_view kPngSignature{"\x89PNG\r\n\x1a\n", 8};

// Signature, then the IHDR chunk first: length 13, type, width, height (big-endian).
Size measurePng(const Reader& in) {
  if (!in.has(8 + 8 + 13) || in.u32be(8) != 13 || in.view().substr(12, 4) != "IHDR") return {};
  return checked(in.u32be(16), in.u32be(20));
}

// 14-byte file header, then a header that starts with its own length: 12 for
// the core header (16-bit sides), the longer ones have signed 32-bit sides.
Size measureBmp(const Reader& in) {
  const std::uint64_t headerSize = in.u32le(14);
  if (!in.has(14 + headerSize)) return {};
  if (headerSize == 12) return checked(in.u16le(18), in.u16le(20));
  switch (headerSize) {
    case 16: case 40: case 52: case 56: case 64: case 108: case 124: break;
    default: return {};
  }
  const auto width = static_cast<std::int32_t>(in.u32le(18));
  const auto height = static_cast<std::int32_t>(in.u32le(22));  // negative: rows top-down
  return checked(width, height < 0 ? -std::int64_t{height} : height);
}

// Signature and logical screen descriptor: width, height, flags, background, aspect.
Size measureGif(const Reader& in) {
  if (!in.has(6 + 7)) return {};
  return checked(in.u16le(6), in.u16le(8));
}

// 128-byte header: manufacturer 0x0A, version, encoding, bits per pixel, then the
// inclusive window xmin, ymin, xmax, ymax.
Size measurePcx(const Reader& in) {
  if (!in.has(128)) return {};
  const auto version = in.u8(1), encoding = in.u8(2), bits = in.u8(3);
  if (version > 5 || version == 1 || encoding > 1 || !(bits == 1 || bits == 2 || bits == 4 || bits == 8))
    return {};
  const std::int64_t xmin = in.u16le(4), ymin = in.u16le(6), xmax = in.u16le(8), ymax = in.u16le(10);
  return checked(xmax - xmin + 1, ymax - ymin + 1);
}

Size measureIcon(const Reader& in) {
  // Reserved 0, type 1 (icon) or 2 (cursor), image count; then 16 bytes per image:
  // width, height (0 stands for 256), colours, reserved, two words, data length, data offset.
  const std::uint64_t count = in.u16le(4);
  const std::uint64_t directoryEnd = 6 + 16 * count;
  if (count == 0 || !in.has(directoryEnd)) return {};
  const std::uint64_t length = in.u32le(14), offset = in.u32le(18);
  if (offset < directoryEnd || length == 0 || !in.has(offset + length)) return {};
  const Reader image{in.view().substr(offset, length)};
  // Newer icons hold a whole PNG, whose own header is the one to believe.
  if (image.startsWith(kPngSignature)) return measurePng(image);
  const auto side = [&](std::uint64_t at) { return in.u8(at) == 0 ? 256 : in.u8(at); };
  return checked(side(6), side(7));
}

struct JpegErrors {
  jpeg_error_mgr manager;
  std::jmp_buf escape;
};

[[noreturn]] void jpegFail(j_common_ptr info) {
  std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->escape, 1);
}

void jpegMessage(j_common_ptr info, int level) {
  // When the data ends inside the header, the source feeds an end marker and warns;
  // whatever is read after that would be made up.
  if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF) jpegFail(info);
}

void jpegQuiet(j_common_ptr) {}

// An APP1 segment of EXIF data: "Exif", two zero bytes, then a TIFF file: its
// byte order ("II" little-endian, "MM" big-endian), 42, and where its first
// directory starts (counted from the TIFF file's start). A directory is a
// count of entries, then twelve bytes an entry: tag, type, count, and the
// value itself where it fits in four bytes.
int orientationIn(std::string_view app1) {
  constexpr std::size_t kTiff = 6;
  if (!app1.starts_with(std::string_view("Exif\0\0", 6)) || app1.size() < kTiff + 8) return 0;
  const std::string_view order = app1.substr(kTiff, 2);
  if (order != "II" && order != "MM") return 0;
  const Reader in{app1.substr(kTiff)};
  const bool big = order == "MM";
  const auto u16 = [&](std::uint64_t at) { return big ? in.u16be(at) : in.u16le(at); };
  const auto u32 = [&](std::uint64_t at) { return big ? in.u32be(at) : in.u32le(at); };
  if (u16(2) != 42) return 0;
  const std::uint64_t directory = u32(4);
  if (!in.has(directory + 2)) return 0;
  constexpr unsigned kOrientationTag = 0x0112, kShort = 3;
  const std::uint64_t entries = u16(directory);
  for (std::uint64_t i = 0, at = directory + 2; i < entries && in.has(at + 12); ++i, at += 12) {
    if (u16(at) != kOrientationTag || u16(at + 2) != kShort || u32(at + 4) != 1) continue;
    const int value = static_cast<int>(u16(at + 8));
    return value >= 1 && value <= 8 ? value : 1;
  }
  return 0;
}

// The header only, up to the first scan; no pixel is decoded. libjpeg reports
// damaged data through error_exit, which jumps back here instead of ending the process.
Size measureJpeg(std::string_view data) {
  jpeg_decompress_struct info;
  JpegErrors errors;
  info.err = jpeg_std_error(&errors.manager);
  errors.manager.error_exit = jpegFail;
  errors.manager.emit_message = jpegMessage;
  errors.manager.output_message = jpegQuiet;
  if (setjmp(errors.escape)) {
    jpeg_destroy_decompress(&info);
    return {};
  }
  jpeg_create_decompress(&info);
  jpeg_save_markers(&info, JPEG_APP0 + 1, 0xFFFF);
  jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(data.data()), data.size());
  jpeg_read_header(&info, TRUE);
  Size size = checked(info.image_width, info.image_height);
  if (turnsAQuarter(exifOrientation(info.marker_list))) std::swap(size.width, size.height);
  jpeg_destroy_decompress(&info);
  return size;
}

}  // namespace

int exifOrientation(const jpeg_marker_struct* markers) {
  for (const jpeg_marker_struct* m = markers; m; m = m->next) {
    if (m->marker != JPEG_APP0 + 1) continue;
    const int orientation = orientationIn({reinterpret_cast<const char*>(m->data), m->data_length});
    if (orientation) return orientation;
  }
  return 1;
}

Size measure(std::string_view data) {
  const Reader in{data};
  if (in.startsWith(kPngSignature)) return measurePng(in);
  if (in.startsWith("\xFF\xD8")) return measureJpeg(data);
  if (in.startsWith("GIF87a") || in.startsWith("GIF89a")) return measureGif(in);
  if (in.startsWith("BM")) return measureBmp(in);
  if (in.startsWith(std::string_view{"\0\0\1\0", 4}) || in.startsWith(std::string_view{"\0\0\2\0", 4}))
    return measureIcon(in);
  if (in.startsWith("\x0A")) return measurePcx(in);
  return {};
}

}  // namespace qv::picture
