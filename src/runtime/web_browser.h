// WebBrowser: a box that shows web pages. The page lives in the helper program
// qarvelo-browser beside the program file (src/browser/main.cpp describes the
// lines they exchange), so that the program itself never loads the web
// engine. The helper starts at the first navigation; on X11 its window is
// taken into the box, elsewhere pages load without being shown. When the
// helper ends on its own (a crash), the box shows a note and starts a new one
// at the next navigation.
//
// The box's widget and the component may go in either order (a window deletes
// its widgets before its components): the widget gives the helper's window
// back before it goes, and the component ends the helper.
#pragma once

#include <QPointer>
#include <QString>

#include "runtime/components.h"

class QLabel;
class QProcess;
class QWindow;

namespace qv {

class WebBrowser : public Component {
 public:
  using Component::Component;
  ~WebBrowser() override;
  void build(QWidget* parent) override;

  // Loads `address` in the box and returns at once. Only http and https
  // addresses load (a bare host name counts as http); anything else loads an
  // empty page. Each navigation is requested from its server, also those that
  // come before the helper is ready or while a page still loads.
  void navigate(const Bytes& address);

  // The running helper's process id; 0 while none runs.
  long long helperProcessId() const;
  // The last load the helper reported finished, and how many it reported.
  struct Load {
    bool ok = false;
    QString address;
    int count = 0;
  };
  const Load& lastLoad() const { return last_; }
  // The note the box shows after its helper ended; empty while none shows.
  QString note() const;

  // Asks every running helper to end now (SIGTERM), whether its box lives or
  // not: the program is about to end. A box whose helper ended starts a new
  // one at its next navigation, as after a crash.
  static void askHelpersToEnd();
  // Waits for the helpers whose box has gone to end by themselves, for at most
  // `ms` in all (none: they are asked to end at once), then ends those still
  // running. The application does this as it goes, with a few seconds.
  static void endHelpers(int ms);

 private:
  void startHelper();
  void readHelper();
  void helperGone(const QString& note);
  void takeWindowIn(unsigned long long id);
  void letWindowGo();
  void dropHelper();

  QProcess* helper_ = nullptr;
  QPointer<QWidget> box_;
  QPointer<QWindow> page_;       // the helper's window, once taken in
  QPointer<QWidget> container_;  // holds page_ in the box
  QPointer<QLabel> note_;
  Load last_;
};

}  // namespace qv
