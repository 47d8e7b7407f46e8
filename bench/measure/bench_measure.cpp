// Measuring a large JPEG (header only) against decoding it with Qt.
#include "app/core/picture.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <string_view>

namespace {

constexpr int kWidth = 6000, kHeight = 4000;

// A photo-like 6000 x 4000 JPEG: smooth gradients with some noise, quality 85.
QByteArray makeJpeg() {
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  std::uint32_t noise = 2463534242u;
  for (int y = 0; y < kHeight; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < kWidth; ++x) {
      noise ^= noise << 13, noise ^= noise >> 17, noise ^= noise << 5;
      const int n = int(noise & 31) - 16;
      line[x] = qRgb(qBound(0, x * 255 / kWidth + n, 255), qBound(0, y * 255 / kHeight + n, 255),
                     qBound(0, (x + y) % 256 + n, 255));
    }
  }
  QByteArray data;
  QBuffer buffer(&data);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "JPEG", 85);
  return data;
}

const QByteArray& jpeg() {
  static const QByteArray data = makeJpeg();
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
