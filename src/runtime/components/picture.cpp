#include <QApplication>
#include <QLabel>
#include <QPixmap>
#include <QTimer>
#include <atomic>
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

Picture::~Picture() {
  if (decode_) decode_->dropped = true, decode_->owner = nullptr;
}

void Picture::build(QWidget* parent) {
  auto* l = new QLabel;
  l->setAlignment(def().attrOr("scale") == "fit" ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignTop);
  adopt(l, parent);
  if (const std::string* pic = def().attr("picture")) setPicture(formPicture(*pic));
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
