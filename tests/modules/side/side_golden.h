// Side module snippets written out by hand under data/side (GBK, kept byte for byte).
#pragma once

#include <string>

#include "core/files.h"

namespace qv::side::test {

inline Bytes golden(const std::string& name) { return files::readFile(std::string(QV_TEST_DATA) + "/side/" + name); }

}  // namespace qv::side::test
