// PeakGrowth measures from what the process holds now, or refuses to: where
// the peak cannot be reset, the old peak would hide a rise below it.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cstring>
#include <stdexcept>
#include <sys/mman.h>

#include "support/peak.h"

namespace qv::test {
namespace {

// Takes and touches `mib` MiB, then gives them back to the system (past any
// allocator that would keep them): the peak stays above what the process
// holds by as much.
void peakAndDrop(size_t mib) {
  const size_t bytes = mib << 20;
  void* block = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(block, MAP_FAILED);
  std::memset(block, 1, bytes);
  ::munmap(block, bytes);
}

TEST(PeakGrowth, MeasuresTheRiseFromWhatTheProcessHoldsNow) {
  peakAndDrop(48);
  PeakGrowth peak;
  peakAndDrop(16);
  EXPECT_GE(peak.mib(), 15.0);
  EXPECT_LT(peak.mib(), 32.0) << "measured from the old peak";
}

TEST(PeakGrowth, RefusesWhenThePeakCannotBeReset) {
  QTemporaryDir folder;
  const struct {
    const char* name;
    std::string clearRefs;
  } cases[] = {
      {"nowhere to ask", folder.filePath(QStringLiteral("no/such/folder/clear_refs")).toStdString()},
      {"asked, but the peak stays", folder.filePath(QStringLiteral("clear_refs")).toStdString()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    peakAndDrop(48);
    EXPECT_THROW(PeakGrowth peak(c.clearRefs.c_str()), std::runtime_error);
  }
}

}  // namespace
}  // namespace qv::test
