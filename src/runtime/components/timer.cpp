/*
 * Runs the form's "tick" handler event on a repeating QTimer whose period comes from the "period"
 * attribute; a period of zero, the default, leaves the timer stopped.
 */
#include "runtime/components.h"

#include <QTimer>

#include "runtime/components/kit.h"
#include "runtime/runtime.h"

namespace qv {

Timer::~Timer() = default;

void Timer::build(QWidget*) {
  timer_ = std::make_unique<QTimer>();
  QObject::connect(timer_.get(), &QTimer::timeout, hooks(), [this] { fire("tick"); });
  setPeriod(def().intAttr("period", 0));
}

void Timer::tick() { fire("tick"); }

void Timer::setPeriod(int ms) {
  // Negative periods clamp to 0, so they stop the timer rather than reaching QTimer.
  period_ = std::max(0, ms);
  if (period_ > 0) timer_->start(period_);
  else timer_->stop();
}

}  // namespace qv
