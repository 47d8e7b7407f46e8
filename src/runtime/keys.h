// Key codes as the handlers know them: the platform's virtual-key numbers
// (13 Enter, 32 Space, letters and digits by their upper-case ASCII code).
#pragma once

class QKeyEvent;

namespace qv {
int virtualKey(const QKeyEvent* event);
}
