// The page background window: the picture's address and a mode give one CSS
// rule (background_snippet.h) for the clipboard.
#pragma once

namespace qv {
class Runtime;

void registerBackgroundHandlers(Runtime& runtime);
}  // namespace qv
