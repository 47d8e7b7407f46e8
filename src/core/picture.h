// Width and height of a picture in pixels, read from its header only.
//
// Understood: BMP (core and info headers; a negative height means top-down),
// JPEG, GIF (logical screen), PCX, PNG, and icon and cursor files (the first
// image of the directory). Nothing is decoded beyond what gives the size.
// A JPEG measures as browsers show it: upright, as its EXIF orientation says
// (turned a quarter, its width and height trade places).
// Anything that cannot be read — unknown, truncated or damaged data, or a side
// outside 1..kMaxSide — measures 0 × 0.
#pragma once

#include <string>
#include <string_view>

struct jpeg_marker_struct;  // libjpeg's saved marker

namespace qv::picture {

struct Size {
  int width = 0;
  int height = 0;
  friend bool operator==(const Size&, const Size&) = default;
};

// Largest side accepted; a larger one is taken as damaged data.
inline constexpr int kMaxSide = 1'000'000;

Size measure(std::string_view bytes);

// How a JPEG's stored pixels are turned to show it upright, numbered as EXIF
// numbers it: 1 as stored, 2 mirrored left to right, 3 turned half round, 4
// mirrored top to bottom, 5 mirrored along the diagonal from the top left, 6
// turned a quarter clockwise, 7 mirrored along the other diagonal, 8 turned a
// quarter anticlockwise. Read as browsers read it: the first orientation entry
// of a first directory, in the APP1 segments that hold EXIF data in the order
// of the file; 1 where there is none, or for a value outside 1 to 8.
//
// `markers` are the segments libjpeg kept while it read the header (it must
// have been told to keep APP1 segments, jpeg_save_markers, up to 0xFFFF bytes).
int exifOrientation(const jpeg_marker_struct* markers);

// Whether an orientation puts the stored rows upright as columns.
inline bool turnsAQuarter(int orientation) { return orientation >= 5 && orientation <= 8; }

}  // namespace qv::picture
