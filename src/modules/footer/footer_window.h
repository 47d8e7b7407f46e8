// The shop footer window: a preview of the footer made of labels, the 24
// fields it is built from, kept in the settings file between openings, and a
// button that puts the footer snippet on the clipboard.
//
// Handlers, bound by name in forms/ShopFooterWindow.form:
//   LoadShopFooterFields (created), SaveShopFooterFields (destroying),
//   PreviewShopFooter, GenerateShopFooterSnippet (buttons).
#pragma once

namespace qv {
class Runtime;

void registerShopFooterHandlers(Runtime& runtime);
}  // namespace qv
