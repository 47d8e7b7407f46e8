// Helpers for comparing long generated snippets in tests.
#pragma once

#include <string>

#include "app/core/text.h"

namespace qv::test {

// Where two texts first part, for readable failures of long snippets.
inline std::string firstDifference(const Bytes& actual, const Bytes& expected) {
  std::size_t i = 0;
  while (i < actual.size() && i < expected.size() && actual[i] == expected[i]) ++i;
  return "texts part at byte " + std::to_string(i + 1) + ": got \"" + text::toUtf8(actual.substr(i, 60)) +
         "\", expected \"" + text::toUtf8(expected.substr(i, 60)) + "\"";
}

// How often `sought` occurs in `s`, overlapping occurrences included.
inline int occurrences(const Bytes& s, const Bytes& sought) {
  int n = 0;
  for (auto at = s.find(sought); at != Bytes::npos; at = s.find(sought, at + 1)) ++n;
  return n;
}

}  // namespace qv::test
