/*
 * Converts a platform colour value into its "#RRGGBB" code.
 */
#include "core/colour_code.h"

namespace qv {

Bytes ColourToCode(uint32_t colour) {
  const long long red = colour & 0xFF, green = (colour >> 8) & 0xFF, blue = (colour >> 16) & 0xFF;
  // The bytes are reordered so red comes first: 0x00FF0000 has blue 0xFF, which gives 0xFF, or
  // "FF".
  Bytes hex = text::toHex(red * 65536 + green * 256 + blue);
  // The code is padded to six digits, so "FF" becomes "0000FF".
  if (hex.size() < 6) hex.insert(0, 6 - hex.size(), '0');
  return "#" + hex;
}

}  // namespace qv
