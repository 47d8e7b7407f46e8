// Helpers for the snippet generators' tests: golden files under data/, a
// readable first difference of two long texts, counting occurrences.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "core/text.h"

namespace qv::test {

// The bytes of data/<path>, exactly as they lie in the file.
inline Bytes golden(const std::string& path) {
  std::ifstream file(std::string(QV_TEST_DATA) + "/" + path, std::ios::binary);
  EXPECT_TRUE(file) << path;
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Where two texts first part, for readable failures of long snippets.
inline std::string firstDifference(const Bytes& actual, const Bytes& expected) {
  std::size_t i = 0;
  while (i < actual.size() && i < expected.size() && actual[i] == expected[i]) ++i;
  return "texts part at byte " + std::to_string(i + 1) + ": got \"" + text::toUtf8(actual.substr(i, 60)) +
         "\", expected \"" + text::toUtf8(expected.substr(i, 60)) + "\"";
}

// Occurrences of `sought`, overlapping ones included.
inline int occurrences(const Bytes& s, const Bytes& sought) {
  int n = 0;
  for (auto at = s.find(sought); at != Bytes::npos; at = s.find(sought, at + 1)) ++n;
  return n;
}

}  // namespace qv::test
