// Build step: turns a picture of the forms into a raw, ready-to-draw image
// (16-byte header "QVRAW1", width, height as little-endian 32-bit numbers,
// then premultiplied ARGB32 pixels), so that the launcher's pictures cost no
// decoding at start-up.
#include <QFile>
#include <QImage>
#include <QtEndian>
#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s picture.png out.raw\n", argv[0]);
    return 2;
  }
  QImage image(QString::fromLocal8Bit(argv[1]));
  if (image.isNull()) {
    std::fprintf(stderr, "%s: cannot read %s\n", argv[0], argv[1]);
    return 1;
  }
  image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  QFile out(QString::fromLocal8Bit(argv[2]));
  if (!out.open(QIODevice::WriteOnly)) return 1;
  char header[16] = {'Q', 'V', 'R', 'A', 'W', '1', 0, 0};
  qToLittleEndian<quint32>(static_cast<quint32>(image.width()), header + 8);
  qToLittleEndian<quint32>(static_cast<quint32>(image.height()), header + 12);
  out.write(header, sizeof header);
  for (int y = 0; y < image.height(); ++y)
    out.write(reinterpret_cast<const char*>(image.constScanLine(y)), image.width() * 4);
  return out.error() == QFileDevice::NoError ? 0 : 1;
}
