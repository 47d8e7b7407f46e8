/*
 * Tests picture::measure, which reads a width and height from the bytes of a picture file. Inputs
 * are fixture files under QV_TEST_DATA and headers built byte by byte by small helpers. Broken,
 * cut-short or out-of-range input must measure Size{}, that is 0 x 0. One test cuts every fixture
 * at every length, and another finds the exact header length each format needs. The last test
 * inserts APP1 segments into a JPEG to check that EXIF orientations 5 to 8 swap width and height.
 */
#include "core/picture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "core/files.h"

namespace qv::picture {
// Lets failures print "7x5" instead of raw bytes.
void PrintTo(const Size& size, std::ostream* out) { *out << size.width << "x" << size.height; }
}  // namespace qv::picture

namespace {

using qv::picture::measure;
using qv::picture::Size;

// The trailing slash lets fixture names be appended directly.
const std::string kPictures = std::string(QV_TEST_DATA) + "/pictures/";

// A file that cannot be opened gives an empty string, because both iterators then mark the end.
std::string readFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The char conversions keep only the low byte of each shift. For example, le16(0x1234) is
// "\x34\x12" and be32(13) is "\0\0\0\r".
std::string le16(std::uint32_t v) { return {char(v), char(v >> 8)}; }
std::string le32(std::uint32_t v) { return le16(v) + le16(v >> 16); }
std::string be32(std::uint32_t v) { return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)}; }
std::string zeros(std::size_t n) { return std::string(n, '\0'); }

// Each fixture is paired with its expected size. Broken files, including a name with no file
// behind it, expect Size{}.
const std::vector<std::pair<std::string, Size>> kFixtures = {
    {"core_7x5.bmp", {7, 5}},        {"info_9x4.bmp", {9, 4}},
    {"v5_6x11.bmp", {6, 11}},        {"topdown_9x4.bmp", {9, 4}},
    {"baseline_7x5.jpg", {7, 5}},    {"progressive_13x3.jpg", {13, 3}},
    {"gray_5x8.jpg", {5, 8}},        {"old_3x2.gif", {3, 2}},
    {"gif89a_12x7.gif", {12, 7}},    {"rle_11x6.pcx", {11, 6}},
    {"rgb_10x3.png", {10, 3}},       {"dib_5x3.ico", {5, 3}},
    {"dib_256x3.ico", {256, 3}},     {"png_256x5.ico", {256, 5}},
    {"cursor_5x3.cur", {5, 3}},
    // Broken files.
    {"truncated_header.jpg", {}},    {"signature_only.gif", {}},
    {"zero_header.bmp", {}},         {"garbage.bin", {}},
    {"empty.bin", {}},               {"no such file.jpg", {}},
};

TEST(Picture, MeasuresFixtureFiles) {
  for (const auto& [name, expected] : kFixtures) {
    SCOPED_TRACE(name);
    EXPECT_EQ(measure(qv::files::readFile(kPictures + name)), expected);
  }
}

// Reading a folder gives empty bytes, which measure turns into 0 x 0.
TEST(Picture, FolderMeasuresZero) { EXPECT_EQ(measure(qv::files::readFile(kPictures)), Size{}); }

// Cut short anywhere, a picture measures 0 x 0 or its true size, never a size
// made up from missing bytes.
TEST(Picture, PrefixesNeverGiveAWrongSize) {
  for (const auto& [name, expected] : kFixtures) {
    const std::string data = readFile(kPictures + name);
    // Every proper prefix is tried, from length 0 up to one byte short of the whole file. ASSERT
    // stops the whole test at the first size that is neither 0 x 0 nor the true size.
    for (std::size_t length = 0; length < data.size(); ++length) {
      const Size size = measure(std::string_view(data).substr(0, length));
      if (size != Size{}) { ASSERT_EQ(size, expected) << name << " cut to " << length << " bytes"; }
    }
  }
}

TEST(Picture, PrefixShorterThanHeaderMeasuresZero) {
  // Each length is the shortest prefix that measures. For PNG, 29 = 8 signature bytes + 4 length
  // bytes + 4 type bytes + 13 IHDR bytes. For GIF, 13 = 6 signature bytes + 7 screen-descriptor
  // bytes.
  const std::vector<std::pair<std::string, std::size_t>> headers = {
      {"core_7x5.bmp", 26}, {"v5_6x11.bmp", 138}, {"old_3x2.gif", 13},
      {"rle_11x6.pcx", 128}, {"rgb_10x3.png", 29}, {"png_256x5.ico", 142},
      {"baseline_7x5.jpg", 291},  // up to the end of the scan header
  };
  for (const auto& [name, headerLength] : headers) {
    const std::string data = readFile(kPictures + name);
    EXPECT_NE(measure(std::string_view(data).substr(0, headerLength)), Size{}) << name;
    EXPECT_EQ(measure(std::string_view(data).substr(0, headerLength - 1)), Size{}) << name;
  }
}

// The signature comes first, then an IHDR chunk of length 13: width and height big-endian, bit
// depth 8, colour type 2 and three zero bytes. Four zero bytes stand in the CRC field. The chunk
// type sits at offset 12 and its length at offset 8, which the replace calls below change.
std::string png(std::uint32_t width, std::uint32_t height) {
  return std::string("\x89PNG\r\n\x1a\n", 8) + be32(13) + "IHDR" + be32(width) + be32(height) +
         "\x08\x02" + zeros(3) + zeros(4);
}
// The file header has size and reserved fields of 0 and a pixel offset of 54. A 40-byte info
// header follows: size, width, height, 1 plane, 24 bits and 24 zero bytes. A height of -4 converts
// to its two's-complement value, which is how a top-down bitmap is stored.
std::string bmp(std::uint32_t headerSize, std::uint32_t width, std::uint32_t height) {
  return "BM" + le32(0) + le32(0) + le32(14 + 40) + le32(headerSize) + le32(width) + le32(height) +
         le16(1) + le16(24) + zeros(24);
}
// The header holds 0x0A, the version, encoding 1, 8 bits, then the window. Zero padding brings it
// to 128 bytes. The size is max - min + 1, so pcx(5,10,20,19,22) gives 10 x 3.
std::string pcx(int version, int xmin, int ymin, int xmax, int ymax) {
  return std::string{0x0A, char(version), 1, 8} + le16(xmin) + le16(ymin) + le16(xmax) + le16(ymax) +
         zeros(116);
}
// The icon has a 6-byte directory header with reserved 0, type 1 and the count, then one 16-byte
// entry. The default offset of 22 = 6 + 16 points right after that single entry. A width or height
// of 256 does not fit a byte, so 0 is written.
std::string icon(int width, int height, const std::string& image, std::uint32_t offset = 22,
                 std::uint32_t count = 1) {
  return le16(0) + le16(1) + le16(count) + std::string{char(width), char(height), 0, 0} + le16(1) +
         le16(32) + le32(image.size()) + le32(offset) + image;
}
// Start marker, a frame header and the header of a one-component scan.
std::string jpeg(const std::string& frame) {
  // The segment length is 2 plus the frame size, stored in two bytes with a zero high byte. For
  // example, {8, 0,5, 0,7, 1, 1,0x11,0} has precision 8, height 5, width 7 and one component.
  return "\xFF\xD8\xFF\xC0" + std::string{0, char(2 + frame.size())} + frame + "\xFF\xDA" +
         std::string{0, 8, 1, 1, 0, 0, 63, 0};
}

TEST(Picture, HeadersFromEdgeValues) {
  // A 40-byte bitmap header that holds only its own size, used as the image inside icons.
  const std::string dib = le32(40) + zeros(36);
  // Sides up to 1,000,000 are accepted. 0x80000000 is both above that limit and outside int, and a
  // bitmap height of 0x80000000 is the lowest int, which has no positive counterpart.
  const std::vector<std::tuple<std::string, std::string, Size>> cases = {
      {"png", png(10, 3), {10, 3}},
      {"png largest side", png(1'000'000, 1), {1'000'000, 1}},
      {"png side above limit", png(1'000'001, 1), {}},
      {"png side above int", png(0x80000000u, 1), {}},
      {"png zero width", png(0, 3), {}},
      {"png header not IHDR", png(10, 3).replace(12, 4, "IDAT"), {}},
      {"png IHDR of wrong length", png(10, 3).replace(8, 4, be32(12)), {}},
      {"bmp", bmp(40, 9, 4), {9, 4}},
      {"bmp top-down", bmp(40, 9, -4), {9, 4}},
      {"bmp lowest height", bmp(40, 9, 0x80000000u), {}},
      {"bmp negative width", bmp(40, -9, 4), {}},
      {"bmp unknown header", bmp(20, 9, 4), {}},
      {"bmp header past the end", bmp(124, 9, 4), {}},
      {"bmp huge header length", bmp(0xFFFFFFFFu, 9, 4), {}},
      {"gif zero height", "GIF89a" + le16(4) + le16(0) + zeros(3), {}},
      {"gif87a", "GIF87a" + le16(4) + le16(9) + zeros(3), {4, 9}},
      {"gif unknown version", "GIF88a" + le16(4) + le16(9) + zeros(3), {}},
      {"pcx window", pcx(5, 10, 20, 19, 22), {10, 3}},
      {"pcx one pixel", pcx(5, 7, 7, 7, 7), {1, 1}},
      {"pcx inverted window", pcx(5, 10, 0, 9, 5), {}},
      {"pcx unknown version", pcx(1, 0, 0, 9, 5), {}},
      {"icon zero means 256", icon(0, 0, dib), {256, 256}},
      {"icon holding a png", icon(16, 16, png(10, 3)), {10, 3}},
      {"icon holding a broken png", icon(16, 16, png(0, 3)), {}},
      {"icon without images", icon(16, 16, dib, 22, 0), {}},
      {"icon directory cut short", icon(16, 16, dib, 22, 3), {}},
      {"icon image inside directory", icon(16, 16, dib, 6), {}},
      {"icon image past the end", icon(16, 16, dib, 23), {}},
      {"icon image offset at the limit", icon(16, 16, dib, 0xFFFFFFFFu), {}},
      {"cursor", icon(16, 32, dib).replace(2, 2, le16(2)), {16, 32}},
      {"icon of unknown type", icon(16, 32, dib).replace(2, 2, le16(3)), {}},
      {"jpeg", jpeg(std::string{8, 0, 5, 0, 7, 1, 1, 0x11, 0}), {7, 5}},
      {"jpeg zero height", jpeg(std::string{8, 0, 0, 0, 7, 1, 1, 0x11, 0}), {}},
      {"jpeg no components", jpeg(std::string{8, 0, 5, 0, 7, 0}), {}},
      {"jpeg start marker only", "\xFF\xD8", {}},
      {"jpeg without frame", "\xFF\xD8\xFF\xD9", {}},
      {"jpeg marker length past the end", "\xFF\xD8\xFF\xE1\xFF\xFF" + zeros(10), {}},
  };
  for (const auto& [name, data, expected] : cases) EXPECT_EQ(measure(data), expected) << name;
}

}  // namespace

// A JPEG measures upright, as browsers show it: its EXIF orientation (an
// APP1 segment "Exif", then a TIFF file whose first directory holds the
// orientation entry) turns it a quarter for 5 to 8, its width and height
// trading places. Anything else in or around that segment leaves the stored
// size.
TEST(Picture, AJpegMeasuresAsItsExifOrientationTurnsIt) {
  auto be16 = [](std::uint32_t v) { return std::string{char(v >> 8), char(v)}; };
  // The length field counts its own two bytes plus the body, as JPEG segment lengths do.
  auto app1 = [&](const std::string& body) { return "\xFF\xE1" + be16(static_cast<std::uint32_t>(body.size() + 2)) + body; };
  // The TIFF file of one directory entry, in either byte order.
  auto exif = [&](std::uint32_t tag, std::uint32_t type, std::uint32_t count, std::uint32_t value, bool big = true,
                  std::uint32_t directory = 8) {
    auto u16 = [&](std::uint32_t v) { return big ? be16(v) : le16(v); };
    // Writes the two 16-bit halves, high half first for big-endian and low half first for
    // little-endian.
    auto u32 = [&](std::uint32_t v) { return big ? u16(v >> 16) + u16(v & 0xFFFF) : u16(v & 0xFFFF) + u16(v >> 16); };
    // The TIFF part holds the byte-order mark, 42 and the first directory's offset. The default
    // offset of 8 points right after that header. The single 12-byte entry follows, its value
    // written as a short plus two zero bytes, then a next-directory offset of 0. Within this
    // string, the byte order starts at offset 6 and the 42 at offset 8.
    return std::string("Exif\0\0", 6) + (big ? "MM" : "II") + u16(42) + u32(directory) + u16(1) + u16(tag) + u16(type) +
           u32(count) + u16(value) + u16(0) + u32(0);
  };
  const std::string photo = readFile(kPictures + "baseline_7x5.jpg");
  // Segments go in at offset 2, right after the start marker, so they come before the photo's own
  // segments.
  auto with = [&](const std::string& segments) { return std::string(photo).insert(2, segments); };
  // 0x112 is the EXIF orientation tag and type 3 is a short. A directory offset of 400 points past
  // the end of the segment.
  const struct {
    const char* name;
    std::string data;
    Size expected;
  } cases[] = {
      {"no EXIF", photo, {7, 5}},
      {"1 upright", with(app1(exif(0x112, 3, 1, 1))), {7, 5}},
      {"3 half round", with(app1(exif(0x112, 3, 1, 3))), {7, 5}},
      {"5 mirrored along the diagonal", with(app1(exif(0x112, 3, 1, 5))), {5, 7}},
      {"6 a quarter clockwise", with(app1(exif(0x112, 3, 1, 6))), {5, 7}},
      {"6 little-endian", with(app1(exif(0x112, 3, 1, 6, false))), {5, 7}},
      {"7", with(app1(exif(0x112, 3, 1, 7, false))), {5, 7}},
      {"8 a quarter anticlockwise", with(app1(exif(0x112, 3, 1, 8))), {5, 7}},
      {"0, no orientation", with(app1(exif(0x112, 3, 1, 0))), {7, 5}},
      {"9, no orientation", with(app1(exif(0x112, 3, 1, 9))), {7, 5}},
      {"another tag", with(app1(exif(0x110, 3, 1, 6))), {7, 5}},
      {"not a short", with(app1(exif(0x112, 4, 1, 6))), {7, 5}},
      {"two values", with(app1(exif(0x112, 3, 2, 6))), {7, 5}},
      {"directory past the end", with(app1(exif(0x112, 3, 1, 6, true, 400))), {7, 5}},
      {"no byte order", with(app1(exif(0x112, 3, 1, 6).replace(6, 2, "XX"))), {7, 5}},
      {"not 42", with(app1(exif(0x112, 3, 1, 6).replace(8, 2, be16(43)))), {7, 5}},
      {"XMP first, EXIF after", with(app1("http://ns.adobe.com/xap/1.0/" + zeros(8)) + app1(exif(0x112, 3, 1, 6))),
       {5, 7}},
      {"the first EXIF counts", with(app1(exif(0x112, 3, 1, 1)) + app1(exif(0x112, 3, 1, 6))), {7, 5}},
      {"an EXIF without orientation, then one with", with(app1(exif(0x110, 3, 1, 1)) + app1(exif(0x112, 3, 1, 6))),
       {5, 7}},
      {"EXIF in APP2", with(std::string("\xFF\xE2", 2) + exif(0x112, 3, 1, 6).insert(0, be16(
                                                              static_cast<std::uint32_t>(exif(0x112, 3, 1, 6).size() + 2)))),
       {7, 5}},
  };
  for (const auto& [name, data, expected] : cases) EXPECT_EQ(measure(data), expected) << name;
}
