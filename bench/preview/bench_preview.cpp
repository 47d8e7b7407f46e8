// A 6000 x 4000 JPEG pasted into the carousel's first picture address box,
// from the paste to the picture shown in the 750 x 200 preview (fetched from
// a server on 127.0.0.1, written to the row's file, measured into the size
// boxes, shown), beside the floor: fetching the same bytes and decoding them
// straight to the size the preview shows them at. Each run is a child process
// of its own; the figures are its time and the most memory it held above what
// it held before the work.
#include <QApplication>
#include <QBuffer>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>


#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/files.h"
#include "core/files_testing.h"
#include "core/http.h"
#include "app/program.h"
#include "runtime/components.h"
#include "runtime/runtime.h"
#include "common/child_figures.h"
#include "common/loopback_server.h"
#include "common/photo_jpeg.h"

namespace {

using bench::Figures;
using qv::Bytes;

constexpr int kWidth = 6000, kHeight = 4000;

// Serves /big.jpg and /small.jpg (anything else: the small one) from a child
// process, one connection after another, until it is killed.
pid_t serve(const QByteArray& big, const QByteArray& small, int& port) {
  return bench::serveInChild(port, [&](int c) {
    const QByteArray& body = bench::readRequest(c).rfind("GET /big.jpg ", 0) == 0 ? big : small;
    bench::answerAndClose(c, "image/jpeg", body.constData(), static_cast<size_t>(body.size()));
  });
}

void startQt(char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
  static int qtArgc = 1;
  new QApplication(qtArgc, argv);
}

// Decodes straight to the size a 750 x 200 box that shrinks larger pictures
// shows them at; gives width * 10000 + height of the result.
long long decodeToPreview(const Bytes& bytes) {
  QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  reader.setScaledSize(reader.size().scaled(750, 200, Qt::KeepAspectRatio));
  const QImage image = reader.read();
  return image.width() * 10000LL + image.height();
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? -1 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::atoi(argv[1]) : 5;
  if (runs <= 0) {
    std::fprintf(stderr, "usage: %s [runs, default 5]\n", argv[0]);
    return 2;
  }
  const QByteArray big = bench::makePhotoJpeg(kWidth, kHeight);
  const QByteArray small = bench::makePhotoJpeg(64, 48);
  int port = 0;
  const pid_t server = serve(big, small, port);
  if (server < 0) return 2;
  const std::string base = "http://127.0.0.1:" + std::to_string(port);
  char pattern[] = "/tmp/qv-bench-preview-XXXXXX";
  if (!mkdtemp(pattern)) return 2;
  const std::string folder = pattern;

  // The floor: the same fetch, then the decode straight to the preview's size.
  auto floorRun = [&] {
    return bench::measureInChild(
        [&] {
          startQt(argv);
          decodeToPreview(qv::http::get(base + "/small.jpg"));  // the JPEG reader and HTTP client warmed up
        },
        [&] { return decodeToPreview(qv::http::get(base + "/big.jpg")); });
  };

  // The program: the carousel open, a small picture pasted into row 2 before
  // (as warm-up), then the big one pasted into row 1, the window repainted.
  // Hands back the shown pixmap's width * 10000 + height, or -1 when the size
  // boxes do not read the picture's size.
  qv::Runtime* runtime = nullptr;
  qv::Window* window = nullptr;
  // The handler fetches on a worker thread and the picture is decoded on
  // another: the paste is done once both have come back.
  auto paste = [&](const char* box, const std::string& address) {
    auto* edit = static_cast<QLineEdit*>(window->get<qv::EditBox>(box).widget());
    edit->selectAll();
    edit->insert(QString::fromStdString(address));
    const qv::Picture& preview = window->get<qv::Picture>("图片框EX1");
    while (window->isWaiting() || preview.isDecoding()) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
  };
  auto programRun = [&] {
    return bench::measureInChild(
        [&] {
          startQt(argv);
          runtime = new qv::Runtime;
          qv::registerAllHandlers(*runtime);
          qv::InitGlobals();
          qv::files::setProgramFolderForTesting(folder);
          runtime->loadWindow(qv::WindowNumber::Carousel);
          window = runtime->window(qv::WindowNumber::Carousel);
          while (window->get<qv::Picture>("图片框EX1").isDecoding()) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
          paste("编辑框EX02_1", base + "/small.jpg");
          QApplication::processEvents();
        },
        [&] {
          paste("编辑框EX01_1", base + "/big.jpg");
          window->repaint();
          const auto* preview = static_cast<QLabel*>(window->get<qv::Picture>("图片框EX1").widget());
          const bool measured = window->get<qv::EditBox>("编辑框EX_轮播图宽度").text() == std::to_string(kWidth) &&
                                window->get<qv::EditBox>("编辑框EX_轮播图高度").text() == std::to_string(kHeight);
          return measured ? preview->pixmap().width() * 10000LL + preview->pixmap().height() : -1;
        });
  };

  std::vector<double> floorTimes, floorPeaks, programTimes, programPeaks;
  long long floorShown = 0, programShown = 0;
  bool failed = false;
  std::printf("picture: %d x %d JPEG, %lld bytes; preview box 750 x 200 (shrinks larger pictures)\n", kWidth, kHeight,
              static_cast<long long>(big.size()));
  std::printf("%-5s %-36s %10s %16s %10s\n", "run", "", "time (s)", "peak extra (MiB)", "shown");
  for (int r = 1; r <= runs; ++r) {
    // The order inside a pair alternates.
    for (int k = 0; k < 2; ++k) {
      const bool program = (k == 0) == (r % 2 == 1);
      const Figures f = program ? programRun() : floorRun();
      failed = failed || f.seconds < 0 || f.check <= 0;
      (program ? programTimes : floorTimes).push_back(f.seconds);
      (program ? programPeaks : floorPeaks).push_back(f.peakMiB);
      (program ? programShown : floorShown) = f.check;
      std::printf("%-5d %-36s %10.3f %16.1f %5lld x %lld\n", r, program ? "program: paste to preview" : "floor: fetch + scaled decode",
                  f.seconds, f.peakMiB, f.check / 10000, f.check % 10000);
    }
  }
  kill(server, SIGKILL);
  waitpid(server, nullptr, 0);
  std::remove((folder + "/images/temp_image1.jpg").c_str());
  std::remove((folder + "/images/temp_image2.jpg").c_str());
  rmdir((folder + "/images").c_str());
  rmdir(folder.c_str());

  const double ft = median(floorTimes), fp = median(floorPeaks), pt = median(programTimes), pp = median(programPeaks);
  std::printf("medians of %d runs:\n", runs);
  std::printf("%-42s %10.3f %16.1f\n", "floor: fetch + decode to the shown size", ft, fp);
  std::printf("%-42s %10.3f %16.1f\n", "program: paste to preview", pt, pp);
  std::printf("%-42s %9.1fx %15.1fx\n", "program / floor", pt / ft, pp / fp);
  if (failed || programShown != floorShown) {
    std::printf("ERROR: %s\n", failed ? "a run failed or measured the wrong size" : "the program shows another size than the floor");
    return 2;
  }
  const bool pass = pt <= 2 * ft && pp < 20;
  std::printf("%s (limits: at most 2 times the floor's time, under 20 MiB extra)\n", pass ? "PASS" : "FAIL");
  return pass ? 0 : 1;
}
