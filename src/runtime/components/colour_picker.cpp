/*
 * Builds a tool button whose pop-up menu offers a grid of fixed colour swatches and an entry that
 * opens the standard colour dialog, with the button's icon filled with the current colour.
 * fillPalette fills the menu when it is first shown. A swatch click and an accepted dialog both
 * end in chooseByUser, which stores the value through setColour and fires "changed". Colours are
 * held as 0x00BBGGRR values, converted with colourFromValue and colourToValue.
 */
#include "runtime/components.h"

#include <QColorDialog>
#include <QGridLayout>
#include <QIcon>
#include <QMenu>
#include <QPixmap>
#include <QToolButton>
#include <QWidgetAction>

#include "runtime/components/kit.h"
#include "runtime/runtime.h"
#include "runtime/skin_colours.h"

namespace qv {

ColourPicker::~ColourPicker() = default;

void ColourPicker::build(QWidget* parent) {
  auto* b = new QToolButton;
  b->setPopupMode(QToolButton::InstantPopup);
  // The menu is a window of its own, held by the picker. Its palette is made
  // when it first opens: a window holds many pickers, most of them never
  // opened.
  menu_ = std::make_unique<QMenu>();
  QMenu* menu = menu_.get();
  QObject::connect(menu, &QMenu::aboutToShow, menu, [this, b, menu] {
    // The empty check fills the palette once; later showings find the actions already there.
    if (menu->actions().isEmpty()) fillPalette(b, menu);
  });
  b->setMenu(menu);
  adopt(b, parent);
  // A colour attribute is any name QColor parses, stored in platform order: "#FF0000" becomes
  // 0x0000FF.
  if (const std::string* c = def().attr("colour")) colour_ = colourToValue(QColor(qs(*c)));
  showColour();
}

void ColourPicker::fillPalette(QToolButton* b, QMenu* menu) {
  auto* grid = new QWidget(menu);
  auto* layout = new QGridLayout(grid);
  layout->setSpacing(2);
  layout->setContentsMargins(4, 4, 4, 4);
  static const unsigned kColours[] = {0x000000, 0x808080, 0xC0C0C0, 0xFFFFFF, 0x0000FF, 0x00FFFF, 0x00FF00, 0xFFFF00,
                                      0xFF0000, 0xFF00FF, 0x000080, 0x008080, 0x008000, 0x808000, 0x800000, 0x800080,
                                      0x0050FF, 0x1A7AFF, 0x3399FF, 0x6FB0FF};
  int i = 0;
  for (unsigned c : kColours) {  // platform order: 0x00BBGGRR
    auto* swatch = new QToolButton(grid);
    swatch->setFixedSize(18, 18);
    // The swatch under the mouse or with the focus takes a deep orange rim.
    swatch->setStyleSheet(QStringLiteral("QToolButton { background: %1; border: 1px solid #999; }"
                                         "QToolButton:hover, QToolButton:focus { border: 2px solid %2; }")
                              .arg(colourFromValue(c).name(), skin::kTextOrange.name()));
    QObject::connect(swatch, &QToolButton::clicked, menu, [this, menu, c] {
      menu->close();
      chooseByUser(c);
    });
    // Five swatches to a row, so the twenty colours fill four rows; the seventh (i = 6) sits at
    // row 1, column 1.
    layout->addWidget(swatch, i / 5, i % 5);
    ++i;
  }
  auto* action = new QWidgetAction(menu);
  action->setDefaultWidget(grid);
  menu->addAction(action);
  menu->addAction(QStringLiteral("其他颜色…"), b, [this] {
    QColor c = QColorDialog::getColor(colourFromValue(colour_), &window());
    if (c.isValid()) chooseByUser(colourToValue(c));
  });
}

void ColourPicker::setColour(unsigned value) {
  // Only the low 24 bits are kept: 0x12345678 is stored as 0x345678.
  colour_ = value & 0xFFFFFF;
  showColour();
}

void ColourPicker::chooseByUser(unsigned value) {
  setColour(value);
  fire("changed");
}

void ColourPicker::showColour() {
  // The block is 20 pixels narrower and 10 shorter than the component, never under 8 by 8: a 60 by
  // 24 picker shows a 40 by 14 block.
  QPixmap pm(std::max(8, width() - 20), std::max(8, height() - 10));
  pm.fill(colourFromValue(colour_));
  static_cast<QToolButton*>(widget_)->setIcon(QIcon(pm));
  static_cast<QToolButton*>(widget_)->setIconSize(pm.size());
}

}  // namespace qv
