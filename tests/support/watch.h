// Watching the program from inside: the rise of its peak memory, and the
// paints of a widget.
#pragma once

#include <QEvent>
#include <QObject>
#include <QWidget>
#include <algorithm>
#include <fstream>
#include <string>

namespace qv::test {

// A field of /proc/self/status in KiB (VmRSS, VmHWM); -1 when missing.
inline long statusKiB(const std::string& field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind(field + ":", 0) == 0) return std::stol(line.substr(field.size() + 1));
  return -1;
}

// The peak of the process's memory from now on, above what it holds now.
class PeakGrowth {
 public:
  PeakGrowth() {
    std::ofstream("/proc/self/clear_refs") << "5";  // the peak starts again from here
    base_ = statusKiB("VmHWM");                     // the old peak, where it could not be reset
  }
  double mib() const { return std::max(0L, statusKiB("VmHWM") - base_) / 1024.0; }

 private:
  long base_;
};

// Counts the paints of a widget (an animation's frames shown).
class Paints : public QObject {
 public:
  explicit Paints(QWidget* w) { w->installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++count;
    return false;
  }
  int count = 0;
};

}  // namespace qv::test
