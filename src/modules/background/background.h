// The page background window: one CSS rule that gives the whole shop page a
// background picture.
#pragma once

#include "core/text.h"

namespace qv {
class Runtime;

namespace background {
// The rule of background mode `mode` (1..5, as the mode list counts) with
// `address` put in unchanged; for any other mode the address alone.
Bytes makeBackgroundCss(int mode, const Bytes& address);
}  // namespace background

void registerBackgroundHandlers(Runtime& runtime);
}  // namespace qv
