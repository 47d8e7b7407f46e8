#include "app/program.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QPalette>
#include <QSet>
#include <QTranslator>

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
#include "runtime/program_values.h"
#include "runtime/runtime.h"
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

int runProgram() {
  loadQtChinese();
  applySkin();
  Runtime runtime;
  registerAllHandlers(runtime);
  int code = ProgramEntry(runtime);
  runtime.runEndRoutine();
  return code;
}

}  // namespace qv
