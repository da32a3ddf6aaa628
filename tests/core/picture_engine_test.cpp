// The picture engine: BMP cuts at every bit depth, the streaming region writer and
// decoding within the memory limit.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QtEndian>
#include <chrono>
#include <string>

#include "tests/support/temp_folder.h"
#include "tools/image/picture_engine.h"

using namespace velmora;
using namespace velmora::picture;
using velmora::test::TempFolder;

namespace {

quint32 u32(const QByteArray& b, int at) { return qFromLittleEndian<quint32>(b.constData() + at); }
quint16 u16(const QByteArray& b, int at) { return qFromLittleEndian<quint16>(b.constData() + at); }

// Byte k of the pixel at (x, y), counted from the top.
uchar codedByte(int x, int y, int k) { return uchar(x * 7 + y * 13 + k * 61 + 5); }

// A bottom-up BMP whose every pixel byte is codedByte; at 8 bits a palette of its own.
QByteArray makeBmp(int W, int H, int bits) {
  QByteArray out = bmpHeaders(W, H, bits);
  if (bits == 8)
    for (int i = 0; i < 1024; ++i) out.append(char(255 - i % 256 ^ (i / 256)));
  const qint64 stride = bmpStride(W, bits);
  for (int r = 0; r < H; ++r) {
    QByteArray row(qsizetype(stride), '\0');
    const int y = H - 1 - r;
    for (int x = 0; x < W; ++x)
      for (int k = 0; k < bits / 8; ++k) row[x * bits / 8 + k] = char(codedByte(x, y, k));
    out += row;
  }
  return out;
}

// Coded picture: R = x mod 256, G = y mod 256, B from the 256-pixel tile.
QImage codedPicture(int W, int H) {
  QImage img(W, H, QImage::Format_RGB32);
  for (int y = 0; y < H; ++y) {
    auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = 0; x < W; ++x) line[x] = qRgb(x % 256, y % 256, (x / 256 + 8 * (y / 256)) % 256);
  }
  return img;
}

QByteArray encoded(const QImage& img, const char* format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, format);
  writer.write(img);
  return bytes;
}

quint32 crc32(const QByteArray& data) {
  quint32 c = 0xFFFFFFFF;
  for (char ch : data) {
    c ^= uchar(ch);
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320 & (0 - (c & 1)));
  }
  return ~c;
}

// The signature and header chunk of an RGB PNG of the given size, and hardly any pixels.
QByteArray pngHeader(quint32 w, quint32 h) {
  QByteArray ihdr("IHDR");
  char dims[8];
  qToBigEndian(w, dims);
  qToBigEndian(h, dims + 4);
  ihdr.append(dims, 8).append("\x08\x02\x00\x00\x00", 5);
  char len[4], crc[4];
  qToBigEndian(quint32(13), len);
  qToBigEndian(crc32(ihdr), crc);
  // The start of a data chunk, so the header reads as complete.
  const QByteArray data("\x00\x00\x00\x0aIDAT\x78\x9c\x00\x00\x00\x00\x00\x00\x00\x00", 18);
  return QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(len, 4) + ihdr + QByteArray(crc, 4) + data;
}

}  // namespace

TEST(CutBmp, EveryBitDepthOddWidthsBottomUpRowsAndPalette) {
  struct Case {
    int W, H, bits, x, y, w, h;
    int wantW, wantH;
  } cases[] = {
      {13, 7, 8, 3, 2, 5, 4, 5, 4},        // odd width, padding at 8 bits
      {11, 9, 16, 1, 1, 100, 100, 10, 8},  // clamped at the right and bottom edges
      {5, 7, 24, 0, 0, 5, 7, 5, 7},        // the whole picture, 15-byte rows padded to 16
      {9, 6, 24, 8, 5, 3, 3, 1, 1},        // one pixel in the bottom-right corner
      {7, 5, 32, 2, 0, 3, 5, 3, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.bits) + " bits, " + std::to_string(c.W) + "x" + std::to_string(c.H));
    const QByteArray source = makeBmp(c.W, c.H, c.bits);
    const QByteArray cut = cutBmp(source, c.x, c.y, c.w, c.h);
    ASSERT_FALSE(cut.isEmpty());
    const int offset = c.bits == 8 ? 1078 : 54;
    const qint64 stride = bmpStride(c.wantW, c.bits);
    EXPECT_TRUE(cut.startsWith("BM"));
    EXPECT_EQ(u32(cut, 2), quint32(stride * c.wantH + offset));
    EXPECT_EQ(u32(cut, 2), quint32(cut.size()));
    EXPECT_EQ(u32(cut, 10), quint32(offset));
    EXPECT_EQ(u32(cut, 14), 40u);
    EXPECT_EQ(u32(cut, 18), quint32(c.wantW));
    EXPECT_EQ(u32(cut, 22), quint32(c.wantH));
    EXPECT_EQ(u16(cut, 26), 1);
    EXPECT_EQ(u16(cut, 28), c.bits);
    for (int at = 30; at < 54; at += 4) EXPECT_EQ(u32(cut, at), 0u) << at;
    if (c.bits == 8) EXPECT_EQ(cut.mid(54, 1024), source.mid(54, 1024));
    for (int r = 0; r < c.wantH; ++r) {
      const int y = c.y + c.wantH - 1 - r;  // row r of the file, counted from the bottom
      const char* row = cut.constData() + offset + r * stride;
      for (int x = 0; x < c.wantW; ++x)
        for (int k = 0; k < c.bits / 8; ++k)
          ASSERT_EQ(uchar(row[x * c.bits / 8 + k]), codedByte(c.x + x, y, k)) << "x " << x << " row " << r;
      for (qint64 p = qint64(c.wantW) * c.bits / 8; p < stride; ++p) EXPECT_EQ(row[p], 0);
    }
  }
}

TEST(CutBmp, ImpossibleCutsAndSourcesGiveNothing) {
  const QByteArray source = makeBmp(10, 8, 24);
  EXPECT_TRUE(cutBmp(source, 11, 0, 2, 2).isEmpty());   // starts past the right edge
  EXPECT_TRUE(cutBmp(source, 0, 9, 2, 2).isEmpty());    // below the bottom
  EXPECT_TRUE(cutBmp(source, -1, 0, 2, 2).isEmpty());
  EXPECT_TRUE(cutBmp(source, 0, 0, 0, 2).isEmpty());
  EXPECT_TRUE(cutBmp(source, 0, 0, 2, -3).isEmpty());
  EXPECT_TRUE(cutBmp(source, 2147483000, 0, 2147483000, 1).isEmpty());

  // Starting exactly at the right edge: width 0, the headers only.
  const QByteArray edge = cutBmp(source, 10, 0, 5, 5);
  EXPECT_EQ(edge.size(), 54);
  EXPECT_EQ(u32(edge, 18), 0u);

  QByteArray compressed = source;
  compressed[30] = 1;
  EXPECT_TRUE(cutBmp(compressed, 0, 0, 2, 2).isEmpty());
  QByteArray fourBits = source;
  qToLittleEndian<quint16>(4, fourBits.data() + 28);
  EXPECT_TRUE(cutBmp(fourBits, 0, 0, 2, 2).isEmpty());
  // Rows missing at the end are refused, never read past the bytes.
  EXPECT_TRUE(cutBmp(source.left(source.size() - 10), 0, 0, 2, 2).isEmpty());
  EXPECT_TRUE(cutBmp("BM", 0, 0, 1, 1).isEmpty());
  EXPECT_TRUE(cutBmp("<html></html>", 0, 0, 1, 1).isEmpty());
}

TEST(RegionWriter, MatchesCutBmpOfTheWholePictureAndReadsBack) {
  const QImage picture = codedPicture(301, 277);
  TempFolder folder;
  const QString whole = QString::fromStdString((folder.path() / "whole.bmp").string());
  ASSERT_TRUE(writeRegionBmp(picture, picture.rect(), whole));
  QFile wholeFile(whole);
  ASSERT_TRUE(wholeFile.open(QIODevice::ReadOnly));
  const QByteArray wholeBytes = wholeFile.readAll();

  for (const QRect& region : {QRect(0, 0, 301, 277), QRect(17, 3, 101, 50), QRect(300, 276, 1, 1)}) {
    const QString path = QString::fromStdString((folder.path() / "part.bmp").string());
    ASSERT_TRUE(writeRegionBmp(picture, region, path));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), cutBmp(wholeBytes, region.x(), region.y(), region.width(), region.height()));
    const QImage back(path);
    ASSERT_EQ(back.size(), region.size());
    for (int y = 0; y < region.height(); y += 7)
      for (int x = 0; x < region.width(); x += 5)
        ASSERT_EQ(back.pixel(x, y) & 0xFFFFFF, picture.pixel(region.x() + x, region.y() + y) & 0xFFFFFF);
  }
}

TEST(RegionWriter, FailuresLeaveEarlierFilesAlone) {
  TempFolder folder;
  const QImage picture = codedPicture(20, 20);
  const QString missing = QString::fromStdString((folder.path() / "no" / "such" / "a.bmp").string());
  QString error;
  EXPECT_FALSE(writeRegionBmp(picture, QRect(0, 0, 5, 5), missing, &error));
  EXPECT_FALSE(error.isEmpty());

  const QString earlier = QString::fromStdString((folder.path() / "a.bmp").string());
  ASSERT_TRUE(writeBytesAtomic("earlier", earlier));
  EXPECT_FALSE(writeRegionBmp(picture, QRect(15, 15, 10, 10), earlier));  // runs outside
  EXPECT_FALSE(writeRegionBmp(picture.convertToFormat(QImage::Format_RGB888), QRect(0, 0, 5, 5), earlier));
  QFile f(earlier);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("earlier"));
  EXPECT_EQ(QDir(QString::fromStdString(folder.path().string())).entryList(QDir::Files).size(), 1);
}

TEST(Decode, FormatsComeOutAt32Bits) {
  QImage alpha(40, 30, QImage::Format_ARGB32);
  alpha.fill(qRgba(10, 20, 30, 128));
  const QImage coded = codedPicture(40, 30);
  // Qt writes no GIF: a one-pixel red one by hand (palette picture).
  const QByteArray gif("GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\x00\x00\x00\x00\x00,\x00\x00\x00\x00"
                       "\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00;", 35);
  struct Case {
    const char* format;
    QByteArray bytes;
    QSize size;
    QImage::Format want;
  } cases[] = {
      {"png", encoded(coded, "png"), {40, 30}, QImage::Format_RGB32},
      {"png with alpha", encoded(alpha, "png"), {40, 30}, QImage::Format_ARGB32},
      {"jpg", encoded(coded, "jpg"), {40, 30}, QImage::Format_RGB32},
      {"bmp", encoded(coded, "bmp"), {40, 30}, QImage::Format_RGB32},
      {"gif", gif, {1, 1}, QImage::Format_RGB32},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    ASSERT_FALSE(c.bytes.isEmpty());
    const Decoded d = decode(c.bytes, 512LL << 20);
    ASSERT_TRUE(d.ok()) << d.error;
    EXPECT_EQ(d.image.size(), c.size);
    EXPECT_EQ(d.image.format(), c.want);
  }
}

TEST(Decode, RefusesWhatIsNotAPictureOrTooLarge) {
  EXPECT_FALSE(decode({}).ok());
  EXPECT_FALSE(decode("<html><body>404</body></html>").ok());

  // A header declaring 100,000 × 100,000 pixels is refused before any allocation.
  const auto started = std::chrono::steady_clock::now();
  const Decoded huge = decode(pngHeader(100000, 100000), 512LL << 20);
  EXPECT_FALSE(huge.ok());
  EXPECT_NE(huge.error.find("100000×100000"), std::string::npos) << huge.error;
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1));

  const QByteArray png = encoded(codedPicture(100, 100), "png");
  EXPECT_FALSE(decode(png, 100 * 100 * 4 - 1).ok());
  EXPECT_TRUE(decode(png, 100 * 100 * 4).ok());

  // A 1920 × 17,500 page is over Qt's own default limit but within the setting.
  const Decoded tall = decode(encoded(QImage(1920, 17500, QImage::Format_RGB32), "bmp"), 512LL << 20);
  EXPECT_TRUE(tall.ok()) << tall.error;
}

TEST(Decode, TruncatedPicturesNeverCrash) {
  const QByteArray jpeg = encoded(codedPicture(200, 200), "jpg");
  const QByteArray png = encoded(codedPicture(200, 200), "png");
  for (const QByteArray& whole : {jpeg, png})
    for (qsizetype cut : {qsizetype(10), whole.size() / 3, whole.size() - 20}) {
      const Decoded d = decode(whole.left(cut));
      if (d.ok()) EXPECT_EQ(d.image.size(), QSize(200, 200));
      else EXPECT_FALSE(d.error.empty());
    }
}
