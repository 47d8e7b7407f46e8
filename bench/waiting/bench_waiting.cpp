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
// 3. The peak memory above what the program held before, while a progressive
//    JPEG whose header says 30000 x 30000 (144 bytes) is pasted into row 2,
//    until its handler and decode are done (it shows nothing). Floor: the
//    peak of the idle program over as long. Goal: under 512 MiB above it.
// 4. The interface thread's longest gap, and the peak memory, while a 4000 x
//    4000 GIF of 200 frames is pasted into row 3 and plays, from the paste
//    until it has gone once through and begun again. Floor: the idle program
//    over as long. Goal: gap under 100 ms, memory as for 3.
// 5. How long a decode of a file read whole (a baseline JPEG of 40000 x 40000
//    grey pixels, seconds of work) goes on once dropped: by a newer picture,
//    and by its window closing. Goal: under 100 ms each.
// 6. A banner GIF (750 x 200, 240 frames of 50 ms, about 2.4 MB) pasted into
//    row 1 of a freshly opened carousel, from the paste until it has gone once
//    through and shows its first frame again: the frames shown of 240, and the
//    peak memory above what the program held before. Floor: the idle program
//    over as long. Goal: all 240, under 100 MiB above the floor.
// 7. Six rounds of opening the carousel, pasting a GIF of 10000 frames (750 x
//    200) into row 1, letting 60 frames show and closing the window: the
//    program's memory (RSS) after the rounds against before them. Goal: within
//    20 MiB of before.
//
// 6. Three pieces of work of 300 ms each posted together to a lane that has
//    one idle thread: from the posting until all three have come back.
//    Floor: one piece, 300 ms. Goal: under 2 times the floor.
// 7. The peak memory above what the program held before, while a progressive
//    10000 x 10000 grey JPEG (190 MiB of coefficients) is given at once to
//    the four previews of the carousel, the service centre and shop
//    favourites, until all four show it. Floor: the idle program over as
//    long. Goal: under 512 MiB above it.
// 8. Four progressive 5000 x 5000 JPEGs whose scan is repeated 20000 times
//    given to the same four previews, then an ordinary 400 x 150 JPEG's
//    address pasted into the service banner's base picture box: from the
//    paste until the banner shows it. Goal: under 3 s.
//
// Prints the figures, then PASS (exit 0) or FAIL (exit 1); 2 on error.
#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "core/files.h"
#include "core/files_testing.h"
#include "core/http.h"
#include "app/program.h"
#include "runtime/components.h"
#include "runtime/runtime.h"
#include "common/loopback_server.h"
#include "modules/servicebanner/banner_window.h"
#include "support/huge_png.h"
#include "support/picture_bombs.h"
#include "support/watch.h"

namespace {

constexpr int kLatencyMs = 200;
constexpr int kRounds = 5;

struct Served {
  std::string huge, small, bomb, gif, ordinary, banner, long_;
};

// A GIF as banners are made: the first frame fills the screen, each after it
// draws a `patch` x `patch` square of its own at a place of its own over what
// is there (about 10 KB a frame for 96). Pixels of a 256-grey palette, LZW
// codes of 9 bits (a clear code every 250 pixels), so every square is stored
// at nine bits a pixel.
std::string bannerGif(uint16_t width, uint16_t height, int frames, uint16_t delayHundredths, int patch) {
  auto le16 = [](std::string& out, unsigned v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>(v >> 8);
  };
  std::string gif = "GIF89a";
  le16(gif, width);
  le16(gif, height);
  gif += std::string("\xF7\x00\x00", 3);  // a global table of 256 colours
  for (int i = 0; i < 256; ++i) gif += std::string(3, static_cast<char>(i));
  gif += std::string("\x21\xFF\x0B", 3) + "NETSCAPE2.0" + std::string("\x03\x01\x00\x00\x00", 5);  // for ever
  for (int f = 0; f < frames; ++f) {
    const int w = f == 0 ? width : patch, h = f == 0 ? height : patch;
    const int left = f == 0 ? 0 : (f * 37) % (width - patch), top = f == 0 ? 0 : (f * 13) % (height - patch);
    gif += std::string("\x21\xF9\x04\x04", 4);  // left in place
    le16(gif, delayHundredths);
    gif += std::string("\x00\x00", 2);
    gif += '\x2C';
    le16(gif, static_cast<unsigned>(left));
    le16(gif, static_cast<unsigned>(top));
    le16(gif, static_cast<unsigned>(w));
    le16(gif, static_cast<unsigned>(h));
    gif += '\0';
    gif += '\x08';
    std::string data;
    uint32_t bits = 0;
    int held = 0;
    auto put = [&](int code) {
      bits |= static_cast<uint32_t>(code) << held;
      for (held += 9; held >= 8; held -= 8, bits >>= 8) data += static_cast<char>(bits & 0xFF);
    };
    for (int i = 0; i < w * h; ++i) {
      if (i % 250 == 0) put(256);
      put((i % w + i / w * 3 + f * 7) & 0xFF);
    }
    put(257);
    if (held > 0) data += static_cast<char>(bits & 0xFF);
    gif += qv::test::gifSubBlocks(data);
  }
  gif += ';';
  return gif;
}

// Serves /huge.png, /bomb.jpg, /anim.gif, /ordinary.jpg, /banner.gif and /long.gif at
// once and anything under /slow/
// (a small PNG) after kLatencyMs, each connection on a thread of its own,
// until killed.
pid_t serve(const Served& files, int& port) {
  return bench::serveInChild(port, [&](int c) {
    std::thread([c, &files] {
      const std::string request = bench::readRequest(c);
      const bool slow = request.rfind("GET /slow/", 0) == 0;
      if (slow) std::this_thread::sleep_for(std::chrono::milliseconds(kLatencyMs));
      const std::string& body = slow                                      ? files.small
                                : request.rfind("GET /bomb.jpg", 0) == 0     ? files.bomb
                                : request.rfind("GET /anim.gif", 0) == 0     ? files.gif
                                : request.rfind("GET /ordinary.jpg", 0) == 0 ? files.ordinary
                                : request.rfind("GET /banner.gif", 0) == 0   ? files.banner
                                : request.rfind("GET /long.gif", 0) == 0     ? files.long_
                                                                             : files.huge;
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

// Runs `painted` at each paint of a widget.
class OnPaint : public QObject {
 public:
  OnPaint(QWidget* w, std::function<void()> painted) : painted_(std::move(painted)) { w->installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) painted_();
    return false;
  }

 private:
  std::function<void()> painted_;
};

void runUntil(const std::function<bool()>& done) {
  while (!done()) QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
}

// An ordinary photo-like JPEG of 400 x 150.
std::string ordinaryJpeg() {
  QImage image(400, 150, QImage::Format_RGB32);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, qRgb(x % 256, y * 255 / 150, (x * y) % 256));
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "JPEG", 85);
  return bytes.toStdString();
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
  QApplication app(argc, argv);
  const Served files{qv::test::hugePng(30000, 30000),
                     qv::test::hugePng(40, 40),
                     qv::test::emptyJpeg(30000, 30000, 3, true),
                     qv::test::animatedGif(4000, 200, 2),
                     ordinaryJpeg(),
                     bannerGif(750, 200, 240, 5, 96),
                     qv::test::animatedGif(750, 200, 10000, 5)};
  const std::string& small = files.small;
  int port = 0;
  const pid_t server = serve(files, port);
  if (server < 0) return 2;
  const std::string base = "http://127.0.0.1:" + std::to_string(port);
  char folder[] = "/tmp/qv-bench-waiting-XXXXXX";
  if (!mkdtemp(folder)) return 2;
  qv::files::setProgramFolderForTesting(folder);
  int failed = 0;
  double pasteGap = 0, idleGap = 0, pasteSeconds = 0, avatars = 0, oneFetch = 0;
  double bombPeak = 0, bombSeconds = 0, bombIdlePeak = 0, gifGap = 0, gifPeak = 0, gifSeconds = 0, gifIdleGap = 0,
         gifIdlePeak = 0;
  int gifFrames = 0;
  double droppedByNewer = 0, droppedByClose = 0;
  double burst = 0, heavyPeak = 0, heavySeconds = 0, heavyIdlePeak = 0, ordinaryShown = 0, slowEnded = 0;
  int bannerShown = 0;
  double bannerPeak = 0, bannerIdlePeak = 0, bannerSeconds = 0, roundsBefore = 0, roundsAfter = 0;
  {
    qv::Runtime runtime;
    qv::registerAllHandlers(runtime);
    qv::InitGlobals();
    auto settled = [&] {
      for (qv::Window* w : runtime.openWindows())
        if (w->isWaiting()) return false;
      return runtime.workers().running() == 0;
    };

    // The idle program over `seconds`: its longest gap and the rise of its peak.
    auto idle = [&](double seconds, double& gap, double& peakMiB) {
      qv::test::PeakGrowth peak;
      Heartbeat heart;
      QElapsedTimer took;
      took.start();
      runUntil([&] { return took.elapsed() >= static_cast<qint64>(seconds * 1000); });
      gap = heart.longestMs();
      peakMiB = peak.mib();
    };

    // 1. The huge picture pasted, then the idle program for as long.
    runtime.loadWindow(qv::WindowNumber::Carousel);
    qv::Window* carousel = runtime.window(qv::WindowNumber::Carousel);
    runUntil(settled);
    auto* preview = static_cast<QLabel*>(carousel->get<qv::Picture>("图片框EX1").widget());
    // Pastes the address of `path` into a row and runs until its handler and
    // decode are done; the seconds that took.
    auto paste = [&](const char* row, const std::string& path) {
      QElapsedTimer took;
      took.start();
      static_cast<QLineEdit*>(carousel->get<qv::EditBox>(row).widget())->insert(QString::fromStdString(base + path));
      runUntil(settled);
      return took.elapsed() / 1000.0;
    };
    {
      Heartbeat heart;
      pasteSeconds = paste("编辑框EX01_1", "/huge.png");
      pasteGap = heart.longestMs();
      if (preview->pixmap().size() != QSize(200, 200) ||
          carousel->get<qv::EditBox>("编辑框EX_轮播图宽度").text() != "30000") {
        std::printf("ERROR: the pasted picture was not measured and shown\n");
        failed = 2;
      }
    }
    double unused = 0;
    idle(pasteSeconds, idleGap, unused);

    // 3. The JPEG bomb pasted into row 2.
    {
      qv::test::PeakGrowth peak;
      bombSeconds = paste("编辑框EX02_1", "/bomb.jpg");
      bombPeak = peak.mib();
      if (!preview->pixmap().isNull() || carousel->get<qv::EditBox>("编辑框EX_轮播图宽度").text() != "30000") {
        std::printf("ERROR: the JPEG bomb was not measured, or was shown\n");
        failed = 2;
      }
    }
    idle(std::max(bombSeconds, 1.0), unused, bombIdlePeak);

    // 4. The big GIF pasted into row 3, until it has played once through and
    //    begun again.
    {
      auto* row3 = static_cast<QLineEdit*>(carousel->get<qv::EditBox>("编辑框EX03_1").widget());
      auto& pic = carousel->get<qv::Picture>("图片框EX1");
      qv::test::PeakGrowth peak;
      Heartbeat heart;
      QElapsedTimer took;
      took.start();
      row3->insert(QString::fromStdString(base + "/anim.gif"));
      qv::test::Paints paints(preview);
      runUntil([&] { return (pic.animationFrames() == 200 && paints.count > 210) || took.elapsed() > 60000; });
      gifFrames = paints.count;
      gifSeconds = took.elapsed() / 1000.0;
      gifGap = heart.longestMs();
      gifPeak = peak.mib();
      if (pic.animationFrames() != 200 || preview->pixmap().size() != QSize(200, 200)) {
        std::printf("ERROR: the GIF did not play at the preview's size\n");
        failed = 2;
      }
      pic.setPicture(small);  // the animation stops
      runUntil(settled);
    }
    idle(gifSeconds, gifIdleGap, gifIdlePeak);

    // 5. A long decode dropped by a newer picture, then by its window closing.
    auto dropped = [&](const std::function<void()>& drop) {
      carousel->get<qv::Picture>("图片框EX1").setPicture(qv::test::emptyJpeg(40000, 40000, 1, false));
      QElapsedTimer took;
      took.start();
      runUntil([&] { return took.elapsed() >= 300; });  // well into the decode
      if (runtime.workers().running() == 0) failed = 2;
      took.restart();
      drop();
      runUntil([&] { return runtime.workers().running() == 0; });
      return took.nsecsElapsed() / 1e6;
    };
    droppedByNewer = dropped([&] { carousel->get<qv::Picture>("图片框EX1").setPicture(small); });
    droppedByClose = dropped([&] { runtime.destroyWindow(qv::WindowNumber::Carousel); });

    // 6. Three pieces of 300 ms posted together, one thread of the lane idle
    //    (workers of their own: the program's have more idle threads by now).
    {
      qv::Workers workers;
      bool warm = false;
      workers.start([] {}, [&] { warm = true; }, qv::Workers::Lane::Fetch);
      runUntil([&] { return warm; });
      int back = 0;
      QElapsedTimer took;
      took.start();
      for (int i = 0; i < 3; ++i)
        workers.start([] { std::this_thread::sleep_for(std::chrono::milliseconds(300)); }, [&] { ++back; },
                      qv::Workers::Lane::Fetch);
      runUntil([&] { return back == 3; });
      burst = took.elapsed() / 1000.0;
    }

    // The four previews: the carousel's, the service centre's two, shop
    // favourites'.
    runtime.loadWindow(qv::WindowNumber::Carousel);
    runtime.loadWindow(qv::WindowNumber::ServiceCentre);
    runtime.loadWindow(qv::WindowNumber::ShopFavourites);
    runUntil(settled);
    qv::Window* centre = runtime.window(qv::WindowNumber::ServiceCentre);
    qv::Picture* previews[] = {&runtime.window(qv::WindowNumber::Carousel)->get<qv::Picture>("图片框EX1"),
                               &centre->get<qv::Picture>("图片框EX_店铺收藏"), &centre->get<qv::Picture>("图片框EX_客服中心"),
                               &runtime.window(qv::WindowNumber::ShopFavourites)->get<qv::Picture>("图片框EX1")};

    // 7. Four heavy decodes at once.
    {
      const std::string heavy = qv::test::emptyJpeg(10000, 10000, 1, true);
      qv::test::PeakGrowth peak;
      QElapsedTimer took;
      took.start();
      for (qv::Picture* p : previews) p->setPicture(heavy);
      runUntil([&] { return runtime.workers().running() == 0; });
      heavySeconds = took.elapsed() / 1000.0;
      heavyPeak = peak.mib();
      for (qv::Picture* p : previews)
        if (!p->isShowingPicture()) {
          std::printf("ERROR: a heavy JPEG was not shown\n");
          failed = 2;
        }
      for (qv::Picture* p : previews) p->setPicture(small);
      runUntil(settled);
    }
    idle(heavySeconds, unused, heavyIdlePeak);

    // 8. Four slow-scan JPEGs, then an ordinary picture pasted into the
    //    banner's base.
    {
      runtime.loadWindow(qv::WindowNumber::ServiceBanner);
      qv::Window* banner = runtime.window(qv::WindowNumber::ServiceBanner);
      runUntil(settled);
      const std::string slow = qv::test::emptyJpeg(5000, 5000, 3, true, 20000);
      for (qv::Picture* p : previews) p->setPicture(slow);
      auto& basePicture = banner->get<qv::Picture>("图片框EX_底图");
      QElapsedTimer took;
      took.start();
      static_cast<QLineEdit*>(banner->get<qv::EditBox>("编辑框EX_底图").widget())
          ->insert(QString::fromStdString(base + "/ordinary.jpg"));
      runUntil([&] {
        return (basePicture.picture() == files.ordinary && basePicture.isShowingPicture()) || took.elapsed() > 120000;
      });
      ordinaryShown = took.elapsed() / 1000.0;  // given up after two minutes: a failed goal, no wrong result
      runUntil([&] { return runtime.workers().running() == 0 || took.elapsed() > 120000; });
      slowEnded = took.elapsed() / 1000.0;
      for (qv::Picture* p : previews) p->setPicture(small);
      runUntil(settled);
      runtime.destroyWindow(qv::WindowNumber::ServiceBanner);
    }
    runtime.destroyWindow(qv::WindowNumber::Carousel);
    runtime.destroyWindow(qv::WindowNumber::ServiceCentre);
    runtime.destroyWindow(qv::WindowNumber::ShopFavourites);
    runUntil([&] { return runtime.openWindows().empty() && runtime.workers().running() == 0; });

    // 9. The banner GIF pasted into row 1 of the carousel opened again, until
    //    its first frame shows again: the frames shown, told apart by what
    //    they show (each draws a square of its own over the one before).
    auto openCarousel = [&] {
      runtime.loadWindow(qv::WindowNumber::Carousel);
      carousel = runtime.window(qv::WindowNumber::Carousel);
      runUntil(settled);
      return static_cast<QLabel*>(carousel->get<qv::Picture>("图片框EX1").widget());
    };
    auto rowOne = [&] { return static_cast<QLineEdit*>(carousel->get<qv::EditBox>("编辑框EX01_1").widget()); };
    {
      preview = openCarousel();
      auto& pic = carousel->get<qv::Picture>("图片框EX1");
      std::set<size_t> shown;
      size_t first = 0;
      bool again = false;
      OnPaint paints(preview, [&] {
        if (pic.picture().size() != files.banner.size() || pic.animationFrames() == 0 || again) return;
        const QImage image = preview->pixmap().toImage();
        const size_t key = qHashBits(image.constBits(), static_cast<size_t>(image.sizeInBytes()));
        if (shown.empty()) first = key;
        else if (key == first) again = true;
        shown.insert(key);
      });
      qv::test::PeakGrowth peak;
      QElapsedTimer took;
      took.start();
      rowOne()->insert(QString::fromStdString(base + "/banner.gif"));
      runUntil([&] { return again || took.elapsed() > 60000; });
      bannerSeconds = took.elapsed() / 1000.0;
      bannerPeak = peak.mib();
      bannerShown = static_cast<int>(shown.size());
      runtime.destroyWindow(qv::WindowNumber::Carousel);
      runUntil([&] { return runtime.workers().running() == 0; });
    }
    idle(bannerSeconds, unused, bannerIdlePeak);

    // 10. Six rounds of the long GIF, the program's memory before and after.
    roundsBefore = qv::test::statusKiB("VmRSS") / 1024.0;
    for (int round = 0; round < 6; ++round) {
      preview = openCarousel();
      auto& pic = carousel->get<qv::Picture>("图片框EX1");
      rowOne()->insert(QString::fromStdString(base + "/long.gif"));
      QElapsedTimer took;
      took.start();
      runUntil([&] { return pic.animationFrames() >= 60 || took.elapsed() > 30000; });
      if (pic.animationFrames() < 60) failed = 2;
      runtime.destroyWindow(qv::WindowNumber::Carousel);
      runUntil([&] { return runtime.workers().running() == 0; });
    }
    QApplication::processEvents();
    roundsAfter = qv::test::statusKiB("VmRSS") / 1024.0;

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
  std::printf("3. peak memory above the program's before, JPEG bomb pasted into row 2 (%.2f s)\n", bombSeconds);
  std::printf("   %-52s %8.1f MiB\n", "progressive JPEG, header 30000 x 30000 (144 bytes)", bombPeak);
  std::printf("   %-52s %8.1f MiB\n", "floor: the same program idle as long", bombIdlePeak);
  std::printf("4. 4000 x 4000 GIF of 200 frames pasted into row 3, played once through (%.2f s, %d frames painted)\n",
              gifSeconds, gifFrames);
  std::printf("   %-52s %8.1f ms\n", "interface thread's longest gap", gifGap);
  std::printf("   %-52s %8.1f ms\n", "floor: the same program idle as long", gifIdleGap);
  std::printf("   %-52s %8.1f MiB\n", "peak memory above the program's before", gifPeak);
  std::printf("   %-52s %8.1f MiB\n", "floor: the same program idle as long", gifIdlePeak);
  std::printf("5. a decode of a file read whole, after it is dropped (goal: under 100 ms)\n");
  std::printf("   %-52s %8.1f ms\n", "by a newer picture", droppedByNewer);
  std::printf("   %-52s %8.1f ms\n", "by its window closing", droppedByClose);
  std::printf("6. three pieces of work of 300 ms posted together, one thread of the lane idle\n");
  std::printf("   %-52s %8.3f s\n", "from the posting until all three came back", burst);
  std::printf("   %-52s %8.3f s\n", "floor: one piece", 0.3);
  std::printf("7. progressive 10000 x 10000 grey JPEG in four previews at once (%.2f s until all four shown)\n",
              heavySeconds);
  std::printf("   %-52s %8.1f MiB\n", "peak memory above the program's before", heavyPeak);
  std::printf("   %-52s %8.1f MiB\n", "floor: the same program idle as long", heavyIdlePeak);
  std::printf("8. four progressive 5000 x 5000 JPEGs of 20000 scans in the previews, then a 400 x 150 JPEG\n");
  std::printf("   %-52s %8.2f s   (goal: under 3 s)%s\n", "pasted into the banner's base until it shows", ordinaryShown,
              ordinaryShown >= 120 ? ", not shown yet" : "");
  std::printf("   %-52s %8.2f s%s\n", "until the four slow ones have ended", slowEnded,
              slowEnded >= 120 ? ", not ended yet" : "");
  std::printf("9. banner GIF, 750 x 200, 240 frames of 50 ms (%.1f MB), pasted into row 1, once through (%.2f s)\n",
              files.banner.size() / 1e6, bannerSeconds);
  std::printf("   %-52s %8d of 240\n", "frames shown", bannerShown);
  std::printf("   %-52s %8.1f MiB\n", "peak memory above the program's before", bannerPeak);
  std::printf("   %-52s %8.1f MiB   (goal: under 100 MiB above it)\n", "floor: the same program idle as long",
              bannerIdlePeak);
  std::printf("10. six rounds: carousel opened, GIF of 10000 frames (750 x 200) pasted, 60 frames shown, closed\n");
  std::printf("   %-52s %8.1f MiB\n", "memory (RSS) after the rounds", roundsAfter);
  std::printf("   %-52s %8.1f MiB   (goal: within 20 MiB)\n", "before them", roundsBefore);
  const bool pass = pasteGap < 100 && avatars <= 2 * oneFetch && bombPeak - bombIdlePeak < 512 && gifGap < 100 &&
                    gifPeak - gifIdlePeak < 512 && droppedByNewer < 100 && droppedByClose < 100 && burst < 0.6 &&
                    heavyPeak - heavyIdlePeak < 512 && ordinaryShown < 3 && bannerShown == 240 &&
                    bannerPeak - bannerIdlePeak < 100 && roundsAfter - roundsBefore < 20;
  std::printf("%s (goals: gaps under 100 ms; avatars within 2 times one fetch; pictures under 512 MiB above idle; "
              "a dropped decode ends within 100 ms; a burst within 2 times one piece; an ordinary picture beside "
              "slow ones within 3 s; every frame of the banner, under 100 MiB above idle; memory back within 20 MiB "
              "after the rounds)\n",
              pass ? "PASS" : "FAIL");
  return pass ? 0 : 1;
}
