// The navigation style window: the look of the shop's navigation bar and its
// drop-down category menus, chosen with sixteen colour pickers and a few
// fields over two pages, followed live by a preview of plain labels; its
// generate button puts the navigation CSS on the clipboard.
//
// Handlers, bound by name in forms/NavigationStyleWindow.form:
//   InitNavigationWindow (created); ApplyPickerColour1..16 (a colour chosen);
//   ShowPagePickers (page changed), PreviousNavigationPage, NextNavigationPage,
//   ShowNavigationHelp; RelayoutNavigationPreview, ApplyFontSize, ApplyBold,
//   ApplyFontChoice, ToggleTriangles, ToggleAllCategories; GenerateNavigationCss.
#pragma once

#include "core/text.h"

namespace qv {
class Runtime;

void registerNavigationHandlers(Runtime& runtime);
}  // namespace qv
