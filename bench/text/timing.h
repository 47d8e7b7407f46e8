// The median time of a few runs of a piece of work, for the text benchmarks.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace bench {

// Median seconds of `runs` runs of `work` (after one run that is not counted).
template <typename Work>
double medianSeconds(Work&& work, int runs = 7) {
  work();
  std::vector<double> seconds;
  for (int i = 0; i < runs; ++i) {
    const auto start = std::chrono::steady_clock::now();
    work();
    seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(seconds.begin(), seconds.end());
  return seconds[seconds.size() / 2];
}

// Median seconds per call of `work`, called often enough in each run to
// take a few milliseconds.
template <typename Work>
double medianSecondsPerCall(Work&& work) {
  long calls = 1;
  for (;;) {
    const auto start = std::chrono::steady_clock::now();
    for (long i = 0; i < calls; ++i) work();
    if (std::chrono::steady_clock::now() - start > std::chrono::milliseconds(2) || calls >= (1L << 24)) break;
    calls *= 4;
  }
  return medianSeconds([&] {
           for (long i = 0; i < calls; ++i) work();
         }) /
         static_cast<double>(calls);
}

// A time with a unit that suits it ("35 ms", "120 ns").
inline std::string shown(double seconds) {
  const char* unit = "s";
  if (seconds < 1e-6) seconds *= 1e9, unit = "ns";
  else if (seconds < 1e-3) seconds *= 1e6, unit = "us";
  else if (seconds < 1) seconds *= 1e3, unit = "ms";
  char buf[32];
  std::snprintf(buf, sizeof buf, seconds < 10 ? "%.2f %s" : "%.0f %s", seconds, unit);
  return buf;
}

// Keeps a result alive so that the work computing it is not left out.
template <typename T>
void keep(const T& value) {
  asm volatile("" : : "r"(&value) : "memory");
}

}  // namespace bench
