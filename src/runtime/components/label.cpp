#include "runtime/components.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include "runtime/components/kit.h"
#include "runtime/runtime.h"

namespace qv {

namespace {
// A label that paints its own translucent fill behind the text (the kit's
// labels with round corners, the runtime's plain labels as a whole rectangle)
// and draws its caption by layoutCaption(), so that the units after the gaps
// left for edit boxes clear the boxes. A wrapping label leaves its text to Qt.
class FillLabel : public QLabel {
 public:
  using QLabel::QLabel;
  QColor fill;
  qreal radius = 4;
  const Component* owner = nullptr;

  std::vector<CaptionPiece> pieces() const {
    if (wordWrap()) return {};
    const int m = margin();
    return layoutCaption(text(), font(), QRectF(contentsRect().adjusted(m, m, -m, -m)), alignment(), boxesOver(*owner));
  }

 protected:
  void paintEvent(QPaintEvent* e) override {
    if (fill.alpha() > 0 && radius > 0) {
      QPainter p(this);
      p.setRenderHint(QPainter::Antialiasing);
      p.setPen(Qt::NoPen);
      p.setBrush(fill);
      p.drawRoundedRect(QRectF(rect()), radius, radius);
    } else if (fill.alpha() > 0) {
      // A whole rectangle fills every pixel of the screen that is the label's,
      // as far as it is: labels placed flush meet on one row of the screen at
      // any scale, where a smoothed edge would leave a half-painted row between.
      QPainter(this).fillRect(rect().adjusted(-1, -1, 1, 1), fill);
    }
    if (wordWrap()) {
      QLabel::paintEvent(e);
      return;
    }
    QPainter p(this);
    drawFrame(&p);
    QStyleOption option;
    option.initFrom(this);
    p.setPen(option.palette.color(foregroundRole()));
    drawCaption(p, pieces(), font());
  }
};
}  // namespace

void Label::build(QWidget* parent) {
  auto* l = new FillLabel(qs(def().attrOr("text")));
  l->setWordWrap(truthy(def().attr("wrap")));
  std::string align = def().attrOr("align", "left");
  Qt::Alignment h = align == "center" ? Qt::AlignHCenter : align == "right" ? Qt::AlignRight : Qt::AlignLeft;
  l->setAlignment(h | Qt::AlignVCenter);
  // indent=N: the text starts N px in from the label's left edge, while the
  // fill still covers the whole label.
  if (const int indent = def().intAttr("indent", 0); indent > 0) l->setContentsMargins(indent, 0, 0, 0);
  if (kind() == "TransparentLabel") l->setAttribute(Qt::WA_TranslucentBackground);
  if (kind() == "Label") l->radius = 0;
  l->owner = this;
  adopt(l, parent);
  if (const std::string* c = def().attr("colour")) textColour_ = QColor(qs(*c));
  if (const std::string* fs = def().attr("fontsize")) {
    QFont f = l->font();
    f.setPixelSize(std::stoi(*fs));
    f.setBold(truthy(def().attr("bold")));
    l->setFont(f);
  }
  if (def().attr("argb")) argb_ = static_cast<unsigned>(std::stoul(*def().attr("argb"), nullptr, 0));
  restyle();
  if (hasHandler("4")) l->setCursor(Qt::PointingHandCursor);
  if (hasHandler("4"))
    new EventTap(l, hooks(), [this](QEvent* e) {
      if (leftPressOn(widget_, e)) fire("4");
      return false;
    });
}

QLabel* Label::label() const { return static_cast<QLabel*>(widget_); }
std::vector<CaptionPiece> Label::captionPieces() const { return static_cast<const FillLabel*>(widget_)->pieces(); }
Bytes Label::text() const { return fromQt(label()->text()); }
void Label::setText(const Bytes& caption) { label()->setText(toQt(caption)); }

void Label::setArgb(unsigned argb) {
  argb_ = argb;
  restyle();
}

void Label::setTextColour(const QColor& colour) {
  textColour_ = colour;
  restyle();
}

void Label::setFont(const QFont& font) { label()->setFont(font); }
QFont Label::font() const { return label()->font(); }

void Label::setFontName(const Bytes& name) {
  QFont f = font();
  f.setFamily(toQt(name));
  setFont(f);
}

void Label::setFontSize(int points) {
  QFont f = font();
  if (points > 0) {
    f.setPointSize(points);
  } else if (const QFont standard = QApplication::font(); standard.pixelSize() > 0) {
    f.setPixelSize(standard.pixelSize());
  } else {
    f.setPointSizeF(standard.pointSizeF());
  }
  setFont(f);
}

void Label::setFontBold(bool bold) {
  QFont f = font();
  f.setBold(bold);
  setFont(f);
}

void Label::restyle() {
  auto* l = static_cast<FillLabel*>(label());
  l->fill = QColor((argb_ >> 16) & 0xFF, (argb_ >> 8) & 0xFF, argb_ & 0xFF, (argb_ >> 24) & 0xFF);
  if (textColour_.isValid()) {
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, textColour_);
    l->setPalette(p);
  }
  l->update();
}

}  // namespace qv
