// What a generator hands its window's handler: the snippet for the clipboard,
// or none, and the kit message box to show either way.
#pragma once

#include "app/core/text.h"

namespace qv {

struct SnippetResult {
  bool ok = false;  // a snippet was made
  Bytes snippet;
  Bytes message;  // the kit message box's text, style and title
  int messageStyle = 0;
  Bytes messageTitle;
};

}  // namespace qv
