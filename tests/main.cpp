// Test entry: one QApplication for the whole run, on Qt's offscreen platform
// unless a display is chosen explicitly.
#include <QApplication>
#include <gtest/gtest.h>
#include <cstdlib>

#include "app/program.h"

namespace {
// The offscreen platform reports every raise() and keyboard grab it cannot do.
void quietHandler(QtMsgType type, const QMessageLogContext& ctx, const QString& msg) {
  if (msg.startsWith(QStringLiteral("This plugin does not support"))) return;
  if (msg.startsWith(QStringLiteral("QStandardPaths: XDG_RUNTIME_DIR"))) return;
  qt_message_output(type, ctx, msg);
}
}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  qInstallMessageHandler(quietHandler);
  QApplication app(argc, argv);
  qv::loadQtChinese();  // Qt's own texts as the program shows them
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
