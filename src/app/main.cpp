#include <QApplication>

#include "app/launcher/program.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Qarvelo"));
  QApplication::setDesktopFileName(QStringLiteral("qarvelo"));
  return qv::runProgram();
}
