// Receives the addresses that would go to the default browser while it lives.
#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

namespace qv::test {

class UrlCatcher : public QObject {
  Q_OBJECT
 public:
  UrlCatcher();
  ~UrlCatcher() override;
  QList<QUrl> opened;
 public slots:
  void open(const QUrl& url);
};

}  // namespace qv::test
