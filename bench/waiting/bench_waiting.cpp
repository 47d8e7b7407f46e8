// Waiting without holding anything up, two figures each beside its floor,
// measured in one run of the real windows (offscreen), against a server on
// 127.0.0.1 in a child process:
//
// 1. The longest the interface thread goes without a beat of a 5 ms timer
//    while a 30000 x 30000 PNG (2.7 MB) is pasted into the carousel's first
//    row, from the paste until the preview shows it (fetched, written to the
//    row's file, measured into the size boxes, decoded to the preview's size).
//    Floor: the same program left idle for as long. Goal: under 100 ms.
// 2. The service banner's avatar row: from ticking 系统头像 until its handler
//    is done, the eight avatars fetched from a server that answers every
//    request after 200 ms. Floor: one fetch of one avatar from that server.
//    Goal: at most 2 times the floor.
//
// Prints the figures, then PASS (exit 0) or FAIL (exit 1); 2 on error.
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "core/files.h"
#include "core/http.h"
#include "app/program.h"
#include "runtime/components.h"
#include "runtime/runtime.h"
#include "common/loopback_server.h"
#include "modules/servicebanner/banner_window.h"
#include "support/huge_png.h"

namespace {

constexpr int kLatencyMs = 200;
constexpr int kRounds = 5;

// Serves /huge.png at once and anything under /slow/ (a small PNG) after
// kLatencyMs, each connection on a thread of its own, until killed.
pid_t serve(const std::string& huge, const std::string& small, int& port) {
  return bench::serveInChild(port, [&](int c) {
    std::thread([c, &huge, &small] {
      const bool slow = bench::readRequest(c).rfind("GET /slow/", 0) == 0;
      if (slow) std::this_thread::sleep_for(std::chrono::milliseconds(kLatencyMs));
      const std::string& body = slow ? small : huge;
      bench::answerAndClose(c, "image/png", body.data(), body.size());
    }).detach();
  });
}

// The longest time between two beats of a 5 ms timer on this thread.
class Heartbeat {
 public:
  Heartbeat() {
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, [this] { longest_ = std::max(longest_, clock_.nsecsElapsed()), clock_.restart(); });
    clock_.start();
    timer_.start();
  }
  double longestMs() const { return std::max(longest_, clock_.nsecsElapsed()) / 1e6; }

 private:
  QTimer timer_;
  QElapsedTimer clock_;
  qint64 longest_ = 0;
};

void runUntil(const std::function<bool()>& done) {
  while (!done()) QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  const std::string huge = qv::test::hugePng(30000, 30000);
  const std::string small = qv::test::hugePng(40, 40);
  int port = 0;
  const pid_t server = serve(huge, small, port);
  if (server < 0) return 2;
  const std::string base = "http://127.0.0.1:" + std::to_string(port);

  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
  QApplication app(argc, argv);
  char folder[] = "/tmp/qv-bench-waiting-XXXXXX";
  if (!mkdtemp(folder)) return 2;
  qv::files::setProgramFolderForTesting(folder);
  int failed = 0;
  double pasteGap = 0, idleGap = 0, pasteSeconds = 0, avatars = 0, oneFetch = 0;
  {
    qv::Runtime runtime;
    qv::registerAllHandlers(runtime);
    qv::InitGlobals();
    auto settled = [&] {
      for (qv::Window* w : runtime.openWindows())
        if (w->isWaiting()) return false;
      return runtime.workers().running() == 0;
    };

    // 1. The huge picture pasted, then the idle program for as long.
    runtime.loadWindow(qv::WindowNumber::Carousel);
    qv::Window* carousel = runtime.window(qv::WindowNumber::Carousel);
    runUntil(settled);
    auto* row = static_cast<QLineEdit*>(carousel->get<qv::EditBox>("编辑框EX01_1").widget());
    const auto* preview = static_cast<QLabel*>(carousel->get<qv::Picture>("图片框EX1").widget());
    {
      Heartbeat heart;
      QElapsedTimer took;
      took.start();
      row->insert(QString::fromStdString(base + "/huge.png"));
      runUntil(settled);
      pasteSeconds = took.elapsed() / 1000.0;
      pasteGap = heart.longestMs();
      if (preview->pixmap().size() != QSize(200, 200) ||
          carousel->get<qv::EditBox>("编辑框EX_轮播图宽度").text() != "30000") {
        std::printf("ERROR: the pasted picture was not measured and shown\n");
        failed = 2;
      }
    }
    {
      Heartbeat heart;
      QElapsedTimer took;
      took.start();
      runUntil([&] { return took.elapsed() >= static_cast<qint64>(pasteSeconds * 1000); });
      idleGap = heart.longestMs();
    }

    // 2. The avatar row against one fetch, each kRounds times.
    runtime.loadWindow(qv::WindowNumber::ServiceBanner);
    qv::Window* banner = runtime.window(qv::WindowNumber::ServiceBanner);
    runUntil(settled);
    for (long n = 1; n <= 13; ++n) qv::bannerLists(*banner).BuiltInAvatars[n] = base + "/slow/" + std::to_string(n) + ".png";
    auto& row8 = banner->get<qv::CheckBox>("选择框EX_系统头像");
    std::vector<double> rows, fetches;
    for (int r = 0; r < kRounds; ++r) {
      QElapsedTimer took;
      took.start();
      if (qv::http::get(base + "/slow/1.png").size() != small.size()) failed = 2;
      fetches.push_back(took.elapsed() / 1000.0);
      took.restart();
      row8.click();  // ticked: the eight avatars are fetched
      runUntil([&] { return !banner->isWaiting(); });
      rows.push_back(took.elapsed() / 1000.0);
      if (banner->byTag<qv::Picture>(38).picture() != small) failed = 2;
      runUntil(settled);
      row8.click();  // unticked: the row goes, nothing is fetched
    }
    avatars = median(rows);
    oneFetch = median(fetches);
    qv::FreeGlobals();
  }
  kill(server, SIGKILL);
  waitpid(server, nullptr, 0);
  std::system((std::string("rm -rf ") + folder).c_str());
  if (failed) {
    std::printf("ERROR: a step gave the wrong result\n");
    return failed;
  }

  std::printf("1. interface thread's longest gap between 5 ms beats\n");
  std::printf("   %-52s %8.1f ms   (paste to picture shown: %.2f s)\n", "30000 x 30000 PNG (2.7 MB) pasted into row 1", pasteGap,
              pasteSeconds);
  std::printf("   %-52s %8.1f ms\n", "floor: the same program idle as long", idleGap);
  std::printf("2. service banner's eight avatars, server answering after %d ms (median of %d)\n", kLatencyMs, kRounds);
  std::printf("   %-52s %8.3f s\n", "ticking the avatar row to its handler done", avatars);
  std::printf("   %-52s %8.3f s\n", "floor: one fetch of one avatar", oneFetch);
  std::printf("   %-52s %8.2fx\n", "row / one fetch", avatars / oneFetch);
  const bool pass = pasteGap < 100 && avatars <= 2 * oneFetch;
  std::printf("%s (goals: gap under 100 ms; avatars within 2 times one fetch)\n", pass ? "PASS" : "FAIL");
  return pass ? 0 : 1;
}
