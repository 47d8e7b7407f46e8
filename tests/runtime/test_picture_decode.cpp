// Pictures whose headers promise more than a preview can hold, on the
// carousel's real preview (750 x 200, pictures shrunk to fit): decoded within
// a bound on memory or not at all, and ended at once when dropped, however
// little of the file there is left to read; animated pictures decoded frame by
// frame off the interface thread.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <utility>

#include "core/files.h"
#include "runtime/components/picture_decode.h"
#include "support/gui.h"
#include "support/huge_png.h"
#include "support/picture_bombs.h"
#include "support/sanitizers.h"
#include "support/watch.h"

namespace qv {
namespace {

Bytes smallPicture() { return files::readFile(std::string(QV_TEST_DATA) + "/pictures/rgb_10x3.png"); }

class PictureDecodeBoundsTest : public ::testing::Test, protected test::ProgramFixture {
 protected:
  void SetUp() override {
    runtime.loadWindow(WindowNumber::Launcher);
    runtime.loadWindow(WindowNumber::Carousel);
    ASSERT_TRUE(test::settle(runtime));
    w = runtime.window(WindowNumber::Carousel);
    ASSERT_TRUE(w);
  }
  void TearDown() override {
    for (Window* open : runtime.openWindows()) runtime.destroyWindow(open->number());
    test::waitFor([&] { return runtime.openWindows().empty() && runtime.workers().running() == 0; }, 20000);
  }
  Picture& preview() { return w->get<Picture>("图片框EX1"); }
  QLabel* previewLabel() { return qobject_cast<QLabel*>(preview().widget()); }

  Window* w = nullptr;
};

// The most a preview's decode may add to the program's memory.
constexpr long kBoundMiB = 512;

// libjpeg sizes its buffers for a progressive file from the header: a file of
// a few hundred bytes asks for gigabytes. It shows nothing instead, as bytes
// that are no picture do, and quickly. (Qt's readers of other formats refuse
// to decode more than 128 MiB of pixels themselves.)
TEST_F(PictureDecodeBoundsTest, AProgressiveJpegPromisingAHugePictureShowsNothingWithinTheBound) {
  const std::pair<const char*, Bytes> cases[] = {
      {"progressive JPEG, grey, 20000 x 20000: 800 MB of coefficients", test::emptyJpeg(20000, 20000, 1, true)},
      {"progressive JPEG, colour, 12000 x 12000: 864 MB of coefficients", test::emptyJpeg(12000, 12000, 3, true)},
  };
  for (const auto& [what, bytes] : cases) {
    SCOPED_TRACE(what);
    preview().setPicture(smallPicture());
    ASSERT_TRUE(test::waitFor([&] { return !preview().isDecoding(); }));
    ASSERT_TRUE(preview().isShowingPicture());

    test::PeakGrowth peak;
    preview().setPicture(bytes);
    ASSERT_TRUE(test::waitFor([&] { return !preview().isDecoding(); }, 60000));
    EXPECT_FALSE(preview().isShowingPicture());
    EXPECT_EQ(preview().picture(), bytes);
    EXPECT_LT(peak.mib(), kBoundMiB);
  }
}

// A decode that is dropped ends within a few rows of blocks, also when its
// file was read whole at the start (a few hundred bytes): a baseline JPEG of
// 40000 x 40000 grey pixels takes about a second to decode to the end, and a
// progressive one of 9000 x 9000 sets aside 162 MB and reads its scan before
// its first row comes. Each is dropped by a newer picture, and by its window
// closing (the runtime joins the workers as the program ends). Each is
// dropped a quarter of the way through the time the whole decode takes on
// this machine, and what it takes then to end (with the window's going) is
// held against half that time: a decode that went on to its end would take
// three quarters. (The goal, 100 ms, is measured by bench/waiting.)
TEST_F(PictureDecodeBoundsTest, ADroppedDecodeEndsAtOnceThoughItsFileWasReadWhole) {
  const std::pair<const char*, Bytes> pictures[] = {{"baseline", test::emptyJpeg(40000, 40000, 1, false)},
                                                    {"progressive", test::emptyJpeg(9000, 9000, 1, true)}};
  struct Drop {
    const char* what;
    std::function<void()> drop;
  } drops[] = {
      {"a newer picture", [&] { preview().setPicture(smallPicture()); }},
      {"its window closed", [&] { runtime.destroyWindow(WindowNumber::Carousel); }},
  };
  auto reopen = [&] {  // after a drop by closing
    if (runtime.window(WindowNumber::Carousel)) return;
    runtime.loadWindow(WindowNumber::Carousel);
    ASSERT_TRUE(test::settle(runtime));
    w = runtime.window(WindowNumber::Carousel);
  };
  for (const auto& [kind, picture] : pictures) {
    SCOPED_TRACE(kind);
    reopen();
    QElapsedTimer whole;
    whole.start();
    preview().setPicture(picture);
    ASSERT_TRUE(test::waitFor([&] { return runtime.workers().running() == 0; }, 30000));
    const qint64 wholeMs = whole.elapsed();
    ASSERT_TRUE(preview().isShowingPicture());  // within the bounds: grey
    for (const Drop& d : drops) {
      SCOPED_TRACE(std::string("dropped by ") + d.what);
      reopen();
      // Well into the decode, far from its end; sooner, should this run be
      // much quicker than the first.
      for (qint64 dropAt = wholeMs / 4, tries = 0; tries < 4; dropAt /= 2, ++tries) {
        preview().setPicture(smallPicture());
        ASSERT_TRUE(test::settle(runtime));
        preview().setPicture(picture);
        ASSERT_TRUE(test::waitPeriods(static_cast<int>(dropAt), 1));
        if (preview().isDecoding()) break;
      }
      ASSERT_TRUE(preview().isDecoding());
      QElapsedTimer took;
      took.start();
      d.drop();
      ASSERT_TRUE(test::waitFor([&] { return runtime.workers().running() == 0; }, 30000));
      EXPECT_LT(took.elapsed(), wholeMs / 2) << "the whole decode took " << wholeMs << " ms";
    }
  }
}

// A JPEG is read over the whole picture once for each of its scans: a file
// of more scans than any encoder writes shows nothing, as bytes that are no
// picture do.
TEST_F(PictureDecodeBoundsTest, AJpegOfMoreScansThanAnyEncoderWritesShowsNothing) {
  const struct {
    int scans;
    bool shows;
  } cases[] = {{1000, true}, {1001, false}};
  for (const auto& [scans, shows] : cases) {
    SCOPED_TRACE(std::to_string(scans) + " scans");
    preview().setPicture(smallPicture());
    ASSERT_TRUE(test::waitFor([&] { return !preview().isDecoding(); }));
    preview().setPicture(test::emptyJpeg(64, 64, 1, true, scans));
    ASSERT_TRUE(test::waitFor([&] { return !preview().isDecoding(); }, 30000));
    EXPECT_EQ(preview().isShowingPicture(), shows);
  }
}

// A decode that works longer than it may shows nothing: the same pictures
// given no processor time at all, and the time every decode has.
TEST(PictureWorkTest, ADecodePastItsProcessorTimeShowsNothing) {
  const std::pair<const char*, Bytes> pictures[] = {
      {"baseline JPEG, 4000 x 4000", test::emptyJpeg(4000, 4000, 1, false)},
      {"progressive JPEG, 2000 x 2000", test::emptyJpeg(2000, 2000, 3, true)},
      {"PNG, 3000 x 3000", test::hugePng(3000, 3000)},
  };
  const std::atomic<bool> dropped = false;
  const preview::Shown shown{QSize(750, 200), true};
  for (const auto& [what, bytes] : pictures) {
    SCOPED_TRACE(what);
    EXPECT_TRUE(preview::decodeStill(bytes, shown, dropped, std::chrono::nanoseconds(0)).image.isNull());
    EXPECT_FALSE(preview::decodeStill(bytes, shown, dropped).image.isNull());
  }
}

// What AddressSanitizer holds beside the program's own: freed memory it keeps
// in quarantine (256 MiB at most) before it hands it out again.
constexpr long kSanitizerMiB = QV_ASAN ? 256 : 0;

// Whatever is pasted where, the decodes together stay within one budget: a
// progressive 10000 x 10000 grey JPEG (190 MiB of coefficients) given at once
// to the four previews of the carousel, the service centre and shop
// favourites. Each still shows it.
TEST_F(PictureDecodeBoundsTest, FourHeavyDecodesAtOnceStayWithinOneBudget) {
  runtime.loadWindow(WindowNumber::ServiceCentre);
  runtime.loadWindow(WindowNumber::ShopFavourites);
  ASSERT_TRUE(test::settle(runtime));
  Window* centre = runtime.window(WindowNumber::ServiceCentre);
  Window* favourites = runtime.window(WindowNumber::ShopFavourites);
  ASSERT_TRUE(centre && favourites);
  Picture* boxes[] = {&preview(), &centre->get<Picture>("图片框EX_店铺收藏"), &centre->get<Picture>("图片框EX_客服中心"),
                      &favourites->get<Picture>("图片框EX1")};
  const Bytes heavy = test::emptyJpeg(10000, 10000, 1, true);

  test::PeakGrowth peak;
  for (Picture* box : boxes) box->setPicture(heavy);
  ASSERT_TRUE(test::waitFor([&] { return runtime.workers().running() == 0; }, 120000));
  EXPECT_LT(peak.mib(), kBoundMiB + kSanitizerMiB);
  for (Picture* box : boxes) EXPECT_TRUE(box->isShowingPicture()) << box->name();
}

// A picture that decodes in a moment never waits behind long decodes: with
// the decode lane held by as many of them as it has threads, the service
// banner opened meanwhile shows its own base picture, and an ordinary
// 400 x 150 JPEG pasted into the carousel shows.
TEST_F(PictureDecodeBoundsTest, APictureOfAMomentNeverWaitsBehindLongDecodes) {
  QImage ordinary(400, 150, QImage::Format_RGB32);
  ordinary.fill(QColor(0xFF, 0x6A, 0x00));
  QByteArray jpeg;
  QBuffer buffer(&jpeg);
  ASSERT_TRUE(buffer.open(QIODevice::WriteOnly) && ordinary.save(&buffer, "JPEG"));

  test::HeldWork longDecodes;
  for (int i = 0; i < Workers::threadsOf(Workers::Lane::Decode); ++i)
    runtime.workers().start(longDecodes.piece(), nullptr, Workers::Lane::Decode);
  runtime.loadWindow(WindowNumber::ServiceBanner);
  Window* banner = runtime.window(WindowNumber::ServiceBanner);
  ASSERT_TRUE(banner);
  Picture& base = banner->get<Picture>("图片框EX_底图");
  preview().setPicture(Bytes(jpeg.constData(), static_cast<size_t>(jpeg.size())));
  EXPECT_TRUE(test::waitFor([&] { return base.isShowingPicture() && preview().isShowingPicture(); }, 10000))
      << "the form's picture shows: " << base.isShowingPicture() << ", the pasted one: " << preview().isShowingPicture();
  EXPECT_EQ(runtime.workers().running(), Workers::threadsOf(Workers::Lane::Decode));  // the long ones still run
}

// The heartbeat of the interface thread: the longest time between two beats
// of a 10 ms timer while it runs.
class Heartbeat : public QObject {
 public:
  Heartbeat() {
    clock_.start();
    auto* timer = new QTimer(this);
    QObject::connect(timer, &QTimer::timeout, this, [this] { longest_ = std::max(longest_, clock_.restart()); });
    timer->start(10);
  }
  qint64 longestGap() const { return longest_; }

 private:
  QElapsedTimer clock_;
  qint64 longest_ = 0;
};

// A 5000 x 5000 GIF of 200 frames: every frame is decoded whole (100 MB) and
// shrunk on a worker thread; the interface thread only shows each in turn.
TEST_F(PictureDecodeBoundsTest, AnAnimatedPictureIsDecodedOffTheInterfaceThread) {
  const Bytes gif = test::animatedGif(5000, 200);
  test::Paints paints(previewLabel());
  Heartbeat heart;
  test::PeakGrowth peak;
  preview().setPicture(gif);
  ASSERT_TRUE(test::waitFor([&] { return paints.count >= 30; }, 30000));  // it plays
  EXPECT_EQ(previewLabel()->pixmap().size(), QSize(200, 200));
  // Far under the second every window went silent for when the frames were
  // decoded here (the goal, 100 ms, is measured by bench/waiting).
  EXPECT_LT(heart.longestGap(), 250) << "frames painted: " << paints.count;
  EXPECT_LT(peak.mib(), kBoundMiB);
}

}  // namespace
}  // namespace qv
