#include "runtime/web_browser.h"
#include "web_browser_testing.h"  // (its own; no layer above reaches it)

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QProcess>
#include <QUrl>
#include <QWindow>
#include <algorithm>
#include <functional>
#include <vector>

#include "runtime/runtime.h"

namespace qv {

namespace {

QString g_helperPath;

QString helperPath() {
  return g_helperPath.isEmpty() ? QCoreApplication::applicationDirPath() + QStringLiteral("/qarvelo-browser")
                                : g_helperPath;
}

// The address as the helper is given it: an http or https address, percent-
// encoded, or about:blank for anything else (local files, other schemes, no
// address at all).
QByteArray pageAddress(const Bytes& address) {
  const QUrl url = QUrl::fromUserInput(toQt(address).trimmed());
  const QString scheme = url.scheme().toLower();
  if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) ||
      url.host().isEmpty())
    return "about:blank";
  return url.toEncoded();
}

// Helpers whose box has gone, still ending. Their input is closed, so they end
// by themselves; the program waits for them when it ends, and ends one that
// hangs.
std::vector<QPointer<QProcess>> g_ending;
// Every helper started, while its process object lasts.
std::vector<QPointer<QProcess>> g_started;

// How long a helper may take to end by itself once the application goes.
constexpr int kHelperEndsWithin = 3000;
// How long one asked to end (SIGTERM) may take before it is killed.
constexpr int kAskedToEndWithin = 150;

void waitForEndingHelpers() { WebBrowser::endHelpers(kHelperEndsWithin); }

void letHelperEnd(QProcess* helper) {
  static const bool registered = (qAddPostRoutine(waitForEndingHelpers), true);
  (void)registered;
  helper->disconnect();
  helper->setParent(qApp);
  QObject::connect(helper, &QProcess::finished, helper, &QObject::deleteLater);
  std::erase_if(g_ending, [](const QPointer<QProcess>& p) { return p.isNull(); });
  g_ending.emplace_back(helper);
  helper->closeWriteChannel();
}

// The box's widget: before it goes, and its children with it, it lets the
// helper's window go.
class Box : public QWidget {
 public:
  std::function<void()> goingAway;
  ~Box() override {
    if (goingAway) goingAway();
  }
};

}  // namespace

void setBrowserHelperPathForTesting(const QString& path) { g_helperPath = path; }

void WebBrowser::askHelpersToEnd() {
  for (const QPointer<QProcess>& helper : g_started)
    if (helper && helper->state() != QProcess::NotRunning) helper->terminate();
}

void WebBrowser::endHelpers(int ms) {
  QDeadlineTimer deadline(ms);
  auto running = [](const QPointer<QProcess>& helper) { return helper && helper->state() != QProcess::NotRunning; };
  for (const QPointer<QProcess>& helper : g_ending)
    if (running(helper) && ms > 0) helper->waitForFinished(static_cast<int>(std::max<qint64>(deadline.remainingTime(), 1)));
  // Those that hang are asked to end, then made to.
  for (const QPointer<QProcess>& helper : g_ending)
    if (running(helper)) helper->terminate();
  for (const QPointer<QProcess>& helper : g_ending)
    if (running(helper) && !helper->waitForFinished(kAskedToEndWithin)) {
      helper->kill();
      helper->waitForFinished(kAskedToEndWithin);
    }
  g_ending.clear();
}

WebBrowser::~WebBrowser() {
  if (box_) static_cast<Box*>(box_.data())->goingAway = nullptr;
  dropHelper();
}

void WebBrowser::build(QWidget* parent) {
  auto* box = new Box;
  box->goingAway = [this] { letWindowGo(); };
  box_ = box;
  box->setAutoFillBackground(true);
  QPalette p = box->palette();
  p.setColor(QPalette::Window, Qt::white);
  box->setPalette(p);
  auto* note = new QLabel(box);
  note->setObjectName(QStringLiteral("note"));
  note->setAlignment(Qt::AlignCenter);
  note->setWordWrap(true);
  note->hide();
  note_ = note;
  adopt(box, parent);
  note->setGeometry(box->rect());
}

void WebBrowser::navigate(const Bytes& address) {
  if (!helper_) startHelper();
  if (helper_) helper_->write("navigate " + pageAddress(address) + "\n");
}

long long WebBrowser::helperProcessId() const {
  return helper_ && helper_->state() != QProcess::NotRunning ? helper_->processId() : 0;
}

QString WebBrowser::note() const { return note_ && !note_->isHidden() ? note_->text() : QString(); }

void WebBrowser::startHelper() {
  if (note_) note_->hide();
  helper_ = new QProcess;
  std::erase_if(g_started, [](const QPointer<QProcess>& p) { return p.isNull(); });
  g_started.emplace_back(helper_);
  helper_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
  QObject::connect(helper_, &QProcess::readyReadStandardOutput, helper_, [this] { readHelper(); });
  QObject::connect(helper_, &QProcess::finished, helper_,
                   [this] { helperGone(QStringLiteral("网页浏览组件已停止，打开下一个网址时将重新启动。")); });
  QObject::connect(helper_, &QProcess::errorOccurred, helper_, [this](QProcess::ProcessError error) {
    if (error == QProcess::FailedToStart) helperGone(QStringLiteral("网页浏览组件无法启动。"));
  });
  helper_->start(helperPath(), QStringList());
}

void WebBrowser::readHelper() {
  while (helper_ && helper_->canReadLine()) {
    const QByteArray line = helper_->readLine().trimmed();
    if (line.startsWith("window ")) {
      takeWindowIn(line.mid(7).toULongLong());
    } else if (line.startsWith("loaded ")) {
      last_.ok = line.mid(7, 1) == "1";
      last_.address = QString::fromLatin1(line.mid(9));
      ++last_.count;
    }
  }
}

// Only X11 lets a window of another process be placed inside the box; on other
// platforms the page loads unseen.
void WebBrowser::takeWindowIn(unsigned long long id) {
  if (id == 0 || !box_ || QGuiApplication::platformName() != QLatin1String("xcb")) return;
  letWindowGo();  // the helper's earlier window, if it had one
  page_ = QWindow::fromWinId(static_cast<WId>(id));
  if (!page_) return;
  container_ = QWidget::createWindowContainer(page_, widget_);  // owns page_ from now on
  container_->setGeometry(widget_->rect());
  container_->show();
  const QByteArray size = QByteArray::number(widget_->width()) + ' ' + QByteArray::number(widget_->height());
  helper_->write("show " + size + '\n');
}

void WebBrowser::helperGone(const QString& note) {
  dropHelper();
  if (!note_) return;
  note_->setText(note);
  note_->show();
  note_->raise();
}

// The helper's window is the helper's to destroy: destroying the container
// would destroy the windows inside it, so a running helper's window goes back
// to the screen's root, unmapped, first. A helper that ended took its window
// with it. Only Qt's handle of the window is deleted here.
void WebBrowser::letWindowGo() {
  if (page_) {
    if (helper_ && helper_->state() != QProcess::NotRunning) {
      page_->hide();
      page_->setParent(nullptr);  // the container forgets it
    }
    delete page_.data();
  }
  delete container_.data();
}

void WebBrowser::dropHelper() {
  letWindowGo();
  if (!helper_) return;
  QProcess* helper = helper_;
  helper_ = nullptr;
  if (helper->state() == QProcess::NotRunning) {
    helper->disconnect();
    helper->deleteLater();
  } else {
    letHelperEnd(helper);
  }
}

}  // namespace qv
