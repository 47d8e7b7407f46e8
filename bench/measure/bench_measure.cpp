// Measuring a large JPEG (header only) against decoding it with Qt.
#include "core/picture.h"

#include <QCoreApplication>
#include <QImage>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string_view>

#include "common/photo_jpeg.h"

namespace {

// Times reading only a JPEG's size through qv::picture::measure against a full QImage decode, both
// on one generated 6000 x 4000 photo-like JPEG. main first checks that measure reports that size
// and exits with 1 before any benchmark runs if it does not.
constexpr int kWidth = 6000, kHeight = 4000;

const QByteArray& jpeg() {
  // Static, so the JPEG is built once on first use and shared by both benchmarks and main, keeping
  // its slow creation out of the timed loops.
  static const QByteArray data = bench::makePhotoJpeg(kWidth, kHeight);
  return data;
}

std::string_view bytes() { return {jpeg().constData(), std::size_t(jpeg().size())}; }

void measureHeader(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(qv::picture::measure(bytes()));
}
BENCHMARK(measureHeader)->Unit(benchmark::kMicrosecond);

void decodeWithQt(benchmark::State& state) {
  for (auto _ : state) {
    QImage image;
    if (!image.loadFromData(jpeg())) state.SkipWithError("Qt could not decode the picture");
    benchmark::DoNotOptimize(image.constBits());
  }
}
BENCHMARK(decodeWithQt)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  const auto size = qv::picture::measure(bytes());
  std::printf("picture: %d x %d JPEG, %lld bytes\n", size.width, size.height, qlonglong(jpeg().size()));
  if (size.width != kWidth || size.height != kHeight) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
