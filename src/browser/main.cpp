// qarvelo-browser: the web page behind a browser box of the program.
//
// The program starts one helper per box and speaks lines of ASCII with it:
//
//   program -> helper   navigate <address>   load an http or https address
//                                            (percent-encoded); anything else
//                                            loads about:blank. Each one is
//                                            requested, however close they come
//                       show <w> <h>         show the view at that size; the
//                                            box has taken its window in
//   helper -> program   window <id>          the view's native window id, once
//                                            the view is ready, and again if
//                                            the view takes a new window
//                       loaded <0|1> <address>  a load of the page shown
//                                            finished (1) or failed (0)
//
// The helper ends when its standard input closes, that is when the box or the
// program goes. Pages run without storage (no cookies on disk) and without a
// cache, so that every navigation is fetched from its server; the engine's
// own background traffic is switched off.
#include <QApplication>
#include <QLibraryInfo>
#include <QLoggingCategory>
#include <QSocketNotifier>
#include <QTimer>
#include <QTranslator>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <csignal>
#include <cstdio>
#include <deque>
#include <unistd.h>

namespace {

bool allowed(const QUrl& url) {
  const QString scheme = url.scheme().toLower();
  return (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty();
}

const QUrl kBlank(QStringLiteral("about:blank"));

// Follows only http and https addresses, whatever a page links or redirects to.
class Page : public QWebEnginePage {
 public:
  using QWebEnginePage::QWebEnginePage;

 protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType, bool) override {
    return allowed(url) || url == kBlank;
  }
};

void say(const QByteArray& line) {
  const QByteArray out = line + '\n';
  qsizetype done = 0;
  while (done < out.size()) {
    ssize_t n = ::write(STDOUT_FILENO, out.constData() + done, static_cast<size_t>(out.size() - done));
    if (n <= 0) return;
    done += n;
  }
}

// The program maps the view's window as it takes it in; Qt then finds the
// window mapped already when the view is shown, and says so.
void quietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message.contains(QLatin1String("setNetWmStateOnUnmappedWindow"))) return;
  qt_message_output(type, context, message);
}

// Chromium wants its sandbox switched off when it runs as root, and no GPU
// where there is none (virtual displays); its update and report services stay
// quiet.
void prepareEngine() {
  if (::geteuid() == 0) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
  flags += " --disable-gpu --disable-component-update --disable-background-networking"
           " --disable-domain-reliability --disable-breakpad --no-pings";
  qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags.trimmed());
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

// Qt's own texts in Chinese, as the program shows them: the page's context
// menu (后退, 前进, 重新加载…) and the buttons of the boxes a page opens.
// Loaded by file name, whatever the machine's locale; without the catalogues
// on the machine those texts stay English.
void loadQtChinese(QCoreApplication& app) {
  for (const char* name : {"qtbase_zh_CN", "qtwebengine_zh_CN"}) {
    auto* catalogue = new QTranslator(&app);
    if (!catalogue->load(QLatin1String(name), QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(catalogue))
      delete catalogue;
  }
}

// A page that loads on unseen, after the view took a fresh page for the next
// navigation, ends when its load ends or after this long.
constexpr int kUnseenFor = 20000;
// At most this many pages load unseen; later navigations wait their turn.
constexpr int kMostUnseen = 6;

// The view and the lines it exchanges with the program.
//
// Every navigation the program sends is to reach its server, but a page's
// next load() cancels the load in flight, often before its request went out
// (several navigations in one go leave only the last). So a navigation that
// comes while the shown page still loads gets a fresh page in the view, and
// the earlier page loads on unseen until its load ends. Navigations that come
// before the view is ready, or while too many pages load unseen, wait and are
// then issued in turn.
class Helper : public QObject {
 public:
  explicit Helper(QWebEngineProfile& profile) : profile_(profile), input_(STDIN_FILENO, QSocketNotifier::Read) {
    view_.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    view_.installEventFilter(this);
    connect(&input_, &QSocketNotifier::activated, this, &Helper::readInput);
    // The view takes a new native window when its first page comes; an empty
    // page first lets the program be told of the lasting one. The program's
    // lines wait until then.
    showFreshPage();
    load(kBlank);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::WinIdChange && ready_) tellWindow();
    return false;
  }

 private:
  void showFreshPage() {
    shown_ = new Page(&profile_, this);
    connect(shown_, &QWebEnginePage::loadFinished, this, [this, page = shown_](bool ok) {
      if (page == shown_) shownFinished(ok);
    });
    view_.setPage(shown_);
  }

  void load(const QUrl& url) {
    loading_ = true;
    shown_->load(url);
  }

  void shownFinished(bool ok) {
    loading_ = false;
    if (!ready_) {
      ready_ = true;
      tellWindow();
      runLines();
      return;
    }
    say("loaded " + QByteArray(ok ? "1 " : "0 ") + shown_->url().toEncoded());
    issueWaiting();
  }

  // The shown page goes on loading out of sight; the view shows a fresh one.
  void setShownPageAside() {
    Page* page = shown_;
    ++unseen_;
    connect(page, &QWebEnginePage::loadFinished, page, &QObject::deleteLater);
    QTimer::singleShot(kUnseenFor, page, &QObject::deleteLater);
    connect(page, &QObject::destroyed, this, [this] {
      --unseen_;
      issueWaiting();
    });
    showFreshPage();
  }

  void issueWaiting() {
    while (!waiting_.empty()) {
      if (loading_) {
        if (unseen_ >= kMostUnseen) return;
        setShownPageAside();
      }
      const QUrl url = waiting_.front();
      waiting_.pop_front();
      load(url);
    }
  }

  void tellWindow() {
    const WId id = view_.winId();
    if (id == told_) return;
    told_ = id;
    QGuiApplication::sync();  // the window exists on the display before the program hears of it
    say("window " + QByteArray::number(static_cast<qulonglong>(id)));
  }

  void readInput() {
    char buffer[4096];
    const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (n <= 0) {
      input_.setEnabled(false);
      QCoreApplication::quit();
      return;
    }
    pending_.append(buffer, n);
    if (ready_) runLines();
  }

  void runLines() {
    for (qsizetype end; (end = pending_.indexOf('\n')) >= 0;) {
      const QByteArray line = pending_.left(end).trimmed();
      pending_.remove(0, end + 1);
      if (line.startsWith("navigate ")) {
        const QUrl url = QUrl::fromEncoded(line.mid(9), QUrl::StrictMode);
        waiting_.push_back(url.isValid() && allowed(url) ? url : kBlank);
      } else if (line.startsWith("show ")) {
        const QList<QByteArray> size = line.mid(5).split(' ');
        if (size.size() == 2) view_.resize(size[0].toInt(), size[1].toInt());
        view_.show();
      }
    }
    issueWaiting();
  }

  QWebEngineProfile& profile_;
  QWebEngineView view_;
  Page* shown_ = nullptr;
  bool loading_ = false;  // the shown page's load has not ended
  int unseen_ = 0;        // pages loading out of sight
  std::deque<QUrl> waiting_;
  QSocketNotifier input_;
  QByteArray pending_;
  bool ready_ = false;
  WId told_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  std::signal(SIGPIPE, SIG_IGN);  // a program gone is seen as the end of input
  prepareEngine();
  qInstallMessageHandler(quietHandler);
  QApplication app(argc, argv);
  loadQtChinese(app);
  QLoggingCategory::setFilterRules(QStringLiteral("qt.webenginecontext.info=false"));
  app.setQuitOnLastWindowClosed(false);
  QWebEngineProfile profile;  // off the record: nothing kept on disk
  profile.setHttpCacheType(QWebEngineProfile::NoCache);
  Helper helper(profile);
  return app.exec();
}
