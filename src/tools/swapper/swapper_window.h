// The image-address swapper window: a sliced table's code and a list of
// picture-space addresses in, the rewritten code on the clipboard.
//
// Handlers, bound by name in forms/ImageAddressSwapWindow.form:
//   SwapImageAddresses, ClearSwapBoxes (buttons).
#pragma once

namespace qv {
class Runtime;

void registerSwapperHandlers(Runtime& runtime);
}  // namespace qv
