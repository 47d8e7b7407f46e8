// Windows benchmark: how fast the navigation window shows after its launcher
// button is pressed, and how much memory every window open at once takes, each
// beside its floor measured in the same run.
//
//   bench_windows [RUNS]      (on an X display; run.sh starts a private Xvfb)
//
// Every figure comes from a fresh child process (this program started again
// with a mode), RUNS children per mode (default 15), the order of the modes
// alternating between rounds:
//   nav    the program's launcher, shown and settled; then the clock runs from
//          the press of its navigation-style button to the first paint of the
//          navigation window; memory is the rise of the peak (VmHWM, reset
//          before the press) over what the process held before the press.
//   empty  the same launcher; then an empty frameless window of the navigation
//          window's size, from show() to its first paint, measured the same way.
//   all    the launcher, then every module and tool window opened at once;
//          the process's peak memory (VmHWM) once all are painted and settled.
//   titled the same number of plain QWidget windows of the same sizes, each
//          painting its title in the program's font, as every window of the
//          program shows words: the floor the limit is judged by.
//   bare   the same plain windows painting nothing at all, so that no font is
//          ever loaded: shown beside it for reference.
// "First paint" is the end of the window's first paint pass, after which Qt
// hands the pixels to the window system: a zero timer posted from the first
// Paint event of the pass (to the window or any widget in it) runs once the
// pass and its flush are done.
// Prints each run, the medians and the ratios, then PASS (exit 0) when the
// navigation window takes at most 2.5x the empty window's time and every window
// at once at most 1.4x the titled windows' memory, FAIL (exit 1); 2 on error.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/program.h"
#include "runtime/components.h"
#include "runtime/formdef.h"
#include "runtime/runtime.h"
#include "runtime/windows.h"

namespace {

constexpr double kTimeLimit = 2.5, kMemoryLimit = 1.4;

long statusKib(const char* field) {
  std::ifstream in("/proc/self/status");
  std::string line;
  const std::string key = std::string(field) + ":";
  while (std::getline(in, line))
    if (line.compare(0, key.size(), key) == 0) return std::atol(line.c_str() + key.size());
  return -1;
}

void resetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

// Runs the event loop for `ms` milliseconds.
void settle(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

// Waits for the first paint pass of every top-level widget whose object name
// is in `names`.
class PaintWatch : public QObject {
 public:
  explicit PaintWatch(std::multiset<QString> names) : names_(std::move(names)) { qApp->installEventFilter(this); }
  // Runs the loop until every window painted; false after 20 s.
  bool wait() {
    if (names_.empty()) return true;
    QTimer::singleShot(20000, &loop_, [this] { loop_.exit(1); });
    return loop_.exec() == 0;
  }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() != QEvent::Paint || !o->isWidgetType()) return false;
    // The first paint event of a window's pass, whichever of its widgets it
    // goes to: a window covered by an opaque child gets none of its own.
    QWidget* window = static_cast<QWidget*>(o)->window();
    if (!seen_.insert(window).second) return false;
    auto it = names_.find(window->objectName());
    if (it == names_.end()) return false;
    names_.erase(it);
    if (names_.empty()) QTimer::singleShot(0, &loop_, [this] { loop_.exit(0); });
    return false;
  }

 private:
  std::multiset<QString> names_;
  std::set<QObject*> seen_;
  QEventLoop loop_;
};

// The window's form read on its own, so that the runtime has not parsed it
// before the press.
qv::FormDef formOf(qv::WindowNumber n) {
  const std::string_view name = qv::windowName(n);
  QFile f(QStringLiteral(":/forms/") + QString::fromUtf8(name.data(), name.size()) + QStringLiteral(".form"));
  f.open(QIODevice::ReadOnly);
  return qv::parseForm(f.readAll().toStdString());
}

int fail(const char* what) {
  std::fprintf(stderr, "bench_windows: %s\n", what);
  return 2;
}

// A plain window that paints its title and nothing else.
class TitledWindow : public QWidget {
 public:
  explicit TitledWindow(QString title) : title_(std::move(title)) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.drawText(QRect(10, 0, width() - 20, 25), Qt::AlignVCenter | Qt::AlignLeft, title_);
  }

 private:
  QString title_;
};

int child(const std::string& mode) {
  qv::applySkin();
  qv::Runtime runtime;
  if (mode == "bare" || mode == "titled") {
    std::vector<QWidget*> windows;
    std::multiset<QString> names;
    for (const auto& info : qv::kWindows) {
      const qv::FormDef f = formOf(info.number);
      QWidget* w = mode == "titled" ? new TitledWindow(QString::fromStdString(f.title)) : new QWidget;
      w->setObjectName(QString::number(static_cast<int>(info.number)));
      w->setFixedSize(f.width, f.height);
      w->move(f.x, f.y);
      names.insert(w->objectName());
      windows.push_back(w);
    }
    PaintWatch watch(names);
    for (QWidget* w : windows) w->show();
    if (!watch.wait()) return fail("the bare windows were not painted within 20 s");
    settle(500);
    std::printf("peak_kib=%ld\n", statusKib("VmHWM"));
    return 0;
  }

  qv::registerAllHandlers(runtime);
  qv::InitGlobals();
  {
    PaintWatch launcher({QStringLiteral("LauncherWindow")});
    runtime.loadWindow(qv::WindowNumber::Launcher);
    if (!launcher.wait()) return fail("the launcher was not painted within 20 s");
  }
  settle(300);

  if (mode == "all") {
    std::multiset<QString> names;
    for (const auto& info : qv::kWindows)
      if (info.number != qv::WindowNumber::Launcher) names.insert(QString::fromUtf8(info.name.data(), info.name.size()));
    PaintWatch watch(names);
    for (const auto& info : qv::kWindows) runtime.loadWindow(info.number);
    if (!watch.wait()) return fail("not every window was painted within 20 s");
    settle(500);
    std::printf("peak_kib=%ld\n", statusKib("VmHWM"));
    qv::FreeGlobals();
    return 0;
  }

  qv::Window* launcherWindow = runtime.window(qv::WindowNumber::Launcher);
  qv::Button* press = nullptr;
  for (const auto& c : launcherWindow->components())
    if (auto it = c->def().handlers.find("0"); it != c->def().handlers.end() && it->second == "OpenNavigationStyleWindow")
      press = dynamic_cast<qv::Button*>(c.get());
  if (!press) return fail("no navigation-style button on the launcher");
  const qv::FormDef nav = formOf(qv::WindowNumber::NavigationStyle);
  const QString name = mode == "nav" ? QStringLiteral("NavigationStyleWindow") : QStringLiteral("emptyWindow");

  resetPeak();
  const long before = statusKib("VmRSS");
  PaintWatch watch({name});
  QElapsedTimer clock;
  clock.start();
  if (mode == "nav") {
    press->click();
  } else {
    auto* w = new QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint);
    w->setObjectName(name);
    w->setFixedSize(nav.width, nav.height);
    w->move(nav.x, nav.y);
    w->show();
  }
  if (!watch.wait()) return fail("the window was not painted within 20 s");
  const double seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
  settle(500);
  std::printf("time_s=%.4f peak_kib=%ld\n", seconds, statusKib("VmHWM") - before);
  qv::FreeGlobals();
  return 0;
}

struct Figure {
  double time = 0;
  double kib = 0;
};

bool runChild(const QString& self, const QString& mode, Figure& out) {
  QProcess p;
  p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  p.setWorkingDirectory(QDir::tempPath());
  p.start(self, {QStringLiteral("--child"), mode});
  if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) return false;
  const QString line = QString::fromUtf8(p.readAllStandardOutput()).trimmed().split('\n').last();
  for (const QString& field : line.split(' ')) {
    if (field.startsWith(QStringLiteral("time_s="))) out.time = field.mid(7).toDouble();
    if (field.startsWith(QStringLiteral("peak_kib="))) out.kib = field.mid(9).toDouble();
  }
  return true;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--child") {
    QApplication app(argc, argv);
    return child(argv[2]);
  }
  QCoreApplication app(argc, argv);
  const int runs = argc > 1 ? std::atoi(argv[1]) : 15;
  if (runs < 1) return fail("RUNS must be a positive whole number");
  if (qEnvironmentVariableIsEmpty("DISPLAY")) return fail("needs an X display (run.sh starts one)");
  const QString self = QCoreApplication::applicationFilePath();
  const QStringList modes = {QStringLiteral("nav"), QStringLiteral("empty"), QStringLiteral("all"),
                             QStringLiteral("titled"), QStringLiteral("bare")};
  std::map<QString, std::vector<Figure>> figures;
  Figure warm;
  for (const QString& m : modes)
    if (!runChild(self, m, warm)) return fail(qPrintable(QStringLiteral("warm-up of mode ") + m + " failed"));
  std::printf("%4s  %8s %8s  %8s %8s  %8s %8s %8s\n", "run", "nav_s", "nav_MiB", "empty_s", "empt_MiB", "all_MiB",
              "titl_MiB", "bare_MiB");
  for (int i = 0; i < runs; ++i) {
    QStringList order = modes;
    if (i % 2) std::reverse(order.begin(), order.end());
    std::map<QString, Figure> row;
    for (const QString& m : order) {
      if (!runChild(self, m, row[m])) return fail(qPrintable(QStringLiteral("mode ") + m + " failed"));
      figures[m].push_back(row[m]);
    }
    std::printf("%4d  %8.4f %8.1f  %8.4f %8.1f  %8.1f %8.1f %8.1f\n", i + 1, row["nav"].time, row["nav"].kib / 1024,
                row["empty"].time, row["empty"].kib / 1024, row["all"].kib / 1024, row["titled"].kib / 1024,
                row["bare"].kib / 1024);
  }
  auto med = [&](const QString& m, bool time) {
    std::vector<double> v;
    for (const Figure& f : figures[m]) v.push_back(time ? f.time : f.kib);
    return median(v);
  };
  const double navS = med("nav", true), emptyS = med("empty", true);
  const double allK = med("all", false), titledK = med("titled", false), bareK = med("bare", false);
  std::printf("%4s  %8.4f %8.1f  %8.4f %8.1f  %8.1f %8.1f %8.1f\n", "med", navS, med("nav", false) / 1024, emptyS,
              med("empty", false) / 1024, allK / 1024, titledK / 1024, bareK / 1024);
  const double timeRatio = navS / emptyS, memoryRatio = allK / titledK;
  std::printf("navigation window: press to first paint %.4f s, empty window %.4f s, ratio %.2f (limit %.1f)\n", navS,
              emptyS, timeRatio, kTimeLimit);
  std::printf("every window open: %.1f MiB, titled windows %.1f MiB, ratio %.2f (limit %.1f); windows without a word %.1f MiB, ratio %.2f\n",
              allK / 1024, titledK / 1024, memoryRatio, kMemoryLimit, bareK / 1024, allK / bareK);
  const bool ok = timeRatio <= kTimeLimit && memoryRatio <= kMemoryLimit;
  std::printf("%s\n", ok ? "PASS" : "FAIL");
  return ok ? 0 : 1;
}
