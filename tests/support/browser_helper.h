// The browser helper the tests start: the one built beside them, or the
// program QV_TEST_BROWSER_HELPER names (say, a script that waits before it
// starts the real one, to try the tests with a helper slow to start).
#pragma once

#include <QString>
#include <cstdlib>

namespace qv::test {

inline QString browserHelper() {
  const char* chosen = std::getenv("QV_TEST_BROWSER_HELPER");
  return QString::fromLocal8Bit(chosen && *chosen ? chosen : QV_BROWSER_HELPER);
}

}  // namespace qv::test
