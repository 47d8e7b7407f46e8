// Width and height of a picture in pixels, read from its header only.
//
// Understood: BMP (core and info headers; a negative height means top-down),
// JPEG, GIF (logical screen), PCX, PNG, and icon and cursor files (the first
// image of the directory). Nothing is decoded beyond what gives the size.
// Anything that cannot be read — unknown, truncated or damaged data, or a side
// outside 1..kMaxSide — measures 0 × 0.
#pragma once

#include <string>
#include <string_view>

namespace qv::picture {

struct Size {
  int width = 0;
  int height = 0;
  friend bool operator==(const Size&, const Size&) = default;
};

// Largest side accepted; a larger one is taken as damaged data.
inline constexpr int kMaxSide = 1'000'000;

Size measure(std::string_view bytes);

}  // namespace qv::picture
