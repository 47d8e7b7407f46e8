// Colour codes: "#" and six capital hexadecimal digits, red first.
#pragma once

#include <cstdint>

#include "core/text.h"

namespace qv {

// The colour code of a platform colour value whose lowest byte is red (then
// green, then blue; the top byte is ignored).
Bytes ColourToCode(uint32_t colour);

}  // namespace qv
