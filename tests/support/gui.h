// Helpers for tests that drive real windows on the offscreen platform.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

#include "app/program.h"
#include "core/files.h"
#include "core/files_testing.h"
#include "runtime/formdef.h"
#include "runtime/runtime.h"
#include "runtime/runtime_testing.h"

namespace qv::test {

// Pieces of work that hold a worker thread each until released: by release(),
// or as this goes, however the test ends, so that no thread is left spinning
// when the workers are joined. The pieces share the flag, which outlives the
// test if a piece looks at it late.
class HeldWork {
 public:
  HeldWork() = default;
  HeldWork(const HeldWork&) = delete;
  HeldWork& operator=(const HeldWork&) = delete;
  ~HeldWork() { release(); }
  std::function<void()> piece() const {
    return [released = released_] {
      while (!*released) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    };
  }
  void release() { *released_ = true; }

 private:
  std::shared_ptr<std::atomic<bool>> released_ = std::make_shared<std::atomic<bool>>(false);
};

// What the fatal hook throws: it goes through every handler, as the end of
// the process would.
struct FatalError : FatalStop {
  using FatalStop::FatalStop;
};

// A runtime with every handler bound and the program-wide values created.
// Fatal errors throw FatalError instead of ending the process.
class ProgramFixture {
 public:
  ProgramFixture() {
    // Settings and temporary pictures go to a folder of the test's own.
    files::setProgramFolderForTesting(programFolder.path().toStdString());
    RuntimeTesting::setFatalHook(runtime, [](const std::string& m) { throw FatalError(m); });
    registerAllHandlers(runtime);
    InitGlobals();
  }
  ~ProgramFixture() {
    FreeGlobals();
    files::setProgramFolderForTesting("");
  }
  QTemporaryDir programFolder;
  Runtime runtime;
};

// A window built from a form of the test's own (the text of a .form file),
// shown, with every handler of the program bound.
class OwnFormWindow : protected ProgramFixture {
 public:
  explicit OwnFormWindow(const char* formText) : formDef(std::make_shared<const FormDef>(parseForm(formText))), form(*formDef) {
    w = std::make_unique<Window>(WindowNumber::Background, formDef);
    w->show();
    QApplication::processEvents();
  }
  std::shared_ptr<const FormDef> formDef;
  const FormDef& form;
  std::unique_ptr<Window> w;
};

// Runs the event loop until `done` holds or `ms` pass.
bool waitFor(const std::function<bool()>& done, int ms = 3000);

// Runs the event loop until a timer of its own has run out `periods` times
// with the given period. A check that a timer of that period did nothing
// (it was stopped, or went with its window) follows this rather than a fixed
// wait: the event loop has handed out by then every tick such a timer would
// have had, however slow the machine. False if that takes over ten seconds
// past the periods.
bool waitPeriods(int periodMs, int periods);

// Runs the event loop until no handler of any window waits and every piece of
// work off the interface thread (fetches, picture decodes) has come back.
inline bool settle(Runtime& runtime, int ms = 10000) {
  return waitFor(
      [&] {
        for (Window* w : runtime.openWindows())
          if (w->isWaiting()) return false;
        return runtime.workers().running() == 0;
      },
      ms);
}

// The program's own font and colours for the time of one test, every window
// closed at its end.
class SkinnedProgram : public ProgramFixture {
 public:
  SkinnedProgram() : font_(QApplication::font()), palette_(QApplication::palette()) { applySkin(); }
  ~SkinnedProgram() {
    for (Window* open : runtime.openWindows()) runtime.destroyWindow(open->number());
    waitFor([&] { return runtime.openWindows().empty(); });
    QApplication::setFont(font_);
    QApplication::setPalette(palette_);
  }

 private:
  QFont font_;
  QPalette palette_;
};

// A test on one open window of the real program: opened before each test,
// closed (and its close carried out) after it, with every other window.
template <WindowNumber N>
class WindowTest : public ::testing::Test, protected ProgramFixture {
 protected:
  void SetUp() override { open(); }
  void TearDown() override {
    for (Window* open : runtime.openWindows()) runtime.destroyWindow(open->number());
    waitFor([&] { return runtime.openWindows().empty(); });
  }
  // Opens the window, or brings the open one forward, as its launcher button does.
  void open() {
    runtime.loadWindow(N);
    w = runtime.window(N);
    ASSERT_TRUE(w);
    ASSERT_TRUE(test::settle(runtime));  // its handlers done, its pictures shown
  }
  // Runs the event loop until the window's handlers and pictures are done.
  void settle() { ASSERT_TRUE(test::settle(runtime)); }
  // Requests the window's close and waits until it has been carried out.
  void close() {
    if (runtime.window(N)) runtime.destroyWindow(N);
    ASSERT_TRUE(waitFor([&] { return !runtime.window(N); }));
    w = nullptr;
  }
  // Closes the window as its frame's close button does.
  void closeByTitleBar() {
    auto* button = w->findChild<QAbstractButton*>(QStringLiteral("titleButton2"));
    ASSERT_TRUE(button);
    button->click();
    ASSERT_TRUE(waitFor([&] { return !runtime.window(N); }));
    w = nullptr;
  }
  EditBox& box(const std::string& name) { return w->get<EditBox>(name); }
  Window* w = nullptr;
};

// What a modal box showed.
struct ModalSeen {
  QString objectName;
  QString title;
  QString text;
  bool icon = false;                                    // an icon beside the text
  QMessageBox::Icon runtimeIcon = QMessageBox::NoIcon;  // the runtime's box only
  QStringList buttons;                                  // captions of its buttons
  int count = 0;
};

// Answers every modal box that opens while it lives by pressing its first
// (confirm) button, and remembers the last one's title, text and icon.
class ModalAnswerer {
 public:
  ModalAnswerer() {
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      QWidget* w = QApplication::activeModalWidget();
      if (!w || !w->isVisible()) return;
      auto* dialog = qobject_cast<QDialog*>(w);
      if (!dialog) return;
      seen.objectName = w->objectName();
      seen.title = w->windowTitle();
      seen.runtimeIcon = QMessageBox::NoIcon;
      seen.buttons.clear();
      for (auto* b : w->findChildren<QAbstractButton*>()) seen.buttons << b->text();
      if (auto* mb = qobject_cast<QMessageBox*>(w)) {
        seen.text = mb->text();
        seen.runtimeIcon = mb->icon();
        seen.icon = mb->icon() != QMessageBox::NoIcon;
      } else {
        if (auto* l = w->findChild<QLabel*>(QStringLiteral("text"))) seen.text = l->text();
        seen.icon = w->findChild<QLabel*>(QStringLiteral("icon")) != nullptr;
      }
      ++seen.count;
      if (onSeen) onSeen(seen);
      dialog->accept();
    });
    timer_.start();
  }
  ModalSeen seen;
  // Runs for each box while it still shows, before it is answered.
  std::function<void(const ModalSeen&)> onSeen;

 private:
  QTimer timer_;
};

inline bool waitPeriods(int periodMs, int periods) {
  QTimer control;
  int ticks = 0;
  QObject::connect(&control, &QTimer::timeout, [&] { ++ticks; });
  control.start(periodMs);
  return waitFor([&] { return ticks >= periods; }, periodMs * periods + 10000);
}

inline bool waitFor(const std::function<bool()>& done, int ms) {
  QElapsedTimer t;
  t.start();
  while (!done()) {
    if (t.elapsed() > ms) return false;
    QApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  return true;
}

}  // namespace qv::test
