// The side module window: the seller's code placed beside the content column
// on its left or right side, with a downward and a horizontal offset; its
// generate button puts the side module snippet on the clipboard.
//
// Handlers, bound by name in forms/SideModuleWindow.form:
//   InitSideModuleWindow (created); ApplySideChoice (a side picked);
//   GenerateSideSnippet, ClearSideCode, ShowSideHelp (buttons).
#pragma once

namespace qv {
class Runtime;

void registerSideHandlers(Runtime& runtime);
}  // namespace qv
