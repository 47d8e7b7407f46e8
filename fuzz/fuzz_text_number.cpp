// Any bytes as a number text: reading it must not crash or hit undefined
// behaviour (such as an out-of-range conversion in the whole-number variant).
#include "core/text.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text{reinterpret_cast<const char*>(data), size};
  (void)qv::text::toNumber(text);
  (void)qv::text::toInteger(text);
  return 0;
}
