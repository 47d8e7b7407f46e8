/*
 * A Qt proxy style over Fusion that redraws push buttons, edit boxes, code boxes, list boxes, tick
 * and radio marks, tabs, titled groups and progress bars in the program's own look. Every override
 * first asks skinned(), which looks up the widget's parent chain for a window carrying the skin
 * property; a window marked by keepPlain gets Fusion unchanged, and a widget with no such window
 * is skinned. Title-bar buttons are the exception: they are drawn before that check, so they look
 * alike in every window. The drawing overrides and the rect, metric and size overrides share the
 * padding constants, so the areas the widgets lay out in match what is painted around them.
 */
#include "runtime/skin.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyleFactory>
#include <QStyleOption>
#include <QToolButton>

#include "runtime/skin_colours.h"

namespace qv {

namespace {

using namespace skin;

// Sizes the forms were laid out with.
constexpr int kButtonPadX = 3, kButtonPadY = 2;  // inside a button's edge
constexpr int kEditPadX = 2, kEditPadY = 1;      // inside an edit box's edge
constexpr int kComboPadX = 4, kComboPadY = 1;
// Shared by subControlRect, which places the drop button, and sizeFromContents, which widens a
// list box by the same amount.
constexpr int kDropDownWidth = 16;               // a list box's drop-down button
constexpr int kTabPadX = 6, kTabPadY = 3;
constexpr int kGroupTitleTop = 10;               // a titled group's frame under its title's middle
constexpr int kGroupTitleLeft = 10, kGroupTitlePad = 6;
constexpr int kMark = 14, kMarkSpacing = 3;      // tick and radio marks, and the gap to their caption

// What lies inside a one-pixel edge and the padding within it.
QRect inside(const QRect& r, int padX, int padY) { return r.adjusted(1 + padX, 1 + padY, -1 - padX, -1 - padY); }
// The size a content of `size` takes with a one-pixel edge and the padding.
QSize around(const QSize& size, int padX, int padY) { return size + QSize(2 * (1 + padX), 2 * (1 + padY)); }

// A box with a one-pixel edge and round corners, over its fill.
void drawBox(QPainter* p, const QRect& r, qreal radius, const QColor& edge, const QBrush& fill) {
  p->save();
  p->setRenderHint(QPainter::Antialiasing);
  p->setPen(QPen(edge, 1));
  p->setBrush(fill);
  // The half-pixel inset centres the one-pixel pen on pixel centres, so the edge lies inside r:
  // for r 100 wide, the path runs from 0.5 to 99.5 and the stroke covers pixels 0 to 99.
  p->drawRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
  p->restore();
}

// The gradient runs down r's full height, from `top` at its upper edge to `bottom` at its lower
// edge.
QLinearGradient vertical(const QRect& r, const QColor& top, const QColor& bottom) {
  QLinearGradient g(r.topLeft(), r.bottomLeft());
  g.setColorAt(0, top);
  g.setColorAt(1, bottom);
  return g;
}

bool isButton(const QWidget* w) { return qobject_cast<const QPushButton*>(w); }
bool isTitleButton(const QWidget* w) {
  // A title-bar button is told apart from other tool buttons only by its object name's prefix.
  return qobject_cast<const QToolButton*>(w) && w->objectName().startsWith(QLatin1String("titleButton"));
}
bool isCodeBox(const QWidget* w) { return qobject_cast<const QPlainTextEdit*>(w); }
bool hasFocusIn(const QStyleOption* o) { return o->state & QStyle::State_HasFocus; }

// Kept in the pixmap cache, which goes with the application.
QPixmap tickPicture() {
  QPixmap tick;
  // The file is read only when the cache lacks it; a failed load returns a null pixmap and caches
  // nothing, so the next call tries again, and a picture the cache has dropped is simply read
  // anew.
  if (!QPixmapCache::find(QStringLiteral("qv-skin-tick"), &tick) && tick.load(QStringLiteral(":/forms/pictures/tick.png")))
    QPixmapCache::insert(QStringLiteral("qv-skin-tick"), tick);
  return tick;
}

void drawDownArrow(QPainter* p, const QRect& r, const QColor& colour) {
  const QPointF c = QRectF(r).center();
  p->save();
  p->setRenderHint(QPainter::Antialiasing);
  p->setPen(Qt::NoPen);
  p->setBrush(colour);
  // A filled triangle 8 pixels wide and 4 high, centred on r.
  p->drawPolygon(QPolygonF({QPointF(c.x() - 4, c.y() - 2), QPointF(c.x() + 4, c.y() - 2), QPointF(c.x(), c.y() + 2)}));
  p->restore();
}

}  // namespace

// QProxyStyle takes ownership of the Fusion style it wraps.
SkinStyle::SkinStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

namespace {
constexpr char kSkinProperty[] = "qvSkin";
}  // namespace

// The first window up the chain whose property is set decides; windows without it are passed over.
// A null widget, or a chain with no marked window, counts as skinned.
bool SkinStyle::skinned(const QWidget* w) {
  for (; w; w = w->parentWidget())
    if (w->isWindow()) {
      const QVariant v = w->property(kSkinProperty);
      if (v.isValid()) return v.toBool();
    }
  return true;
}

// Only a widget for which isWindow() is true is read by skinned(), so the mark takes effect only
// on a window.
void SkinStyle::keepPlain(QWidget* window) { window->setProperty(kSkinProperty, false); }

void SkinStyle::install() {
  // A repeated call leaves the current SkinStyle in place instead of making another; QApplication
  // takes ownership of the new style.
  if (!dynamic_cast<SkinStyle*>(QApplication::style())) QApplication::setStyle(new SkinStyle);
}

namespace {
// A title bar's button under the mouse or pressed: a see-through white veil,
// red for close; the white glyph stays readable on either.
void drawTitleButtonPanel(const QStyleOption* option, QPainter* p, const QWidget* w) {
  const bool enabled = option->state & QStyle::State_Enabled;
  const bool down = option->state & (QStyle::State_Sunken | QStyle::State_On);
  // An idle or disabled title button draws nothing, so the title bar shows through it.
  if (!enabled || !(down || option->state & QStyle::State_MouseOver)) return;
  // The close button is recognised by its "role" property, not by its name.
  const bool close = w->property("role").toString() == QLatin1String("close");
  if (close) p->fillRect(option->rect, down ? kClosePressed : kCloseRed);
  else p->fillRect(option->rect, QColor(255, 255, 255, down ? 60 : 36));
}
}  // namespace

void SkinStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* p,
                              const QWidget* w) const {
  // Title-bar buttons look the same in every window that draws its own frame.
  if (element == PE_PanelButtonTool && isTitleButton(w)) return drawTitleButtonPanel(option, p, w);
  if (!skinned(w)) return QProxyStyle::drawPrimitive(element, option, p, w);
  switch (element) {
    case PE_PanelLineEdit:
      // Only a framed line edit (lineWidth above zero) gets the rounded box, with an orange rim
      // while it has the focus; a frameless one is just filled white.
      if (auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option); frame && frame->lineWidth > 0)
        drawBox(p, option->rect, 3, hasFocusIn(option) ? kOrange : kRim, Qt::white);
      else
        p->fillRect(option->rect, Qt::white);
      return;
    case PE_FrameLineEdit:
      // Drawing nothing here keeps the Fusion frame from landing over the edge the panel case
      // already drew.
      return;  // drawn with the panel
    case PE_Frame:
      // Code boxes get the same rounded box as framed line edits; every other frame falls through
      // to Fusion.
      if (isCodeBox(w)) {
        drawBox(p, option->rect, 3, hasFocusIn(option) ? kOrange : kRim, Qt::white);
        return;
      }
      break;
    case PE_FrameGroupBox:
      drawBox(p, option->rect, 5, kRim, Qt::NoBrush);
      return;
    case PE_IndicatorCheckBox:
    case PE_IndicatorRadioButton: {
      // A partly checked mark (State_NoChange) is drawn as on.
      const bool on = option->state & (State_On | State_NoChange);
      // Under the mouse a mark takes the orange rim and a light tint, as boxes do.
      const bool over = (option->state & State_MouseOver) && (option->state & State_Enabled);
      const QColor edge = on ? kButtonEdge : over ? kOrange : kMarkRim;
      // For example, an off mark under the mouse gets an orange edge and the light tint, an on one
      // gets the button edge with the hover top colour, and an idle off mark gets the mark rim
      // over white.
      const QColor fill = on ? (over ? kHoverTop : kOrange) : over ? kHoverTint : QColor(Qt::white);
      const QRect r = option->rect;
      if (element == PE_IndicatorRadioButton) {
        drawBox(p, r, 6, edge, fill);
      } else {
        // A check box is square: the edge colour fills the whole rect and the fill covers all but
        // its outer pixel.
        p->fillRect(r, edge);
        p->fillRect(r.adjusted(1, 1, -1, -1), fill);
        if (const QPixmap tick = on ? tickPicture() : QPixmap(); !tick.isNull()) {
          // The tick is scaled down to fit inside the edge, never up: a 16 by 16 picture in a 14
          // by 14 mark is drawn 12 by 12, centred.
          QRect at(QPoint(), tick.size().boundedTo(r.size() - QSize(2, 2)));
          at.moveCenter(r.center());
          p->drawPixmap(at, tick);
        }
      }
      return;
    }
    case PE_FrameFocusRect:
      if (isButton(w) || isTitleButton(w)) return;  // a button shows its focus in its own way
      break;
    default:
      break;
  }
  QProxyStyle::drawPrimitive(element, option, p, w);
}

void SkinStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* p, const QWidget* w) const {
  if (!skinned(w)) return QProxyStyle::drawControl(element, option, p, w);
  switch (element) {
    case CE_PushButton:
      if (auto* b = qstyleoption_cast<const QStyleOptionButton*>(option)) {
        const QRect r = b->rect;
        const State s = b->state;
        const bool enabled = s & State_Enabled;
        // Disabled is tested first, so a disabled button never shows as pressed or hovered.
        if (!enabled)
          drawBox(p, r, 4, kDisabledEdge, kDisabledFill);
        else if (s & (State_Sunken | State_On))
          drawBox(p, r, 4, kButtonEdge, kPressed);
        else if (s & State_MouseOver)
          drawBox(p, r, 4, kButtonEdge, vertical(r, kHoverTop, kHoverBottom));
        else
          drawBox(p, r, 4, kButtonEdge, vertical(r, kButtonTop, kButtonBottom));
        int flags = Qt::AlignCenter | Qt::TextShowMnemonic;
        // Mnemonic underlines show only when the style hint asks for them; the mnemonic character
        // itself is always hidden from the text.
        if (!proxy()->styleHint(SH_UnderlineShortcut, b, w)) flags |= Qt::TextHideMnemonic;
        p->save();
        p->setPen(enabled ? QColor(Qt::white) : kDisabledText);
        p->drawText(inside(r, kButtonPadX, kButtonPadY), flags, b->text);
        // The dotted focus ring appears only when the focus came by keyboard, not on a mouse
        // click.
        if ((s & State_HasFocus) && (s & State_KeyboardFocusChange)) {
          p->setPen(QPen(QColor(255, 255, 255, 160), 1, Qt::DotLine));
          p->drawRect(r.adjusted(2, 2, -3, -3));
        }
        p->restore();
        return;
      }
      break;
    case CE_TabBarTabShape:
      if (auto* tab = qstyleoption_cast<const QStyleOptionTab*>(option)) {
        const bool selected = tab->state & State_Selected;
        p->fillRect(tab->rect, kRim);
        // The selected tab's inside takes the text orange, on which the label below is drawn
        // white.
        p->fillRect(tab->rect.adjusted(1, 1, -1, -1), selected ? kTextOrange : kTabFill);
        return;
      }
      break;
    case CE_TabBarTabLabel:
      if (auto* tab = qstyleoption_cast<const QStyleOptionTab*>(option)) {
        p->save();
        p->setPen(tab->state & State_Selected ? QColor(Qt::white) : tab->palette.color(QPalette::WindowText));
        p->drawText(inside(tab->rect, kTabPadX, kTabPadY), Qt::AlignCenter | Qt::TextShowMnemonic, tab->text);
        p->restore();
        return;
      }
      break;
    case CE_ProgressBarGroove:
      drawBox(p, option->rect, 3, kRim, Qt::white);
      return;
    case CE_ProgressBarContents:
      if (auto* bar = qstyleoption_cast<const QStyleOptionProgressBar*>(option)) {
        const QRect in = option->rect.adjusted(1, 1, -1, -1);
        const qint64 span = qint64(bar->maximum) - bar->minimum;
        if (span <= 0 || bar->progress <= bar->minimum) return;
        // The 64-bit sums keep wide ranges from overflowing: an inside 100 wide with minimum 0,
        // maximum 200 and progress 50 fills 100 × 50 / 200 = 25 pixels. An empty or reversed range
        // draws nothing, and progress past the maximum is cut to the full width.
        const int width = int(qint64(in.width()) * (qint64(bar->progress) - bar->minimum) / span);
        p->fillRect(QRect(in.left(), in.top(), std::min(width, in.width()), in.height()), kOrange);
        return;
      }
      break;
    case CE_ProgressBarLabel:
      // The percentage label is never drawn; subElementRect also gives it no area.
      return;
    case CE_ShapedFrame:
      if (isCodeBox(w)) {
        // Sends a code box's frame through this style's PE_Frame case, so it gets the same rounded
        // box as in drawPrimitive.
        drawPrimitive(PE_Frame, option, p, w);
        return;
      }
      break;
    default:
      break;
  }
  QProxyStyle::drawControl(element, option, p, w);
}

void SkinStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* p,
                                   const QWidget* w) const {
  if (control == CC_ToolButton && isTitleButton(w)) {
    if (auto* tool = qstyleoption_cast<const QStyleOptionToolButton*>(option)) {
      drawTitleButtonPanel(tool, p, w);
      const QIcon::Mode mode = tool->state & State_Enabled ? QIcon::Normal : QIcon::Disabled;
      // The icon is rendered at the device's pixel ratio, and in its disabled mode when the button
      // is disabled.
      const QPixmap pm = tool->icon.pixmap(tool->iconSize, p->device()->devicePixelRatio(), mode);
      QRect at(QPoint(), tool->iconSize);
      at.moveCenter(tool->rect.center());
      p->drawPixmap(at, pm);
      return;
    }
  }
  if (!skinned(w)) return QProxyStyle::drawComplexControl(control, option, p, w);
  switch (control) {
    case CC_ComboBox:
      if (auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(option)) {
        const QColor edge = hasFocusIn(option) ? kOrange : kRim;
        // The whole box is drawn first; the drop part is then redrawn over it in the tint, clipped
        // so that only the box's own rounded right end and edge take the tint.
        drawBox(p, combo->rect, 3, edge, Qt::white);
        // The drop button: the box's own rounded end in a light tint behind a
        // hairline, its arrow in the text orange.
        const QRect drop = subControlRect(CC_ComboBox, combo, SC_ComboBoxArrow, w);
        const bool over = (option->state & State_MouseOver) && (option->state & State_Enabled);
        p->save();
        // The drop rect ends one pixel short of the box's right edge, so the clip is widened by
        // one to include that edge pixel.
        p->setClipRect(drop.adjusted(0, 0, 1, 1));
        drawBox(p, combo->rect, 3, edge, over ? kTabFill : kHoverTint);
        p->restore();
        // A one-pixel line down the drop button's left side, one pixel short at top and bottom so
        // it meets the edge without crossing it.
        p->fillRect(QRect(drop.left(), drop.top() + 1, 1, drop.height() - 2), kRim);
        drawDownArrow(p, drop, option->state & State_Enabled ? kTextOrange : kMarkRim);
        return;
      }
      break;
    case CC_GroupBox:
      if (auto* group = qstyleoption_cast<const QStyleOptionGroupBox*>(option)) {
        const QRect frame = subControlRect(CC_GroupBox, group, SC_GroupBoxFrame, w);
        if (group->text.isEmpty()) {
          drawPrimitive(PE_FrameGroupBox, group, p, w);
          return;
        }
        const QRect title = subControlRect(CC_GroupBox, group, SC_GroupBoxLabel, w);
        p->save();
        // The frame's line is clipped away under the title, so the title breaks the top edge.
        p->setClipRegion(QRegion(group->rect) - title);
        QStyleOptionFrame f;
        // Copies the base option fields (state, palette and the like) from the group's option into
        // a frame option, whose rect is then set to the frame alone.
        f.QStyleOption::operator=(*group);
        f.rect = frame;
        drawPrimitive(PE_FrameGroupBox, &f, p, w);
        p->restore();
        // The title stands on the window's own fill, whatever lies behind the
        // group (the forms put some groups' tops over a picture).
        p->fillRect(title, group->palette.color(QPalette::Window));
        p->save();
        p->setPen(kTitleOrange);
        p->drawText(title, Qt::AlignCenter | Qt::TextShowMnemonic, group->text);
        p->restore();
        return;
      }
      break;
    default:
      break;
  }
  QProxyStyle::drawComplexControl(control, option, p, w);
}

QRect SkinStyle::subElementRect(SubElement element, const QStyleOption* option, const QWidget* w) const {
  if (!skinned(w)) return QProxyStyle::subElementRect(element, option, w);
  const QRect r = option->rect;
  switch (element) {
    case SE_LineEditContents:
      if (auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option); frame && frame->lineWidth > 0)
        return inside(r, kEditPadX, kEditPadY);
      // A framed edit's text sits 3 pixels in from the sides and 2 from top and bottom; a
      // frameless one only 1 in each way.
      return r.adjusted(kEditPadX - 1, kEditPadY, -kEditPadX + 1, -kEditPadY);
    case SE_ShapedFrameContents:
    case SE_FrameContents:
      if (isCodeBox(w)) return inside(r, kEditPadX, kEditPadY);
      break;
    case SE_CheckBoxIndicator:
    case SE_RadioButtonIndicator:
      // The mark sits at the left, centred in height: in a rect 20 high its top is 3 pixels down.
      return QRect(r.left(), r.top() + (r.height() - kMark) / 2, kMark, kMark);
    case SE_CheckBoxContents:
    case SE_RadioButtonContents:
      // The caption starts 17 pixels in, past the 14-pixel mark and its 3-pixel gap.
      return r.adjusted(kMark + kMarkSpacing, 0, 0, 0);
    case SE_CheckBoxFocusRect:
    case SE_RadioButtonFocusRect:
      // Marks are given no focus rectangle.
      return QRect();
    case SE_PushButtonContents:
      return inside(r, kButtonPadX, kButtonPadY);
    case SE_ProgressBarGroove:
    case SE_ProgressBarContents:
      return r;
    case SE_ProgressBarLabel:
      return QRect();
    default:
      break;
  }
  return QProxyStyle::subElementRect(element, option, w);
}

QRect SkinStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                                const QWidget* w) const {
  if (!skinned(w)) return QProxyStyle::subControlRect(control, option, sub, w);
  const QRect r = option->rect;
  switch (control) {
    case CC_ComboBox: {
      const QRect in = inside(r, 0, 0);
      // For a box 100 wide (x 0 to 99), the inside spans 1 to 98 and the drop button spans 83 to
      // 98.
      const QRect drop(in.right() - kDropDownWidth + 1, in.top(), kDropDownWidth, in.height());
      switch (sub) {
        case SC_ComboBoxFrame:
          return r;
        case SC_ComboBoxArrow:
          return drop;
        case SC_ComboBoxEditField:
          // With the same box the edit field starts at x 4 and is 79 wide, ending at 82 just
          // before the drop button, and is 1 pixel shorter than the inside at top and bottom.
          return QRect(in.left() + kComboPadX - 1, in.top() + kComboPadY, drop.left() - in.left() - kComboPadX + 1,
                       in.height() - 2 * kComboPadY);
        case SC_ComboBoxListBoxPopup:
          // The popup is placed by the whole box's rect.
          return r;
        default:
          break;
      }
      break;
    }
    case CC_GroupBox:
      if (auto* group = qstyleoption_cast<const QStyleOptionGroupBox*>(option)) {
        const bool titled = !group->text.isEmpty();
        const QFontMetrics& fm = group->fontMetrics;
        switch (sub) {
          case SC_GroupBoxFrame:
            // A titled group's frame starts 10 pixels below the top, leaving the upper band for
            // the title.
            return titled ? r.adjusted(0, kGroupTitleTop, 0, 0) : r;
          case SC_GroupBoxLabel:
            if (!titled) return QRect();
            // The title starts 10 pixels from the left, as wide as its text plus 6 pixels each
            // side and as tall as a line of its font.
            return QRect(r.left() + kGroupTitleLeft, r.top(),
                         fm.horizontalAdvance(group->text) + 2 * kGroupTitlePad, fm.height());
          case SC_GroupBoxContents:
            // Contents lie one pixel inside the frame's edge.
            return (titled ? r.adjusted(0, kGroupTitleTop, 0, 0) : r).adjusted(1, 1, -1, -1);
          case SC_GroupBoxCheckBox:
            // A group never shows a check box of its own.
            return QRect();
          default:
            break;
        }
      }
      break;
    default:
      break;
  }
  return QProxyStyle::subControlRect(control, option, sub, w);
}

int SkinStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* w) const {
  if (!skinned(w)) return QProxyStyle::pixelMetric(metric, option, w);
  switch (metric) {
    case PM_IndicatorWidth:
    case PM_IndicatorHeight:
    case PM_ExclusiveIndicatorWidth:
    case PM_ExclusiveIndicatorHeight:
      return kMark;
    case PM_CheckBoxLabelSpacing:
    case PM_RadioButtonLabelSpacing:
      return kMarkSpacing;
    case PM_ButtonShiftHorizontal:
    case PM_ButtonShiftVertical:
    case PM_TabBarTabShiftHorizontal:
    case PM_TabBarTabShiftVertical:
    case PM_TabBarTabOverlap:
    case PM_TabBarTabHSpace:  // the tabs' room is all in their padding
    case PM_TabBarTabVSpace:
      // Pressed buttons and selected tabs don't shift their contents, and tabs don't overlap.
      return 0;
    default:
      break;
  }
  return QProxyStyle::pixelMetric(metric, option, w);
}

QSize SkinStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                  const QWidget* w) const {
  if (!skinned(w)) return QProxyStyle::sizeFromContents(type, option, size, w);
  switch (type) {
    case CT_PushButton:
      // A button's text of 40 by 14 asks for 48 by 20: one edge pixel plus 3 pixels of padding
      // each side, and one plus 2 above and below.
      return around(size, kButtonPadX, kButtonPadY);
    case CT_TabBarTab:
      return around(size, kTabPadX, kTabPadY);
    case CT_LineEdit:
      return around(size, kEditPadX, kEditPadY);
    case CT_ComboBox:
      // A list box adds 10 pixels across and 4 down for its edge and padding, then the 16-pixel
      // drop button's width.
      return around(size, kComboPadX, kComboPadY) + QSize(kDropDownWidth, 0);
    case CT_CheckBox:
    case CT_RadioButton:
      // A check or radio box is never shorter than its mark, however small the caption.
      return QSize(size.width() + kMark + kMarkSpacing, std::max(size.height(), kMark));
    default:
      break;
  }
  return QProxyStyle::sizeFromContents(type, option, size, w);
}

int SkinStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* w,
                         QStyleHintReturn* returnData) const {
  // A list box drops its list below itself, as the platform's do (and its list
  // is made when it first drops, not with the box).
  if (hint == SH_ComboBox_Popup && skinned(w)) return 0;
  // Buttons in boxes are words alone, as the kit's are, whatever the desktop
  // asks: no stock icon beside 确定 or 取消 in any dialog.
  if (hint == SH_DialogButtonBox_ButtonsHaveIcons) return 0;
  return QProxyStyle::styleHint(hint, option, w, returnData);
}

}  // namespace qv
