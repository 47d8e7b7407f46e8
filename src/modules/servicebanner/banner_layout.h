// Where the service banner's preview puts new items, and which built-in
// avatars a picking mode shows. Pure functions for the window's handlers.
#pragma once

#include <array>

namespace qv::servicebanner {

// The eight columns of the banner, from the left `base` of column 1: four
// columns 72 pixels apart, a wider step, two columns, a wider step, two
// columns. Avatar position n and the nickname label of messenger entry n
// stand in column n.
int columnLeft(int n, int base);

// A new messenger entry k: the lefts of its nickname label and of its status
// picture, 42 pixels to the right. Entries 1 to 8 take the columns from `base`;
// the ninth and later ones stand at the window's left edge.
struct EntryLefts {
  int nickname;
  int status;
};
EntryLefts entryLefts(int k, int base);

// The picking modes: 1 to 7 are the female avatars, 8 to 13 the male ones.
enum class AvatarMode { Female, Male, Alternating };

// The range a mode draws its starting number s from, both ends included.
struct SeedRange {
  int low, high;
};
SeedRange seedRange(AvatarMode mode);

// The built-in avatar (1 to 13) at positions 1 to 8 for starting number s.
std::array<int, 8> pickAvatars(AvatarMode mode, int s);

}  // namespace qv::servicebanner
