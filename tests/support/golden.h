// Expected texts for the generators, written out by hand under data/ (GBK, line
// ends as the templates have them), and where a generated text parts from one.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "app/core/text.h"

namespace qv::test {

// The bytes of data/<path>, exactly as stored.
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

}  // namespace qv::test
