#include <QBuffer>
#include <QImageReader>
#include <QLabel>
#include <QMovie>
#include <QPixmap>
#include <atomic>
#include <cstring>

#include "runtime/components.h"
#include "runtime/components/kit.h"
#include "runtime/runtime.h"

namespace qv {

// One decode on a worker thread: what it reads, for which box, and what it gave.
struct Picture::Decode {
  std::shared_ptr<const Bytes> bytes;
  QSize box;
  bool shrink = false;
  bool stillOnly = false;            // bytes a movie could not play: decoded as a still
  std::atomic<bool> dropped{false};  // a newer picture came, or the box went
  Picture* owner = nullptr;          // interface thread only
  // The result.
  bool animated = false;
  QImage image;
  bool cut = false;
};

namespace {

// The bytes of a picture for a reader, that stop coming once the decode is
// dropped: the reader then fails within a few rows, however large the picture.
class DroppableBytes : public QIODevice {
 public:
  DroppableBytes(const Bytes& bytes, const std::atomic<bool>& dropped) : bytes_(bytes), dropped_(dropped) {
    open(QIODevice::ReadOnly);
  }
  bool isSequential() const override { return false; }
  qint64 size() const override { return static_cast<qint64>(bytes_.size()); }

 protected:
  qint64 readData(char* data, qint64 max) override {
    if (dropped_.load()) return -1;
    const qint64 at = pos();
    const qint64 n = std::min(max, size() - at);
    if (n <= 0) return 0;
    std::memcpy(data, bytes_.data() + at, static_cast<size_t>(n));
    return n;
  }
  qint64 writeData(const char*, qint64) override { return -1; }

 private:
  const Bytes& bytes_;
  const std::atomic<bool>& dropped_;
};

// Pictures show at their own size, clipped by the box; a box marked scale=fit
// shrinks a larger picture to fit instead. Either way the reader decodes only
// what shows: scaled while decoding, or cut to the box's size.
void decodeStill(Picture::Decode& d) {
  DroppableBytes source(*d.bytes, d.dropped);
  QImageReader reader(&source);
  const QSize box = d.box;
  auto larger = [&](QSize s) { return s.width() > box.width() || s.height() > box.height(); };
  // A larger picture shrunk to fit shows at the size that scaling it to its
  // fitted size, aspect ratio kept, gives.
  auto shrunk = [&](QSize s) { return s.scaled(s.scaled(box, Qt::KeepAspectRatio), Qt::KeepAspectRatio); };
  const QSize size = reader.size();  // from the header, where the format tells it there
  if (size.isValid() && larger(size)) {
    if (d.shrink) reader.setScaledSize(shrunk(size));
    else reader.setClipRect(QRect(QPoint(), size.boundedTo(box)));
  }
  QImage image = reader.read();
  d.cut = !d.shrink && size.isValid() && larger(size);
  if (image.isNull() || d.dropped.load()) return;
  if (larger(image.size())) {  // the reader could not scale or cut while decoding
    if (d.shrink) {
      image = image.scaled(image.size().scaled(box, Qt::KeepAspectRatio), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    } else {
      image = image.copy(QRect(QPoint(), image.size().boundedTo(box)));
      d.cut = true;
    }
  }
  d.image = std::move(image);
}

// Animated pictures are played by a movie on the interface thread; a still
// one is decoded here.
void decodeOnWorker(Picture::Decode& d) {
  if (!d.stillOnly) {
    DroppableBytes probe(*d.bytes, d.dropped);
    QImageReader reader(&probe);
    d.animated = reader.supportsAnimation() && reader.imageCount() != 1;
  }
  if (!d.animated) decodeStill(d);
}

QByteArray viewOf(const Bytes& bytes) { return QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size())); }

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

bool Picture::isShowingPicture() const {
  return (movie_ && movie_->isValid()) || !label()->pixmap().isNull();
}

void Picture::setPicture(Bytes&& bytes) {
  if (bytes_ && *bytes_ == bytes) return;  // shown already, or on its way
  bytes_ = std::make_shared<const Bytes>(std::move(bytes));
  label()->setMovie(nullptr);
  label()->clear();
  movie_.reset();
  buffer_.reset();
  cut_ = false;
  decode();
}

void Picture::decode(bool stillOnly) {
  if (decode_) decode_->dropped = true, decode_->owner = nullptr;
  decode_.reset();
  if (!bytes_ || bytes_->empty()) return;
  auto d = std::make_shared<Decode>();
  d->bytes = bytes_;
  d->box = label()->size();
  d->shrink = def().attrOr("scale") == "fit";
  d->stillOnly = stillOnly;
  d->owner = this;
  decode_ = d;
  Runtime::instance().workers().start([d] { decodeOnWorker(*d); },
                                      [d] {
                                        if (d->owner) d->owner->decoded(*d);
                                      });
}

void Picture::decoded(Decode& done) {
  std::shared_ptr<Decode> keep = std::exchange(decode_, nullptr);
  if (done.animated) {
    // The movie reads the bytes, which stay as long as it does.
    buffer_ = std::make_unique<QBuffer>();
    buffer_->setData(viewOf(*bytes_));
    buffer_->open(QIODevice::ReadOnly);
    movie_ = std::make_unique<QMovie>(buffer_.get());
    if (movie_->isValid()) {
      movie_->jumpToFrame(0);
      const QSize box = label()->size();
      QSize size = movie_->currentImage().size();
      if (done.shrink && (size.width() > box.width() || size.height() > box.height()))
        size = size.scaled(box, Qt::KeepAspectRatio);
      movie_->setScaledSize(size);
      label()->setMovie(movie_.get());
      movie_->start();
      return;
    }
    movie_.reset();
    buffer_.reset();
    decode(true);  // not a movie after all: decoded as a still, on a worker as well
    return;
  }
  cut_ = done.cut;
  if (done.image.isNull()) label()->clear();
  else label()->setPixmap(QPixmap::fromImage(std::move(done.image)));
}

}  // namespace qv
