// Message boxes, the input box and clipboard text.
#pragma once

#include "core/text.h"

namespace qv {

// The kit's skinned message box. style = icon (0 none, 48 warning,
// 64 information) + buttons (0 "确定"; 1 "确定" and "取消"). Waits for a button.
void kitMessage(const Bytes& text, int style, const Bytes& title);

// The runtime's message box: owned by no window, modal to the whole program.
// flags: 0 no icon, 16 error icon, 48 warning icon, 64 information icon; one
// confirm button.
void runtimeMessage(const Bytes& text, int flags, const Bytes& title = gbk("信息："));

// Asks for a line of text; true and `value` set when the user confirms.
bool inputBox(const Bytes& prompt, const Bytes& title, const Bytes& initial, Bytes& value);

// Puts plain text on the clipboard. Whether the clipboard took it is not reported.
void setClipboardText(const Bytes& text);
Bytes clipboardText();

}  // namespace qv
