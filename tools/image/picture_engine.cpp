/*
 * Cuts rectangles out of pictures and writes them as bottom-up, uncompressed BMP. There are two
 * independent paths. cutBmp goes from BMP bytes to BMP bytes at the source's bit depth, with
 * clampRegion trimming the request to the picture, while writeRegionBmp streams rows of a decoded
 * 32-bit picture to disk and refuses a region that sticks out. Both take their headers from
 * bmpHeaders, so row order and padding must stay in step with what it declares. No state is kept
 * between calls.
 */
#include "tools/image/picture_engine.h"

#include <QSaveFile>
#include <QtEndian>
#include <algorithm>


namespace velmora::picture {

namespace {

constexpr qint64 kMegabyte = 1024 * 1024;
constexpr int kInfoHeader = 40;
constexpr int kFileHeader = 14;
constexpr int kPaletteBytes = 1024;

// BMP header fields are little-endian whatever the host is, and may lie at unaligned offsets;
// these helpers deal with both.
void put16(char* p, quint16 v) { qToLittleEndian(v, p); }
void put32(char* p, quint32 v) { qToLittleEndian(v, p); }
quint16 get16(const char* p) { return qFromLittleEndian<quint16>(p); }
quint32 get32(const char* p) { return qFromLittleEndian<quint32>(p); }

}  // namespace

std::optional<QRect> clampRegion(qint64 W, qint64 H, qint64 x, qint64 y, qint64 w, qint64 h) {
  // The start is tested before trimming, so the subtractions below cannot go negative. With W =
  // 100, x = 90 and w = 30 the width becomes 10.
  if (x < 0 || x > W || y < 0 || y > H || w <= 0 || h <= 0) return std::nullopt;
  if (x + w > W) w = W - x;
  if (y + h > H) h = H - y;
  return QRect(int(x), int(y), int(w), int(h));
}

// Rounds the row's bits up to whole 32-bit words: 3 pixels at 24 bits are 72 bits, (72 + 31) / 32
// = 3 words, so 12 bytes for 9 bytes of pixels.
qint64 bmpStride(qint64 width, int bitsPerPixel) { return (width * bitsPerPixel + 31) / 32 * 4; }

QByteArray bmpHeaders(int width, int height, int bitsPerPixel) {
  // Zero filling matters: the fields not written below, compression among them, stay 0, which in a
  // BMP means uncompressed.
  QByteArray h(kFileHeader + kInfoHeader, '\0');
  char* p = h.data();
  const quint32 offset = kFileHeader + kInfoHeader + (bitsPerPixel == 8 ? kPaletteBytes : 0);
  p[0] = 'B';
  p[1] = 'M';
  put32(p + 2, quint32(bmpStride(width, bitsPerPixel) * height + offset));
  put32(p + 10, offset);
  put32(p + 14, kInfoHeader);
  put32(p + 18, quint32(width));
  // A positive height declares the rows bottom first, the order both writers produce.
  put32(p + 22, quint32(height));
  put16(p + 26, 1);
  put16(p + 28, quint16(bitsPerPixel));
  return h;
}

QByteArray cutBmp(const QByteArray& source, int x, int y, int w, int h) {
  if (source.size() < kFileHeader + kInfoHeader || !source.startsWith("BM")) return {};
  const char* s = source.constData();
  const qint64 dataOffset = get32(s + 10);
  const qint64 headerSize = get32(s + 14);
  // Width and height are signed in the format. A top-down BMP stores a negative height, and
  // reading it as signed lets the H <= 0 test refuse it.
  const qint64 W = qint32(get32(s + 18));
  const qint64 H = qint32(get32(s + 22));
  const int B = get16(s + 28);
  const quint32 compression = get32(s + 30);
  if (compression != 0 || (B != 8 && B != 16 && B != 24 && B != 32)) return {};
  if (W <= 0 || H <= 0 || headerSize < kInfoHeader) return {};
  const qint64 S = bmpStride(W, B);
  // A source shorter than its rows claim is refused rather than read past its end.
  if (dataOffset < kFileHeader + headerSize || dataOffset + S * H > source.size()) return {};
  const auto region = clampRegion(W, H, x, y, w, h);
  if (!region) return {};
  const int cw = region->width(), ch = region->height();
  const qint64 D = bmpStride(cw, B);

  QByteArray out = bmpHeaders(cw, ch, B);
  if (B == 8) {
    QByteArray palette(kPaletteBytes, '\0');
    const qint64 from = kFileHeader + headerSize;
    // The table ends where the pixel data begins, so a shorter one is copied as far as it goes and
    // the remaining entries stay zero. A data offset of 118 after a 40-byte info header gives 64
    // bytes, or 16 colours.
    const qint64 n = std::min<qint64>(kPaletteBytes, dataOffset - from);
    if (n > 0) std::copy_n(s + from, n, palette.data());
    out += palette;
  }
  const qsizetype rowsAt = out.size();
  out.resize(rowsAt + D * ch, '\0');
  const qint64 bytesPerPixel = B / 8;
  // With H = 100, y = 10 and h = 20, the loop reads rows 70 to 89 counted from the bottom, which
  // are rows 29 up to 10 counted from the top.
  for (int i = 0; i < ch; ++i) {
    // Destination row i (bottom first) is source row H - y - h + i counted from the bottom.
    const qint64 sourceRow = H - region->y() - ch + i;
    const char* from = s + dataOffset + sourceRow * S + region->x() * bytesPerPixel;
    // Pixel bytes alone are copied; the padding up to D keeps the zeros from resize.
    std::copy_n(from, cw * bytesPerPixel, out.data() + rowsAt + i * D);
  }
  return out;
}

bool writeBytesAtomic(const QByteArray& bytes, const QString& path, QString* error) {
  QSaveFile file(path);
  // The tests run in this order, and commit is reached only after a complete write. Without a
  // commit QSaveFile drops its temporary file and leaves the target alone.
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
    if (error) *error = file.errorString();
    return false;
  }
  return true;
}

bool writeRegionBmp(const QImage& picture, const QRect& region, const QString& path, QString* error) {
  if (picture.depth() != 32 || region.isEmpty() || !picture.rect().contains(region)) {
    if (error) *error = QStringLiteral("区域不在图片内");
    return false;
  }
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) {
    if (error) *error = file.errorString();
    return false;
  }
  bool ok = file.write(bmpHeaders(region.width(), region.height(), 32)) == kFileHeader + kInfoHeader;
  // Rows go out bottom first in pieces of about a megabyte, read straight from the
  // picture (constScanLine never detaches it).
  const qint64 rowBytes = qint64(region.width()) * 4;
  // 750 pixels make 3000-byte rows and 349 rows per piece. A row longer than a megabyte would give
  // 0, hence the minimum of 1.
  const int rowsPerPiece = int(std::max<qint64>(1, kMegabyte / rowBytes));
  QByteArray piece;
  piece.reserve(qsizetype(rowBytes * rowsPerPiece));
  for (int row = region.bottom(); ok && row >= region.top(); --row) {
    piece.append(reinterpret_cast<const char*>(picture.constScanLine(row)) + region.x() * 4, qsizetype(rowBytes));
    // The second condition flushes the last, usually partial, piece.
    if (piece.size() >= rowBytes * rowsPerPiece || row == region.top()) {
      ok = file.write(piece) == piece.size();
      piece.resize(0);  // keeps the capacity
    }
  }
  if (!ok || !file.commit()) {
    if (error) *error = file.errorString();
    file.cancelWriting();
    return false;
  }
  return true;
}

}  // namespace velmora::picture
