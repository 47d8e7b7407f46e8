// For tests and benchmarks only (the program's own layers cannot reach this
// header): the program folder of a test's own.
#pragma once

#include <string_view>

namespace qv::files {

// Makes programFolder() give `folder` from now on; an empty text goes back to
// the real folder.
void setProgramFolderForTesting(std::string_view folder);

}  // namespace qv::files
