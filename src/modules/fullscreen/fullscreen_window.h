// The full-screen module window: the seller chooses the shop edition and the
// kind of content (a picture address, a sliced picture's HTML table or any
// other code); the window reads the module's size from the content where it
// can, and its generate button puts the full-screen snippet on the clipboard.
//
// Handlers, bound by name in forms/FullScreenModuleWindow.form:
//   InitFullScreenWindow (created); ReadFullScreenCode (the code box changed by
//   the user); GenerateFullScreenSnippet, ClearFullScreenWindow,
//   ShowFullScreenHelp (buttons).
#pragma once

#include "core/text.h"

namespace qv {
class Runtime;

// What outlives the window: the inner code last read, kept for the program's
// run (a generate always reads it again first, so no old one reaches a snippet).
struct FullScreenValues {
  Bytes FullScreenInnerCode;
};
FullScreenValues& fullScreenValues();

void registerFullScreenHandlers(Runtime& runtime);
}  // namespace qv
