// What a generator hands its window: what came of the press (its own list of
// outcomes, `kMade` among them) and the snippet when one was made. How the
// outcome is told to the seller (which box, which icon, which words) is the
// window's matter.
#pragma once

#include "core/text.h"

namespace qv {

template <class Outcome>
struct Generated {
  Outcome outcome{};
  Bytes snippet;  // empty unless outcome is kMade

  bool made() const { return outcome == Outcome::kMade; }
};

}  // namespace qv
