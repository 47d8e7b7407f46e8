// Watching the program from inside: the rise of its peak memory, and the
// paints of a widget.
#pragma once

#include <QEvent>
#include <QObject>
#include <QWidget>

#include "support/peak.h"

namespace qv::test {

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
