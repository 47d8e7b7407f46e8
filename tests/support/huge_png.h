// A PNG of any size, in one colour, made in a moment: its pixel rows come in
// identical blocks, each compressed once and repeated (each block ends in a
// full flush, so the next one starts afresh). 30000 x 30000 pixels give a file
// of about 2.6 MB that takes seconds to decode.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <string>

namespace qv::test {

inline std::string hugePng(uint32_t width, uint32_t height, uint8_t red = 0xFF, uint8_t green = 0x6A, uint8_t blue = 0x00) {
  auto be32 = [](std::string& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xFF);
  };
  auto chunk = [&](std::string& out, const char* type, const std::string& data) {
    be32(out, static_cast<uint32_t>(data.size()));
    const std::string typed = std::string(type, 4) + data;
    out += typed;
    be32(out, static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size()))));
  };

  // One block of rows: filter byte 0, then the colour over the row.
  std::string row(1 + 3 * static_cast<size_t>(width), '\0');
  for (size_t x = 0; x < width; ++x) {
    row[1 + 3 * x] = static_cast<char>(red);
    row[2 + 3 * x] = static_cast<char>(green);
    row[3 + 3 * x] = static_cast<char>(blue);
  }
  uint32_t blockRows = 1;
  while (blockRows * 2 <= height && height % (blockRows * 2) == 0 && row.size() * blockRows * 2 <= (8u << 20)) blockRows *= 2;
  std::string block;
  for (uint32_t i = 0; i < blockRows; ++i) block += row;

  z_stream z{};
  deflateInit2(&z, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY);  // raw deflate
  std::string packed(deflateBound(&z, static_cast<uLong>(block.size())) + 64, '\0');
  z.next_in = reinterpret_cast<Bytef*>(block.data());
  z.avail_in = static_cast<uInt>(block.size());
  z.next_out = reinterpret_cast<Bytef*>(packed.data());
  z.avail_out = static_cast<uInt>(packed.size());
  deflate(&z, Z_FULL_FLUSH);
  packed.resize(packed.size() - z.avail_out);
  deflateEnd(&z);

  const uLong blockAdler = adler32(1, reinterpret_cast<const Bytef*>(block.data()), static_cast<uInt>(block.size()));
  uLong adler = 1;
  std::string idat = "\x78\xDA";  // zlib header: deflate, best compression
  for (uint32_t done = 0; done < height; done += blockRows) {
    idat += packed;
    adler = adler32_combine(adler, blockAdler, static_cast<z_off_t>(block.size()));
  }
  idat += std::string("\x03\x00", 2);  // an empty last block
  be32(idat, static_cast<uint32_t>(adler));

  std::string png = "\x89PNG\r\n\x1A\n";
  std::string header;
  be32(header, width);
  be32(header, height);
  header += std::string("\x08\x02\x00\x00\x00", 5);  // 8 bits, RGB, no interlace
  chunk(png, "IHDR", header);
  chunk(png, "IDAT", idat);
  chunk(png, "IEND", "");
  return png;
}

}  // namespace qv::test
