#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QStyle>
#include <QTimer>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "runtime/components.h"
#include "runtime/components/kit.h"
#include "runtime/components/picture_decode.h"
#include "runtime/runtime.h"

namespace qv {

namespace {

// An animation whose frames are not kept is read this many frames ahead of
// the one shown, and read on once half of them have shown.
constexpr size_t kFramesAhead = 8;
// An animation that held this much gives the memory back to the system when
// it goes: the allocator would keep it for the threads that decoded it.
constexpr std::int64_t kGiveBackAfter = std::int64_t{8} << 20;

}  // namespace

// One decode on a worker thread: what it reads, for which box, and what it gave.
struct Picture::Decode {
  std::shared_ptr<const Bytes> bytes;
  preview::Shown shown;
  std::atomic<bool> dropped{false};  // a newer picture came, or the box went
  Picture* owner = nullptr;          // interface thread only
  // The result: a still picture, or the frames of an animated one.
  preview::Still still;
  bool animated = false;
  // An animated picture's frames, read by one piece of work at a time: at
  // once and kept, while they fit within the bound; past it (or from the
  // first, when the picture says how many it has and they could not), a few
  // at a time as they come due, from the first again each time through.
  std::unique_ptr<preview::FrameReader> reader;
  std::int64_t keptBytes = 0;
  int loopsLeft = 0;  // of frames not kept: how often they are read again
  int wanted = 0;     // the most frames not kept one piece of work reads
  std::mutex framesLock;
  std::vector<preview::Frame> frames;  // decoded, not yet taken by the interface thread
  bool keepAll = true;                 // every frame read is kept
  bool ended = false;                  // no frame comes after these
};

// An animated picture being played: its frames, fitted to the box, each shown
// for its own delay by a timer on the interface thread.
struct Picture::Animation {
  ~Animation() {
    if (source) source->dropped = true, source->owner = nullptr;
    delete timer;
  }
  QPointer<QTimer> timer;  // the box's
  // Kept: every frame read so far. Otherwise the frame shown and those read
  // after it; a frame goes once the next shows.
  std::deque<preview::Frame> frames;
  size_t at = 0;           // the frame shown
  bool keepAll = true;
  bool stalled = false;    // the next frame is still being decoded: it shows as it comes
  bool ended = false;      // every frame is here (kept) or has come (not kept)
  int loopsLeft = 0;       // kept: how often it plays again once through (-1: for ever)
  std::shared_ptr<Decode> source;  // not kept: where the frames come from as they are due
  bool reading = false;            // a piece of work reads frames from it
  int known = 0;                   // frames of the picture seen
  std::int64_t held = 0, mostHeld = 0;
};

void Picture::AnimationEnd::operator()(Animation* a) const {
  const bool big = a->mostHeld >= kGiveBackAfter;
  delete a;
#ifdef __GLIBC__
  if (big) malloc_trim(0);
#endif
}

namespace {

// Reads frames of an animated picture and hands each to the interface
// thread: all of them while they fit within the bound, `wanted` at the most
// once they do not. Frames not kept are read on past the last from the first
// again, as often as the picture plays. Returns how many it handed.
int readFrames(Picture::Decode& d, const std::function<void()>& framesCame) {
  preview::FrameReader& reader = *d.reader;
  bool keep = d.keepAll;
  bool ended = false;
  int handed = 0;
  for (int read = 0; !d.dropped.load() && (keep || read < d.wanted);) {
    preview::Frame frame = reader.next();
    if (frame.image.isNull()) {  // past the last frame, or at one that cannot be read
      if (keep || d.loopsLeft == 0 || reader.position() == 0) {
        ended = !d.dropped.load();
        break;
      }
      if (d.loopsLeft > 0) --d.loopsLeft;
      reader.restart();
      continue;
    }
    const std::int64_t bytes = frame.image.sizeInBytes();
    if (keep && (d.keptBytes + bytes > preview::kMaxFrameBytes ||
                 (frame.index == 0 && bytes * reader.count() > preview::kMaxFrameBytes)))
      keep = false;
    if (keep) d.keptBytes += bytes;
    else ++read;
    {
      std::lock_guard lock(d.framesLock);
      d.keepAll = keep;
      d.frames.push_back(std::move(frame));
    }
    ++handed;
    framesCame();
  }
  std::lock_guard lock(d.framesLock);
  d.ended = ended;
  return handed;
}

// Stills are decoded here whole; an animated picture frame by frame, each
// handed to the interface thread as soon as it is done.
void decodeOnWorker(Picture::Decode& d, const std::function<void()>& framesCame) {
  const std::string_view bytes = *d.bytes;
  if (preview::isAnimated(bytes, d.dropped)) {
    // Held while the first frames are read: what the frames take at most.
    const MemoryBudget::Share share = preview::reserveForFrames(bytes, d.shown, d.dropped);
    if (!share) return;
    d.reader = std::make_unique<preview::FrameReader>(bytes, d.shown, d.dropped);
    d.loopsLeft = d.reader->loops();
    d.wanted = kFramesAhead;
    d.animated = readFrames(d, framesCame) > 0;
    if (d.animated || d.dropped.load()) return;
    // Not a movie after all: shown as a still, if it is one.
  }
  d.still = preview::decodeStill(bytes, d.shown, d.dropped);
}

// Hands the frames a worker reads for `d` to its box as they come.
std::function<void()> framesCameFor(const std::shared_ptr<Picture::Decode>& d) {
  return [d] {
    QMetaObject::invokeMethod(
        qApp,
        [d] {
          if (d->owner) d->owner->takeFrames(*d);
        },
        Qt::QueuedConnection);
  };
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

int Picture::animationFrames() const { return animation_ ? animation_->known : 0; }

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
  // A picture that decodes in a moment (the form's own, an ordinary one) never
  // waits behind long decodes.
  const auto lane = preview::decodesQuickly(*d->bytes) ? Workers::Lane::QuickDecode : Workers::Lane::Decode;
  Runtime::instance().workers().start([d, framesCame = framesCameFor(d)] { decodeOnWorker(*d, framesCame); },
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
    cut_ = done.reader->cut();
    Animation& a = *animation_;
    if (a.keepAll) {
      a.loopsLeft = done.reader->loops();
      if (a.stalled) nextFrame();
    } else {
      a.source = std::move(keep);
      readAhead();
    }
    return;
  }
  cut_ = done.still.cut;
  if (done.still.image.isNull()) label()->clear();
  else label()->setPixmap(QPixmap::fromImage(std::move(done.still.image)));
}

void Picture::takeFrames(Decode& from) {
  std::vector<preview::Frame> fresh;
  bool keepAll = true, ended = false;
  {
    std::lock_guard lock(from.framesLock);
    fresh.swap(from.frames);
    keepAll = from.keepAll;
    ended = from.ended;
  }
  if (fresh.empty() && !ended) return;
  if (!animation_) {
    if (fresh.empty()) return;
    animation_.reset(new Animation);
    animation_->timer = new QTimer(label());
    animation_->timer->setObjectName("animation");
    animation_->timer->setSingleShot(true);
    QObject::connect(animation_->timer, &QTimer::timeout, animation_->timer, [this] { nextFrame(); });
  }
  Animation& a = *animation_;
  a.ended = ended;
  if (a.keepAll && !keepAll) {  // from here on a frame goes once it has shown
    a.frames.erase(a.frames.begin(), a.frames.begin() + static_cast<std::ptrdiff_t>(a.at));
    a.at = 0;
    a.keepAll = false;
  }
  const bool first = a.frames.empty();
  for (preview::Frame& f : fresh) {
    a.known = std::max(a.known, f.index + 1);
    a.held += f.image.sizeInBytes();
    a.frames.push_back(std::move(f));
  }
  a.mostHeld = std::max(a.mostHeld, a.held);
  if (first) showFrame(0);
  else if (a.stalled) nextFrame();
}

void Picture::readAhead() {
  Animation& a = *animation_;
  const size_t ahead = a.frames.size() - 1;
  if (a.keepAll || !a.source || a.reading || a.ended || ahead > kFramesAhead / 2) return;
  a.reading = true;
  std::shared_ptr<Decode> d = a.source;
  d->wanted = static_cast<int>(kFramesAhead - ahead);
  Runtime::instance().workers().start([d, framesCame = framesCameFor(d)] { readFrames(*d, framesCame); },
                                      [d] {
                                        if (!d->owner) return;
                                        d->owner->takeFrames(*d);
                                        d->owner->animation_->reading = false;
                                        d->owner->readAhead();
                                      });
}

void Picture::showFrame(size_t frame) {
  Animation& a = *animation_;
  a.at = frame;
  a.stalled = false;
  label()->setPixmap(QPixmap::fromImage(a.frames[frame].image));
  a.timer->start(std::max(0, a.frames[frame].delay));
}

// As Qt's movies play: once through, then again as often as the picture says.
void Picture::nextFrame() {
  Animation& a = *animation_;
  if (!a.keepAll) {
    if (a.frames.size() >= 2) {
      a.held -= a.frames.front().image.sizeInBytes();
      a.frames.pop_front();
      showFrame(0);
    } else if (!a.ended) {
      a.stalled = true;
    }  // else played out: the last frame stays
    readAhead();
    return;
  }
  size_t next = a.at + 1;
  if (next >= a.frames.size()) {
    if (!a.ended) {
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
