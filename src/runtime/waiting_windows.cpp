// The runtime's side of handlers that wait: the input a waiting window holds
// back, its busy look, and the start of a piece of work for the handler.
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QThread>
#include <QWidget>
#include <QWindow>
#include <chrono>

#include "core/http.h"
#include "runtime/runtime.h"
#include "runtime/waiting.h"

namespace qv {

namespace {

// Input the waiting window does not take: pointer and touch events are
// dropped, key events held back until the wait is over.
enum class Held { No, Drop, Keep };

Held heldWhileWaiting(QEvent::Type type) {
  switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::InputMethod:
      return Held::Keep;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::TabletMove:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::Shortcut:
      return Held::Drop;
    default:
      return Held::No;
  }
}

// The frame of a window that draws its own, or null.
Frame* frameOf(const Window& w) {
  for (const auto& c : w.components())
    if (auto* frame = dynamic_cast<Frame*>(c.get())) return frame;
  return nullptr;
}

}  // namespace

Window* Runtime::waitingWindowOf(QObject* object) const {
  QWidget* top = nullptr;
  if (object->isWidgetType()) {
    top = static_cast<QWidget*>(object)->window();
  } else if (object->isWindowType()) {
    for (const auto& [n, w] : windows_)
      if (w->windowHandle() == object) top = w;
  }
  auto* w = qobject_cast<Window*>(top);
  return w && w->isWaiting() ? w : nullptr;
}

bool Runtime::eventFilter(QObject* watched, QEvent* event) {
  const Held held = heldWhileWaiting(event->type());
  if (held == Held::No) return false;
  // Pointer events go on from the native window to the widget under the
  // pointer, and are dropped there: the title bar still moves, minimises and
  // closes the window (the close waits for the handler).
  if (held == Held::Drop && !watched->isWidgetType()) return false;
  Window* w = waitingWindowOf(watched);
  if (!w) return false;
  if (held == Held::Drop) {
    const Frame* frame = frameOf(*w);
    return !(frame && frame->holds(watched));
  }
  w->heldKeys_.emplace_back(watched, event->clone());
  return true;
}

void Runtime::beginBusy(Window& w) {
  if (w.busyShade_) return;
  // A see-through cover over the whole window, for the busy cursor.
  auto* shade = new QWidget(&w);
  shade->setObjectName(QStringLiteral("busyShade"));
  shade->setAttribute(Qt::WA_NoSystemBackground);
  shade->setStyleSheet(QStringLiteral("background: transparent;"));
  shade->setCursor(Qt::WaitCursor);
  // The title bar of a window that draws its own stays out from under it.
  shade->setGeometry(w.rect().adjusted(0, frameOf(w) ? Frame::titleBarHeight() : 0, 0, 0));
  shade->show();
  shade->raise();
  w.busyShade_ = shade;
}

void Runtime::endBusy(Window& w) { delete std::exchange(w.busyShade_, nullptr); }

// Sent, not posted: a box another handler opens before a posted key came
// would block the window, and the key would be lost. A key whose handler
// starts a wait again is held again, and so are those after it.
void Runtime::releaseHeldKeys(Window& w) {
  QPointer<Window> alive(&w);
  for (auto& [receiver, key] : std::exchange(w.heldKeys_, {})) {
    if (!alive || alive->isClosing()) return;
    if (receiver) QCoreApplication::sendEvent(receiver, key.get());
  }
}

namespace detail {

bool startAside(const std::shared_ptr<AsideJob>& job, std::coroutine_handle<> awaiting) {
  Runtime& rt = Runtime::instance();
  Runtime::Suspended* waiting = rt.running_;
  if (!waiting || QThread::currentThread() != qApp->thread()) {
    job->run(WaitContext::startingNow(nullptr));
    return false;
  }
  job->awaiting = awaiting;
  job->handler = waiting;
  // The wait may last what is left of the handler's waiting time, from when
  // a worker takes the work up: work queued behind slow transfers is not
  // given up untried.
  rt.workers_.start(
      [job, context = waiting->context, left = waiting->waitLeft]() mutable {
        job->began = http::Clock::now();
        context.deadline = job->began + left;
        job->run(context);
      },
      [job] { Runtime::instance().workDone(job); }, Workers::Lane::Fetch);
  return true;
}

}  // namespace detail

}  // namespace qv
