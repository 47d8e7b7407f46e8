// What the previews show of a picture: every frame of a long animation, at
// least a pixel of every side of a long thin picture, and a photo upright as
// its EXIF orientation says, with its size measured upright.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>

#include "core/picture.h"
#include "support/gui.h"
#include "support/picture_bombs.h"
#include "support/test_http_server.h"

namespace qv {
namespace {

Bytes encoded(const QImage& image, const char* format) {
  QByteArray data;
  QBuffer buffer(&data);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, format);
  writer.setQuality(100);
  EXPECT_TRUE(writer.write(image)) << format;
  return Bytes(data.constData(), static_cast<size_t>(data.size()));
}

// An APP1 segment of EXIF data whose first directory holds the orientation
// and nothing else, in big- or little-endian order, put right after the
// start of a JPEG.
Bytes withOrientation(Bytes jpeg, int orientation, bool bigEndian = true) {
  auto u16 = [&](unsigned v) {
    return bigEndian ? std::string{char(v >> 8), char(v)} : std::string{char(v), char(v >> 8)};
  };
  auto u32 = [&](unsigned v) { return bigEndian ? u16(v >> 16) + u16(v & 0xFFFF) : u16(v & 0xFFFF) + u16(v >> 16); };
  std::string tiff = bigEndian ? "MM" : "II";
  tiff += u16(42) + u32(8);                                               // the first directory follows
  tiff += u16(1) + u16(0x0112) + u16(3) + u32(1) + u16(orientation) + u16(0);  // one entry: orientation
  tiff += u32(0);                                                         // no directory after it
  const std::string body = std::string("Exif\0\0", 6) + tiff;
  const std::string segment = std::string("\xFF\xE1", 2) + char((body.size() + 2) >> 8) + char(body.size() + 2) + body;
  return jpeg.insert(2, segment);
}

class PictureShownTest : public ::testing::Test, protected test::ProgramFixture {
 protected:
  void TearDown() override {
    for (Window* open : runtime.openWindows()) runtime.destroyWindow(open->number());
    test::waitFor([&] { return runtime.openWindows().empty() && runtime.workers().running() == 0; }, 20000);
  }
  Window& open(WindowNumber number) {
    runtime.loadWindow(number);
    EXPECT_TRUE(test::settle(runtime));
    return *runtime.window(number);
  }
  static QLabel* labelOf(Picture& p) { return qobject_cast<QLabel*>(p.widget()); }
  static void showNow(Picture& p, const Bytes& bytes) {
    p.setPicture(bytes);
    ASSERT_TRUE(test::waitFor([&] { return !p.isDecoding(); }, 20000));
  }
};

// Which frame of test::animatedGif a picture shows: where its block is.
int frameShown(const QImage& image, int block) {
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qGreen(image.pixel(x, y)) < 200) return x / block + 20 * (y / block);
  return -1;
}

// A banner GIF of 750 x 200 and 240 frames plays in the carousel's preview:
// its frames take 137 MiB at the preview's size, more than are kept, so they
// are decoded as they come due. Every frame shows, and the animation then
// begins again from its first.
TEST_F(PictureShownTest, EveryFrameOfALongAnimationShows) {
  constexpr int kFrames = 240, kBlock = 10;
  Window& carousel = open(WindowNumber::Carousel);
  Picture& preview = carousel.get<Picture>("图片框EX1");
  QLabel* label = labelOf(preview);
  std::set<int> shown;
  int paints = 0, firstAgainAfter = 0;
  struct Watch : QObject {
    std::function<void()> painted;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Paint) painted();
      return false;
    }
  } watch;
  watch.painted = [&] {
    if (preview.animationFrames() == 0) return;  // the window's own picture still shows
    const int frame = frameShown(label->pixmap().toImage(), kBlock);
    ++paints;
    if (frame == 0 && shown.size() > 1 && !firstAgainAfter) firstAgainAfter = static_cast<int>(shown.size());
    shown.insert(frame);
  };
  label->installEventFilter(&watch);
  preview.setPicture(test::animatedGif(750, 200, kFrames, 2));
  // Every frame shows for at least one paint; twice round is enough to see
  // the first frame come back.
  ASSERT_TRUE(test::waitFor([&] { return firstAgainAfter || paints > 3 * kFrames; }, 120000));
  label->removeEventFilter(&watch);
  EXPECT_EQ(label->pixmap().size(), QSize(750, 200));
  EXPECT_EQ(shown.size(), size_t{kFrames}) << "frames shown before the first came back: " << firstAgainAfter;
  EXPECT_EQ(*shown.begin(), 0);
  EXPECT_EQ(*shown.rbegin(), kFrames - 1);
  EXPECT_EQ(firstAgainAfter, kFrames);
  EXPECT_EQ(preview.animationFrames(), kFrames);
}

// A picture far wider than high (or the other way round) shrunk into a box
// keeps at least one pixel of each side, in each way a picture is decoded:
// JPEG by libjpeg, PNG shrunk while read, BMP shrunk once read whole.
TEST_F(PictureShownTest, ALongThinPictureShowsAtLeastAPixelEachWay) {
  struct Case {
    WindowNumber window;
    const char* box;
    QSize picture, shown;
  } cases[] = {
      {WindowNumber::ServiceCentre, "图片框EX_店铺收藏", {3600, 10}, {180, 1}},  // a divider, 180 x 190
      {WindowNumber::Carousel, "图片框EX1", {50000, 10}, {750, 1}},               // 750 x 200
      {WindowNumber::Carousel, "图片框EX1", {10, 50000}, {1, 200}},
  };
  for (const Case& c : cases) {
    QImage image(c.picture, QImage::Format_RGB32);
    image.fill(QColor(255, 106, 0));
    Picture& box = open(c.window).get<Picture>(c.box);
    for (const char* format : {"JPEG", "PNG", "BMP"}) {
      SCOPED_TRACE(std::string(format) + " " + std::to_string(c.picture.width()) + " x " +
                   std::to_string(c.picture.height()) + " in " + c.box);
      showNow(box, encoded(image, format));
      EXPECT_TRUE(box.isShowingPicture());
      EXPECT_EQ(labelOf(box)->pixmap().size(), c.shown);
    }
  }
}

// An 800 x 400 picture in four quarters (red, blue / green, yellow) with a
// white 100 x 50 corner at the top left, as its pixels are stored.
QImage storedPhoto() {
  QImage image(800, 400, QImage::Format_RGB32);
  QPainter p(&image);
  p.fillRect(0, 0, 400, 200, QColor(220, 30, 30));
  p.fillRect(400, 0, 400, 200, QColor(30, 30, 220));
  p.fillRect(0, 200, 400, 200, QColor(30, 200, 30));
  p.fillRect(400, 200, 400, 200, QColor(230, 220, 30));
  p.fillRect(0, 0, 100, 50, Qt::white);
  return image;
}

// How far apart two colours are, in the channel that differs most.
int distance(QRgb a, QRgb b) {
  return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

// A JPEG with an EXIF orientation shows upright, as a browser shows it (and
// Qt's own reader, told to turn it): in a box that fits it in, shrunk; in one
// that clips it, its upright top left. Its measured size is the upright one.
TEST_F(PictureShownTest, APhotoShowsAndMeasuresUprightAsItsOrientationSays) {
  const auto form = std::make_shared<const FormDef>(parseForm(
      "window T place=0,0 size=1000x800\n"
      "PictureEx fit 0,0 200x100 scale=fit\n"
      "PictureEx clip 0,100 200x100\n"));
  Window own(WindowNumber::Launcher, form);
  own.show();
  const Bytes plain = encoded(storedPhoto(), "JPEG");
  for (int orientation = 1; orientation <= 8; ++orientation) {
    for (bool bigEndian : {true, false}) {
      SCOPED_TRACE("orientation " + std::to_string(orientation) + (bigEndian ? ", big-endian" : ", little-endian"));
      const Bytes jpeg = withOrientation(plain, orientation, bigEndian);
      QBuffer file;
      file.setData(QByteArray::fromStdString(jpeg));
      QImageReader reader(&file);
      reader.setAutoTransform(true);
      reader.setQuality(100);  // decoded as exactly as libjpeg can
      const QImage upright = reader.read().convertToFormat(QImage::Format_RGB32);
      ASSERT_EQ(upright.size(), orientation >= 5 ? QSize(400, 800) : QSize(800, 400));
      const picture::Size measured = picture::measure(jpeg);
      EXPECT_EQ(QSize(measured.width, measured.height), upright.size());

      Picture& clip = own.get<Picture>("clip");
      showNow(clip, jpeg);
      const QImage clipped = labelOf(clip)->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
      ASSERT_EQ(clipped.size(), QSize(200, 100));
      int differ = 0;
      for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x) differ += distance(clipped.pixel(x, y), upright.pixel(x, y)) > 8;
      EXPECT_EQ(differ, 0);

      Picture& fit = own.get<Picture>("fit");
      showNow(fit, jpeg);
      const QImage fitted = labelOf(fit)->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
      const QSize expected = upright.size().scaled(200, 100, Qt::KeepAspectRatio);
      ASSERT_EQ(fitted.size(), expected);
      // The middle of each quarter and of the white corner.
      const QImage reference = upright.scaled(expected, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
      for (double fx : {1 / 16.0, 1 / 4.0, 3 / 4.0, 15 / 16.0})
        for (double fy : {1 / 16.0, 1 / 4.0, 3 / 4.0, 15 / 16.0}) {
          const int x = static_cast<int>(fx * expected.width()), y = static_cast<int>(fy * expected.height());
          EXPECT_LE(distance(fitted.pixel(x, y), reference.pixel(x, y)), 24) << x << "," << y;
        }
    }
  }
}

// Pasted into a carousel row, a photo turned a quarter gives the size boxes
// (and so the snippet) its upright width and height, and shows upright.
TEST_F(PictureShownTest, APastedPhotoTurnedAQuarterFillsTheSizeBoxesUpright) {
  TestHttpServer server;
  Window& carousel = open(WindowNumber::Carousel);
  for (int orientation : {6, 8}) {
    SCOPED_TRACE("orientation " + std::to_string(orientation));
    const Bytes jpeg = withOrientation(encoded(storedPhoto(), "JPEG"), orientation);
    const std::string path = "/photo" + std::to_string(orientation) + ".jpg";
    server.route(path, TestHttpServer::ok(jpeg, "image/jpeg"));
    auto* row = qobject_cast<QLineEdit*>(carousel.get<EditBox>("编辑框EX01_1").widget());
    row->selectAll();
    row->insert(QString::fromStdString(server.url(path)));
    ASSERT_TRUE(test::settle(runtime));
    EXPECT_EQ(carousel.get<EditBox>("编辑框EX_轮播图宽度").text(), "400");
    EXPECT_EQ(carousel.get<EditBox>("编辑框EX_轮播图高度").text(), "800");
    const QImage shown = labelOf(carousel.get<Picture>("图片框EX1"))->pixmap().toImage();
    ASSERT_EQ(shown.size(), QSize(100, 200));
    // The white corner lies at the top right once turned clockwise (6), at
    // the bottom left once turned anticlockwise (8).
    const QPoint white = orientation == 6 ? QPoint(95, 5) : QPoint(5, 195);
    EXPECT_LE(distance(shown.pixel(white), qRgb(255, 255, 255)), 24);
  }
}

}  // namespace
}  // namespace qv
