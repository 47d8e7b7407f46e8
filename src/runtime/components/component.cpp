/*
 * Gives the form components their shared behaviour: place, visibility, enabled state, tooltip,
 * firing form handlers through the runtime, and dragging with the mouse. A component's build hands
 * its new widget to adopt, which parents it and applies the definition's geometry and flags;
 * before that, the geometry getters read the definition. Helpers load the forms' pictures from Qt
 * resources, preferring uncompressed raw copies, find a picture's opaque part, and convert between
 * 0x00BBGGRR values and QColor. A factory maps form kinds to component classes. A hidden
 * application-wide filter follows the left button so that startDrag can begin from the press.
 */
#include "runtime/components.h"

#include <cstring>
#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QMouseEvent>
#include <QResource>
#include <QtEndian>

// The factory makes the kinds that hold these: their members must be complete here.
#include <QMenu>
#include <QTimer>

#include "runtime/components/kit.h"
#include "runtime/runtime.h"
#include "runtime/web_browser.h"

namespace qv {

namespace {

// The left mouse button as the application last saw it: held since a press
// at a screen point, or up. Watched application-wide, ahead of the
// components' own taps, so that a drag starts from the press whose handler
// starts it.
class LeftButtonWatch : public QObject {
 public:
  // Made on first use and parented to the application; the QPointer lets a destroyed watch be made
  // again.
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
  // Always returns false: the filter only notes the button, and every event still reaches its
  // target.
  bool eventFilter(QObject*, QEvent* e) override {
    const QEvent::Type t = e->type();
    if (t != QEvent::MouseButtonPress && t != QEvent::MouseButtonDblClick && t != QEvent::MouseButtonRelease)
      return false;
    auto* m = static_cast<QMouseEvent*>(e);
    if (m->button() != Qt::LeftButton) return false;
    // A double click counts as a press, so a drag can start from the second press too.
    held = t != QEvent::MouseButtonRelease;
    if (held) pressedAt = m->globalPosition().toPoint();
    return false;
  }

 private:
  using QObject::QObject;
};

}  // namespace

QRect opaquePart(const QImage& image) {
  if (!image.hasAlphaChannel()) return image.rect();
  const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
  int left = argb.width(), right = -1, top = argb.height(), bottom = -1;
  for (int y = 0; y < argb.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
    for (int x = 0; x < argb.width(); ++x) {
      // Pixels with alpha 8 or less count as clear.
      if (qAlpha(line[x]) <= 8) continue;
      left = std::min(left, x), right = std::max(right, x);
      top = std::min(top, y), bottom = std::max(bottom, y);
    }
  }
  // A 10 by 10 image whose only visible pixel is at (3, 4) gives the 1 by 1 rectangle there; an
  // image with nothing visible gives its whole rectangle.
  return right < 0 ? image.rect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// Pictures carried by the forms live in the resources under forms/pictures.
Bytes formPicture(const std::string& file) {
  QFile f(QStringLiteral(":/forms/pictures/") + qs(file));
  if (!f.open(QIODevice::ReadOnly)) return {};
  QByteArray d = f.readAll();
  return Bytes(d.constData(), static_cast<size_t>(d.size()));
}

QImage formImage(const std::string& file) {
  // A raw copy made at build time is used as it lies in the program's data.
  QResource raw(QStringLiteral(":/forms/packed/") + qs(file) + QStringLiteral(".raw"));
  // The raw copy must be uncompressed, because the image is built on the resource's own bytes. It
  // has a 16-byte header, with width and height little-endian at offsets 8 and 12, and the size
  // must match exactly: a 2 by 3 picture is 16 + 24 = 40 bytes.
  if (raw.isValid() && raw.compressionAlgorithm() == QResource::NoCompression && raw.size() >= 16) {
    const uchar* d = raw.data();
    if (std::memcmp(d, "QVRAW1", 6) == 0) {
      quint32 w = qFromLittleEndian<quint32>(d + 8), h = qFromLittleEndian<quint32>(d + 12);
      if (w > 0 && h > 0 && raw.size() == 16 + qint64(w) * h * 4)
        return QImage(d + 16, int(w), int(h), int(w) * 4, QImage::Format_ARGB32_Premultiplied);
    }
  }
  Bytes data = formPicture(file);
  size_t dot = file.rfind('.');
  // With no dot in the name no format is passed, and Qt tells the format from the data.
  std::string format = dot == std::string::npos ? std::string() : file.substr(dot + 1);
  QImage image;
  image.loadFromData(reinterpret_cast<const uchar*>(data.data()), static_cast<int>(data.size()),
                     format.empty() ? nullptr : format.c_str());
  return image;
}

std::string twinOf(const std::string& file) { return file.substr(0, file.rfind('.')) + "@2x.png"; }

// Twins are in the program's data only as raw copies.
QImage formTwin(const std::string& file) {
  return QResource(QStringLiteral(":/forms/packed/") + qs(twinOf(file)) + QStringLiteral(".raw")).isValid()
             ? formImage(twinOf(file))
             : QImage();
}

// ---------------------------------------------------------------- Component

Component::Component(Window& window, const ComponentDef& def, int number)
    : window_(window), def_(&def), number_(number) {
  tag_ = def.attrOr("tag");
}

Component::~Component() {
  // hooks_ goes first, so connections made with it as context are dropped before the widget is
  // deleted; a widget already gone leaves data() null and the delete does nothing.
  hooks_.reset();
  delete owned_.data();
}

long long Component::tagNumber() const { return text::toInteger(tag_); }

// Until adopt sets widget_, the geometry comes from the form definition.
int Component::left() const { return widget_ ? widget_->x() : def_->x; }
int Component::top() const { return widget_ ? widget_->y() : def_->y; }
int Component::width() const { return widget_ ? widget_->width() : def_->width; }
int Component::height() const { return widget_ ? widget_->height() : def_->height; }
void Component::move(int l, int t) {
  if (!widget_) return;
  const QRect before = placeInWindow();
  widget_->move(l, t);
  redrawCaptionsOver(before);
}
void Component::resize(int w, int h) {
  if (!widget_) return;
  const QRect before = placeInWindow();
  widget_->resize(std::max(0, w), std::max(0, h));
  redrawCaptionsOver(before);
}
bool Component::isVisible() const { return widget_ && !widget_->isHidden(); }
void Component::setVisible(bool v) {
  if (!widget_) return;
  widget_->setVisible(v);
  redrawCaptionsOver(placeInWindow());
}

QRect Component::placeInWindow() const {
  return widget_ ? QRect(widget_->mapTo(&window_, QPoint(0, 0)), widget_->size()) : QRect();
}

// Captions make room for the components over them (layoutCaption()): one that
// comes, goes or changes its place has the captions it was or is over drawn
// again as a whole.
void Component::redrawCaptionsOver(const QRect& before) const {
  // The old and new places are joined so that a caption is redrawn whether the component left it
  // or came over it; only Label and CheckBox components count as captions.
  const QRect area = before.united(placeInWindow());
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

bool Component::startDrag() {
  const LeftButtonWatch& button = LeftButtonWatch::instance();
  // Without a widget the call fails; with the button up nothing moves, but the call succeeds.
  if (!widget_ || !button.held) return widget_ != nullptr;
  QPointer<QWidget> w = widget_;
  const QPoint origin = w->pos(), anchor = button.pressedAt;
  // The calling handler waits in this loop until the left button comes up, the widget is
  // destroyed, or a move shows the button already up.
  QEventLoop loop;
  QObject::connect(w, &QObject::destroyed, &loop, &QEventLoop::quit);
  EventTap follow(qApp, [&](QEvent* e) {
    const QEvent::Type t = e->type();
    if (t != QEvent::MouseMove && t != QEvent::MouseButtonRelease) return false;
    auto* m = static_cast<QMouseEvent*>(e);
    if (t == QEvent::MouseMove && !(m->buttons() & Qt::LeftButton)) {
      loop.quit();  // the button came up unseen: the drag ends where it was
      return false;
    }
    if (t == QEvent::MouseButtonRelease && m->button() != Qt::LeftButton) return false;
    // The widget keeps its offset from the press: pressed at (100, 100) with the widget at (10,
    // 10), a move to (130, 95) puts it at (40, 5).
    if (w) w->move(origin + m->globalPosition().toPoint() - anchor);
    if (t == QEvent::MouseButtonRelease) loop.quit();
    return false;
  });
  Runtime::BoxScope open;  // the drag is a step of its handler
  loop.exec();
  // False when the widget was destroyed during the drag.
  return !w.isNull();
}

bool Component::hasHandler(const std::string& event) const { return def_->handlers.count(event) > 0; }

void Component::fire(const std::string& event, int argument) {
  auto it = def_->handlers.find(event);
  // An event with no handler in the form is ignored.
  if (it == def_->handlers.end()) return;
  Runtime::instance().dispatch(window_, this, it->second, argument);
}

void Component::adopt(QWidget* w, QWidget* parent) {
  LeftButtonWatch::instance();  // watching before the first press a drag may start from
  widget_ = w;
  owned_ = w;
  w->setParent(parent);
  w->setObjectName(qs(def_->name));
  w->setGeometry(def_->x, def_->y, def_->width, def_->height);
  if (const std::string* tip = def_->attr("tip")) w->setToolTip(qs(*tip));
  // Only a visible attribute of exactly "0" hides the widget; any other value, or none, shows it.
  if (const std::string* v = def_->attr("visible"); v && *v == "0") w->hide();
  else w->show();
  if (truthy(def_->attr("disabled"))) w->setEnabled(false);
}

// The factory: form kind names to component classes.

namespace {
template <class T>
std::unique_ptr<Component> make(Window& w, const ComponentDef& d, int n) {
  return std::make_unique<T>(w, d, n);
}
using Factory = std::unique_ptr<Component> (*)(Window&, const ComponentDef&, int);
struct KindEntry {
  const char* cls;
  Factory factory;
};
// By the class componentClass gives for the kind.
const KindEntry kKinds[] = {
    {"Frame", make<Frame>},         {"Button", make<Button>},           {"Label", make<Label>},
    {"Picture", make<Picture>},     {"EditBox", make<EditBox>},         {"ComboBox", make<ComboBox>},
    {"CheckBox", make<CheckBox>},   {"GroupBox", make<GroupBox>},       {"TabControl", make<TabControl>},
    {"ProgressBar", make<ProgressBar>}, {"Timer", make<Timer>},         {"FontDialog", make<FontDialog>},
    {"ColourPicker", make<ColourPicker>}, {"WebBrowser", make<WebBrowser>},
};
}  // namespace

std::unique_ptr<Component> makeComponent(Window& window, const ComponentDef& def, int number) {
  const std::string_view cls = componentClass(def.kind);
  for (const auto& k : kKinds)
    if (cls == k.cls) return k.factory(window, def, number);
  // A kind whose class has no entry gives nullptr.
  return nullptr;
}

bool isKnownKind(const std::string& kind) { return !componentClass(kind).empty(); }

// Turns a 0x00BBGGRR value into 0xAARRGGBB, with the opacity's low byte on top: colour 0x0000FF
// with opacity 128 gives 0x80FF0000.
unsigned toArgb(unsigned colour, unsigned opacity) {
  unsigned red = colour & 0xFF, green = (colour >> 8) & 0xFF, blue = (colour >> 16) & 0xFF;
  return ((opacity & 0xFF) << 24) | (red << 16) | (green << 8) | blue;
}

// Red is the low byte, so 0x0000FF is pure red; colourToValue reverses the mapping exactly.
QColor colourFromValue(unsigned v) { return QColor(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF); }
unsigned colourToValue(const QColor& c) {
  return static_cast<unsigned>(c.red()) | (static_cast<unsigned>(c.green()) << 8) |
         (static_cast<unsigned>(c.blue()) << 16);
}

}  // namespace qv
