#include "runtime/components.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <QIcon>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QResource>
#include <QtEndian>
#include <QToolButton>
#include <QWindow>

#include "runtime/components/kit.h"
#include "runtime/runtime.h"
#include "runtime/skin_colours.h"

namespace qv {

namespace {

// Title-bar button glyphs, drawn rather than taken from a font: white strokes
// on a transparent square. Each is drawn once and shared by every window.
QIcon titleButtonIcon(const std::string& role) {
  const QString key = QStringLiteral("qv-title-button-") + qs(role);
  QPixmap pm;
  if (QPixmapCache::find(key, &pm)) return QIcon(pm);
  const int n = 25;
  pm = QPixmap(n * 2, n * 2);  // drawn at twice the size for sharp edges on any screen
  pm.setDevicePixelRatio(2);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::white, 1.6, Qt::SolidLine, Qt::RoundCap));
  const QPointF c(n / 2.0, n / 2.0);
  if (role == "close") {
    p.drawLine(c + QPointF(-4.5, -4.5), c + QPointF(4.5, 4.5));
    p.drawLine(c + QPointF(-4.5, 4.5), c + QPointF(4.5, -4.5));
  } else if (role == "minimise") {
    p.drawLine(c + QPointF(-5, 1), c + QPointF(5, 1));  // on a pixel row's middle: solid white
  } else {  // settings: a gear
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
  p.end();
  QPixmapCache::insert(key, pm);
  return QIcon(pm);
}

}  // namespace

// ---------------------------------------------------------------- Frame

class FrameWidget : public QWidget {
 public:
  explicit FrameWidget(QWidget* parent) : QWidget(parent) { updateOpaque(); }
  QString title;

  // A frame picture is mostly a run of equal rows (the body under the title
  // bar): it is kept as its distinct rows and the row each line of the window
  // shows, not as a picture of the whole window. The build packs the frames
  // so (forms/pack): those are drawn from the program's data as they lie.
  void setBackground(const std::string& file) {
    rowOf_.clear();
    packedRowOf_ = nullptr;
    rows_ = QImage();
    QResource packed(QStringLiteral(":/forms/packed/") + qs(file) + QStringLiteral(".rows"));
    if (packed.isValid() && packed.compressionAlgorithm() == QResource::NoCompression && packed.size() >= 20) {
      const uchar* d = packed.data();
      const quint32 w = qFromLittleEndian<quint32>(d + 8), h = qFromLittleEndian<quint32>(d + 12),
                    n = qFromLittleEndian<quint32>(d + 16);
      if (std::memcmp(d, "QVROW1", 6) == 0 && w > 0 && h > 0 && n > 0 && n <= h &&
          packed.size() == 20 + qint64(h) * 4 + qint64(w) * n * 4) {
        packedRowOf_ = reinterpret_cast<const quint32*>(d + 20);
        packedHeight_ = int(h);
        // Opaque rows are copied to the screen rather than blended over it.
        rows_ = QImage(d + 20 + qsizetype(h) * 4, int(w), int(n), int(w) * 4,
                       d[6] == 1 ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
        updateOpaque();
        return;
      }
    }
    const QImage picture = formImage(file);
    if (picture.isNull()) {
      updateOpaque();
      return;
    }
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
    QImage distinct(image.width(), static_cast<int>(kept.size()), image.format());
    for (size_t i = 0; i < kept.size(); ++i)
      std::memcpy(distinct.scanLine(static_cast<int>(i)), image.constScanLine(kept[i]), bytes);
    rows_ = std::move(distinct);
    updateOpaque();
  }
  bool hasBackground() const { return !rows_.isNull(); }

  // A frame that covers its window with opaque pixels saves the window the
  // painting of its own background under it.
  void updateOpaque() {
    const int lines = lineCount();
    const bool opaque = !hasBackground() || (rows_.format() == QImage::Format_RGB32 && rows_.width() >= width() &&
                                             lines >= height());
    setAttribute(Qt::WA_OpaquePaintEvent, opaque);
  }

 protected:
  void resizeEvent(QResizeEvent*) override { updateOpaque(); }
  void paintEvent(QPaintEvent* e) override {
    QPainter p(this);
    if (hasBackground()) {
      paintRows(p, e->rect());
    } else {
      QLinearGradient bar(0, 0, 0, kBarHeight);
      bar.setColorAt(0, skin::kBarTop);
      bar.setColorAt(1, skin::kBarBottom);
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
    if (top->windowHandle() && top->windowHandle()->startSystemMove()) return;
    dragOffset_ = e->globalPosition().toPoint() - top->frameGeometry().topLeft();
    dragging_ = true;
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    if (dragging_) window()->move(e->globalPosition().toPoint() - dragOffset_);
  }
  void mouseReleaseEvent(QMouseEvent*) override { dragging_ = false; }

 public:
  static constexpr int kBarHeight = 25;

 private:
  int lineCount() const { return packedRowOf_ ? packedHeight_ : static_cast<int>(rowOf_.size()); }
  int rowOf(int line) const {
    return packedRowOf_ ? int(qFromLittleEndian(packedRowOf_[line])) : rowOf_[static_cast<size_t>(line)];
  }

  // Draws the picture over `area` a row of the screen at a time, whatever
  // the screen's pixel ratio: at 125 % a line of the picture covers one or
  // two rows of the screen, so the rows are counted on the screen. Each takes
  // the line its middle lies on, and the rows that show one picture row are
  // drawn as one stretched rectangle. Every row the area touches is painted,
  // the last, part-covered one too; across, the picture is stretched over the
  // screen's whole columns, so that none is left half painted at its right.
  void paintRows(QPainter& p, const QRect& area) {
    const int lines = lineCount(), width = rows_.width();
    const QRect shown = area & QRect(0, 0, width, lines);
    if (shown.isEmpty()) return;
    const QTransform toScreen = p.deviceTransform();  // a scale and a shift: the widget paints straight
    const qreal scaleY = toScreen.m22(), shiftY = toScreen.dy();
    const qreal right = (std::ceil(width * toScreen.m11() + toScreen.dx() - 1e-6) - toScreen.dx()) / toScreen.m11();
    auto lineAt = [&](int screenRow) { return (screenRow - shiftY) / scaleY; };  // where a screen row starts
    const int first = int(std::floor(shown.top() * scaleY + shiftY + 1e-6));
    const int end = int(std::ceil((shown.bottom() + 1) * scaleY + shiftY - 1e-6));
    auto rowAt = [&](int screenRow) {
      const int line = int(std::floor(lineAt(screenRow) + 0.5 / scaleY));
      return rowOf(std::clamp(line, 0, lines - 1));
    };
    for (int y = first; y < end;) {
      const int row = rowAt(y);
      int next = y + 1;
      while (next < end && rowAt(next) == row) ++next;
      p.drawImage(QRectF(0, lineAt(y), right, lineAt(next) - lineAt(y)), rows_, QRectF(0, row, width, 1));
      y = next;
    }
  }

  QImage rows_;             // the picture's distinct rows, top to bottom
  std::vector<int> rowOf_;  // for each line of the picture, its row in rows_
  const quint32* packedRowOf_ = nullptr;  // the same in a packed frame's data
  int packedHeight_ = 0;
  QPoint dragOffset_;
  bool dragging_ = false;
};

void Frame::build(QWidget* parent) {
  auto* w = new FrameWidget(parent);
  adopt(w, parent);
  w->setGeometry(0, 0, parent->width(), parent->height());
  w->lower();
  if (const std::string* pic = def().attr("picture")) {
    w->setBackground(*pic);
  }
  const std::string* title = def().attr("text");
  w->title = qs(title ? *title : window().form().title);
  std::string buttons = def().attrOr("buttons", "minimise,close");
  size_t start = 0;
  while (start <= buttons.size()) {
    size_t comma = buttons.find(',', start);
    std::string role = buttons.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    if (!role.empty()) roles_.push_back(role);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  const int size = FrameWidget::kBarHeight;
  int x = w->width() - size * static_cast<int>(roles_.size()) - 4;
  for (size_t i = 0; i < roles_.size(); ++i) {
    auto* b = new QToolButton(w);
    int n = static_cast<int>(i) + 1;
    b->setObjectName(QStringLiteral("titleButton%1").arg(n));
    b->setProperty("role", qs(roles_[i]));
    b->setIcon(titleButtonIcon(roles_[i]));
    b->setIconSize(QSize(size, size));
    b->setToolTip(roles_[i] == "close" ? QStringLiteral("关闭") : roles_[i] == "minimise" ? QStringLiteral("最小化")
                                                                                            : QStringLiteral("设置"));
    b->setGeometry(x + size * static_cast<int>(i), 0, size, size);
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    QObject::connect(b, &QToolButton::clicked, hooks(), [this, n] { pressButton(n); });
  }
}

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
  if (icon.size() >= 22 && d[0] == 0 && d[1] == 0 && d[2] == 1 && d[3] == 0) {
    quint32 size = qFromLittleEndian<quint32>(d + 14), offset = qFromLittleEndian<quint32>(d + 18);
    if (offset < icon.size() && size <= icon.size() - offset && size >= 8 && std::memcmp(d + offset, "\x89PNG", 4) == 0)
      pm.loadFromData(d + offset, size, "png");
  }
  if (pm.isNull()) pm.loadFromData(d, static_cast<uint>(icon.size()));
  window().setWindowIcon(QIcon(pm));
}

int Frame::buttonCount() const { return static_cast<int>(roles_.size()); }

int Frame::titleBarHeight() { return FrameWidget::kBarHeight; }

bool Frame::holds(const QObject* object) const {
  return object && widget_ && (object == widget_ || object->parent() == widget_);
}

void Frame::pressButton(int n) {
  if (n < 1 || n > buttonCount()) return;
  fire("2", n);
  Window& w = window();
  if (w.isClosing()) return;
  const std::string& role = roles_[static_cast<size_t>(n - 1)];
  if (role == "minimise") w.showMinimized();
  else if (role == "close") Runtime::instance().destroyWindow(w.number());
}

}  // namespace qv
