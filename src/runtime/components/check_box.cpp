#include "runtime/components.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QStylePainter>
#include <type_traits>

#include "runtime/components/kit.h"
#include "runtime/runtime.h"
#include "runtime/skin.h"
#include "runtime/skin_colours.h"

namespace qv {

namespace {
// A check box or radio whose caption is drawn by layoutCaption() beside the
// mark the style draws.
template <class Base>
class CaptionBox : public Base {
 public:
  static constexpr bool kRadio = std::is_same_v<Base, QRadioButton>;
  explicit CaptionBox(const Component& owner) : owner_(owner) {}

  std::vector<CaptionPiece> pieces() const {
    QStyleOptionButton option;
    this->initStyleOption(&option);
    const QRect area = this->style()->subElementRect(kRadio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents,
                                                     &option, this);
    return layoutCaption(this->text(), this->font(), QRectF(area), Qt::AlignLeft | Qt::AlignVCenter, boxesOver(owner_));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QStylePainter p(this);
    QStyleOptionButton option;
    this->initStyleOption(&option);
    option.text.clear();
    p.drawControl(kRadio ? QStyle::CE_RadioButton : QStyle::CE_CheckBox, option);
    p.setPen(option.palette.color(QPalette::WindowText));
    const std::vector<CaptionPiece> caption = pieces();
    drawCaption(p, caption, this->font());
    // Focus that came from the keyboard rims the mark and its caption in the
    // text orange, plain to see on the window's fill.
    if ((option.state & QStyle::State_HasFocus) && (option.state & QStyle::State_KeyboardFocusChange) &&
        SkinStyle::skinned(this)) {
      QRectF around = QRectF(this->style()->subElementRect(
          kRadio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator, &option, this));
      for (const CaptionPiece& piece : caption) around |= piece.box;
      around = around.adjusted(-1.5, -1.5, 1.5, 1.5) & QRectF(this->rect()).adjusted(0.5, 0.5, -0.5, -0.5);
      p.setRenderHint(QPainter::Antialiasing);
      p.setPen(QPen(skin::kTextOrange, 1));
      p.setBrush(Qt::NoBrush);
      p.drawRoundedRect(around, 2, 2);
    }
  }

 private:
  const Component& owner_;
};
}  // namespace

void CheckBox::build(QWidget* parent) {
  QAbstractButton* b = kind() == "RadiobuttonsEx" ? static_cast<QAbstractButton*>(new CaptionBox<QRadioButton>(*this))
                                                  : static_cast<QAbstractButton*>(new CaptionBox<QCheckBox>(*this));
  b->setText(qs(def().attrOr("text")));
  adopt(b, parent);
  if (kind() == "RadiobuttonsEx") {
    // The radios of one parent form one exclusive group, apart from radios
    // further down (Qt's own grouping would take in the parent's descendants).
    static const QString kGroup = QStringLiteral("radioGroup");
    auto* group = parent->findChild<QButtonGroup*>(kGroup, Qt::FindDirectChildrenOnly);
    if (!group) {
      group = new QButtonGroup(parent);
      group->setObjectName(kGroup);
    }
    group->addButton(b);
  }
  b->setChecked(truthy(def().attr("checked")));
  if (hasHandler("0")) QObject::connect(b, &QAbstractButton::clicked, hooks(), [this] { fire("0"); });
}

QAbstractButton* CheckBox::box() const { return static_cast<QAbstractButton*>(widget_); }
Bytes CheckBox::text() const { return fromQt(box()->text()); }
void CheckBox::setText(const Bytes& caption) { box()->setText(toQt(caption)); }
int CheckBox::state() const { return box()->isChecked() ? 1 : 0; }

void CheckBox::setState(int s) {
  // A radio of a group can be unticked by the program, as a check box can.
  QButtonGroup* group = box()->group();
  const bool exclusive = group && group->exclusive();
  if (s != 1 && exclusive) group->setExclusive(false);
  box()->setChecked(s == 1);
  if (exclusive) group->setExclusive(true);
}

void CheckBox::click() { box()->click(); }

std::vector<CaptionPiece> CheckBox::captionPieces() const {
  if (auto* radio = dynamic_cast<const CaptionBox<QRadioButton>*>(widget_)) return radio->pieces();
  return static_cast<const CaptionBox<QCheckBox>*>(widget_)->pieces();
}

}  // namespace qv
