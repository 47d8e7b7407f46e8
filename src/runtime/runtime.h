// The form runtime: builds windows from their forms, opens them at most once,
// carries out close requests after the current handler, dispatches events to
// the handlers bound in the forms, and ends the program with the last window.
#pragma once

#include <QEvent>
#include <QPoint>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <deque>
#include <exception>
#include <map>
#include <optional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/text.h"
#include "runtime/components.h"
#include "runtime/formdef.h"
#include "runtime/task.h"
#include "runtime/waiting.h"
#include "runtime/windows.h"

class QMenu;

namespace qv {

class Window;

struct Event {
  Window& window;
  Component* source;  // null for the window's own events
  int argument;       // title-bar button number, key code
};

// What a window keeps for as long as it is open, besides its components: its
// typed form, built once when the window is made (as a widget holds the Ui
// struct uic makes for it), and its own state. The windows layer says which
// kind each window has (Runtime::setWindowState).
class WindowState {
 public:
  virtual ~WindowState() = default;
};

using Handler = std::function<void(Event&)>;
// A handler that may wait: it co_awaits work off the interface thread (see
// waiting.h). It gets its own copy of the event.
using WaitingHandler = std::function<Task<>(Event)>;

class Window : public QWidget {
  Q_OBJECT
 public:
  // The window keeps its form for as long as it lives.
  Window(WindowNumber number, std::shared_ptr<const FormDef> form);
  ~Window() override;

  WindowNumber number() const { return number_; }
  const FormDef& form() const { return *form_; }
  bool isClosing() const { return closing_; }
  // True while a handler of this window waits for work on a worker thread:
  // the window shows a busy cursor and takes no input.
  bool isWaiting() const { return !suspended_.empty(); }
  // True while `component` belongs to the window.
  bool holds(const Component* component) const;

  // The component called `name`, of kind class T; a missing name or another
  // kind is a fatal error.
  template <class T = Component>
  T& get(const std::string& name) const {
    return checked<T>(find(name), name);
  }
  Component* find(const std::string& name) const;
  // The first component whose tag reads as `tag`; none is a fatal error.
  template <class T = Component>
  T& byTag(long long tag) const {
    return checked<T>(findTag(tag), "tag " + std::to_string(tag));
  }
  Component* findTag(long long tag) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // A new component of the same kind, parent, form data and event bindings as
  // `source`, with a new number. The copy lives until removed or the window goes.
  Component& copyComponent(const Component& source);
  // Takes the component out of the window at once; it is deleted once no
  // handler of the window runs any more, so that a handler may remove its own
  // event component and go on.
  void removeComponent(Component& component);

  // Pops up the form's menu `name` with its top-left corner at a screen point.
  QMenu* popupMenu(const std::string& name, QPoint screenPoint);

  QWidget* containerFor(const ComponentDef& def) const;

  // The window's state, of the kind registered for it; none, or another
  // kind, is a fatal error.
  template <class T>
  T& state() const {
    auto* typed = dynamic_cast<T*>(state_.get());
    if (!typed) stateMissing();
    return *typed;
  }


 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  friend class Runtime;
  template <class T>
  static T& checked(Component* c, const std::string& what);
  Component& addComponent(const ComponentDef& def);
  [[noreturn]] void stateMissing() const;
  void dropWaitingHandlers();
  void deleteRemovedComponents();

  WindowNumber number_;
  std::shared_ptr<const FormDef> form_;
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<std::unique_ptr<ComponentDef>> copyDefs_;
  std::map<std::string, QMenu*> menus_;
  int nextNumber_ = 1;
  bool closing_ = false;
  int handlerDepth_ = 0;  // handlers of this window on the stack
  // Handlers of this window that wait, each with its abort and the waiting
  // time it has left.
  struct Suspended {
    Window* window;
    Task<> task;
    WaitContext context;
    http::Clock::duration waitLeft = WaitContext::budget();
  };
  std::vector<std::unique_ptr<Suspended>> suspended_;
  std::vector<Component*> removed_;  // out of components_, not yet deleted
  // Key events that came while the window waited, each with the widget that
  // had the focus when it was typed, handed on to it when the wait is done.
  struct HeldKey {
    QPointer<QWidget> to;
    std::unique_ptr<QEvent> event;
    std::optional<QString> pasting;  // a paste: what the clipboard held then
  };
  std::vector<HeldKey> heldKeys_;
  QWidget* busyShade_ = nullptr;
  std::unique_ptr<WindowState> state_;
};

// What a test's fatal hook throws for the end of the process (the hook must
// not return): it goes through every handler, not caught as a failure.
struct FatalStop : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class Runtime : public QObject {
  Q_OBJECT
  struct Bound {
    Handler plain;
    WaitingHandler waiting;
  };

 public:
  Runtime();
  ~Runtime() override;
  static Runtime& instance();

  // Registers the handler the forms bind under `name`: a Handler, or a
  // WaitingHandler when it returns a Task. A name registered twice is a fatal
  // error.
  template <class F>
  void addHandler(const std::string& name, F handler) {
    if constexpr (std::is_same_v<std::invoke_result_t<F&, Event&>, Task<>>)
      bind(name, {nullptr, WaitingHandler(std::move(handler))});
    else
      bind(name, {Handler(std::move(handler)), nullptr});
  }
  bool hasHandler(const std::string& name) const { return handlers_.count(name) > 0; }

  // The state a window is given when it is made, before its created handler.
  using StateMaker = std::function<std::unique_ptr<WindowState>(Window&)>;
  void setWindowState(WindowNumber number, StateMaker make) { stateMakers_[number] = std::move(make); }

  // Form of a window, parsed once from forms/<name>.form.
  const FormDef& form(WindowNumber number);

  // Opens a window (non-modal, no owner): creates it, or restores a minimised
  // one, or activates an open one; a pending close is completed first (a
  // window whose handler still runs is hidden and goes once it returns).
  void loadWindow(WindowNumber number);
  // Requests a window's close; carried out after the current handler returns.
  // A handler that waits is not waited for: it is dropped, never resumed, and
  // its transfers are aborted.
  void destroyWindow(WindowNumber number);
  Window* window(WindowNumber number) const;
  std::vector<Window*> openWindows() const;

  // Runs the message loop until the last window is destroyed.
  int runMessageLoop();
  void setEndRoutine(std::function<void()> routine) { endRoutine_ = std::move(routine); }
  void runEndRoutine();

  // Runs the handler bound under `handlerName` for an event of `window`.
  // Handlers run one at a time: an event that comes while a handler waits in
  // a box of its own (a box's loop delivers it) is handled once no handler is
  // in the middle of its steps any more, in the order the events came; of a
  // timer's ticks meanwhile, one is kept. A handler that throws is dropped,
  // and the seller told that the step failed.
  void dispatch(Window& window, Component* source, const std::string& handlerName, int argument = 0);

  // Stands for a loop of its own that shows no box while it lives (a drag):
  // no other handler starts or goes on meanwhile. Boxes need none: every
  // modal widget (message boxes, input boxes, Qt's choosers) and every popup
  // (menus, open lists) holds the turns while it shows.
  class BoxScope {
   public:
    BoxScope();
    ~BoxScope();
    BoxScope(const BoxScope&) = delete;
    BoxScope& operator=(const BoxScope&) = delete;
  };
  // True while a box or a popup is open, or a loop of a BoxScope runs.
  bool isBoxOpen() const;
  // True while no handler is in the middle of its steps and no box is open.
  bool isIdle() const { return handlersRunning_ == 0 && !isBoxOpen(); }

  // The threads that run work off the interface thread.
  Workers& workers() { return workers_; }

  QPoint cursorPosition() const;
  // Hands an http or https address to the default browser; anything else is
  // refused. No message on failure.
  bool openWebAddress(const Bytes& address);

  // Shows the error box and ends the process with code -1.
  [[noreturn]] void fatal(const std::string& message);

 private:
  friend struct RuntimeTesting;
  friend bool detail::startAside(const std::shared_ptr<detail::AsideJob>&, std::coroutine_handle<>);
  using Suspended = Window::Suspended;

  void bind(const std::string& name, Bound bound);
  bool eventFilter(QObject* watched, QEvent* event) override;
  Window* waitingWindowOf(QObject* object) const;
  // Runs `step` (a handler, or a waiting handler's next stretch) as a handler
  // of `window`.
  void runAsHandler(Window& window, Suspended* waiting, const std::function<void()>& step);
  // Starts or resumes a waiting handler; it waits on or has ended.
  void runWaiting(Suspended& waiting, std::coroutine_handle<> next, const std::function<Task<>()>& make = {});
  // A waiting handler has ended, or failed, or was stopped: it leaves its
  // window, and the window's busy look goes with its last waiting handler.
  void leaveWindow(Suspended& waiting, bool first);
  // A waiting handler's work is done: it goes on now, or once no handler is
  // in the middle of its steps.
  void workDone(const std::shared_ptr<detail::AsideJob>& job);
  // Keeps a step for when no handler is in the middle of its own.
  void defer(std::function<void()> step, const void* coalesce = nullptr);
  // Has the kept steps run from the message loop, once no handler runs.
  void queuePending();
  void runPending();
  void beginBusy(Window& window);
  void endBusy(Window& window);
  // Keeps a key typed into a waiting window for the widget that has the
  // focus, or drops it when it would press a button.
  void holdKey(Window& window, QObject* watched, QEvent* event);
  // Hands the keys typed into a window while it waited on to it, in order.
  void releaseHeldKeys(Window& window);
  void handlerReturned(Window& window);
  void finishClose(Window* window);
  void checkLastWindow();

  std::map<std::string, Bound> handlers_;
  std::map<WindowNumber, StateMaker> stateMakers_;
  std::map<WindowNumber, std::shared_ptr<const FormDef>> forms_;
  std::map<WindowNumber, Window*> windows_;
  std::function<void()> endRoutine_;
  // Replaces the error box and the exit in tests; it does not return but
  // throws a FatalStop.
  std::function<void(const std::string&)> fatalHook_;
  // A FatalStop that ended a handler resumed from the message loop, given to
  // whoever runs the loop once it has ended.
  std::exception_ptr stopped_;
  Suspended* running_ = nullptr;  // the waiting handler now running, if any
  int handlersRunning_ = 0;       // handlers on the stack, of every window
  int boxes_ = 0;                 // loops of their own that handlers run now
  // Steps kept until no handler is in the middle of its own, in order; a
  // step with a key stands for a timer's tick and is kept once.
  struct Pending {
    std::function<void()> step;
    const void* coalesce;
  };
  std::deque<Pending> pending_;
  bool pendingQueued_ = false;  // a call of runPending is on its way
  std::vector<Window*> leaving_;  // closed, hidden, gone once their handler returns
  bool inLoop_ = false;
  Workers workers_;
  static Runtime* instance_;
};

template <class T>
T& Window::checked(Component* c, const std::string& what) {
  if (!c) Runtime::instance().fatal("no component " + what);
  if constexpr (std::is_same_v<T, Component>) {
    return *c;
  } else {
    T* typed = dynamic_cast<T*>(c);
    if (!typed) Runtime::instance().fatal("component " + c->name() + " is a " + c->kind() + ", not the kind expected");
    return *typed;
  }
}

// Qt's strings at the boundary (GB18030 bytes <-> UTF-16).
QString toQt(const Bytes& bytes);
Bytes fromQt(const QString& string);

}  // namespace qv
