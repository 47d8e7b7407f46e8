/*
 * Creates and names the Qt application, then returns runProgram's exit code.
 */
#include <QApplication>

#include "app/program.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Qarvelo"));
  QApplication::setDesktopFileName(QStringLiteral("qarvelo"));
  return qv::runProgram();
}
