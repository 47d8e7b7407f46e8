/*
 * Runs the program from start to end. runProgram applies the skin, builds the runtime and binds
 * every module's handler names; ProgramEntry then creates the program-wide values, makes
 * FreeGlobals the end routine, opens the launcher and runs the message loop. Once the loop
 * returns, runProgram runs the end routine and passes the loop's exit code on.
 */
#include "app/launcher/program.h"

#include <QApplication>
#include <QPalette>
#include <QFont>

#include "app/launcher/launcher.h"
#include "app/shared/conventions.h"
#include "modules/background/background.h"
#include "modules/carousel/carousel_window.h"
#include "modules/side/side_window.h"
#include "modules/fullscreen/fullscreen_window.h"
#include "modules/favourites/shop_favourites_window.h"
#include "modules/navigation/navigation_window.h"
#include "modules/servicebanner/banner_window.h"
#include "modules/servicecentre/service_centre_window.h"
#include "modules/footer/footer_window.h"
#include "app/runtime/program_values.h"
#include "app/runtime/runtime.h"
#include "tools/colourpicker/screen_colour.h"
#include "tools/swapper/swapper_window.h"
#include "tools/refresher/refresher_window.h"

namespace qv {

void InitGlobals() { startProgramValues(); }
void FreeGlobals() { endProgramValues(); }

// Every name is bound before ProgramEntry loads the launcher, so the handlers its form names can
// be found when it opens.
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
  // Set right after the values are created, so that the end routine frees exactly what InitGlobals
  // started.
  runtime.setEndRoutine(FreeGlobals);
  runtime.loadWindow(WindowNumber::Launcher);
  return runtime.runMessageLoop();
}

// Only these palette roles change; every other role keeps the value of the current application
// palette.
void applySkin() {
  QFont font(QStringLiteral("WenQuanYi Micro Hei"));
  font.setPixelSize(12);
  QApplication::setFont(font);
  QPalette p = QApplication::palette();
  p.setColor(QPalette::Window, QColor(0xFF, 0xF8, 0xF2));
  p.setColor(QPalette::WindowText, QColor(0x33, 0x33, 0x33));
  p.setColor(QPalette::ButtonText, QColor(0x33, 0x33, 0x33));
  p.setColor(QPalette::Text, QColor(0x33, 0x33, 0x33));
  p.setColor(QPalette::Highlight, QColor(0xFF, 0x6A, 0x00));
  p.setColor(QPalette::HighlightedText, Qt::white);
  QApplication::setPalette(p);
}

int runProgram() {
  applySkin();
  Runtime runtime;
  registerAllHandlers(runtime);
  int code = ProgramEntry(runtime);
  // Runs after the loop has returned, so the program-wide values last as long as the message loop.
  runtime.runEndRoutine();
  return code;
}

}  // namespace qv
