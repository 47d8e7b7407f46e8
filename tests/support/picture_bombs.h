// Small files whose headers promise huge pictures, made in a moment.
//
// emptyJpeg: a JPEG of any size in a few hundred bytes. Its one scan ends at
// once; libjpeg reads past that as zeros (grey), block by block. A progressive
// one (its scan holds the DC coefficients) makes libjpeg first set aside the
// coefficients of the whole picture: 128 bytes for every 8 x 8 block of every
// component (a grey 20000 x 20000 one asks for 800 MB). A baseline one needs
// no such buffer but takes as long to decode as a real picture of its size.
// A progressive one of many `scans` (its one scan again and again) is read
// over the whole picture once a scan: 20000 scans of 5000 x 5000 take many
// seconds from a file of about 500 KB.
//
// animatedGif: a GIF of `frames` frames on a `side` x `side` screen (or one
// `width` x `height`), each frame a block of a twentieth of the shorter side,
// at a place of its own (frame f at column f % 20, row f / 20 % 20 of blocks),
// in one colour (the one before is cleared back). Readers decode every frame
// whole: 4000 x 4000 gives frames of 64 MB from a file of about 50 KB.
#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <utility>

namespace qv::test {

inline std::string emptyJpeg(uint16_t width, uint16_t height, int components, bool progressive, int scans = 1) {
  auto be16 = [](std::string& out, unsigned v) {
    out += static_cast<char>(v >> 8);
    out += static_cast<char>(v & 0xFF);
  };
  auto segment = [&](std::string& out, unsigned marker, const std::string& body) {
    be16(out, marker);
    be16(out, static_cast<unsigned>(body.size() + 2));
    out += body;
  };
  std::string jpeg;
  be16(jpeg, 0xFFD8);  // start of image
  segment(jpeg, 0xFFDB, std::string(1, '\0') + std::string(64, '\1'));  // one quantisation table of ones
  std::string frame(1, '\x08');  // 8 bits a sample
  be16(frame, height);
  be16(frame, width);
  frame += static_cast<char>(components);
  for (int c = 1; c <= components; ++c) frame += std::string{static_cast<char>(c), '\x11', '\0'};
  segment(jpeg, progressive ? 0xFFC2 : 0xFFC0, frame);  // Huffman coded
  std::string counts(16, '\0');
  counts[0] = 1;  // one code of one bit: DC difference category 0, or end of block
  segment(jpeg, 0xFFC4, std::string(1, '\x00') + counts + std::string(1, '\0'));  // DC table 0
  segment(jpeg, 0xFFC4, std::string(1, '\x10') + counts + std::string(1, '\0'));  // AC table 0
  std::string scan(1, static_cast<char>(components));
  for (int c = 1; c <= components; ++c) scan += std::string{static_cast<char>(c), '\0'};
  scan += progressive ? std::string("\0\0\0", 3)    // DC only, first pass
                      : std::string("\0\x3F\0", 3);  // every coefficient
  for (int i = 0; i < scans; ++i) {
    segment(jpeg, 0xFFDA, scan);
    jpeg += std::string(16, '\0');  // a few blocks, all zero
  }
  be16(jpeg, 0xFFD9);             // end of image, long before the blocks end
  return jpeg;
}

// The data of a GIF block as it is stored: pieces of up to 255 bytes, each
// after its length, then a zero length.
inline std::string gifSubBlocks(const std::string& data) {
  std::string out;
  for (size_t at = 0; at < data.size(); at += 255) {
    const std::string piece = data.substr(at, 255);
    out += static_cast<char>(piece.size());
    out += piece;
  }
  return out + '\0';
}

inline std::string animatedGif(uint16_t width, uint16_t height, int frames, uint16_t delayHundredths) {
  auto le16 = [](std::string& out, unsigned v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>(v >> 8);
  };
  // LZW with 9-bit codes throughout: the table is cleared before it would
  // need a tenth bit.
  auto lzw = [](uint32_t pixels, uint8_t colour) {
    const int clear = 256, end = 257;
    std::string out;
    uint32_t bits = 0;
    int held = 0;
    auto put = [&](int code) {
      bits |= static_cast<uint32_t>(code) << held;
      held += 9;
      while (held >= 8) {
        out += static_cast<char>(bits & 0xFF);
        bits >>= 8;
        held -= 8;
      }
    };
    std::map<std::pair<int, uint8_t>, int> table;
    int next = end + 1;
    put(clear);
    int current = colour;
    for (uint32_t i = 1; i < pixels; ++i) {
      const auto key = std::make_pair(current, colour);
      if (auto it = table.find(key); it != table.end()) {
        current = it->second;
        continue;
      }
      put(current);
      if (next < 500) {
        table[key] = next++;
      } else {
        put(clear);
        table.clear();
        next = end + 1;
      }
      current = colour;
    }
    put(current);
    put(end);
    if (held > 0) out += static_cast<char>(bits & 0xFF);
    return out;
  };

  std::string gif = "GIF89a";
  le16(gif, width);
  le16(gif, height);
  gif += std::string("\x80\x00\x00", 3);              // a global table of two colours
  gif += std::string("\xFF\xFF\xFF\xFF\x6A\x00", 6);  // white, orange
  gif += std::string("\x21\xFF\x0B", 3) + "NETSCAPE2.0" + std::string("\x03\x01\x00\x00\x00", 5);  // for ever
  const uint16_t block = static_cast<uint16_t>(std::max(1, std::min(width, height) / 20));
  for (int f = 0; f < frames; ++f) {
    gif += std::string("\x21\xF9\x04\x08", 4);  // cleared to the background after it shows
    le16(gif, delayHundredths);
    gif += std::string("\x00\x00", 2);
    gif += '\x2C';
    le16(gif, static_cast<unsigned>(f % 20) * block);
    le16(gif, static_cast<unsigned>(f / 20 % 20) * block);
    le16(gif, block);
    le16(gif, block);
    gif += '\0';
    gif += '\x08';  // LZW minimum code size
    gif += gifSubBlocks(lzw(uint32_t{block} * block, static_cast<uint8_t>(1)));
  }
  gif += ';';
  return gif;
}

inline std::string animatedGif(uint16_t side, int frames, uint16_t delayHundredths = 4) {
  return animatedGif(side, side, frames, delayHundredths);
}

}  // namespace qv::test
