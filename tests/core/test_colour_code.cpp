/*
 * Checks that ColourToCode writes the low three bytes of a value, lowest byte first, as '#' and
 * six capital hex digits.
 */
#include <gtest/gtest.h>

#include "core/colour_code.h"

namespace qv {
namespace {

TEST(ColourCode, RedFirstCapitalsSixDigits) {
  struct Case {
    uint32_t value;
    const char* code;
  };
  // For example, 0x0080FF gives #FF8000, and setting the top byte changes nothing.
  const Case cases[] = {
      {0x563412, "#123456"},   {0, "#000000"},          {0x050000, "#000005"}, {0xFFA8FF, "#FFA8FF"},
      {0x0080FF, "#FF8000"},   {0x800000, "#000080"},   {0xFF0080FF, "#FF8000"},  // top byte ignored
      {0x0000FF, "#FF0000"},   {0xFF0000, "#0000FF"},
  };
  for (const Case& c : cases) EXPECT_EQ(ColourToCode(c.value), c.code) << std::hex << c.value;
}

}  // namespace
}  // namespace qv
