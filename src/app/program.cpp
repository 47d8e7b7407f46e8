#include "app/program.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QPalette>
#include <QSessionManager>
#include <QSet>
#include <QSocketNotifier>
#include <QTranslator>
#include <cerrno>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

#include "app/launcher.h"
#include "windows/conventions.h"
#include "modules/background/background_window.h"
#include "modules/carousel/carousel_window.h"
#include "modules/side/side_window.h"
#include "modules/fullscreen/fullscreen_window.h"
#include "modules/favourites/shop_favourites_window.h"
#include "modules/navigation/navigation_window.h"
#include "modules/servicebanner/banner_window.h"
#include "modules/servicecentre/service_centre_window.h"
#include "modules/footer/footer_window.h"
#include "runtime/program_end.h"
#include "runtime/program_values.h"
#include "runtime/runtime.h"
#include "runtime/web_browser.h"
#include "runtime/skin_colours.h"
#include "tools/colourpicker/screen_colour.h"
#include "tools/swapper/swapper_window.h"
#include "tools/refresher/refresher_window.h"

namespace qv {

void InitGlobals() { startProgramValues(); }
void FreeGlobals() { endProgramValues(); }

void registerAllHandlers(Runtime& runtime) {
  registerLauncherHandlers(runtime);
  registerSharedHandlers(runtime);
  registerBackgroundHandlers(runtime);
  registerCarouselHandlers(runtime);
  registerSideHandlers(runtime);
  registerFullScreenHandlers(runtime);
  registerShopFavouritesHandlers(runtime);
  registerScreenColourHandlers(runtime);
  registerSwapperHandlers(runtime);
  registerNavigationHandlers(runtime);
  registerServiceBannerHandlers(runtime);
  registerServiceCentreHandlers(runtime);
  registerShopFooterHandlers(runtime);
  registerRefresherHandlers(runtime);
}

int ProgramEntry(Runtime& runtime) {
  InitGlobals();
  runtime.setEndRoutine(FreeGlobals);
  runtime.loadWindow(WindowNumber::Launcher);
  return runtime.runMessageLoop();
}

void applySkin() {
  QFont font(QStringLiteral("WenQuanYi Micro Hei"));
  font.setPixelSize(12);
  QApplication::setFont(font);
  QPalette p = QApplication::palette();
  p.setColor(QPalette::Window, QColor(0xFF, 0xF8, 0xF2));
  p.setColor(QPalette::WindowText, QColor(0x33, 0x33, 0x33));
  p.setColor(QPalette::ButtonText, QColor(0x33, 0x33, 0x33));
  p.setColor(QPalette::Text, QColor(0x33, 0x33, 0x33));
  // Disabled words (menu items, captions, boxes) in a lighter ink than the
  // enabled ones: they still read, and plainly take no clicks.
  for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
    p.setColor(QPalette::Disabled, role, skin::kDisabledText);
  p.setColor(QPalette::Highlight, skin::kTextOrange);  // white selected text stays readable
  p.setColor(QPalette::HighlightedText, Qt::white);
  QApplication::setPalette(p);
}

namespace {
// Qt's catalogue less the words Qt names font weights and slants with. The
// font chooser looks for a font's style among the family's styles by those
// words, and the family's styles carry the names the font files give them,
// which no catalogue translates: with the words translated, a bold font given
// to the chooser would come back as the family's first style.
class QtCatalogue : public QTranslator {
 public:
  using QTranslator::QTranslator;
  QString translate(const char* context, const char* source, const char* disambiguation, int n) const override {
    static const QSet<QByteArray> kStyleWords = {"Normal", "Thin",       "Extra Light", "Light",  "Medium", "Demi",
                                                 "Bold",   "Demi Bold",  "Extra Bold",  "Black",  "Italic", "Oblique"};
    if (qstrcmp(context, "QFontDatabase") == 0 && kStyleWords.contains(source)) return {};
    return QTranslator::translate(context, source, disambiguation, n);
  }
};
}  // namespace

bool loadQtChinese() {
  auto* app = QCoreApplication::instance();
  const QString name = QStringLiteral("qtbase_zh_CN");
  if (app->findChild<QTranslator*>(name, Qt::FindDirectChildrenOnly)) return true;
  // By its file name: a catalogue chosen by locale would follow the machine's.
  auto* catalogue = new QtCatalogue(app);
  catalogue->setObjectName(name);
  if (!catalogue->load(name, QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
      !QCoreApplication::installTranslator(catalogue)) {
    delete catalogue;
    return false;
  }
  return true;
}

namespace {

// When a signal or the session's end ends the program, which is to be gone
// within a second, the browser helpers are asked to end at once: ending by
// their closed input takes the web engine half a second and more.
constexpr int kHelpersEndAtSignalWithin = 0;

constexpr int kEndSignals[] = {SIGTERM, SIGINT, SIGHUP};

// The signal handler's end of the socket pair the interface thread listens
// on, and the first signal caught (0: none yet).
int g_wake = -1;
volatile std::sig_atomic_t g_caught = 0;

extern "C" void onEndSignal(int signo) {
  if (g_caught) {
    // The end is under way and whoever sent this will not wait for it.
    std::signal(signo, SIG_DFL);
    std::raise(signo);  // delivered as this handler returns
    return;
  }
  g_caught = signo;
  const int saved = errno;
  const char byte = static_cast<char>(signo);
  [[maybe_unused]] const ssize_t written = ::write(g_wake, &byte, 1);
  errno = saved;
}

}  // namespace

struct EndSignals::Watch : QObject {
  explicit Watch(Runtime& rt) : runtime(rt) {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, fds) != 0) fds[0] = fds[1] = -1;
    if (fds[0] >= 0) {
      auto* notifier = new QSocketNotifier(fds[0], QSocketNotifier::Read, this);
      connect(notifier, &QSocketNotifier::activated, this, [this] {
        char bytes[16];
        while (::read(fds[0], bytes, sizeof bytes) > 0) {
        }
        endProgram(runtime);
      });
      g_caught = 0;
      g_wake = fds[1];
      struct sigaction action {};
      action.sa_handler = onEndSignal;
      sigemptyset(&action.sa_mask);
      action.sa_flags = SA_RESTART;
      // A signal ignored from the start stays ignored (a program started with
      // nohup goes on when its terminal goes).
      for (size_t i = 0; i < std::size(kEndSignals); ++i) {
        struct sigaction old {};
        caught[i] = ::sigaction(kEndSignals[i], nullptr, &old) == 0 && old.sa_handler != SIG_IGN &&
                    ::sigaction(kEndSignals[i], &action, &before[i]) == 0;
      }
    }
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager&) { endProgram(runtime); });
    qApp->installEventFilter(this);
  }

  ~Watch() override {
    for (size_t i = 0; i < std::size(kEndSignals); ++i)
      if (caught[i]) ::sigaction(kEndSignals[i], &before[i], nullptr);
    g_wake = -1;
    for (int fd : fds)
      if (fd >= 0) ::close(fd);
  }

  // The session manager ends the session with a quit of the application
  // (after asking it to save its data): the windows close as they do for a
  // signal, rather than the loop being left with the windows still open.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != qApp || event->type() != QEvent::Quit) return false;
    endProgram(runtime);
    return true;
  }

  Runtime& runtime;
  int fds[2] = {-1, -1};
  bool caught[std::size(kEndSignals)] = {};
  struct sigaction before[std::size(kEndSignals)] = {};
};

EndSignals::EndSignals(Runtime& runtime) : watch_(std::make_unique<Watch>(runtime)) {}
EndSignals::~EndSignals() = default;

int runProgram() {
  loadQtChinese();
  applySkin();
  Runtime runtime;
  registerAllHandlers(runtime);
  EndSignals endSignals(runtime);
  int code = ProgramEntry(runtime);
  if (isProgramEnding(runtime)) WebBrowser::endHelpers(kHelpersEndAtSignalWithin);
  runtime.runEndRoutine();
  return code;
}

}  // namespace qv
