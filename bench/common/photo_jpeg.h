// A photo-like JPEG made in memory for the picture benchmarks: smooth
// gradients with some noise, quality 85 (6000 x 4000 gives about 3.7 MB).
#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImage>

#include <cstdint>

namespace bench {

inline QByteArray makePhotoJpeg(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  std::uint32_t noise = 2463534242u;
  for (int y = 0; y < height; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < width; ++x) {
      noise ^= noise << 13, noise ^= noise >> 17, noise ^= noise << 5;
      const int n = int(noise & 31) - 16;
      line[x] = qRgb(qBound(0, x * 255 / width + n, 255), qBound(0, y * 255 / height + n, 255),
                     qBound(0, (x + y) % 256 + n, 255));
    }
  }
  QByteArray data;
  QBuffer buffer(&data);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "JPEG", 85);
  return data;
}

}  // namespace bench
