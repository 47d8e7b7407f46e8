#include "runtime/runtime.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QDesktopServices>
#include <QFile>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QUrl>
#include <QWindow>
#include <algorithm>
#include <cstdlib>

#include "core/http.h"
#include "runtime/keys.h"
#include "runtime/list.h"
#include "runtime/messages.h"
#include "runtime/skin.h"
#include "runtime/skin_colours.h"

namespace qv {

QString toQt(const Bytes& bytes) {
  std::string u = text::toUtf8(bytes);
  return QString::fromUtf8(u.data(), static_cast<qsizetype>(u.size()));
}

Bytes fromQt(const QString& string) {
  QByteArray u = string.toUtf8();
  return text::fromUtf8(std::string_view(u.constData(), static_cast<size_t>(u.size())));
}

// ---------------------------------------------------------------- Window

Window::Window(WindowNumber number, std::shared_ptr<const FormDef> formDef) : number_(number), form_(std::move(formDef)) {
  const FormDef& form = *form_;
  setObjectName(QString::fromUtf8(form.name.data(), static_cast<qsizetype>(form.name.size())));
  // The skin draws every window but those whose components draw themselves.
  if (auto skin = form.attrs.find("skin"); skin != form.attrs.end() && skin->second == "native") SkinStyle::keepPlain(this);
  setAttribute(Qt::WA_DeleteOnClose, false);
  setWindowTitle(QString::fromStdString(form.title));
  const bool ownFrame = std::any_of(form.components.begin(), form.components.end(),
                                   [](const ComponentDef& c) { return c.kind == "WindowEx"; });
  setWindowFlags(ownFrame ? Qt::Window | Qt::FramelessWindowHint : Qt::Window);
  setFixedSize(form.width, form.height);
  move(form.x, form.y);
  for (const auto& def : form.components) addComponent(def);
  for (const auto& m : form.menus) {
    auto* menu = new QMenu(this);
    menu->setObjectName(QString::fromStdString(m.name));
    menu->setStyleSheet(QStringLiteral("QMenu { background: white; border: 1px solid %1; }"
                                       "QMenu::item { padding: 5px 24px; } QMenu::item:selected { background: %2; color: white; }")
                            .arg(skin::kRim.name(), skin::kTextOrange.name()));
    for (size_t i = 0; i < m.items.size(); ++i) {
      QAction* a = menu->addAction(QString::fromStdString(m.items[i]));
      std::string h = m.handlers[i];
      if (!h.empty())
        connect(a, &QAction::triggered, this, [this, h] { Runtime::instance().dispatch(*this, nullptr, h); });
    }
    menus_[m.name] = menu;
  }
}

// Handlers that wait are dropped where they wait: their transfers end, they
// never resume.
void Window::dropWaitingHandlers() {
  for (auto& s : suspended_) s->context.abort->abort();
  suspended_.clear();
}

Window::~Window() {
  dropWaitingHandlers();
  state_.reset();  // it refers to the components
  // Each component takes its widget along; children go before their parents,
  // so that each widget goes with its own component.
  while (!components_.empty()) components_.pop_back();
  for (Component* c : removed_) delete c;
}

void Window::stateMissing() const {
  Runtime::instance().fatal("window " + form_->name + " has no state of the kind asked for");
}

Component& Window::addComponent(const ComponentDef& def) {
  auto c = makeComponent(*this, def, nextNumber_++);
  if (!c) Runtime::instance().fatal("unknown component kind " + def.kind + " of " + def.name);
  Component& ref = *c;
  components_.push_back(std::move(c));
  ref.build(containerFor(def));
  return ref;
}

QWidget* Window::containerFor(const ComponentDef& def) const {
  if (def.parent.empty()) return const_cast<Window*>(this);
  Component* p = find(def.parent);
  if (!p) Runtime::instance().fatal("no parent " + def.parent + " for " + def.name);
  if (auto* tabs = dynamic_cast<TabControl*>(p)) {
    QWidget* page = tabs->pageWidget(def.page);
    if (!page) Runtime::instance().fatal("no page " + std::to_string(def.page) + " in " + def.parent);
    return page;
  }
  return p->widget();
}

Component* Window::find(const std::string& name) const {
  for (const auto& c : components_)
    if (c->name() == name) return c.get();
  return nullptr;
}

bool Window::holds(const Component* component) const {
  return std::any_of(components_.begin(), components_.end(), [&](const auto& c) { return c.get() == component; });
}

Component* Window::findTag(long long tag) const {
  for (const auto& c : components_)
    if (!c->tag().empty() && c->tagNumber() == tag) return c.get();
  return nullptr;
}

Component& Window::copyComponent(const Component& source) {
  auto def = std::make_unique<ComponentDef>(source.def());
  def->name = source.def().name + "#" + std::to_string(nextNumber_);
  const ComponentDef& ref = *def;
  copyDefs_.push_back(std::move(def));
  Component& copy = addComponent(ref);
  if (copy.widget()) copy.widget()->show();
  return copy;
}

void Window::removeComponent(Component& component) {
  auto it = std::find_if(components_.begin(), components_.end(),
                         [&](const auto& c) { return c.get() == &component; });
  if (it == components_.end()) return;
  Component* raw = it->release();
  components_.erase(it);
  if (raw->widget()) raw->widget()->hide();
  removed_.push_back(raw);
  if (handlerDepth_ == 0) deleteRemovedComponents();
}

// Deleted from the message loop rather than here: the handler that removed a
// component may have been called from inside one of its widget's events.
void Window::deleteRemovedComponents() {
  for (Component* raw : std::exchange(removed_, {})) {
    QMetaObject::invokeMethod(qApp, [raw] { delete raw; }, Qt::QueuedConnection);
  }
}

QMenu* Window::popupMenu(const std::string& name, QPoint screenPoint) {
  auto it = menus_.find(name);
  if (it == menus_.end()) Runtime::instance().fatal("no menu " + name);
  it->second->popup(screenPoint);
  return it->second;
}

void Window::closeEvent(QCloseEvent* event) {
  // Every close goes through the runtime, which carries it out after the
  // current handler.
  event->ignore();
  if (!closing_) Runtime::instance().destroyWindow(number_);
}

void Window::keyPressEvent(QKeyEvent* event) {
  auto it = form_->handlers.find("keydown");
  if (it != form_->handlers.end()) {
    Runtime::instance().dispatch(*this, nullptr, it->second, virtualKey(event));
    return;
  }
  QWidget::keyPressEvent(event);
}

// ---------------------------------------------------------------- Runtime

Runtime* Runtime::instance_ = nullptr;

Runtime::Runtime() {
  instance_ = this;
  SkinStyle::install();
  qApp->setQuitOnLastWindowClosed(false);
  qApp->installEventFilter(this);
}

Runtime::~Runtime() {
  pending_.clear();
  // Waiting handlers are dropped with their windows; their transfers end at
  // once, and so do the decodes of the pictures that go with the windows.
  for (Window* w : std::exchange(leaving_, {})) delete w;
  for (auto& [n, w] : std::exchange(windows_, {})) delete w;
  workers_.joinAll();
  if (instance_ == this) instance_ = nullptr;
}

Runtime& Runtime::instance() {
  if (!instance_) std::abort();
  return *instance_;
}

void Runtime::bind(const std::string& name, Bound bound) {
  if (!handlers_.emplace(name, std::move(bound)).second) fatal("handler " + name + " registered twice");
}

const FormDef& Runtime::form(WindowNumber number) {
  auto it = forms_.find(number);
  if (it != forms_.end()) return *it->second;
  std::string_view name = windowName(number);
  if (name.empty()) fatal("no window number " + std::to_string(static_cast<int>(number)));
  QFile f(QStringLiteral(":/forms/") + QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())) +
          QStringLiteral(".form"));
  if (!f.open(QIODevice::ReadOnly)) fatal("no form for window " + std::string(name));
  QByteArray data = f.readAll();
  try {
    return *(forms_[number] = std::make_shared<const FormDef>(parseForm(data.toStdString())));
  } catch (const std::exception& e) {
    fatal(std::string(name) + ": " + e.what());
  }
}

void Runtime::loadWindow(WindowNumber number) {
  auto it = windows_.find(number);
  if (it != windows_.end()) {
    Window* w = it->second;
    if (!w->isClosing()) {
      if (w->isMinimized()) w->showNormal();
      w->raise();
      w->activateWindow();
      return;
    }
    finishClose(w);  // complete the pending close, then create anew
    if (windows_.count(number)) {
      // A handler of the old window still runs (in a message box): it goes
      // out of sight now and is destroyed once that handler returns.
      w->hide();
      leaving_.push_back(w);
      windows_.erase(number);
    }
  }
  form(number);
  // The window holds its form for as long as it lives.
  auto* w = new Window(number, forms_.at(number));
  windows_[number] = w;
  if (auto maker = stateMakers_.find(number); maker != stateMakers_.end()) w->state_ = maker->second(*w);
  auto created = w->form().handlers.find("created");
  if (created != w->form().handlers.end()) dispatch(*w, nullptr, created->second);
  if (window(number) == w && !w->isClosing()) {
    w->show();
    w->raise();
    w->activateWindow();
  }
}

void Runtime::destroyWindow(WindowNumber number) {
  auto it = windows_.find(number);
  if (it == windows_.end() || it->second->isClosing()) return;
  Window* w = it->second;
  w->closing_ = true;
  QMetaObject::invokeMethod(this, [this, w = QPointer<Window>(w)] { finishClose(w); }, Qt::QueuedConnection);
}

void Runtime::finishClose(Window* w) {
  if (!w || !w->isClosing()) return;
  // A box is open: the destroying handler runs after it.
  if (isBoxOpen()) {
    defer([this, w = QPointer<Window>(w)] { finishClose(w); });
    return;
  }
  // A handler of this window still runs (it waits in a message box):
  // handlerReturned closes the window once it is done.
  if (w->handlerDepth_ > 0) return;
  if (w->isWaiting()) {
    w->dropWaitingHandlers();
    endBusy(*w);
    w->heldKeys_.clear();  // the keys typed into it go with it
  }
  auto destroying = w->form().handlers.find("destroying");
  if (destroying != w->form().handlers.end()) dispatch(*w, nullptr, destroying->second);
  if (w->handlerDepth_ > 0) return;  // (the destroying handler waits)
  std::erase(leaving_, w);
  if (window(w->number()) == w) windows_.erase(w->number());
  w->hide();
  delete w;
  checkLastWindow();
}

void Runtime::checkLastWindow() {
  if (windows_.empty() && inLoop_) QCoreApplication::exit(0);
}

Window* Runtime::window(WindowNumber number) const {
  auto it = windows_.find(number);
  return it == windows_.end() ? nullptr : it->second;
}

std::vector<Window*> Runtime::openWindows() const {
  std::vector<Window*> out;
  for (const auto& [n, w] : windows_) out.push_back(w);
  return out;
}

int Runtime::runMessageLoop() {
  if (windows_.empty()) return 0;
  inLoop_ = true;
  int code = QApplication::exec();
  inLoop_ = false;
  if (stopped_) std::rethrow_exception(std::exchange(stopped_, {}));
  return code;
}

void Runtime::runEndRoutine() {
  if (endRoutine_) {
    auto routine = std::move(endRoutine_);
    endRoutine_ = nullptr;
    routine();
  }
}

void Runtime::dispatch(Window& window, Component* source, const std::string& handlerName, int argument) {
  auto it = handlers_.find(handlerName);
  if (it == handlers_.end()) fatal("no handler " + handlerName);
  // A waiting window takes no input, also none that slipped past the filter
  // (a menu of its own, say): its handler's steps go on in their order.
  if (window.isWaiting()) return;
  if (isBoxOpen()) {
    // A box's loop brought the event (a timer's tick): it waits for the box.
    defer(
        [this, w = QPointer<Window>(&window), source, handlerName, argument] {
          if (!w || w->isClosing() || (source && !w->holds(source))) return;
          dispatch(*w, source, handlerName, argument);
        },
        dynamic_cast<Timer*>(source));
    return;
  }
  Event event{window, source, argument};
  const Bound& bound = it->second;
  if (bound.plain) {
    runAsHandler(window, nullptr, [&] { bound.plain(event); });
  } else {
    auto waiting = std::make_unique<Suspended>(
        Suspended{&window, Task<>(), WaitContext::startingNow(std::make_shared<http::Abort>())});
    Suspended& ref = *waiting;
    window.suspended_.push_back(std::move(waiting));
    runWaiting(ref, nullptr, [&] { return bound.waiting(event); });
  }
  if (window.handlerDepth_ == 0) handlerReturned(window);
}

// The window's last handler has returned: what waited for that happens now.
void Runtime::handlerReturned(Window& window) {
  window.deleteRemovedComponents();
  if (window.isClosing())
    QMetaObject::invokeMethod(this, [this, w = QPointer<Window>(&window)] { finishClose(w); }, Qt::QueuedConnection);
}

// The one place a handler's failure is caught, for plain and waiting
// handlers alike: the handler is dropped, its window goes on, and the seller
// is told in one box. The counts of handlers on the stack are undone however
// the step leaves.
void Runtime::runAsHandler(Window& window, Suspended* waiting, const std::function<void()>& step) {
  struct OnStack {
    Runtime& rt;
    Window& window;
    Suspended* previous;
    OnStack(Runtime& r, Window& w, Suspended* s) : rt(r), window(w), previous(std::exchange(r.running_, s)) {
      ++window.handlerDepth_;
      ++rt.handlersRunning_;
    }
    ~OnStack() {
      --window.handlerDepth_;
      --rt.handlersRunning_;
      rt.running_ = previous;
    }
  };
  {
    OnStack onStack(*this, window, waiting);
    try {
      step();
    } catch (const FatalStop&) {
      throw;
    } catch (...) {
      try {
        kitMessage(gbk("抱歉，这一步没能完成：程序处理时出了错。\r\n窗口可以照常使用，请检查填写的内容后再试。"), 48, gbk("提示 :"));
      } catch (...) {
        // Not even the box could be shown (no memory left): the step is dropped all the same.
      }
    }
  }
  queuePending();
}

// Runs a waiting handler from its start (its task made by `make`, inside the
// one place that catches) or on from where it waited, until it waits again or
// ends. An ended one (or one that failed) leaves its window, and the keys
// typed meanwhile reach the window then. A fatal stop ends the handler as
// well, then goes on: out to the caller of a handler that had not waited
// yet, or, for one resumed from the message loop, out of the loop.
void Runtime::runWaiting(Suspended& waiting, std::coroutine_handle<> next, const std::function<Task<>()>& make) {
  Window& window = *waiting.window;
  const bool first = !next;
  try {
    runAsHandler(window, &waiting, [&] {
      if (next) {
        next.resume();
      } else {
        waiting.task = make();
        waiting.task.start();
      }
      if (waiting.task.valid() && waiting.task.done()) waiting.task.result();  // what the handler threw is its failure
    });
  } catch (const FatalStop&) {
    leaveWindow(waiting, first);
    if (first) throw;
    if (!window.isWaiting()) window.heldKeys_.clear();
    stopped_ = std::current_exception();
    QCoreApplication::exit(-1);
    return;
  }
  if (!waiting.task.done()) {
    if (first) beginBusy(window);
    return;
  }
  leaveWindow(waiting, first);
  if (!first && !window.isWaiting() && !window.isClosing()) releaseHeldKeys(window);
}

void Runtime::leaveWindow(Suspended& waiting, bool first) {
  Window& window = *waiting.window;
  auto it = std::find_if(window.suspended_.begin(), window.suspended_.end(),
                         [&](const auto& s) { return s.get() == &waiting; });
  // Out of the list before it is destroyed: the list stays whole meanwhile.
  std::unique_ptr<Suspended> ended = std::move(*it);
  window.suspended_.erase(it);
  ended.reset();
  if (first) return;
  if (!window.isWaiting()) endBusy(window);
  if (window.handlerDepth_ == 0) handlerReturned(window);
}

void Runtime::workDone(const std::shared_ptr<detail::AsideJob>& job) {
  // Not when the handler went meanwhile (Aside's destructor), nor when its
  // window is being closed: the close drops it.
  auto goesOn = [job] { return job->awaiting && !static_cast<Suspended*>(job->handler)->window->isClosing(); };
  if (!goesOn()) return;
  // The time from the work's start until it came back counts against the
  // handler's deadline; the time it then waits for another handler's box does
  // not.
  auto* waiting = static_cast<Suspended*>(job->handler);
  waiting->waitLeft -= std::min(waiting->waitLeft, http::Clock::now() - job->began);
  auto resume = [this, job, goesOn] {
    if (goesOn()) runWaiting(*static_cast<Suspended*>(job->handler), std::exchange(job->awaiting, {}));
  };
  // After the handlers whose turn came first.
  if (isIdle() && pending_.empty()) resume();
  else defer(resume);
}

void Runtime::defer(std::function<void()> step, const void* coalesce) {
  if (!coalesce || std::none_of(pending_.begin(), pending_.end(), [&](const Pending& p) { return p.coalesce == coalesce; }))
    pending_.push_back({std::move(step), coalesce});
  queuePending();
}

void Runtime::queuePending() {
  if (!isIdle() || pending_.empty() || pendingQueued_) return;
  pendingQueued_ = true;
  QMetaObject::invokeMethod(this, &Runtime::runPending, Qt::QueuedConnection);
}

// The steps kept while a handler was in the middle of its own, in order, as
// long as none is.
void Runtime::runPending() {
  pendingQueued_ = false;
  while (isIdle() && !pending_.empty()) {
    std::function<void()> step = std::move(pending_.front().step);
    pending_.pop_front();
    step();
  }
}

bool Runtime::isBoxOpen() const {
  return boxes_ > 0 || QApplication::activeModalWidget() || QApplication::activePopupWidget();
}

Runtime::BoxScope::BoxScope() {
  if (instance_) ++instance_->boxes_;
}
Runtime::BoxScope::~BoxScope() {
  if (!instance_) return;
  --instance_->boxes_;
  instance_->queuePending();
}

void listIndexFatal(long index, size_t size) {
  Runtime::instance().fatal("list index " + std::to_string(index) + " outside 1.." + std::to_string(size));
}

QPoint Runtime::cursorPosition() const { return QCursor::pos(); }

bool Runtime::openWebAddress(const Bytes& address) {
  QUrl url(toQt(text::trim(address)), QUrl::StrictMode);
  QString scheme = url.scheme().toLower();
  if (!url.isValid() || (scheme != "http" && scheme != "https") || url.host().isEmpty()) return false;
  return QDesktopServices::openUrl(url);
}

void Runtime::fatal(const std::string& message) {
  if (fatalHook_) fatalHook_(message);
  QMessageBox box(QMessageBox::Critical, QStringLiteral("Qarvelo"),
                  QStringLiteral("程序遇到无法继续的错误，即将退出。\n\n") + QString::fromStdString(message));
  box.exec();
  std::_Exit(-1);
}

}  // namespace qv
