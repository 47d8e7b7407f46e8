#include "app/runtime/components.h"

#include <QBuffer>
#include <QImageReader>
#include <QLabel>
#include <QMovie>
#include <QPixmap>

#include "app/runtime/components/kit.h"
#include "app/runtime/runtime.h"

namespace qv {

Picture::~Picture() = default;

void Picture::build(QWidget* parent) {
  auto* l = new QLabel;
  l->setAlignment(def().attrOr("scale") == "fit" ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignTop);
  adopt(l, parent);
  if (const std::string* pic = def().attr("picture")) setPicture(formPicture(*pic));
  new EventTap(l, hooks(), [this](QEvent* e) {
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
QByteArray viewOf(const Bytes& bytes) { return QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size())); }
}  // namespace

void Picture::setPicture(Bytes&& bytes) {
  bytes_ = std::move(bytes);
  label()->setMovie(nullptr);
  label()->clear();
  movie_.reset();
  buffer_.reset();
  cut_ = false;
  if (bytes_.empty()) return;
  QByteArray data = viewOf(bytes_);
  QBuffer probe(&data);
  probe.open(QIODevice::ReadOnly);
  QImageReader reader(&probe);
  if (reader.supportsAnimation() && reader.imageCount() != 1) {
    // The movie reads bytes_, which stays as long as it does.
    buffer_ = std::make_unique<QBuffer>();
    buffer_->setData(data);
    buffer_->open(QIODevice::ReadOnly);
    movie_ = std::make_unique<QMovie>(buffer_.get());
    if (movie_->isValid()) {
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
    movie_.reset();
    buffer_.reset();
  }
  showStill();
}

// Pictures show at their own size, clipped by the box; a box marked scale=fit
// shrinks a larger picture to fit instead. Either way the reader decodes only
// what shows: scaled while decoding, or cut to the box's size.
void Picture::showStill() {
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
  const QSize size = reader.size();  // from the header, where the format tells it there
  if (size.isValid() && larger(size)) {
    if (shrink) reader.setScaledSize(shrunk(size));
    else reader.setClipRect(QRect(QPoint(), size.boundedTo(box)));
  }
  QImage image = reader.read();
  cut_ = !shrink && size.isValid() && larger(size);
  if (image.isNull()) {
    label()->clear();
    return;
  }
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

}  // namespace qv
