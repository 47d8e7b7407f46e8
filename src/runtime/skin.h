// The kit's skin: orange buttons, light-rimmed boxes, orange ticks and tabs.
// One style for the whole program. It draws the skinned look, except in a
// window given the plain look by keepPlain(), in what that window holds and
// in the dialogs opened over it: those get Fusion's. Widgets are skinned
// while they are built, before they join their window, so that what they
// work out from the style then (sizes, frame widths) is the skin's.
#pragma once

#include <QProxyStyle>

namespace qv {

class SkinStyle : public QProxyStyle {
 public:
  SkinStyle();

  // Whether `w` is drawn in the skin.
  static bool skinned(const QWidget* w);
  // Gives the top-level widget `window`, what it holds and the dialogs opened
  // over it the plain look.
  static void keepPlain(QWidget* window);
  // Makes the skin the program's style, unless it already is.
  static void install();

  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override;
  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                          const QWidget* widget) const override;
  QRect subElementRect(SubElement element, const QStyleOption* option, const QWidget* widget) const override;
  QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                       const QWidget* widget) const override;
  int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override;
  QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                         const QWidget* widget) const override;
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returnData) const override;
};

}  // namespace qv
