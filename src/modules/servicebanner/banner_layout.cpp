#include "modules/servicebanner/banner_layout.h"

#include <cstddef>

namespace qv::servicebanner {

int columnLeft(int n, int base) {
  if (n <= 4) return base + 72 * (n - 1);
  if (n <= 6) return base + 72 * (n - 5) + 326;
  return base + 72 * (n - 7) + 508;
}

EntryLefts entryLefts(int k, int base) {
  constexpr int kStatusOffset = 42;
  const int left = k <= 8 ? columnLeft(k, base) : 0;
  return {left, left + kStatusOffset};
}

SeedRange seedRange(AvatarMode mode) {
  switch (mode) {
    case AvatarMode::Female: return {1, 7};
    case AvatarMode::Male: return {8, 12};
    case AvatarMode::Alternating: return {1, 5};
  }
  return {1, 1};
}

// Female: the seven female avatars from avatar s on, wrapping after 7.
// Male: the six male avatars from avatar s on, wrapping after 13.
// Alternating: female avatars at odd positions, male ones at even positions,
// each set restarting at its first avatar once the running number passes 7.
std::array<int, 8> pickAvatars(AvatarMode mode, int s) {
  std::array<int, 8> picked{};
  int d = s;
  for (int p = 1; p <= 8; ++p) {
    int n = 0;
    const int x = p + s;
    switch (mode) {
      case AvatarMode::Female: n = x <= 8 ? x - 1 : x - 8; break;
      case AvatarMode::Male: n = x <= 14 ? x - 1 : x - 7; break;
      case AvatarMode::Alternating: {
        const int e = d + p;
        const bool odd = p % 2 == 1;
        if (e > 7) {
          d = 1 - p;
          n = odd ? 1 : 8;
        } else {
          n = odd ? e : e + 6;
        }
        break;
      }
    }
    picked[static_cast<std::size_t>(p - 1)] = n;
  }
  return picked;
}

}  // namespace qv::servicebanner
