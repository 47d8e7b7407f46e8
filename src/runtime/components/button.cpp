#include "runtime/components.h"

#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QStyle>
#include <QStyleOption>
#include <QStylePainter>
#include <QToolButton>

#include "runtime/components/kit.h"
#include "runtime/runtime.h"
#include "runtime/skin_colours.h"

namespace qv {

namespace {
// A button of the launcher: a picture and caption over the launcher's ground.
// The mouse over it or a press lays a veil and rim behind them instead of the
// plain style's light panel, so both stay in sight: a white veil on the orange
// band (the page buttons, white captions), a pale orange one on the light
// ground (the module and tool buttons, dark captions).
class LauncherButton : public QToolButton {
 public:
  explicit LauncherButton(bool onBand) : onBand_(onBand) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QStylePainter p(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    const bool down = option.state & (QStyle::State_Sunken | QStyle::State_On);
    const bool over = option.state & QStyle::State_MouseOver;
    if (isEnabled() && (down || over)) {
      p.setRenderHint(QPainter::Antialiasing);
      if (onBand_) {
        p.setPen(QPen(QColor(255, 255, 255, down ? 200 : 140), 1));
        p.setBrush(QColor(255, 255, 255, down ? 72 : 40));
      } else {
        p.setPen(QPen(down ? skin::kOrange : skin::kRim, 1));
        p.setBrush(down ? skin::kTabFill : skin::kHoverTint);
      }
      p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    }
    option.state &= ~(QStyle::State_Sunken | QStyle::State_On | QStyle::State_Raised | QStyle::State_MouseOver);
    option.state |= QStyle::State_AutoRaise;
    p.drawComplexControl(QStyle::CC_ToolButton, option);
  }

 private:
  bool onBand_;
};
}  // namespace

void Button::build(QWidget* parent) {
  QAbstractButton* b;
  if (kind() == "SuperbuttonEx") {
    auto* t = new LauncherButton(def().attrOr("look") == "page");
    t->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    t->setAutoRaise(true);
    if (def().attrOr("look") == "page") {
      QPalette p = t->palette();
      p.setColor(QPalette::ButtonText, Qt::white);
      t->setPalette(p);
    }
    if (const std::string* pic = def().attr("picture")) {
      // The picture, and its twin at twice the size for screens above 100 %,
      // each without the same transparent margins.
      const QImage picture = formImage(*pic), twin = formTwin(*pic);
      const QRect part = opaquePart(picture);
      QIcon icon(QPixmap::fromImage(picture.copy(part)));
      if (twin.size() == picture.size() * 2) {
        QPixmap sharp = QPixmap::fromImage(twin.copy(QRect(part.topLeft() * 2, part.size() * 2)));
        sharp.setDevicePixelRatio(2);
        icon.addPixmap(sharp);
      }
      t->setIcon(icon);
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
  if (hasHandler("0")) QObject::connect(b, &QAbstractButton::clicked, hooks(), [this] { fire("0"); });
}

QAbstractButton* Button::button() const { return static_cast<QAbstractButton*>(widget_); }
Bytes Button::text() const { return fromQt(button()->text()); }
void Button::setText(const Bytes& caption) { button()->setText(toQt(caption)); }
void Button::click() { button()->click(); }

}  // namespace qv
