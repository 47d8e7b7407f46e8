// The shop footer opened and closed on a large config.ini (its created handler
// reads its 24 fields, its closing writes them), beside the floor: reading the
// same file once and writing it once. Each runs in a child process of its own;
// the figures are its time and the most memory it held above what it held
// before the work.
#include <QApplication>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/files.h"
#include "core/files_testing.h"
#include "app/program.h"
#include "runtime/runtime.h"
#include "common/child_figures.h"

namespace {

using qv::Bytes;
using qv::gbk;
using bench::Figures;
using bench::measureInChild;

// About `mib` MiB of sections of other programs, with the footer's section,
// its 24 keys filled, in the middle.
Bytes makeFile(int mib, Bytes& footerSection) {
  footerSection = gbk("[店铺尾页]\r\n");
  for (int n = 1; n <= 24; ++n) footerSection += gbk("类目") + std::to_string(n) + "=" + gbk("栏目文字") + std::to_string(n) + "\r\n";
  Bytes file;
  const size_t size = static_cast<size_t>(mib) << 20;
  file.reserve(size + (1 << 20));
  for (int section = 0; file.size() < size; ++section) {
    if (section == 5000) file += footerSection;
    file += gbk("[其他程序") + std::to_string(section) + "]\r\n";
    for (int key = 0; key < 20; ++key)
      file += gbk("键") + std::to_string(key) + "=" + gbk("一些保存下来的文字，") + std::to_string(section * 20 + key) + "\r\n";
  }
  return file;
}

}  // namespace

int main(int argc, char** argv) {
  const int mib = argc > 1 ? std::atoi(argv[1]) : 50;
  if (mib <= 0) {
    std::fprintf(stderr, "usage: %s [MiB, default 50]\n", argv[0]);
    return 2;
  }
  char pattern[] = "/tmp/qv-bench-settings-XXXXXX";
  if (!mkdtemp(pattern)) return 2;
  const std::string folder = pattern;
  const std::string path = folder + "/config.ini";
  Bytes footerSection;
  const Bytes contents = makeFile(mib, footerSection);
  if (!qv::files::writeFile(path, contents)) return 2;
  const double fileMiB = contents.size() / 1048576.0;

  const Figures floor = measureInChild([] {}, [&] {
    const Bytes file = qv::files::readFile(path);
    qv::files::replaceFile(path, file);
    return 0LL;
  });

  qv::Runtime* runtime = nullptr;
  const Figures footer = measureInChild(
      [&] {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
        static int qtArgc = 1;
        new QApplication(qtArgc, argv);
        runtime = new qv::Runtime;
        qv::registerAllHandlers(*runtime);
        qv::InitGlobals();
        qv::files::setProgramFolderForTesting(folder);
      },
      [&] {
        runtime->loadWindow(qv::WindowNumber::ShopFooter);
        runtime->destroyWindow(qv::WindowNumber::ShopFooter);
        while (runtime->window(qv::WindowNumber::ShopFooter)) QApplication::processEvents();
        return 0LL;
      });

  // The footer saves the texts it read: every byte stays.
  const bool same = qv::files::readFile(path) == contents;
  std::remove(path.c_str());
  rmdir(folder.c_str());

  std::printf("config.ini: %.1f MiB, the footer's section in the middle\n", fileMiB);
  std::printf("%-36s %10s %16s\n", "", "time (s)", "peak extra (MiB)");
  std::printf("%-36s %10.3f %16.1f\n", "floor: read once, write once", floor.seconds, floor.peakMiB);
  std::printf("%-36s %10.3f %16.1f\n", "shop footer: open and close", footer.seconds, footer.peakMiB);
  std::printf("%-36s %9.1fx %15.1fx\n", "footer / floor", footer.seconds / floor.seconds, footer.peakMiB / floor.peakMiB);
  std::printf("%-36s %26.1fx\n", "footer's peak / file size", footer.peakMiB / fileMiB);
  if (floor.seconds < 0 || footer.seconds < 0 || !same) {
    std::printf("ERROR: %s\n", same ? "a measurement failed" : "the footer changed the file");
    return 2;
  }
  const bool pass = footer.seconds <= 3.0 && footer.peakMiB <= 4 * fileMiB;
  std::printf("%s (limits: at most 3 s, and at most 4 times the file's size in memory)\n", pass ? "PASS" : "FAIL");
  return pass ? 0 : 1;
}
