#include "support/url_catcher.h"

#include <QDesktopServices>

namespace qv::test {

UrlCatcher::UrlCatcher() {
  QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "open");
  QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "open");
}

UrlCatcher::~UrlCatcher() {
  QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
  QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
}

void UrlCatcher::open(const QUrl& url) { opened.append(url); }

}  // namespace qv::test
