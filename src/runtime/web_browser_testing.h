// For tests only (the program's own layers cannot reach this header): where
// the browser box looks for its helper.
#pragma once

#include <QString>

namespace qv {

// The helper the browser boxes start from now on; empty goes back to the one
// beside the program.
void setBrowserHelperPathForTesting(const QString& path);

}  // namespace qv
