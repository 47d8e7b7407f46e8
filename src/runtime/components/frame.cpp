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

namespace {

// A frame picture is mostly a run of equal rows (the body under the title
// bar): it is kept as its distinct rows and the row each line shows, not as a
// picture of the whole window. The build packs the frames so (forms/pack):
// those are drawn from the program's data as they lie.
struct RowPicture {
  QImage rows;                      // the distinct rows, top to bottom
  std::vector<int> rowOf;           // for each line, its row in `rows`
  const quint32* packedRowOf = nullptr;  // the same in a packed frame's data
  int packedHeight = 0;

  bool isNull() const { return rows.isNull(); }
  int lines() const { return packedRowOf ? packedHeight : static_cast<int>(rowOf.size()); }
  int row(int line) const {
    return packedRowOf ? int(qFromLittleEndian(packedRowOf[line])) : rowOf[static_cast<size_t>(line)];
  }
  const uchar* line(int l) const { return rows.constScanLine(row(l)); }

  static RowPicture load(const std::string& file, bool packedOnly) {
    RowPicture r;
    QResource packed(QStringLiteral(":/forms/packed/") + qs(file) + QStringLiteral(".rows"));
    if (packed.isValid() && packed.compressionAlgorithm() == QResource::NoCompression && packed.size() >= 20) {
      const uchar* d = packed.data();
      const quint32 w = qFromLittleEndian<quint32>(d + 8), h = qFromLittleEndian<quint32>(d + 12),
                    n = qFromLittleEndian<quint32>(d + 16);
      if (std::memcmp(d, "QVROW1", 6) == 0 && w > 0 && h > 0 && n > 0 && n <= h &&
          packed.size() == 20 + qint64(h) * 4 + qint64(w) * n * 4) {
        r.packedRowOf = reinterpret_cast<const quint32*>(d + 20);
        r.packedHeight = int(h);
        // Opaque rows are copied to the screen rather than blended over it.
        r.rows = QImage(d + 20 + qsizetype(h) * 4, int(w), int(n), int(w) * 4,
                        d[6] == 1 ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
        return r;
      }
    }
    if (packedOnly) return r;
    const QImage picture = formImage(file);
    if (picture.isNull()) return r;
    const QImage image = picture.format() == QImage::Format_ARGB32_Premultiplied || picture.format() == QImage::Format_RGB32
                             ? picture
                             : picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const qsizetype bytes = static_cast<qsizetype>(image.width()) * 4;
    std::vector<int> kept;
    r.rowOf.resize(static_cast<size_t>(image.height()));
    for (int y = 0; y < image.height(); ++y) {
      if (kept.empty() || std::memcmp(image.constScanLine(y), image.constScanLine(kept.back()), bytes) != 0)
        kept.push_back(y);
      r.rowOf[static_cast<size_t>(y)] = static_cast<int>(kept.size()) - 1;
    }
    QImage distinct(image.width(), static_cast<int>(kept.size()), image.format());
    for (size_t i = 0; i < kept.size(); ++i)
      std::memcpy(distinct.scanLine(static_cast<int>(i)), image.constScanLine(kept[i]), bytes);
    r.rows = std::move(distinct);
    return r;
  }
};

// Whether the picture changes sharply between line l - 1 and line l: a band's
// edge, a hairline, where a component placed under it starts. The colours of
// the two lines differ by more than 32 in some channel, on the average across.
bool sharpEdgeAt(const RowPicture& picture, int l) {
  if (picture.row(l) == picture.row(l - 1)) return false;
  const auto* a = reinterpret_cast<const QRgb*>(picture.line(l - 1));
  const auto* b = reinterpret_cast<const QRgb*>(picture.line(l));
  const int w = picture.rows.width();
  long long sum = 0;
  for (int x = 0; x < w; ++x) {
    sum += std::max({std::abs(qRed(a[x]) - qRed(b[x])), std::abs(qGreen(a[x]) - qGreen(b[x])),
                     std::abs(qBlue(a[x]) - qBlue(b[x])), std::abs(qAlpha(a[x]) - qAlpha(b[x]))});
  }
  return sum > 32LL * w;
}

// The edge of a window's line y on a screen at `ratio`: the screen row
// qRound(y × ratio), as Qt places the components of the window there. A
// component placed flush under a line of the frame starts on the screen row
// where the frame's next line starts.
int screenEdge(int y, qreal ratio) { return qRound(y * ratio); }

}  // namespace

class FrameWidget : public QWidget {
 public:
  explicit FrameWidget(QWidget* parent) : QWidget(parent) { updateOpaque(); }
  QString title;

  void setBackground(const std::string& file) {
    picture_ = RowPicture::load(file, false);
    twin_ = picture_.isNull() ? RowPicture() : RowPicture::load(twinOf(file), true);
    if (!twin_.isNull() && (twin_.rows.width() != picture_.rows.width() * 2 || twin_.lines() != picture_.lines() * 2))
      twin_ = RowPicture();
    screen_ = Screen();
    updateOpaque();
  }
  bool hasBackground() const { return !picture_.isNull(); }

  // A frame that covers its window with opaque pixels saves the window the
  // painting of its own background under it.
  void updateOpaque() {
    const bool opaque = !hasBackground() || (picture_.rows.format() == QImage::Format_RGB32 &&
                                             picture_.rows.width() >= width() && picture_.lines() >= height());
    setAttribute(Qt::WA_OpaquePaintEvent, opaque);
  }

 protected:
  void resizeEvent(QResizeEvent*) override { updateOpaque(); }
  void paintEvent(QPaintEvent* e) override {
    QPainter p(this);
    if (hasBackground()) {
      paintBackground(p, e->rect());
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
  // The picture as a screen at a ratio shows it, made once for that ratio:
  // its distinct rows of screen pixels and the row each row of the screen
  // shows.
  struct Screen {
    qreal ratio = 0;
    QImage rows;
    std::vector<int> rowOf;
  };

  // Draws the picture over `area`. At 100 % its lines are the screen's rows.
  // At any other scale the picture is drawn from the screen's own rows (see
  // screenRows), each copied to the screen as it lies, rows that show the same
  // drawn as one stretched rectangle. Every row the area touches is painted,
  // the last, part-covered one too.
  void paintBackground(QPainter& p, const QRect& area) {
    const QTransform toScreen = p.deviceTransform();  // a scale and a shift: the widget paints straight
    const qreal ratio = toScreen.m22(), shiftY = toScreen.dy();
    const RowPicture& source = picture_;
    if (std::abs(ratio - 1) < 1e-6 && std::abs(toScreen.m11() - 1) < 1e-6) {
      const QRect shown = area & QRect(0, 0, source.rows.width(), source.lines());
      for (int y = shown.top(); y <= shown.bottom();) {
        int next = y + 1;
        while (next <= shown.bottom() && source.row(next) == source.row(y)) ++next;
        p.drawImage(QRect(0, y, source.rows.width(), next - y), source.rows, QRect(0, source.row(y), source.rows.width(), 1));
        y = next;
      }
      return;
    }
    if (screen_.ratio != ratio) screen_ = screenRows(ratio);
    const int rows = static_cast<int>(screen_.rowOf.size()), width = screen_.rows.width();
    if (rows == 0) return;
    auto lineAt = [&](int screenRow) { return (screenRow - shiftY) / ratio; };  // where a screen row starts
    const int top = int(std::round(shiftY));
    const int first = std::max(top, int(std::floor(area.top() * ratio + shiftY + 1e-6)));
    const int end = std::min(top + rows, int(std::ceil((area.bottom() + 1) * ratio + shiftY - 1e-6)));
    const qreal right = (std::ceil(toScreen.dx() - 1e-6) + width - toScreen.dx()) / toScreen.m11();
    for (int y = first; y < end;) {
      const int row = screen_.rowOf[static_cast<size_t>(y - top)];
      int next = y + 1;
      while (next < end && screen_.rowOf[static_cast<size_t>(next - top)] == row) ++next;
      p.drawImage(QRectF(0, lineAt(y), right, lineAt(next) - lineAt(y)), screen_.rows, QRectF(0, row, width, 1));
      y = next;
    }
  }

  // The picture's rows as a screen at `ratio` shows them: drawn from the
  // twin at twice the size above 100 %, so that the marks and words stay
  // sharp, and shrunk or grown smoothly to the screen's size. The picture is
  // scaled in pieces, cut where it changes sharply (a band's edge), each
  // piece ending on the screen row where the components the forms place
  // flush against that edge start: no line of one piece bleeds into the next.
  Screen screenRows(qreal ratio) const {
    Screen s;
    s.ratio = ratio;
    const bool sharp = ratio > 1 + 1e-6 && !twin_.isNull();
    const RowPicture& from = sharp ? twin_ : picture_;
    const int scale = sharp ? 2 : 1;
    const int lines = picture_.lines(), width = picture_.rows.width();
    const int screenWidth = int(std::ceil(width * ratio - 1e-6)), screenHeight = int(std::ceil(lines * ratio - 1e-6));
    if (screenWidth <= 0 || screenHeight <= 0) return s;
    const QImage::Format format = from.rows.format();
    std::vector<QImage> pieces;
    int kept = 0;
    const qsizetype bytes = qsizetype(screenWidth) * 4;
    auto keep = [&](const QImage& piece, int y) {  // one screen row of a piece
      if (kept > 0 && std::memcmp(pieces.back().constScanLine(pieces.back().height() - 1), piece.constScanLine(y), bytes) == 0) {
        s.rowOf.push_back(kept - 1);
        return;
      }
      pieces.push_back(piece.copy(0, y, screenWidth, 1));
      s.rowOf.push_back(kept++);
    };
    for (int a = 0; a < lines;) {
      int b = a + 1;
      while (b < lines && !sharpEdgeAt(picture_, b)) ++b;
      const int top = screenEdge(a, ratio), bottom = b == lines ? screenHeight : screenEdge(b, ratio);
      if (bottom > top) {
        // The piece's lines of the source, as one picture; a run of one row
        // alone is scaled across only.
        bool plain = true;
        for (int l = a * scale + 1; l < b * scale && plain; ++l) plain = from.row(l) == from.row(a * scale);
        const int sourceLines = plain ? 1 : (b - a) * scale;
        QImage piece(from.rows.width(), sourceLines, format);
        for (int l = 0; l < sourceLines; ++l)
          std::memcpy(piece.scanLine(l), from.line(a * scale + l), qsizetype(from.rows.width()) * 4);
        const QImage scaled = piece.scaled(screenWidth, plain ? 1 : bottom - top, Qt::IgnoreAspectRatio,
                                           Qt::SmoothTransformation).convertToFormat(format);
        for (int y = top; y < bottom; ++y) keep(scaled, plain ? 0 : y - top);
      }
      a = b;
    }
    s.rows = QImage(screenWidth, kept, format);
    for (int i = 0; i < kept; ++i) std::memcpy(s.rows.scanLine(i), pieces[static_cast<size_t>(i)].constScanLine(0), bytes);
    return s;
  }

  RowPicture picture_;  // the picture at its own size
  RowPicture twin_;     // its twin at twice the size, when it has one
  Screen screen_;       // as the screen last painted on shows it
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
