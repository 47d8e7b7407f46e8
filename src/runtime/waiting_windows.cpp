// The runtime's side of handlers that wait: the input a waiting window holds
// back, its busy look, and the start of a piece of work for the handler.
#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>
#include <QThread>
#include <QWidget>
#include <QWindow>
#include <algorithm>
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

// True when the key, delivered to `to`, would press a button: Space on a
// focused button, Return or Enter on one that takes them or on the window's
// default button.
bool pressesButton(QWidget* to, const QKeyEvent& key) {
  const int k = key.key();
  if (k == Qt::Key_Space || k == Qt::Key_Select) return qobject_cast<QAbstractButton*>(to) != nullptr;
  if (k != Qt::Key_Return && k != Qt::Key_Enter) return false;
  if (auto* b = qobject_cast<QPushButton*>(to); b && b->autoDefault()) return true;
  const auto buttons = to->window()->findChildren<QPushButton*>();
  return std::any_of(buttons.begin(), buttons.end(), [](QPushButton* b) { return b->isDefault() && b->isVisible() && b->isEnabled(); });
}

// Inserts a held paste's text where the paste would have put it, as the
// widget's own paste does; false for a widget that pastes otherwise.
bool insertPasted(QWidget* to, const QString& text) {
  if (auto* line = qobject_cast<QLineEdit*>(to)) {
    if (!line->isReadOnly() && (!text.isEmpty() || line->hasSelectedText())) line->insert(text);
    return true;
  }
  if (auto* plain = qobject_cast<QPlainTextEdit*>(to)) {
    if (!plain->isReadOnly()) plain->insertPlainText(text);
    return true;
  }
  if (auto* rich = qobject_cast<QTextEdit*>(to)) {
    if (!rich->isReadOnly()) rich->insertPlainText(text);
    return true;
  }
  return false;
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
  // A box or a popup went: what waited for it is looked at again once it is
  // out of Qt's lists of them.
  if (event->type() == QEvent::Hide && watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow()) {
    QMetaObject::invokeMethod(this, &Runtime::queuePending, Qt::QueuedConnection);
    return false;
  }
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
  holdKey(*w, watched, event);
  return true;
}

// A key typed into the native window is for the widget the window gives its
// keys to, as it is now: never a popup or another window, whatever is active
// once the wait is over.
void Runtime::holdKey(Window& w, QObject* watched, QEvent* event) {
  QWidget* to = watched->isWidgetType() ? static_cast<QWidget*>(watched) : w.focusWidget();
  if (!to) to = &w;
  std::optional<QString> pasting;
  if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
    const auto& key = *static_cast<QKeyEvent*>(event);
    // Dropped like a click.
    if (pressesButton(to, key)) return;
    if (event->type() == QEvent::KeyPress && key.matches(QKeySequence::Paste))
      pasting = QGuiApplication::clipboard()->text();
  }
  w.heldKeys_.push_back({to, std::unique_ptr<QEvent>(event->clone()), std::move(pasting)});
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
// would block the window, and the key would be lost. Each goes to the widget
// it was typed into, or where an earlier held key (a Tab) moved the focus;
// one whose widget went is dropped. A key whose handler starts a wait again
// is held again, and so are those after it.
void Runtime::releaseHeldKeys(Window& w) {
  QPointer<Window> alive(&w);
  QPointer<QWidget> movedTo;
  for (auto& held : std::exchange(w.heldKeys_, {})) {
    if (!alive || alive->isClosing()) return;
    QWidget* to = movedTo ? movedTo.data() : held.to.data();
    if (!to || to->window() != alive) continue;
    QWidget* focus = alive->focusWidget();
    if (!held.pasting || !insertPasted(to, *held.pasting)) QCoreApplication::sendEvent(to, held.event.get());
    if (alive && alive->focusWidget() != focus) movedTo = alive->focusWidget();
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
