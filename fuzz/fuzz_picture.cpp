// Any bytes: measuring must not crash, leak or read out of bounds, and gives
// either 0 x 0 or two sides within the accepted range.
#include "core/picture.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace qv::picture;
  const Size s = measure({reinterpret_cast<const char*>(data), size});
  const bool none = s.width == 0 && s.height == 0;
  const bool valid = s.width >= 1 && s.height >= 1 && s.width <= kMaxSide && s.height <= kMaxSide;
  if (!none && !valid) std::abort();
  return 0;
}
