// Build step: turns a picture of the forms into a ready-to-draw image, so that
// the program costs no decoding when it shows it.
//
//   qv_pack_picture picture.png out.raw         the whole picture
//   qv_pack_picture --rows picture.png out.rows its distinct rows
//
// Raw: a 16-byte header ("QVRAW1", 2 zero bytes, then width and height as
// little-endian 32-bit numbers) and the premultiplied ARGB32 pixels.
// Rows, for window frames that are mostly a run of equal lines: a 20-byte
// header ("QVROW1", a byte that is 1 when every pixel is opaque, a zero byte,
// width, height, the number of distinct rows),
// for each line of the picture the index of its row (32-bit), then the
// distinct rows, top to bottom, as premultiplied ARGB32 pixels.
#include <QFile>
#include <QImage>
#include <QtEndian>
#include <cstdio>
#include <cstring>
#include <vector>

int main(int argc, char** argv) {
  const bool rows = argc == 4 && std::strcmp(argv[1], "--rows") == 0;
  if (argc != 3 && !rows) {
    std::fprintf(stderr, "usage: %s [--rows] picture.png out\n", argv[0]);
    return 2;
  }
  const char* in = argv[argc - 2];
  QImage image(QString::fromLocal8Bit(in));
  if (image.isNull()) {
    std::fprintf(stderr, "%s: cannot read %s\n", argv[0], in);
    return 1;
  }
  image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  const qsizetype bytes = qsizetype(image.width()) * 4;
  std::vector<int> kept, rowOf;
  for (int y = 0; y < image.height(); ++y) {
    if (!rows || kept.empty() || std::memcmp(image.constScanLine(y), image.constScanLine(kept.back()), bytes) != 0)
      kept.push_back(y);
    rowOf.push_back(int(kept.size()) - 1);
  }
  QFile out(QString::fromLocal8Bit(argv[argc - 1]));
  if (!out.open(QIODevice::WriteOnly)) return 1;
  char header[20] = {};
  std::memcpy(header, rows ? "QVROW1" : "QVRAW1", 6);
  qToLittleEndian<quint32>(static_cast<quint32>(image.width()), header + 8);
  qToLittleEndian<quint32>(static_cast<quint32>(image.height()), header + 12);
  if (rows) {
    bool opaque = true;
    for (int y : kept)
      for (int x = 0; x < image.width(); ++x)
        opaque = opaque && qAlpha(reinterpret_cast<const QRgb*>(image.constScanLine(y))[x]) == 255;
    header[6] = opaque ? 1 : 0;
    qToLittleEndian<quint32>(static_cast<quint32>(kept.size()), header + 16);
    out.write(header, 20);
    for (int r : rowOf) {
      char index[4];
      qToLittleEndian<quint32>(static_cast<quint32>(r), index);
      out.write(index, 4);
    }
  } else {
    out.write(header, 16);
  }
  for (int y : kept) out.write(reinterpret_cast<const char*>(image.constScanLine(y)), bytes);
  return out.error() == QFileDevice::NoError ? 0 : 1;
}
