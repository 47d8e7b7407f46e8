#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QTimer>
#include <atomic>
#include <cmath>
#include <functional>
#include <mutex>

#include "runtime/components.h"
#include "runtime/components/kit.h"
#include "runtime/components/picture_decode.h"
#include "runtime/runtime.h"

namespace qv {

// One decode on a worker thread: what it reads, for which box, and what it gave.
struct Picture::Decode {
  std::shared_ptr<const Bytes> bytes;
  preview::Shown shown;
  std::atomic<bool> dropped{false};  // a newer picture came, or the box went
  Picture* owner = nullptr;          // interface thread only
  // The result: a still picture, or the frames of an animated one.
  preview::Still still;
  bool animated = false;
  bool framesCut = false;
  int loops = 0;
  std::mutex framesLock;
  std::vector<preview::Frame> frames;  // decoded, not yet taken by the interface thread
};

// An animated picture being played: its frames, fitted to the box, each shown
// for its own delay by a timer on the interface thread.
struct Picture::Animation {
  QTimer timer;
  std::vector<preview::Frame> frames;
  size_t at = 0;          // the frame shown
  bool stalled = false;   // the next frame is still being decoded: it shows as it comes
  bool complete = false;  // every frame is here
  int loopsLeft = 0;      // how often it plays again once through (-1: for ever)
};

void Picture::AnimationEnd::operator()(Animation* a) const { delete a; }

namespace {

// Stills are decoded here whole; an animated picture frame by frame, each
// handed to the interface thread as soon as it is done.
void decodeOnWorker(Picture::Decode& d, const std::function<void()>& framesCame) {
  const std::string_view bytes = *d.bytes;
  if (preview::isAnimated(bytes, d.dropped)) {
    const MemoryBudget::Share share = preview::reserveForFrames(bytes, d.shown, d.dropped);
    if (!share) return;
    bool any = false;
    d.loops = preview::decodeFrames(
        bytes, d.shown, d.dropped,
        [&](preview::Frame&& frame) {
          {
            std::lock_guard lock(d.framesLock);
            d.frames.push_back(std::move(frame));
          }
          any = true;
          framesCame();
        },
        &d.framesCut);
    d.animated = any;
    if (any || d.dropped.load()) return;
    // Not a movie after all: shown as a still, if it is one.
  }
  d.still = preview::decodeStill(bytes, d.shown, d.dropped);
}

}  // namespace

// The box a picture shows in. Its picture is drawn onto whole pixels of the
// screen: at 125 % a picture placed at y 30 starts half-way down a row of the
// screen, and Qt gives that row to the component above; the picture is
// stretched over the rows its edges round to, and its edge rows are carried
// on to the box's own edge rows, so that what the forms place flush against it
// (the title bar, another picture) meets it without a row of the window
// between. Scaled, it is drawn smoothly. The form's own picture, when it has
// a twin at twice the size, is drawn from that on a screen above 100 %.
class PictureLabel : public QLabel {
 public:
  QImage twin;       // the form's own picture at twice the size, while it shows
  bool fit = false;  // fitted into the box (centred) rather than cut at its right and bottom

 protected:
  void paintEvent(QPaintEvent* e) override {
    const QPixmap& shown = pixmap();
    if (shown.isNull()) {
      QLabel::paintEvent(e);
      return;
    }
    QPainter p(this);
    const QTransform toScreen = p.deviceTransform();  // a scale and a shift: the box paints straight
    const qreal sx = toScreen.m11(), sy = toScreen.m22();
    const QRect placed = QStyle::alignedRect(layoutDirection(), alignment(), shown.deviceIndependentSize().toSize(),
                                             contentsRect());
    // The picture's edges on the screen, and back in the box's units.
    auto screenX = [&](qreal x) { return std::round(x * sx + toScreen.dx()); };
    auto screenY = [&](qreal y) { return std::round(y * sy + toScreen.dy()); };
    auto boxX = [&](qreal x) { return (x - toScreen.dx()) / sx; };
    auto boxY = [&](qreal y) { return (y - toScreen.dy()) / sy; };
    const QRectF target(QPointF(boxX(screenX(placed.left())), boxY(screenY(placed.top()))),
                        QPointF(boxX(screenX(placed.left() + placed.width())), boxY(screenY(placed.top() + placed.height()))));
    const bool sharp = !twin.isNull() && sx > 1 + 1e-6;
    QRectF source(QPointF(0, 0), sharp ? (fit ? QSizeF(twin.size()) : shown.deviceIndependentSize() * 2) : QSizeF(shown.size()));
    source &= sharp ? QRectF(twin.rect()) : QRectF(shown.rect());
    if (target.isEmpty() || source.isEmpty()) return;
    const bool scaled = std::abs(target.width() * sx - source.width()) > 0.5 || std::abs(target.height() * sy - source.height()) > 0.5;
    p.setRenderHint(QPainter::SmoothPixmapTransform, scaled);
    auto draw = [&](const QRectF& to, const QRectF& from) {
      if (to.isEmpty()) return;
      if (sharp) p.drawImage(to, twin, from);
      else p.drawPixmap(to, shown, from);
    };
    draw(target, source);
    // The edge rows and columns carried on to the box's edges, a pixel of the
    // screen at most: what lies beyond is not the box's on the screen.
    const qreal px = 1 / sx, py = 1 / sy;
    const QRectF r(rect());
    const auto& strip = draw;
    if (placed.top() == 0) strip(QRectF(target.left(), target.top() - py, target.width(), py), QRectF(source.left(), source.top(), source.width(), 1));
    if (placed.bottom() == r.bottom())
      strip(QRectF(target.left(), target.bottom(), target.width(), py), QRectF(source.left(), source.bottom() - 1, source.width(), 1));
    if (placed.left() == 0) strip(QRectF(target.left() - px, target.top(), px, target.height()), QRectF(source.left(), source.top(), 1, source.height()));
    if (placed.right() == r.right())
      strip(QRectF(target.right(), target.top(), px, target.height()), QRectF(source.right() - 1, source.top(), 1, source.height()));
  }
};

Picture::~Picture() {
  if (decode_) decode_->dropped = true, decode_->owner = nullptr;
}

void Picture::build(QWidget* parent) {
  auto* l = new PictureLabel;
  l->fit = def().attrOr("scale") == "fit";
  l->setAlignment(l->fit ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignTop);
  adopt(l, parent);
  if (const std::string* pic = def().attr("picture")) {
    setPicture(formPicture(*pic));
    l->twin = formTwin(*pic);
  }
  new EventTap(l, hooks(), [this](QEvent* e) {
    if (leftPressOn(widget_, e)) fire("3");
    else if (doubleClickOn(widget_, e)) fire("5");
    else if (e->type() == QEvent::Resize && cut_ && !QRect(QPoint(), label()->pixmap().size()).contains(QRect(QPoint(), label()->size())))
      decode();  // the box grew past the part decoded for it
    return false;
  });
}

QLabel* Picture::label() const { return static_cast<QLabel*>(widget_); }

const Bytes& Picture::picture() const {
  static const Bytes none;
  return bytes_ ? *bytes_ : none;
}

bool Picture::isShowingPicture() const { return !label()->pixmap().isNull(); }

int Picture::animationFrames() const { return animation_ ? static_cast<int>(animation_->frames.size()) : 0; }

void Picture::setPicture(Bytes&& bytes) {
  if (bytes_ && *bytes_ == bytes) return;  // shown already, or on its way
  static_cast<PictureLabel*>(label())->twin = QImage();  // the form's own picture goes
  bytes_ = std::make_shared<const Bytes>(std::move(bytes));
  label()->clear();
  cut_ = false;
  decode();
}

void Picture::decode() {
  if (decode_) decode_->dropped = true, decode_->owner = nullptr;
  decode_.reset();
  animation_.reset();  // what shows stays until the new decode brings its own
  if (!bytes_ || bytes_->empty()) return;
  auto d = std::make_shared<Decode>();
  d->bytes = bytes_;
  d->shown = {label()->size(), def().attrOr("scale") == "fit"};
  d->owner = this;
  decode_ = d;
  // Frames come to the interface thread as they are done, the rest when the
  // work is.
  auto framesCame = [d] {
    QMetaObject::invokeMethod(
        qApp,
        [d] {
          if (d->owner) d->owner->takeFrames(*d);
        },
        Qt::QueuedConnection);
  };
  // A picture that decodes in a moment (the form's own, an ordinary one) never
  // waits behind long decodes.
  const auto lane = preview::decodesQuickly(*d->bytes) ? Workers::Lane::QuickDecode : Workers::Lane::Decode;
  Runtime::instance().workers().start([d, framesCame] { decodeOnWorker(*d, framesCame); },
                                      [d] {
                                        if (d->owner) d->owner->decoded(*d);
                                      },
                                      lane);
}

void Picture::decoded(Decode& done) {
  std::shared_ptr<Decode> keep = std::exchange(decode_, nullptr);
  if (done.animated) {
    takeFrames(done);
    if (!animation_) return;
    cut_ = done.framesCut;
    animation_->complete = true;
    animation_->loopsLeft = done.loops;
    if (animation_->stalled) nextFrame();
    return;
  }
  cut_ = done.still.cut;
  if (done.still.image.isNull()) label()->clear();
  else label()->setPixmap(QPixmap::fromImage(std::move(done.still.image)));
}

void Picture::takeFrames(Decode& from) {
  std::vector<preview::Frame> fresh;
  {
    std::lock_guard lock(from.framesLock);
    fresh.swap(from.frames);
  }
  if (fresh.empty()) return;
  if (!animation_) {
    animation_.reset(new Animation);
    animation_->timer.setSingleShot(true);
    QObject::connect(&animation_->timer, &QTimer::timeout, &animation_->timer, [this] { nextFrame(); });
  }
  Animation& a = *animation_;
  const bool first = a.frames.empty();
  for (preview::Frame& f : fresh) a.frames.push_back(std::move(f));
  if (first) showFrame(0);
  else if (a.stalled) nextFrame();
}

void Picture::showFrame(size_t frame) {
  Animation& a = *animation_;
  a.at = frame;
  a.stalled = false;
  label()->setPixmap(QPixmap::fromImage(a.frames[frame].image));
  a.timer.start(std::max(0, a.frames[frame].delay));
}

// As Qt's movies play: once through, then again as often as the picture says.
void Picture::nextFrame() {
  Animation& a = *animation_;
  size_t next = a.at + 1;
  if (next >= a.frames.size()) {
    if (!a.complete) {
      a.stalled = true;
      return;
    }
    if (a.loopsLeft == 0 || a.frames.size() < 2) return;  // played out: the last frame stays
    if (a.loopsLeft > 0) --a.loopsLeft;
    next = 0;
  }
  showFrame(next);
}

}  // namespace qv
