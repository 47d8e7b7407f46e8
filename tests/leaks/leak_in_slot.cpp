// Leaks 2,000 bytes in a timer's slot, a Qt frame below it on the stack, as a
// slot, an event handler or a click would. Run under the sanitizers with the
// suite's leak suppressions, LeakSanitizer has to report it: a suppression
// that hid it would hide every leak our handlers make.
#include <QApplication>
#include <QTimer>
#include <cstdlib>
#include <cstring>

namespace {

void leakTwoThousandBytes() {
  void* lost = std::malloc(2000);
  std::memset(lost, 0x5A, 2000);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QTimer::singleShot(0, &app, [] {
    leakTwoThousandBytes();
    QCoreApplication::quit();
  });
  return QApplication::exec();
}
