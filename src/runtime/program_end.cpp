#include "runtime/program_end.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QWidget>

#include "runtime/runtime.h"
#include "runtime/web_browser.h"

namespace qv {

namespace {

// Closes what would keep the program from ending: every window of the
// program, and every box and menu, those open now and those that open later.
class Closer : public QObject {
 public:
  explicit Closer(Runtime& runtime) : QObject(&runtime), runtime_(runtime) {
    setObjectName(kName);
    qApp->installEventFilter(this);
  }
  static constexpr const char* kName = "programEnd";

  void closeOpen() {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible()) close(w);
    for (Window* w : runtime_.openWindows()) runtime_.destroyWindow(w->number());
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow())
      close(static_cast<QWidget*>(watched));
    return false;
  }

 private:
  void close(QWidget* w) {
    if (auto* window = qobject_cast<Window*>(w)) {
      runtime_.destroyWindow(window->number());
      return;
    }
    if (!qobject_cast<QDialog*>(w) && w->windowType() != Qt::Popup && !w->isModal()) return;
    // From the box's own loop: a box that closed before its loop began would
    // leave that loop running with nothing to end it.
    QMetaObject::invokeMethod(
        w,
        [w = QPointer<QWidget>(w)] {
          if (!w || !w->isVisible()) return;
          if (auto* dialog = qobject_cast<QDialog*>(w.data())) dialog->reject();
          else w->close();
        },
        Qt::QueuedConnection);
  }

  Runtime& runtime_;
};

}  // namespace

void endProgram(Runtime& runtime) {
  if (isProgramEnding(runtime)) return;
  // The helpers end while the windows close: the web engine takes a while.
  WebBrowser::askHelpersToEnd();
  (new Closer(runtime))->closeOpen();
}

bool isProgramEnding(const Runtime& runtime) {
  return runtime.findChild<QObject*>(QLatin1String(Closer::kName), Qt::FindDirectChildrenOnly) != nullptr;
}

}  // namespace qv
