// What a generator hands its window's handler: the snippet for the clipboard,
// or none, and the message box to show afterwards, if any.
#pragma once

#include "core/text.h"

namespace qv {

struct SnippetResult {
  // The kit's skinned box (messageStyle is its style), the runtime's box
  // (messageStyle is its flags), or no message at all.
  enum class Box { kKit, kRuntime, kNone };

  bool ok = false;  // a snippet was made
  Bytes snippet;
  Box messageBox = Box::kKit;
  Bytes message;
  int messageStyle = 0;
  Bytes messageTitle;
};

}  // namespace qv
