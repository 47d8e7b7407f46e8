/*
 * Builds the button component's Qt widget from its definition and hands it to adopt. The kind
 * "SuperbuttonEx" becomes an auto-raised tool button with the caption under its picture; with
 * look=page it is a PageButton with white caption text. Every other kind becomes a plain push
 * button. The accessors below cast widget_ back to QAbstractButton, so they hold only for a widget
 * that build passed to adopt.
 */
#include "app/runtime/components.h"

#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QStyle>
#include <QStyleOption>
#include <QStylePainter>
#include <QToolButton>

#include "app/runtime/components/kit.h"
#include "app/runtime/runtime.h"

namespace qv {

namespace {
// A page button of the launcher: a white picture and caption on the orange
// band. The mouse over it or a press lays a thin white veil and rim behind
// them instead of the style's light panel, so both stay in sight.
class PageButton : public QToolButton {
 protected:
  // The veil is drawn first, and the style then draws the picture and caption over it.
  void paintEvent(QPaintEvent*) override {
    QStylePainter p(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    // A held press or a checked state both count as down: the rim is drawn at alpha 200 and the
    // fill at 72, against 140 and 40 for hover alone.
    const bool down = option.state & (QStyle::State_Sunken | QStyle::State_On);
    const bool over = option.state & QStyle::State_MouseOver;
    if (isEnabled() && (down || over)) {
      p.setRenderHint(QPainter::Antialiasing);
      p.setPen(QPen(QColor(255, 255, 255, down ? 200 : 140), 1));
      p.setBrush(QColor(255, 255, 255, down ? 72 : 40));
      // Insetting by half a pixel keeps the 1-pixel pen inside the widget, so the rim is not
      // clipped at the edges.
      p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    }
    // With the pressed and hover states cleared and auto-raise set, the style draws no panel of
    // its own over the veil.
    option.state &= ~(QStyle::State_Sunken | QStyle::State_On | QStyle::State_Raised | QStyle::State_MouseOver);
    option.state |= QStyle::State_AutoRaise;
    p.drawComplexControl(QStyle::CC_ToolButton, option);
  }
};
}  // namespace

void Button::build(QWidget* parent) {
  QAbstractButton* b;
  if (kind() == "SuperbuttonEx") {
    auto* t = def().attrOr("look") == "page" ? new PageButton : new QToolButton;
    t->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    t->setAutoRaise(true);
    if (def().attrOr("look") == "page") {
      QPalette p = t->palette();
      p.setColor(QPalette::ButtonText, Qt::white);
      t->setPalette(p);
    }
    if (const std::string* pic = def().attr("picture")) {
      t->setIcon(QIcon(QPixmap::fromImage(opaquePart(formImage(*pic)))));
      // The icon is square, with room left for margins and the caption: a 80 × 90 definition gives
      // min(64, 60), so 60 × 60.
      int side = std::min(def().width - 16, def().height - 30);
      t->setIconSize(QSize(side, side));
    }
    b = t;
  } else {
    b = new QPushButton;
  }
  b->setText(qs(def().attrOr("text")));
  b->setCursor(Qt::PointingHandCursor);
  adopt(b, parent);
  // The connection is made only when a handler "0" exists, and hooks() is its context object.
  if (hasHandler("0")) QObject::connect(b, &QAbstractButton::clicked, hooks(), [this] { fire("0"); });
}

QAbstractButton* Button::button() const { return static_cast<QAbstractButton*>(widget_); }
Bytes Button::text() const { return fromQt(button()->text()); }
void Button::setText(const Bytes& caption) { button()->setText(toQt(caption)); }
void Button::click() { button()->click(); }

}  // namespace qv
