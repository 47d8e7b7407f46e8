// Runs a piece of work in a child process of its own and reports its time and
// the most memory it held above what the child held just before the work
// (VmHWM after resetting it through /proc/self/clear_refs, less VmRSS).
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <string>

namespace bench {

struct Figures {
  double seconds = -1;
  double peakMiB = -1;
  long long check = 0;  // a number the work hands back to show what it did
};

inline long statusKiB(const std::string& field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind(field + ":", 0) == 0) return std::stol(line.substr(field.size() + 1));
  return -1;
}

// Runs `work` in a child after `prepare`, and reports what the work took;
// seconds stay -1 when the child failed.
inline Figures measureInChild(const std::function<void()>& prepare, const std::function<long long()>& work) {
  int report[2];
  if (pipe(report) != 0) return {};
  const pid_t child = fork();
  if (child == 0) {
    close(report[0]);
    prepare();
    std::ofstream("/proc/self/clear_refs") << "5";  // the peak starts again from here
    const long before = statusKiB("VmRSS");
    const auto start = std::chrono::steady_clock::now();
    const long long check = work();
    const Figures f{std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
                    (statusKiB("VmHWM") - before) / 1024.0, check};
    if (write(report[1], &f, sizeof f) != sizeof f) _exit(1);
    _exit(0);
  }
  close(report[1]);
  Figures f;
  if (read(report[0], &f, sizeof f) != sizeof f) f = {};
  close(report[0]);
  waitpid(child, nullptr, 0);
  return f;
}

}  // namespace bench
