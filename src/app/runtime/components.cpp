/*
 * Builds the Qt widget behind each kind of form component and carries its numbered properties and
 * named events between that widget and the runtime. Each kind's build() makes a widget and hands
 * it to Component::adopt(), which applies the ComponentDef's name, geometry, tip, visibility and
 * enabled state; property() and setProperty() handle a kind's own numbers and pass the rest to
 * Component's common ones. fire() looks the event up in the def's handlers and passes it to
 * Runtime::dispatch. Labels and check boxes lay out their captions with layoutCaption() so that
 * stretches after runs of spaces clear the components drawn over them, which is why moving,
 * resizing or showing any component redraws the captions it covers. Pictures come from the
 * resources, preferring uncompressed packed copies that are used where they lie, and
 * makeComponent() picks the class for a def's kind from one table.
 */
#include "app/runtime/components.h"

#include <QBuffer>
#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QFile>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QMovie>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QResource>
#include <QtEndian>
#include <cstring>
#include <QScrollBar>
#include <QTabBar>
#include <QStackedWidget>
#include <QStyleOption>
#include <QStylePainter>
#include <QTimer>
#include <QVBoxLayout>
#include <QToolButton>
#include <QWidgetAction>
#include <QWindow>
#include <functional>
#include <type_traits>

#include "app/runtime/keys.h"
#include "app/runtime/runtime.h"
#include "app/runtime/web_browser.h"

namespace qv {

namespace {

// Def attributes are UTF-8 std::strings and go through qs(); values coming from the program as
// Bytes go through toQt()/fromQt() instead.
QString qs(const std::string& utf8) { return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())); }

// Watches one widget's events for a component.
class EventTap : public QObject {
 public:
  // The tap is parented to its target, so it is deleted with the widget it watches; callers make
  // it with new and keep no pointer.
  EventTap(QObject* target, std::function<bool(QEvent*)> onEvent)
      : QObject(target), onEvent_(std::move(onEvent)) {
    target->installEventFilter(this);
  }
  // The callback's result decides whether the event is swallowed; every tap in this file returns
  // false, so the widget still handles each event it watches.
  bool eventFilter(QObject*, QEvent* e) override { return onEvent_(e); }

 private:
  std::function<bool(QEvent*)> onEvent_;
};

// The left mouse button as the application last saw it: held since a press
// at a screen point, or up. Watched application-wide, ahead of the
// components' own taps, so that a drag starts from the press whose handler
// starts it.
class LeftButtonWatch : public QObject {
 public:
  // Made on first use and parented to qApp; the QPointer makes a new one if the previous one has
  // been destroyed along with its application.
  static LeftButtonWatch& instance() {
    static QPointer<LeftButtonWatch> watch;
    if (!watch) {
      watch = new LeftButtonWatch(qApp);
      qApp->installEventFilter(watch);
    }
    return *watch;
  }
  bool held = false;
  QPoint pressedAt;

 protected:
  // An application-wide filter sees each event before the filters installed on its target object,
  // so held and pressedAt are already current when a component's tap runs the handler that calls
  // startDrag().
  bool eventFilter(QObject*, QEvent* e) override {
    const QEvent::Type t = e->type();
    if (t != QEvent::MouseButtonPress && t != QEvent::MouseButtonDblClick && t != QEvent::MouseButtonRelease)
      return false;
    auto* m = static_cast<QMouseEvent*>(e);
    if (m->button() != Qt::LeftButton) return false;
    // A double click counts as a press here, so a drag can also start from the second click; only
    // a release clears held.
    held = t != QEvent::MouseButtonRelease;
    // The press point is kept in screen coordinates, so it stays valid while the dragged widget
    // itself moves.
    if (held) pressedAt = m->globalPosition().toPoint();
    return false;
  }

 private:
  using QObject::QObject;
};

// A press of the left button, or a double click, on an enabled widget: a
// disabled component raises no mouse events (Qt hands them to its filters all
// the same).
bool leftPressOn(const QWidget* w, const QEvent* e) {
  // A double click is not a press here; doubleClickOn() covers it, so a picture box can raise
  // different events for each.
  return e->type() == QEvent::MouseButtonPress && static_cast<const QMouseEvent*>(e)->button() == Qt::LeftButton &&
         w->isEnabled();
}
bool doubleClickOn(const QWidget* w, const QEvent* e) {
  return e->type() == QEvent::MouseButtonDblClick && w->isEnabled();
}

}  // namespace

// Crops a picture to the bounding box of its pixels with alpha above 8; a picture without an alpha
// channel, or one with no such pixel (right stays -1), comes back whole. Example: a 64x64 icon
// whose visible pixels span x 10..53 and y 4..59 gives a 44x56 copy, as QRect(QPoint, QPoint)
// includes both corners.
QImage opaquePart(const QImage& image) {
  if (!image.hasAlphaChannel()) return image;
  // Converting to ARGB32 lets each scan line be read as QRgb values whatever the source format.
  const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
  int left = argb.width(), right = -1, top = argb.height(), bottom = -1;
  for (int y = 0; y < argb.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
    for (int x = 0; x < argb.width(); ++x) {
      if (qAlpha(line[x]) <= 8) continue;
      left = std::min(left, x), right = std::max(right, x);
      top = std::min(top, y), bottom = std::max(bottom, y);
    }
  }
  return right < 0 ? image : image.copy(QRect(QPoint(left, top), QPoint(right, bottom)));
}

namespace {

// Title-bar button glyphs, drawn rather than taken from a font: white strokes
// on a transparent square.
QIcon titleButtonIcon(const std::string& role) {
  // n equals FrameWidget::kBarHeight, the square each title button and its icon size take.
  const int n = 25;
  // With the device pixel ratio set to 2, the drawing below uses 25x25 logical coordinates over
  // the 50x50 pixels.
  QPixmap pm(n * 2, n * 2);  // drawn at twice the size for sharp edges on any screen
  pm.setDevicePixelRatio(2);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::white, 1.6, Qt::SolidLine, Qt::RoundCap));
  const QPointF c(n / 2.0, n / 2.0);
  // Any role other than close and minimise gets the gear.
  if (role == "close") {
    p.drawLine(c + QPointF(-4.5, -4.5), c + QPointF(4.5, 4.5));
    p.drawLine(c + QPointF(-4.5, 4.5), c + QPointF(4.5, -4.5));
  } else if (role == "minimise") {
    p.drawLine(c + QPointF(-5, 0.5), c + QPointF(5, 0.5));
  } else {  // settings: a gear
    // Eight spokes 45 degrees apart, each from radius 4.2 out to 6.6, around a ring of radius 4.2
    // with a small hub.
    for (int k = 0; k < 8; ++k) {
      p.save();
      p.translate(c);
      p.rotate(k * 45);
      p.drawLine(QPointF(0, -4.2), QPointF(0, -6.6));
      p.restore();
    }
    p.drawEllipse(c, 4.2, 4.2);
    p.drawEllipse(c, 1.6, 1.6);
  }
  return QIcon(pm);
}

// An absent attribute (null) is false; only the exact, case-sensitive texts "1", "true" and "yes"
// count as true.
bool truthy(const std::string* v) { return v && (*v == "1" || *v == "true" || *v == "yes"); }

}  // namespace

// Pictures carried by the forms live in the resources under forms/pictures.
Bytes formPicture(const std::string& file) {
  // A file missing from the resources gives empty Bytes, which callers treat as no picture.
  QFile f(QStringLiteral(":/forms/pictures/") + qs(file));
  if (!f.open(QIODevice::ReadOnly)) return {};
  QByteArray d = f.readAll();
  return Bytes(d.constData(), static_cast<size_t>(d.size()));
}

// Returns a null QImage when neither the packed copy nor the picture file can be read or decoded.
QImage formImage(const std::string& file) {
  // A raw copy made at build time is used as it lies in the program's data.
  QResource raw(QStringLiteral(":/forms/packed/") + qs(file) + QStringLiteral(".raw"));
  // Only an uncompressed resource exposes its stored bytes through data(); 16 bytes is the header
  // read below.
  if (raw.isValid() && raw.compressionAlgorithm() == QResource::NoCompression && raw.size() >= 16) {
    const uchar* d = raw.data();
    // After the six-byte tag, width and height are little-endian at offsets 8 and 12, and
    // premultiplied ARGB pixels start at 16.
    if (std::memcmp(d, "QVRAW1", 6) == 0) {
      quint32 w = qFromLittleEndian<quint32>(d + 8), h = qFromLittleEndian<quint32>(d + 12);
      // The size must match exactly: a 2x3 picture needs 16 + 2*3*4 = 40 bytes, so a truncated or
      // padded copy falls through to decoding the picture file.
      if (w > 0 && h > 0 && raw.size() == 16 + qint64(w) * h * 4)
        return QImage(d + 16, int(w), int(h), int(w) * 4, QImage::Format_ARGB32_Premultiplied);
    }
  }
  Bytes data = formPicture(file);
  // The text after the last dot is passed to Qt as the format, e.g. "band.png" gives "png"; with
  // no dot Qt is left to tell the format from the bytes.
  size_t dot = file.rfind('.');
  std::string format = dot == std::string::npos ? std::string() : file.substr(dot + 1);
  QImage image;
  image.loadFromData(reinterpret_cast<const uchar*>(data.data()), static_cast<int>(data.size()),
                     format.empty() ? nullptr : format.c_str());
  return image;
}

// ---------------------------------------------------------------- Component

Component::Component(Window& window, const ComponentDef& def, int number)
    : window_(window), def_(&def), number_(number) {
  // The tag is kept as text; tagNumber() reads it as an integer when asked.
  tag_ = def.attrOr("tag");
}

Component::~Component() = default;

long long Component::tagNumber() const { return text::toInteger(tag_); }

// Before build() has made a widget, the geometry comes from the def; afterwards from the widget,
// which moves and resizes can change.
int Component::left() const { return widget_ ? widget_->x() : def_->x; }
int Component::top() const { return widget_ ? widget_->y() : def_->y; }
int Component::width() const { return widget_ ? widget_->width() : def_->width; }
int Component::height() const { return widget_ ? widget_->height() : def_->height; }
// The place before moving is kept so that captions under the old spot are redrawn as well as those
// under the new one.
void Component::move(int l, int t) {
  if (!widget_) return;
  const QRect before = placeInWindow();
  widget_->move(l, t);
  redrawCaptionsOver(before);
}
void Component::resize(int w, int h) {
  if (!widget_) return;
  const QRect before = placeInWindow();
  // Negative sizes are clamped to zero before reaching Qt.
  widget_->resize(std::max(0, w), std::max(0, h));
  redrawCaptionsOver(before);
}
// isHidden() only tests this widget's own flag, so a component on a page not shown, or in a hidden
// parent, still reads as visible.
bool Component::isVisible() const { return widget_ && !widget_->isHidden(); }
void Component::setVisible(bool v) {
  if (!widget_) return;
  widget_->setVisible(v);
  redrawCaptionsOver(placeInWindow());
}

QRect Component::placeInWindow() const {
  // The rectangle is in the window's coordinates, so components under different parents can be
  // compared; with no widget it is an empty QRect.
  return widget_ ? QRect(widget_->mapTo(&window_, QPoint(0, 0)), widget_->size()) : QRect();
}

// Captions make room for the components over them (layoutCaption()): one that
// comes, goes or changes its place has the captions it was or is over drawn
// again as a whole.
void Component::redrawCaptionsOver(const QRect& before) const {
  // The old and new places are united: moving a 20x20 box from (0,0) to (100,0) redraws captions
  // meeting the rectangle from (0,0) to (119,19).
  const QRect area = before.united(placeInWindow());
  // Only labels and check boxes lay their captions around other components, so they are the only
  // ones redrawn.
  for (const auto& c : window_.components())
    if (c.get() != this && (dynamic_cast<const Label*>(c.get()) || dynamic_cast<const CheckBox*>(c.get())) &&
        c->placeInWindow().intersects(area))
      c->widget()->update();
}
Bytes Component::toolTip() const { return widget_ ? fromQt(widget_->toolTip()) : Bytes(); }
void Component::setToolTip(const Bytes& tip) {
  if (widget_) widget_->setToolTip(toQt(tip));
}
bool Component::isDisabled() const { return widget_ && !widget_->isEnabled(); }
void Component::setDisabled(bool d) {
  if (widget_) widget_->setEnabled(!d);
}

// Moves the widget with the mouse until the left button comes up, keeping the offset from the
// press that LeftButtonWatch saw. Without a widget it returns false; with the button not held it
// returns true at once without moving; otherwise it returns false only if the widget was destroyed
// during the drag.
bool Component::startDrag() {
  const LeftButtonWatch& button = LeftButtonWatch::instance();
  if (!widget_ || !button.held) return widget_ != nullptr;
  QPointer<QWidget> w = widget_;
  // The widget's place is in its parent's coordinates and the anchor in screen coordinates; the
  // widget goes to origin plus the mouse's travel. Example: at (50,40), pressed at screen
  // (300,200), mouse now at (310,195) gives (60,35).
  const QPoint origin = w->pos(), anchor = button.pressedAt;
  QEventLoop loop;
  // The loop also ends if a handler run during the drag deletes the widget.
  QObject::connect(w, &QObject::destroyed, &loop, &QEventLoop::quit);
  // follow lives on this stack frame, so its application-wide filter goes away when startDrag()
  // returns.
  EventTap follow(qApp, [&](QEvent* e) {
    const QEvent::Type t = e->type();
    if (t != QEvent::MouseMove && t != QEvent::MouseButtonRelease) return false;
    auto* m = static_cast<QMouseEvent*>(e);
    // A move with the button no longer down means the release was never delivered here; the drag
    // stops without a last move.
    if (t == QEvent::MouseMove && !(m->buttons() & Qt::LeftButton)) {
      loop.quit();  // the button came up unseen: the drag ends where it was
      return false;
    }
    if (t == QEvent::MouseButtonRelease && m->button() != Qt::LeftButton) return false;
    // The QPointer check keeps a deleted widget from being moved by events that arrive before the
    // loop quits.
    if (w) w->move(origin + m->globalPosition().toPoint() - anchor);
    if (t == QEvent::MouseButtonRelease) loop.quit();
    return false;
  });
  // The nested loop keeps handling other events, so handlers and timers run while the drag lasts.
  loop.exec();
  return !w.isNull();
}

// Numeric properties accept text, which is read through text::toInteger.
long long Component::asNumber(const PropertyValue& v) {
  if (auto* n = std::get_if<long long>(&v)) return *n;
  return text::toInteger(std::get<Bytes>(v));
}

// Text properties accept numbers, which are written through text::fromInteger.
Bytes Component::asText(const PropertyValue& v) {
  if (auto* t = std::get_if<Bytes>(&v)) return *t;
  return text::fromInteger(std::get<long long>(v));
}

// Any property number that neither the kind nor Component handles ends here, with the component's
// name, kind and the number in the fatal message.
void Component::badProperty(int number) const {
  Runtime::instance().fatal("component " + name() + " (" + kind() + ") has no property " + std::to_string(number));
}

// Properties 0 to 6 are common to every kind: left, top, width, height, tag, visible and disabled;
// the two flags read as 0 or 1.
PropertyValue Component::property(int n) const {
  switch (n) {
    case 0: return static_cast<long long>(left());
    case 1: return static_cast<long long>(top());
    case 2: return static_cast<long long>(width());
    case 3: return static_cast<long long>(height());
    case 4: return tag_;
    case 5: return static_cast<long long>(isVisible());
    case 6: return static_cast<long long>(isDisabled());
    default: badProperty(n);
  }
}

// Setting one coordinate or one dimension keeps the other at its current value; any nonzero number
// sets the visible and disabled flags.
void Component::setProperty(int n, const PropertyValue& v) {
  switch (n) {
    case 0: move(static_cast<int>(asNumber(v)), top()); break;
    case 1: move(left(), static_cast<int>(asNumber(v))); break;
    case 2: resize(static_cast<int>(asNumber(v)), height()); break;
    case 3: resize(width(), static_cast<int>(asNumber(v))); break;
    case 4: tag_ = asText(v); break;
    case 5: setVisible(asNumber(v) != 0); break;
    case 6: setDisabled(asNumber(v) != 0); break;
    default: badProperty(n);
  }
}

// Handlers are keyed by event name, e.g. "0" or "mousemove", as the form's def lists them.
bool Component::hasHandler(const std::string& event) const { return def_->handlers.count(event) > 0; }

// An event without a handler in the def does nothing; the argument (a button number, a key code)
// is passed on to the runtime.
void Component::fire(const std::string& event, int argument) {
  auto it = def_->handlers.find(event);
  if (it == def_->handlers.end()) return;
  Runtime::instance().dispatch(window_, this, it->second, argument);
}

// Gives a built widget its place under parent and applies the def's common attributes; each kind's
// build() calls it once with the widget it made.
void Component::adopt(QWidget* w, QWidget* parent) {
  // The watch must exist before the first press, or the first startDrag() would see the button as
  // up.
  LeftButtonWatch::instance();  // watching before the first press a drag may start from
  widget_ = w;
  w->setParent(parent);
  w->setObjectName(qs(def_->name));
  w->setProperty("kind", qs(def_->kind));
  if (const std::string* look = def_->attr("look")) w->setProperty("look", qs(*look));
  w->setGeometry(def_->x, def_->y, def_->width, def_->height);
  if (const std::string* tip = def_->attr("tip")) w->setToolTip(qs(*tip));
  // Only an exact "0" hides; anything else shows explicitly, as a child added to a parent already
  // on screen stays hidden until shown.
  if (const std::string* v = def_->attr("visible"); v && *v == "0") w->hide();
  else w->show();
  // Disabled only when the attribute is truthy; otherwise the widget keeps Qt's default enabled
  // state.
  if (truthy(def_->attr("disabled"))) w->setEnabled(false);
}

// ---------------------------------------------------------------- Frame

class FrameWidget : public QWidget {
 public:
  // Styled background lets the skin's style sheet paint under the frame when it has no picture.
  FrameWidget(Frame& frame, QWidget* parent) : QWidget(parent), frame_(frame) {
    setAttribute(Qt::WA_StyledBackground, true);
  }
  // Drawn by paintEvent over the title bar; Frame::setText also copies it to the window's title.
  QString title;

  // A frame picture is mostly a run of equal rows (the body under the title
  // bar): it is kept as its distinct rows and the row each line of the window
  // shows, not as a picture of the whole window. The build packs the frames
  // so (forms/pack): those are drawn from the program's data as they lie.
  void setBackground(const std::string& file) {
    // Both kinds of row table are cleared first so a picture that fails to load leaves no earlier
    // picture behind.
    rowOf_.clear();
    packedRowOf_ = nullptr;
    rows_ = QImage();
    QResource packed(QStringLiteral(":/forms/packed/") + qs(file) + QStringLiteral(".rows"));
    // The packed layout, read below: the tag, a flag byte at 6, width, height and count of
    // distinct rows at 8, 12 and 16, then one 32-bit row index per line, then the distinct rows of
    // width*4 bytes each.
    if (packed.isValid() && packed.compressionAlgorithm() == QResource::NoCompression && packed.size() >= 20) {
      const uchar* d = packed.data();
      const quint32 w = qFromLittleEndian<quint32>(d + 8), h = qFromLittleEndian<quint32>(d + 12),
                    n = qFromLittleEndian<quint32>(d + 16);
      // The size must match exactly: width 400, height 300 and 26 distinct rows need 20 + 300*4 +
      // 400*26*4 = 42820 bytes; n above h would mean more distinct rows than lines.
      if (std::memcmp(d, "QVROW1", 6) == 0 && w > 0 && h > 0 && n > 0 && n <= h &&
          packed.size() == 20 + qint64(h) * 4 + qint64(w) * n * 4) {
        // Both pointers point into the resource data, so nothing is copied for a packed frame.
        packedRowOf_ = reinterpret_cast<const quint32*>(d + 20);
        packedHeight_ = int(h);
        // Opaque rows are copied to the screen rather than blended over it.
        rows_ = QImage(d + 20 + qsizetype(h) * 4, int(w), int(n), int(w) * 4,
                       d[6] == 1 ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
        return;
      }
    }
    // Without a packed copy the picture is decoded and its repeated rows are merged here.
    const QImage picture = formImage(file);
    if (picture.isNull()) return;
    // Both 32-bit formats make every row width*4 bytes, which memcmp and memcpy below rely on.
    const QImage image = picture.format() == QImage::Format_ARGB32_Premultiplied || picture.format() == QImage::Format_RGB32
                             ? picture
                             : picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const qsizetype bytes = static_cast<qsizetype>(image.width()) * 4;
    std::vector<int> kept;
    rowOf_.resize(static_cast<size_t>(image.height()));
    for (int y = 0; y < image.height(); ++y) {
      if (kept.empty() || std::memcmp(image.constScanLine(y), image.constScanLine(kept.back()), bytes) != 0)
        kept.push_back(y);
      rowOf_[static_cast<size_t>(y)] = static_cast<int>(kept.size()) - 1;
    }
    // The distinct rows keep the source format, so opaque RGB32 pictures are still copied rather
    // than blended.
    QImage distinct(image.width(), static_cast<int>(kept.size()), image.format());
    for (size_t i = 0; i < kept.size(); ++i)
      std::memcpy(distinct.scanLine(static_cast<int>(i)), image.constScanLine(kept[i]), bytes);
    rows_ = std::move(distinct);
  }
  bool hasBackground() const { return !rows_.isNull(); }

 protected:
  void paintEvent(QPaintEvent* e) override {
    QPainter p(this);
    if (hasBackground()) {
      // Lines past the picture's height, or columns past its width, are left unpainted by the
      // picture.
      const int lines = packedRowOf_ ? packedHeight_ : static_cast<int>(rowOf_.size());
      const QRect area = e->rect() & QRect(0, 0, rows_.width(), lines);
      for (int y = area.top(); y <= area.bottom(); ++y) {
        // Each window line is drawn as a one-line strip from the distinct row it maps to; packed
        // indices are stored little-endian.
        const int row = packedRowOf_ ? int(qFromLittleEndian(packedRowOf_[y])) : rowOf_[static_cast<size_t>(y)];
        p.drawImage(QPoint(area.left(), y), rows_, QRect(area.left(), row, area.width(), 1));
      }
    } else {
      // Without a picture the frame paints a gradient title bar of kBarHeight, a light body and a
      // one-pixel border.
      QLinearGradient bar(0, 0, 0, kBarHeight);
      bar.setColorAt(0, QColor(0xFF, 0x7A, 0x1A));
      bar.setColorAt(1, QColor(0xFF, 0x50, 0x00));
      p.fillRect(0, 0, width(), kBarHeight, bar);
      p.fillRect(0, kBarHeight, width(), height() - kBarHeight, QColor(0xFF, 0xF8, 0xF2));
      p.setPen(QColor(0xF0, 0xC8, 0xA8));
      p.drawRect(0, 0, width() - 1, height() - 1);
    }
    if (!title.isEmpty()) {
      QFont f = font();
      f.setBold(true);
      p.setFont(f);
      p.setPen(Qt::white);
      // Frame pictures carry the program mark at the left of the title bar.
      const int left = hasBackground() ? 30 : 10;
      p.drawText(QRect(left, 0, width() - 120, kBarHeight), Qt::AlignVCenter | Qt::AlignLeft, title);
    }
  }
  void mousePressEvent(QMouseEvent* e) override {
    if (e->button() != Qt::LeftButton) return;
    QWidget* top = window();
    // The platform's own window move is tried first; where it is refused the frame follows the
    // mouse itself, keeping the press's offset from the window's top-left corner.
    if (top->windowHandle() && top->windowHandle()->startSystemMove()) return;
    dragOffset_ = e->globalPosition().toPoint() - top->frameGeometry().topLeft();
    dragging_ = true;
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    if (dragging_) window()->move(e->globalPosition().toPoint() - dragOffset_);
  }
  void mouseReleaseEvent(QMouseEvent*) override { dragging_ = false; }

 public:
  // Height of the title bar, and the side of each square title button.
  static constexpr int kBarHeight = 25;

 private:
  Frame& frame_;
  QImage rows_;             // the picture's distinct rows, top to bottom
  std::vector<int> rowOf_;  // for each line of the picture, its row in rows_
  const quint32* packedRowOf_ = nullptr;  // the same in a packed frame's data
  int packedHeight_ = 0;
  QPoint dragOffset_;
  bool dragging_ = false;
};

// The frame widget covers the whole window and is lowered beneath the other components.
void Frame::build(QWidget* parent) {
  auto* w = new FrameWidget(*this, parent);
  adopt(w, parent);
  w->setGeometry(0, 0, parent->width(), parent->height());
  w->lower();
  if (const std::string* pic = def().attr("picture")) {
    w->setBackground(*pic);
  }
  const std::string* title = def().attr("text");
  // The text attribute names the title; without it the form's title is used.
  w->title = qs(title ? *title : window().form().title);
  // Roles come from a comma list, by default minimise then close; empty pieces are skipped, so
  // ",close," gives just close.
  std::string buttons = def().attrOr("buttons", "minimise,close");
  size_t start = 0;
  // The <= lets a list ending in a comma reach its last, empty piece and stop at npos rather than
  // loop.
  while (start <= buttons.size()) {
    size_t comma = buttons.find(',', start);
    std::string role = buttons.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    if (!role.empty()) roles_.push_back(role);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  const int size = FrameWidget::kBarHeight;
  // The buttons sit right-aligned with a 4-pixel margin: a 400-pixel frame with two buttons places
  // them at x 346 and 371.
  int x = w->width() - size * static_cast<int>(roles_.size()) - 4;
  for (size_t i = 0; i < roles_.size(); ++i) {
    auto* b = new QToolButton(w);
    // Buttons are numbered from 1 in list order; the number is what pressButton() and the "2"
    // handler receive.
    int n = static_cast<int>(i) + 1;
    b->setObjectName(QStringLiteral("titleButton%1").arg(n));
    b->setProperty("role", qs(roles_[i]));
    b->setIcon(titleButtonIcon(roles_[i]));
    b->setIconSize(QSize(size, size));
    // Close and minimise get their own tooltips; any other role gets the settings tooltip.
    b->setToolTip(roles_[i] == "close" ? QStringLiteral("关闭") : roles_[i] == "minimise" ? QStringLiteral("最小化")
                                                                                            : QStringLiteral("设置"));
    b->setGeometry(x + size * static_cast<int>(i), 0, size, size);
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    QObject::connect(b, &QToolButton::clicked, w, [this, n] { pressButton(n); });
  }
}

// Reads the title kept on the frame widget, not the window's title.
Bytes Frame::text() const { return fromQt(static_cast<FrameWidget*>(widget_)->title); }

void Frame::setText(const Bytes& title) {
  auto* w = static_cast<FrameWidget*>(widget_);
  w->title = toQt(title);
  w->update();
  window().setWindowTitle(w->title);
}

void Frame::setIcon(const Bytes& icon) {
  // An icon file whose first image is stored as PNG is read as that PNG (no
  // icon reader needs loading); any other icon goes to Qt's readers.
  QPixmap pm;
  const auto* d = reinterpret_cast<const uchar*>(icon.data());
  // An ICO file starts with a zero reserved word and type 1; its first directory entry gives the
  // image's byte size at offset 14 and its offset at 18.
  if (icon.size() >= 22 && d[0] == 0 && d[1] == 0 && d[2] == 1 && d[3] == 0) {
    quint32 size = qFromLittleEndian<quint32>(d + 14), offset = qFromLittleEndian<quint32>(d + 18);
    // The embedded image must lie wholly inside the icon: with 1000 bytes, offset 950 and size 100
    // fails because only 50 bytes remain; at least 8 bytes and a PNG signature are required.
    if (offset < icon.size() && size <= icon.size() - offset && size >= 8 && std::memcmp(d + offset, "\x89PNG", 4) == 0)
      pm.loadFromData(d + offset, size, "png");
  }
  // Anything not handled above, including a PNG entry that failed to load, goes whole to Qt, which
  // tells the format from the bytes.
  if (pm.isNull()) pm.loadFromData(d, static_cast<uint>(icon.size()));
  window().setWindowIcon(QIcon(pm));
}

// Property 32 sets the window icon and 8 the title; all other numbers go to Component.
void Frame::setProperty(int n, const PropertyValue& v) {
  if (n == 32) setIcon(asText(v));
  else if (n == 8) setText(asText(v));
  else Component::setProperty(n, v);
}

int Frame::buttonCount() const { return static_cast<int>(roles_.size()); }

int Frame::titleBarHeight() { return FrameWidget::kBarHeight; }

// True for the frame widget itself or any of its direct children, such as the title buttons.
bool Frame::holds(const QObject* object) const {
  return object && widget_ && (object == widget_ || object->parent() == widget_);
}

// Numbers outside 1..buttonCount() are ignored.
void Frame::pressButton(int n) {
  if (n < 1 || n > buttonCount()) return;
  // The handler runs before the button's own action, and may close the window itself.
  fire("2", n);
  Window& w = window();
  // If the handler began closing the window, the button's action is skipped.
  if (w.isClosing()) return;
  const std::string& role = roles_[static_cast<size_t>(n - 1)];
  // Settings and other roles have no action beyond the handler.
  if (role == "minimise") w.showMinimized();
  else if (role == "close") Runtime::instance().destroyWindow(w.number());
}

// ---------------------------------------------------------------- Button

namespace {
// A page button of the launcher: a white picture and caption on the orange
// band. The mouse over it or a press lays a thin white veil and rim behind
// them instead of the style's light panel, so both stay in sight.
class PageButton : public QToolButton {
 protected:
  // Paints the veil and rim itself, then clears the pressed, on, raised and hover states and asks
  // for auto-raise, so the style draws only the icon and caption over them.
  void paintEvent(QPaintEvent*) override {
    QStylePainter p(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    const bool down = option.state & (QStyle::State_Sunken | QStyle::State_On);
    const bool over = option.state & QStyle::State_MouseOver;
    if (isEnabled() && (down || over)) {
      p.setRenderHint(QPainter::Antialiasing);
      // A press draws a stronger rim and veil (alpha 200 and 72) than hovering (140 and 40).
      p.setPen(QPen(QColor(255, 255, 255, down ? 200 : 140), 1));
      p.setBrush(QColor(255, 255, 255, down ? 72 : 40));
      // Insetting by half a pixel puts the one-pixel rim on whole pixels inside the button.
      p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    }
    option.state &= ~(QStyle::State_Sunken | QStyle::State_On | QStyle::State_Raised | QStyle::State_MouseOver);
    option.state |= QStyle::State_AutoRaise;
    p.drawComplexControl(QStyle::CC_ToolButton, option);
  }
};
}  // namespace

void Button::build(QWidget* parent) {
  QAbstractButton* b;
  // SuperbuttonEx becomes a tool button with the caption under a picture; every other button kind
  // a plain push button.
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
      // The picture is cropped to its visible part so the icon fills its square.
      t->setIcon(QIcon(QPixmap::fromImage(opaquePart(formImage(*pic)))));
      // The icon's side leaves 16 pixels across and 30 down for margins and caption: an 80x90
      // button gets a 60-pixel icon.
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
  // A click fires "0", whether from the mouse or from click().
  QObject::connect(b, &QAbstractButton::clicked, b, [this] { fire("0"); });
}

QAbstractButton* Button::button() const { return static_cast<QAbstractButton*>(widget_); }
Bytes Button::text() const { return fromQt(button()->text()); }
void Button::setText(const Bytes& caption) { button()->setText(toQt(caption)); }
void Button::click() { button()->click(); }

// Property 8 is the caption.
PropertyValue Button::property(int n) const { return n == 8 ? PropertyValue(text()) : Component::property(n); }
void Button::setProperty(int n, const PropertyValue& v) {
  if (n == 8) setText(asText(v));
  else Component::setProperty(n, v);
}

// ---------------------------------------------------------------- captions

qreal captionSpaceWidth(const QFont& font) { return QFontMetricsF(font).horizontalAdvance(QChar(0x4E2D)) / 3; }

// Lays a caption out in area and returns its stretches (runs without spaces or line breaks) with
// their caption index, text and box in area's coordinates. Each space advances by
// captionSpaceWidth(), \n starts a line and \r is skipped. The block is aligned as align asks,
// then a stretch that follows spaces is pushed right past any box standing on those spaces.
std::vector<CaptionPiece> layoutCaption(const QString& caption, const QFont& font, const QRectF& area,
                                        Qt::Alignment align, const std::vector<QRectF>& boxes) {
  const QFontMetricsF metrics(font);
  const qreal space = captionSpaceWidth(font);
  struct Line {
    std::vector<CaptionPiece> pieces;
    // Trailing spaces do not count in a line's width, so they do not shift right or centred
    // alignment.
    qreal width = 0;  // up to the end of the last stretch
  };
  std::vector<Line> lines(1);
  qreal x = 0;
  for (int i = 0; i < caption.size();) {
    const QChar c = caption.at(i);
    if (c == u'\n') {
      lines.emplace_back();
      x = 0;
      ++i;
    } else if (c == u'\r') {
      ++i;
    } else if (c == u' ') {
      x += space;
      ++i;
    } else {
      int end = i;
      while (end < caption.size() && caption.at(end) != u' ' && caption.at(end) != u'\n' && caption.at(end) != u'\r')
        ++end;
      CaptionPiece piece;
      piece.from = i;
      piece.text = caption.mid(i, end - i);
      const qreal advance = metrics.horizontalAdvance(piece.text);
      // Boxes start at the line's own x with top 0; alignment and line placement are applied in
      // the second pass.
      piece.box = QRectF(x, 0, advance, metrics.height());
      x += advance;
      lines.back().width = x;
      lines.back().pieces.push_back(std::move(piece));
      i = end;
    }
  }
  const qreal pitch = metrics.lineSpacing();
  // The last line's leading is not counted: two lines with line spacing 17 and leading 1 make a
  // block 33 high.
  const qreal block = static_cast<qreal>(lines.size()) * pitch - metrics.leading();
  qreal top = area.top();
  // Vertical centring is the default when neither top nor bottom is asked for.
  if (align & Qt::AlignBottom) top = area.bottom() - block;
  else if (!(align & Qt::AlignTop)) top = area.top() + (area.height() - block) / 2;
  std::vector<CaptionPiece> out;
  for (const Line& line : lines) {
    qreal left = area.left();
    // Each line is aligned by its own width.
    if (align & Qt::AlignRight) left = area.right() - line.width;
    else if (align & Qt::AlignHCenter) left = area.left() + (area.width() - line.width) / 2;
    // shift carries every push so far to the later stretches of the line, keeping their spacing;
    // runFrom is where the current run of spaces begins.
    qreal shift = 0, runFrom = left;
    int textEnd = -1;  // caption index after the last stretch placed on this line
    for (const CaptionPiece& natural : line.pieces) {
      CaptionPiece piece = natural;
      piece.box.translate(left + shift, top);
      // The first stretch of a line is checked only when spaces lead to it; later stretches when
      // characters (the spaces) lie between them and the previous stretch.
      if (textEnd < 0 ? piece.from > 0 && caption.at(piece.from - 1) == u' ' : piece.from > textEnd) {
        // The run of spaces before this stretch: push the stretch past every
        // box standing on the run, the run growing as the stretch moves.
        for (bool moved = true; moved;) {
          moved = false;
          for (const QRectF& b : boxes) {
            // A box counts when it overlaps the stretch vertically and covers some part of the run
            // of spaces, starting left of the stretch.
            const bool onLine = b.top() < piece.box.bottom() && b.bottom() > piece.box.top();
            const bool onRun = b.left() < piece.box.left() && b.right() > runFrom;
            if (onLine && onRun && b.right() + space > piece.box.left()) {
              const qreal by = b.right() + space - piece.box.left();
              piece.box.translate(by, 0);
              shift += by;
              moved = true;
            }
          }
        }
      }
      // The next run of spaces begins at this stretch's right edge, after any push.
      runFrom = piece.box.right();
      textEnd = piece.from + static_cast<int>(piece.text.size());
      out.push_back(std::move(piece));
    }
    top += pitch;
  }
  return out;
}

namespace {

// The boxes a caption makes room for: the components shown over `c` (drawn
// after it, not its own parents, not the frame, not on another page of a
// tab control), in c's coordinates.
std::vector<QRectF> boxesOver(const Component& c) {
  // Returns no boxes before the component has a widget.
  std::vector<QRectF> out;
  const QWidget* cw = c.widget();
  if (!cw) return out;
  for (const auto& other : c.window().components()) {
    const QWidget* ow = other->widget();
    // The frame, the component's own ancestors and descendants, and itself are never counted.
    if (!ow || other.get() == &c || other->kind() == "WindowEx" || ow->isAncestorOf(cw) || cw->isAncestorOf(ow))
      continue;
    const QWidget* common = cw->parentWidget();
    while (common && !common->isAncestorOf(ow)) common = common->parentWidget();
    // Components under a stacked widget in common sit on different pages; components hidden inside
    // common are skipped too.
    if (!common || qobject_cast<const QStackedWidget*>(common) || !ow->isVisibleTo(common)) continue;
    // Gives the index among common's children of the child that holds w; a later child is drawn
    // over an earlier one.
    auto branch = [common](const QWidget* w) {
      while (w->parentWidget() != common) w = w->parentWidget();
      return common->children().indexOf(const_cast<QWidget*>(w));
    };
    if (branch(ow) < branch(cw)) continue;  // beneath the caption
    // The offset between the two widgets within common places the box in c's own coordinates.
    const QPoint at = ow->mapTo(common, QPoint(0, 0)) - cw->mapTo(common, QPoint(0, 0));
    out.emplace_back(QRectF(QPointF(at), QSizeF(ow->size())));
  }
  return out;
}

// Each stretch is drawn with its baseline one ascent below its box's top.
void drawCaption(QPainter& painter, const std::vector<CaptionPiece>& pieces, const QFont& font) {
  painter.setFont(font);
  const qreal ascent = QFontMetricsF(font).ascent();
  for (const CaptionPiece& piece : pieces) painter.drawText(QPointF(piece.box.left(), piece.box.top() + ascent), piece.text);
}

}  // namespace

// ---------------------------------------------------------------- Label

namespace {
// A label that paints its own translucent fill behind the text (the kit's
// labels with round corners, the runtime's plain labels as a whole rectangle)
// and draws its caption by layoutCaption(), so that the units after the gaps
// left for edit boxes clear the boxes. A wrapping label leaves its text to Qt.
class FillLabel : public QLabel {
 public:
  using QLabel::QLabel;
  // An alpha of zero paints no fill; Label::restyle() sets it from the ARGB value.
  QColor fill;
  qreal radius = 4;
  // Set in Label::build() before the label is adopted, since pieces() needs it to find the boxes.
  const Component* owner = nullptr;

  std::vector<CaptionPiece> pieces() const {
    // A wrapping label has no pieces, as Qt lays out its text.
    if (wordWrap()) return {};
    const int m = margin();
    return layoutCaption(text(), font(), QRectF(contentsRect().adjusted(m, m, -m, -m)), alignment(), boxesOver(*owner));
  }

 protected:
  // The fill goes down first, so the text, whether drawn by Qt or by drawCaption(), lies over it.
  void paintEvent(QPaintEvent* e) override {
    if (fill.alpha() > 0) {
      QPainter p(this);
      p.setRenderHint(QPainter::Antialiasing);
      p.setPen(Qt::NoPen);
      p.setBrush(fill);
      p.drawRoundedRect(QRectF(rect()), radius, radius);
    }
    if (wordWrap()) {
      QLabel::paintEvent(e);
      return;
    }
    QPainter p(this);
    // drawFrame() keeps any QFrame border the skin gives the label.
    drawFrame(&p);
    QStyleOption option;
    option.initFrom(this);
    // The pen comes from the palette's foreground, so a text colour set by restyle() applies.
    p.setPen(option.palette.color(foregroundRole()));
    drawCaption(p, pieces(), font());
  }
};
}  // namespace

void Label::build(QWidget* parent) {
  auto* l = new FillLabel(qs(def().attrOr("text")));
  l->setWordWrap(truthy(def().attr("wrap")));
  std::string align = def().attrOr("align", "left");
  // The align attribute picks left, centre or right; text is always centred vertically.
  Qt::Alignment h = align == "center" ? Qt::AlignHCenter : align == "right" ? Qt::AlignRight : Qt::AlignLeft;
  l->setAlignment(h | Qt::AlignVCenter);
  if (kind() == "TransparentLabel") l->setAttribute(Qt::WA_TranslucentBackground);
  // The runtime's plain Label fills its whole rectangle without round corners.
  if (kind() == "Label") l->radius = 0;
  l->owner = this;
  adopt(l, parent);
  if (const std::string* c = def().attr("colour")) textColour_ = QColor(qs(*c));
  if (const std::string* fs = def().attr("fontsize")) {
    QFont f = l->font();
    // The size is a pixel size; bold is applied only together with a size.
    f.setPixelSize(std::stoi(*fs));
    f.setBold(truthy(def().attr("bold")));
    l->setFont(f);
  }
  // Base 0 lets the attribute be written in decimal or as 0x-prefixed hex.
  if (def().attr("argb")) argb_ = static_cast<unsigned>(std::stoul(*def().attr("argb"), nullptr, 0));
  restyle();
  // The hand cursor shows only when a left-press handler exists.
  if (hasHandler("4")) l->setCursor(Qt::PointingHandCursor);
  new EventTap(l, [this](QEvent* e) {
    if (leftPressOn(widget_, e)) fire("4");
    return false;
  });
}

QLabel* Label::label() const { return static_cast<QLabel*>(widget_); }
// Every Label's widget is the FillLabel made in build(), so the cast holds.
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

// A size above zero is taken in points; zero or less goes back to the application's font size, in
// pixels or points as that font gives it.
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

// argb_ reads as 0xAARRGGBB: 0x80FF0000 gives a red fill at alpha 128.
void Label::restyle() {
  auto* l = static_cast<FillLabel*>(label());
  l->fill = QColor((argb_ >> 16) & 0xFF, (argb_ >> 8) & 0xFF, argb_ & 0xFF, (argb_ >> 24) & 0xFF);
  // An invalid text colour leaves the palette as it is.
  if (textColour_.isValid()) {
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, textColour_);
    l->setPalette(p);
  }
  // The fill is not a Qt property, so the label is repainted explicitly.
  l->update();
}

// Property 8 is the caption and 14 the fill's ARGB value; 15 answers the same visibility as 5.
PropertyValue Label::property(int n) const {
  if (n == 8) return text();
  if (n == 14) return static_cast<long long>(argb_);
  if (n == 15) return static_cast<long long>(isVisible());
  return Component::property(n);
}

void Label::setProperty(int n, const PropertyValue& v) {
  if (n == 8) setText(asText(v));
  else if (n == 14) setArgb(static_cast<unsigned>(asNumber(v)));
  else if (n == 15) setVisible(asNumber(v) != 0);
  else Component::setProperty(n, v);
}

// ---------------------------------------------------------------- Picture

Picture::~Picture() = default;

void Picture::build(QWidget* parent) {
  auto* l = new QLabel;
  // A fit picture is centred in its box; any other starts at the top-left corner and is clipped.
  l->setAlignment(def().attrOr("scale") == "fit" ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignTop);
  adopt(l, parent);
  // The picture is set after adopt() so the box has its size for fitting or cutting.
  if (const std::string* pic = def().attr("picture")) setPicture(formPicture(*pic));
  // A left press fires "3" and a double click "5".
  new EventTap(l, [this](QEvent* e) {
    if (leftPressOn(widget_, e)) fire("3");
    else if (doubleClickOn(widget_, e)) fire("5");
    else if (e->type() == QEvent::Resize && cut_ && !QRect(QPoint(), label()->pixmap().size()).contains(QRect(QPoint(), label()->size())))
      showStill();  // the box grew past the part decoded for it
    return false;
  });
}

QLabel* Picture::label() const { return static_cast<QLabel*>(widget_); }

bool Picture::isShowingPicture() const {
  return (movie_ && movie_->isValid()) || !label()->pixmap().isNull();
}

namespace {
// The QByteArray borrows bytes' storage without copying, so bytes must outlive it.
QByteArray viewOf(const Bytes& bytes) { return QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size())); }
}  // namespace

// The label lets go of the old movie before the movie is freed, and the movie before the buffer it
// reads.
void Picture::setPicture(Bytes&& bytes) {
  bytes_ = std::move(bytes);
  label()->setMovie(nullptr);
  label()->clear();
  movie_.reset();
  buffer_.reset();
  cut_ = false;
  // Empty bytes leave the box empty.
  if (bytes_.empty()) return;
  QByteArray data = viewOf(bytes_);
  QBuffer probe(&data);
  probe.open(QIODevice::ReadOnly);
  QImageReader reader(&probe);
  // Only an animated format with other than exactly one frame is played; an unknown count of zero
  // is played as a movie too.
  if (reader.supportsAnimation() && reader.imageCount() != 1) {
    // The movie reads bytes_, which stays as long as it does.
    buffer_ = std::make_unique<QBuffer>();
    buffer_->setData(data);
    buffer_->open(QIODevice::ReadOnly);
    movie_ = std::make_unique<QMovie>(buffer_.get());
    if (movie_->isValid()) {
      // The first frame gives the movie's size; with fit, a larger one is shrunk keeping its
      // shape: 400x300 in a 200x200 box plays at 200x150.
      movie_->jumpToFrame(0);
      const QSize box = label()->size();
      QSize size = movie_->currentImage().size();
      if (def().attrOr("scale") == "fit" && (size.width() > box.width() || size.height() > box.height()))
        size = size.scaled(box, Qt::KeepAspectRatio);
      movie_->setScaledSize(size);
      label()->setMovie(movie_.get());
      movie_->start();
      return;
    }
    // A movie that will not load falls back to a still picture.
    movie_.reset();
    buffer_.reset();
  }
  showStill();
}

// Pictures show at their own size, clipped by the box; a box marked scale=fit
// shrinks a larger picture to fit instead. Either way the reader decodes only
// what shows: scaled while decoding, or cut to the box's size.
void Picture::showStill() {
  // Decodes bytes_ again from the start each call, which the resize handler relies on.
  QByteArray data = viewOf(bytes_);
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  const QSize box = label()->size();
  const bool shrink = def().attrOr("scale") == "fit";
  auto larger = [&](QSize s) { return s.width() > box.width() || s.height() > box.height(); };
  // A larger picture shrunk to fit shows at the size that scaling it to its
  // fitted size, aspect ratio kept, gives.
  auto shrunk = [&](QSize s) { return s.scaled(s.scaled(box, Qt::KeepAspectRatio), Qt::KeepAspectRatio); };
  // An invalid size means the format's header gave none, and the picture is decoded whole.
  const QSize size = reader.size();  // from the header, where the format tells it there
  if (size.isValid() && larger(size)) {
    // Example: an 800x600 picture in a 300x300 fit box is decoded at 300x225.
    if (shrink) reader.setScaledSize(shrunk(size));
    else reader.setClipRect(QRect(QPoint(), size.boundedTo(box)));
  }
  QImage image = reader.read();
  // cut_ marks a picture cut at its box's size, for the resize handler to decode again.
  cut_ = !shrink && size.isValid() && larger(size);
  if (image.isNull()) {
    label()->clear();
    return;
  }
  // Some readers ignore scaling and clipping; the decoded image is then scaled or cut here.
  if (larger(image.size())) {  // the reader could not scale or cut while decoding
    if (shrink) {
      image = image.scaled(image.size().scaled(box, Qt::KeepAspectRatio), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    } else {
      image = image.copy(QRect(QPoint(), image.size().boundedTo(box)));
      cut_ = true;
    }
  }
  label()->setPixmap(QPixmap::fromImage(std::move(image)));
}

// Property 12 is the picture's bytes and 14 its visibility.
PropertyValue Picture::property(int n) const {
  if (n == 12) return bytes_;
  if (n == 14) return static_cast<long long>(isVisible());
  return Component::property(n);
}

void Picture::setProperty(int n, const PropertyValue& v) {
  // A number given for the picture is first turned into text.
  if (n == 12) setPicture(asText(v));
  else if (n == 14) setVisible(asNumber(v) != 0);
  else Component::setProperty(n, v);
}

// ---------------------------------------------------------------- EditBox

namespace {
// The boxes speak the platform's line breaks (\r\n); Qt's documents use \n.
QString toEditor(const Bytes& text) {
  QString s = toQt(text);
  s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return s;
}
Bytes fromEditor(QString s) {
  // QTextCursor::selectedText() separates lines with U+2029, which becomes a line break like any
  // \n; "a\nb" comes out as "a\r\nb".
  s.replace(QChar(0x2029), QChar('\n'));
  s.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
  return fromQt(s);
}
}  // namespace

void EditBox::build(QWidget* parent) {
  QWidget* w;
  QWidget* mouseTarget;
  if (truthy(def().attr("multiline"))) {
    multi_ = new QPlainTextEdit;
    multi_->setPlainText(toEditor(gbk(def().attrOr("text"))));
    multi_->setReadOnly(truthy(def().attr("readonly")));
    // Program writes through setText() raise writing_, so only the user's edits fire "0"; the
    // one-line box gets the same by listening to textEdited.
    QObject::connect(multi_, &QPlainTextEdit::textChanged, multi_, [this] {
      if (!writing_) fire("0");
    });
    w = multi_;
    // Mouse events of a QPlainTextEdit arrive at its viewport rather than the box.
    mouseTarget = multi_->viewport();
  } else {
    single_ = new QLineEdit;
    single_->setText(qs(def().attrOr("text")));
    single_->setCursorPosition(0);  // a long text shows its start, as the platform's boxes do
    single_->setReadOnly(truthy(def().attr("readonly")));
    if (truthy(def().attr("password"))) single_->setEchoMode(QLineEdit::Password);
    QObject::connect(single_, &QLineEdit::textEdited, single_, [this] { fire("0"); });
    w = single_;
    mouseTarget = single_;
  }
  adopt(w, parent);
  if (multi_) {
    // Tab stops four spaces of the box's font apart, as in a code editor.
    auto tabStops = [box = multi_] {
      // With a space 7 pixels wide, tab stops fall every 28 pixels.
      box->setTabStopDistance(4 * QFontMetricsF(box->font()).horizontalAdvance(QLatin1Char(' ')));
    };
    tabStops();
    // A font change resets the stops, since they depend on the font's space width.
    new EventTap(multi_, [tabStops](QEvent* e) {
      if (e->type() == QEvent::FontChange) tabStops();
      return false;
    });
  }
  // Tracking delivers moves without a button held, but only when a handler wants them.
  if (hasHandler("mousemove")) mouseTarget->setMouseTracking(true);
  // The left-button-down handler runs once the box has taken the click, so that
  // a selection it makes stays.
  new EventTap(mouseTarget, [this](QEvent* e) {
    // The handler is queued to run after the box has handled the press.
    if (leftPressOn(widget_, e) && hasHandler("4"))
      QMetaObject::invokeMethod(widget_, [this] { fire("4"); }, Qt::QueuedConnection);
    else if (e->type() == QEvent::MouseMove)
      fire("mousemove");
    return false;
  });
  new EventTap(w, [this](QEvent* e) {
    // Each key press fires "12" with the key's virtualKey() code, before the box handles it.
    if (e->type() == QEvent::KeyPress) fire("12", virtualKey(static_cast<QKeyEvent*>(e)));
    return false;
  });
}

// A many-line box gives its lines joined with \r\n.
Bytes EditBox::text() const { return single_ ? fromQt(single_->text()) : fromEditor(multi_->toPlainText()); }

// writing_ keeps the many-line box's textChanged from firing "0" for the program's own write.
void EditBox::setText(const Bytes& t) {
  writing_ = true;
  if (single_) {
    single_->setText(toQt(t));
    // As in build(), a long one-line text shows its start.
    single_->setCursorPosition(0);
  } else {
    multi_->setPlainText(toEditor(t));
  }
  writing_ = false;
}

// A one-line box always counts one line.
int EditBox::lineCount() const { return single_ ? 1 : multi_->document()->blockCount(); }

// Lines outside 1..lineCount() give -1; a one-line box gives the whole text's byte length.
int EditBox::lineEnd(int line) const {
  if (line < 1 || line > lineCount()) return -1;
  Bytes all = text();
  if (single_) return static_cast<int>(all.size());
  // Walk the \r\n-separated lines in bytes.
  long pos = 1;
  // The search starts at 1, and each line moves it past its \r\n; a negative find means no later
  // break, so the last line runs to the text's end.
  for (int i = 1; i < line; ++i) pos = text::find(all, "\r\n", pos) + 2;
  long end = text::find(all, "\r\n", pos);
  return static_cast<int>(end < 0 ? static_cast<long>(all.size()) : end - 1);
}

// Positions come in bytes of the text as text() gives it and are turned into Qt character
// positions. Example: in "ab\r\ncd", bytes 4 to 6 become characters 3 to 5, as \r\n is one \n in
// the box, selecting "cd".
void EditBox::selectRange(int start, int end) {
  Bytes all = text();
  auto toChars = [&](int bytePos) {
    // Positions are clamped to the text, so out-of-range ends select up to the start or end.
    bytePos = std::clamp(bytePos, 0, static_cast<int>(all.size()));
    QString prefix = toQt(all.substr(0, static_cast<size_t>(bytePos)));
    if (multi_) prefix.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return static_cast<int>(prefix.size());
  };
  int a = toChars(start), b = toChars(end);
  if (single_) {
    single_->setSelection(a, b - a);
  } else {
    QTextCursor c = multi_->textCursor();
    c.setPosition(a);
    c.setPosition(b, QTextCursor::KeepAnchor);
    multi_->setTextCursor(c);
  }
}

// The many-line box's selection gets its line breaks back as \r\n.
Bytes EditBox::selectedText() const {
  if (single_) return fromQt(single_->selectedText());
  return fromEditor(multi_->textCursor().selectedText());
}

// Property 8 is the text and 21 the visibility.
PropertyValue EditBox::property(int n) const {
  if (n == 8) return text();
  if (n == 21) return static_cast<long long>(isVisible());
  return Component::property(n);
}

void EditBox::setProperty(int n, const PropertyValue& v) {
  if (n == 8) setText(asText(v));
  else if (n == 21) setVisible(asNumber(v) != 0);
  else Component::setProperty(n, v);
}

// ---------------------------------------------------------------- ComboBox

void ComboBox::build(QWidget* parent) {
  auto* c = new QComboBox;
  c->setEditable(truthy(def().attr("editable")));
  adopt(c, parent);
  // Items come from a bar-separated list in which empty pieces are kept: "a||b" makes three items,
  // the middle one empty.
  if (const std::string* items = def().attr("items")) {
    std::string all = *items;
    size_t start = 0;
    while (true) {
      size_t bar = all.find('|', start);
      c->addItem(qs(all.substr(start, bar == std::string::npos ? std::string::npos : bar - start)));
      if (bar == std::string::npos) break;
      start = bar + 1;
    }
  }
  // select counts from 1; the default 0 leaves nothing selected.
  c->setCurrentIndex(def().intAttr("select", 0) - 1);
  // An editable box's text is set after the selection, so the text attribute wins.
  if (c->isEditable()) c->setEditText(qs(def().attrOr("text")));
  // activated comes only from the user, who causes "1" then "0".
  QObject::connect(c, &QComboBox::activated, c, [this] { fire("1"); fire("0"); });
}

QComboBox* ComboBox::combo() const { return static_cast<QComboBox*>(widget_); }
// Appending selects nothing, not even the first item of an empty list; an
// editable box keeps its text.
void ComboBox::appendItem(const Bytes& item) {
  // Adding to an empty box makes Qt select the new item; the old selection, and an editable box's
  // text, are put back.
  const int selected = combo()->currentIndex();
  const QString text = combo()->currentText();
  combo()->addItem(toQt(item));
  if (combo()->currentIndex() == selected) return;
  combo()->setCurrentIndex(selected);
  if (combo()->isEditable()) combo()->setEditText(text);
}
void ComboBox::clearItems() { combo()->clear(); }
int ComboBox::itemCount() const { return combo()->count(); }
// Selection counts from 1, with 0 for none.
int ComboBox::selected() const { return combo()->currentIndex() + 1; }
// A number outside 1..itemCount() clears the selection.
void ComboBox::select(int item) { combo()->setCurrentIndex(item >= 1 && item <= itemCount() ? item - 1 : -1); }
Bytes ComboBox::text() const { return fromQt(combo()->currentText()); }
void ComboBox::setText(const Bytes& t) {
  if (combo()->isEditable()) combo()->setEditText(toQt(t));
  else select(combo()->findText(toQt(t)) + 1);
}

// Raises the same events, in the same order, as a choice made with the mouse.
void ComboBox::chooseByUser(int item) {
  select(item);
  fire("1");
  fire("0");
}

// Property 8 is the selected item's number, 15 the shown text and 21 the visibility.
PropertyValue ComboBox::property(int n) const {
  if (n == 8) return static_cast<long long>(selected());
  if (n == 15) return text();
  if (n == 21) return static_cast<long long>(isVisible());
  return Component::property(n);
}

void ComboBox::setProperty(int n, const PropertyValue& v) {
  if (n == 8) select(static_cast<int>(asNumber(v)));
  else if (n == 15) setText(asText(v));
  else if (n == 21) setVisible(asNumber(v) != 0);
  else Component::setProperty(n, v);
}

// ---------------------------------------------------------------- CheckBox

namespace {
// A check box or radio whose caption is drawn by layoutCaption() beside the
// mark the style draws.
template <class Base>
class CaptionBox : public Base {
 public:
  // Picks the style's radio or check box pieces when drawing and laying out.
  static constexpr bool kRadio = std::is_same_v<Base, QRadioButton>;
  explicit CaptionBox(const Component& owner) : owner_(owner) {}

  // The caption area is the contents rectangle the style gives beside the mark.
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
    // The text is cleared so the style draws only the mark; drawCaption() adds the laid-out
    // caption.
    option.text.clear();
    p.drawControl(kRadio ? QStyle::CE_RadioButton : QStyle::CE_CheckBox, option);
    p.setPen(option.palette.color(QPalette::WindowText));
    drawCaption(p, pieces(), this->font());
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
    // The group is the parent's direct child with this name, so each parent holds at most one and
    // nested parents get their own.
    auto* group = parent->findChild<QButtonGroup*>(kGroup, Qt::FindDirectChildrenOnly);
    if (!group) {
      group = new QButtonGroup(parent);
      group->setObjectName(kGroup);
    }
    group->addButton(b);
  }
  // Checking after joining the group lets the group's exclusivity apply to the starting state.
  b->setChecked(truthy(def().attr("checked")));
  // clicked comes from the user or from click(); setState() does not fire "0".
  QObject::connect(b, &QAbstractButton::clicked, b, [this] { fire("0"); });
}

QAbstractButton* CheckBox::box() const { return static_cast<QAbstractButton*>(widget_); }
Bytes CheckBox::text() const { return fromQt(box()->text()); }
void CheckBox::setText(const Bytes& caption) { box()->setText(toQt(caption)); }
int CheckBox::state() const { return box()->isChecked() ? 1 : 0; }

// Only 1 ticks; any other value, such as 2, unticks.
void CheckBox::setState(int s) {
  // A radio of a group can be unticked by the program, as a check box can.
  QButtonGroup* group = box()->group();
  const bool exclusive = group && group->exclusive();
  // An exclusive group refuses to untick its ticked button, so exclusivity is lifted for the
  // untick and restored after.
  if (s != 1 && exclusive) group->setExclusive(false);
  box()->setChecked(s == 1);
  if (exclusive) group->setExclusive(true);
}

void CheckBox::click() { box()->click(); }

std::vector<CaptionPiece> CheckBox::captionPieces() const {
  // The widget is a radio or a check box CaptionBox, according to how build() made it.
  if (auto* radio = dynamic_cast<const CaptionBox<QRadioButton>*>(widget_)) return radio->pieces();
  return static_cast<const CaptionBox<QCheckBox>*>(widget_)->pieces();
}

// Property 8 is the caption and 10 the ticked state, 0 or 1.
PropertyValue CheckBox::property(int n) const {
  if (n == 8) return text();
  if (n == 10) return static_cast<long long>(state());
  return Component::property(n);
}

void CheckBox::setProperty(int n, const PropertyValue& v) {
  if (n == 8) setText(asText(v));
  else if (n == 10) setState(static_cast<int>(asNumber(v)));
  else Component::setProperty(n, v);
}

// ---------------------------------------------------------------- GroupBox

void GroupBox::build(QWidget* parent) {
  auto* g = new QGroupBox(qs(def().attrOr("text")));
  // The flag is a dynamic property that the skin's style sheet selects on.
  g->setProperty("titled", !g->title().isEmpty());  // the skin places the frame by it
  adopt(g, parent);
}
Bytes GroupBox::text() const { return fromQt(static_cast<QGroupBox*>(widget_)->title()); }
void GroupBox::setText(const Bytes& t) {
  static_cast<QGroupBox*>(widget_)->setTitle(toQt(t));
  widget_->setProperty("titled", !t.empty());
  // Unpolish and polish make the style sheet read the changed flag again.
  widget_->style()->unpolish(widget_);
  widget_->style()->polish(widget_);
}

// Property 8 is the title and 16 the visibility.
PropertyValue GroupBox::property(int n) const {
  if (n == 8) return text();
  if (n == 16) return static_cast<long long>(isVisible());
  return Component::property(n);
}

void GroupBox::setProperty(int n, const PropertyValue& v) {
  if (n == 8) setText(asText(v));
  else if (n == 16) setVisible(asNumber(v) != 0);
  else Component::setProperty(n, v);
}

// ---------------------------------------------------------------- TabControl

// A stack of pages that fills the control, with a tab bar over the top of the
// pages unless the form hides the tabs (then the pages are switched only by the
// program and no tab text is laid out). Children are placed relative to the
// control, so that they clear the tabs by their own places.
void TabControl::build(QWidget* parent) {
  auto* box = new QWidget;
  // The stack and the bar share one grid cell, so the bar lies over the top of the pages.
  auto* layout = new QGridLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  stack_ = new QStackedWidget(box);
  layout->addWidget(stack_, 0, 0);
  std::vector<std::string> titles;
  // Pages come from a bar-separated list of titles, one page per piece, empties included; the
  // default "1" makes a single page titled "1".
  std::string pages = def().attrOr("pages", "1");
  for (size_t start = 0;;) {
    size_t bar = pages.find('|', start);
    titles.push_back(pages.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("page"));
    stack_->addWidget(page);
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  if (def().attrOr("tabs") != "hidden") {
    bar_ = new QTabBar(box);
    for (const auto& t : titles) bar_->addTab(qs(t));
    layout->addWidget(bar_, 0, 0, Qt::AlignTop | Qt::AlignLeft);
    bar_->raise();
    // Choosing a tab shows its page; setPage() keeps both in step when the program switches.
    QObject::connect(bar_, &QTabBar::currentChanged, stack_, &QStackedWidget::setCurrentIndex);
  }
  adopt(box, parent);
  // A page below 1 becomes 1; one past the last is ignored and the first page stays.
  setPage(std::max(1, def().intAttr("page", 1)));
  // Connected after the first setPage(), so building fires no "10"; later switches fire it once
  // per change of page.
  QObject::connect(stack_, &QStackedWidget::currentChanged, box, [this] { fire("10"); });
}

int TabControl::page() const { return stack_->currentIndex() + 1; }
void TabControl::setPage(int p) {
  // Pages outside 1..pageCount() are ignored.
  if (p < 1 || p > pageCount()) return;
  stack_->setCurrentIndex(p - 1);
  if (bar_) bar_->setCurrentIndex(p - 1);
}
int TabControl::pageCount() const { return stack_->count(); }
// Pages outside 1..pageCount() give null.
QWidget* TabControl::pageWidget(int p) const { return p >= 1 && p <= pageCount() ? stack_->widget(p - 1) : nullptr; }

// Property 8 is the current page number, counting from 1.
PropertyValue TabControl::property(int n) const {
  return n == 8 ? PropertyValue(static_cast<long long>(page())) : Component::property(n);
}

void TabControl::setProperty(int n, const PropertyValue& v) {
  if (n == 8) setPage(static_cast<int>(asNumber(v)));
  else Component::setProperty(n, v);
}

// ---------------------------------------------------------------- others

void ProgressBar::build(QWidget* parent) {
  auto* p = new QProgressBar;
  // Progress runs from 0 to 100 with no text on the bar.
  p->setRange(0, 100);
  p->setValue(def().intAttr("value", 0));
  p->setTextVisible(false);
  adopt(p, parent);
}

Timer::~Timer() = default;

void Timer::build(QWidget*) {
  // The timer has no Qt parent; timer_ alone owns it.
  timer_ = std::make_unique<QTimer>();
  QObject::connect(timer_.get(), &QTimer::timeout, [this] { fire("tick"); });
  // A period of 0, the default, leaves the timer stopped.
  setPeriod(def().intAttr("period", 0));
}

// Fires the tick event at once, without touching the timer.
void Timer::tick() { fire("tick"); }

// Negative periods count as 0, which stops the timer; a positive one restarts the count from now.
void Timer::setPeriod(int ms) {
  period_ = std::max(0, ms);
  if (period_ > 0) timer_->start(period_);
  else timer_->stop();
}

// Property 8 is the period in milliseconds.
PropertyValue Timer::property(int n) const {
  return n == 8 ? PropertyValue(static_cast<long long>(period_)) : Component::property(n);
}

void Timer::setProperty(int n, const PropertyValue& v) {
  if (n == 8) setPeriod(static_cast<int>(asNumber(v)));
  else Component::setProperty(n, v);
}

void FontDialog::build(QWidget*) {
  // The default family is 宋体 at 9 points; a size below 1 becomes 1.
  font_ = QFont(qs(def().attrOr("font", "宋体")));
  font_.setPointSize(std::max(1, def().intAttr("size", 9)));
  font_.setBold(truthy(def().attr("bold")));
  font_.setItalic(truthy(def().attr("italic")));
  font_.setUnderline(truthy(def().attr("underline")));
  font_.setStrikeOut(truthy(def().attr("strikeout")));
  if (const std::string* c = def().attr("colour")) colour_ = colourToValue(QColor(qs(*c)));
}

// The platform's font chooser with a colour list under it, as the system's
// font dialog offers the text colour among its effects.
bool FontDialog::open() {
  // The dialog runs modally over the component's window; nothing changes until it is accepted.
  QDialog dialog(&window());
  dialog.setObjectName(QStringLiteral("FontDialog"));
  dialog.setWindowTitle(QStringLiteral("字体"));
  auto* layout = new QVBoxLayout(&dialog);
  auto* chooser = new QFontDialog(&dialog);
  chooser->setObjectName(QStringLiteral("fontChooser"));
  // The chooser is embedded as a plain widget, without buttons of its own or the native dialog.
  chooser->setWindowFlags(Qt::Widget);
  chooser->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);
  chooser->setCurrentFont(font_);
  layout->addWidget(chooser);
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel(QStringLiteral("颜色：")));
  auto* colours = new QComboBox;
  colours->setObjectName(QStringLiteral("colour"));
  static const std::pair<const char*, unsigned> kColours[] = {
      {"黑色", 0x000000},   {"褐红色", 0x000080}, {"绿色", 0x008000}, {"橄榄色", 0x008080},
      {"藏青色", 0x800000}, {"紫色", 0x800080},   {"水鸭色", 0x808000}, {"灰色", 0x808080},
      {"银色", 0xC0C0C0},   {"红色", 0x0000FF},   {"酸橙色", 0x00FF00}, {"黄色", 0x00FFFF},
      {"蓝色", 0xFF0000},   {"紫红色", 0xFF00FF}, {"水绿色", 0xFFFF00}, {"白色", 0xFFFFFF},
  };  // platform order: 0x00BBGGRR
  // Each colour is listed by name with a swatch, its value held as the item's data.
  for (const auto& [name, value] : kColours) {
    QPixmap swatch(16, 12);
    swatch.fill(colourFromValue(value));
    colours->addItem(QIcon(swatch), QString::fromUtf8(name), value);
  }
  // A colour not in the list gets a custom entry, so it stays selected.
  if (colours->findData(colour_) < 0) {
    QPixmap swatch(16, 12);
    swatch.fill(colourFromValue(colour_));
    colours->addItem(QIcon(swatch), QStringLiteral("自定义"), colour_);
  }
  colours->setCurrentIndex(colours->findData(colour_));
  row->addWidget(colours, 1);
  layout->addLayout(row);
  auto* buttons = new QDialogButtonBox;
  buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole);
  buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  layout->addWidget(buttons);
  // Cancelling returns false and keeps the previous font and colour.
  if (dialog.exec() != QDialog::Accepted) return false;
  font_ = chooser->currentFont();
  colour_ = colours->currentData().toUInt();
  return true;
}

Bytes FontDialog::fontName() const { return fromQt(font_.family()); }
int FontDialog::fontSize() const { return font_.pointSize(); }

ColourPicker::~ColourPicker() = default;

void ColourPicker::build(QWidget* parent) {
  auto* b = new QToolButton;
  // The menu opens on any press of the button, without a separate arrow.
  b->setPopupMode(QToolButton::InstantPopup);
  // The menu is a window of its own, held by the picker rather than by the
  // button: it then takes no part in the skin's styling of the window it
  // drops from, which names no menu. Its palette is made when it first opens:
  // a window holds many pickers, most of them never opened.
  menu_ = std::make_unique<QMenu>();
  QMenu* menu = menu_.get();
  // The palette is filled on the first opening only; later openings find the actions already
  // there.
  QObject::connect(menu, &QMenu::aboutToShow, menu, [this, b, menu] {
    if (menu->actions().isEmpty()) fillPalette(b, menu);
  });
  b->setMenu(menu);
  adopt(b, parent);
  if (const std::string* c = def().attr("colour")) colour_ = colourToValue(QColor(qs(*c)));
  // Comes after adopt() because the swatch is sized from the widget.
  showColour();
}

void ColourPicker::fillPalette(QToolButton* b, QMenu* menu) {
  auto* grid = new QWidget(menu);
  auto* layout = new QGridLayout(grid);
  layout->setSpacing(2);
  layout->setContentsMargins(4, 4, 4, 4);
  // Twenty swatches in rows of five make a 4-row grid.
  static const unsigned kColours[] = {0x000000, 0x808080, 0xC0C0C0, 0xFFFFFF, 0x0000FF, 0x00FFFF, 0x00FF00, 0xFFFF00,
                                      0xFF0000, 0xFF00FF, 0x000080, 0x008080, 0x008000, 0x808000, 0x800000, 0x800080,
                                      0x0050FF, 0x1A7AFF, 0x3399FF, 0x6FB0FF};
  int i = 0;
  for (unsigned c : kColours) {  // platform order: 0x00BBGGRR
    auto* swatch = new QToolButton(grid);
    swatch->setFixedSize(18, 18);
    swatch->setStyleSheet(QStringLiteral("background:%1;border:1px solid #999;").arg(colourFromValue(c).name()));
    // The menu closes before the handler for the new colour runs.
    QObject::connect(swatch, &QToolButton::clicked, menu, [this, menu, c] {
      menu->close();
      chooseByUser(c);
    });
    layout->addWidget(swatch, i / 5, i % 5);
    ++i;
  }
  auto* action = new QWidgetAction(menu);
  action->setDefaultWidget(grid);
  menu->addAction(action);
  // A cancelled colour dialog gives an invalid colour, which changes nothing.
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
  // Only a user's choice fires "changed"; setColour() alone does not.
  fire("changed");
}

void ColourPicker::showColour() {
  // The swatch fills the button less 20 pixels across and 10 down, at least 8 each: a 60x24 picker
  // gets a 40x14 swatch.
  QPixmap pm(std::max(8, width() - 20), std::max(8, height() - 10));
  pm.fill(colourFromValue(colour_));
  static_cast<QToolButton*>(widget_)->setIcon(QIcon(pm));
  static_cast<QToolButton*>(widget_)->setIconSize(pm.size());
}

// Property 8 is the colour as a 0x00BBGGRR number.
PropertyValue ColourPicker::property(int n) const {
  return n == 8 ? PropertyValue(static_cast<long long>(colour_)) : Component::property(n);
}

void ColourPicker::setProperty(int n, const PropertyValue& v) {
  if (n == 8) setColour(static_cast<unsigned>(asNumber(v)));
  else Component::setProperty(n, v);
}

// ---------------------------------------------------------------- factory

namespace {
template <class T>
std::unique_ptr<Component> make(Window& w, const ComponentDef& d, int n) {
  return std::make_unique<T>(w, d, n);
}
using Factory = std::unique_ptr<Component> (*)(Window&, const ComponentDef&, int);
struct KindEntry {
  const char* kind;
  Factory factory;
};
// Several kinds share one class, which tells them apart by kind() where they differ.
const KindEntry kKinds[] = {
    {"WindowEx", make<Frame>},        {"ButtonEx", make<Button>},           {"SuperbuttonEx", make<Button>},
    {"Button", make<Button>},         {"LabelEx", make<Label>},             {"Label", make<Label>},
    {"TransparentLabel", make<Label>}, {"PictureEx", make<Picture>},        {"EditboxEx", make<EditBox>},
    {"EditBox", make<EditBox>},       {"ComboboxEx", make<ComboBox>},       {"ComboBox", make<ComboBox>},
    {"ChoiceboxEx", make<CheckBox>},  {"RadiobuttonsEx", make<CheckBox>},   {"MinutesboxEx", make<GroupBox>},
    {"GroupBox", make<GroupBox>},     {"SelectthefolderEx", make<TabControl>}, {"ProgressBar", make<ProgressBar>},
    {"Timer", make<Timer>},           {"FontDialog", make<FontDialog>},     {"ColourPicker", make<ColourPicker>},
    {"WebBrowser", make<WebBrowser>},
};
}  // namespace

std::unique_ptr<Component> makeComponent(Window& window, const ComponentDef& def, int number) {
  // Kinds are matched exactly, in table order; an unknown kind gives nullptr.
  for (const auto& k : kKinds)
    if (def.kind == k.kind) return k.factory(window, def, number);
  return nullptr;
}

bool isKnownKind(const std::string& kind) {
  for (const auto& k : kKinds)
    if (kind == k.kind) return true;
  return false;
}

// Turns a 0x00BBGGRR colour and an opacity into the 0xAARRGGBB form that Label::restyle() reads:
// red 0x0000FF at opacity 128 gives 0x80FF0000. Only the low byte of opacity is used.
unsigned toArgb(unsigned colour, unsigned opacity) {
  unsigned red = colour & 0xFF, green = (colour >> 8) & 0xFF, blue = (colour >> 16) & 0xFF;
  return ((opacity & 0xFF) << 24) | (red << 16) | (green << 8) | blue;
}

// The low byte is red, the next green, the third blue; anything above is ignored.
QColor colourFromValue(unsigned v) { return QColor(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF); }
// The inverse of colourFromValue(); the colour's alpha is dropped.
unsigned colourToValue(const QColor& c) {
  return static_cast<unsigned>(c.red()) | (static_cast<unsigned>(c.green()) << 8) |
         (static_cast<unsigned>(c.blue()) << 16);
}

}  // namespace qv
