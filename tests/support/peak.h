// The rise of the process's peak memory, watched from inside (no Qt, so that
// plain benchmarks use it too).
#pragma once

#include <algorithm>
#include <fstream>
#include <stdexcept>
#include <string>

namespace qv::test {

// A field of /proc/self/status in KiB (VmRSS, VmHWM); -1 when missing.
inline long statusKiB(const std::string& field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind(field + ":", 0) == 0) return std::stol(line.substr(field.size() + 1));
  return -1;
}

// The peak of the process's memory from now on, above what it holds now. The
// peak is reset to what the process holds (clear_refs); where that cannot be
// done, the old peak would hide any rise below it, so the constructor throws.
class PeakGrowth {
 public:
  // `clearRefs` is where the reset is asked for (another file only in the
  // test of the check).
  explicit PeakGrowth(const char* clearRefs = "/proc/self/clear_refs") {
    {
      std::ofstream clear(clearRefs);
      clear << "5";  // the peak starts again from here
      clear.flush();
      if (!clear) throw std::runtime_error(std::string("PeakGrowth: the peak memory cannot be reset through ") + clearRefs);
    }
    base_ = statusKiB("VmHWM");
    const long now = statusKiB("VmRSS");
    // Right after the reset the peak is what the process holds, give or take
    // what another thread took meanwhile.
    if (base_ < 0 || now < 0 || base_ - now > kResetSlackKiB)
      throw std::runtime_error("PeakGrowth: the peak memory was not reset: peak " + std::to_string(base_) +
                               " KiB, held " + std::to_string(now) + " KiB");
  }
  double mib() const { return std::max(0L, statusKiB("VmHWM") - base_) / 1024.0; }

  // How far the reset peak may lie above what the process holds.
  static constexpr long kResetSlackKiB = 4096;

 private:
  long base_;
};

}  // namespace qv::test
