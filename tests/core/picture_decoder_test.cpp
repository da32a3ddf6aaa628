// The one picture decoder: hostile headers refused before anything is allocated, every
// kind of PNG decoded row by row as Qt's reader sees it, and the limit from the settings.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <QtEndian>
#include <chrono>
#include <string>

#include "core/ui/picture_decoder.h"

using namespace velmora::picture;

namespace {

// PNG stores its lengths, dimensions and checksums big-endian, so the chunk helpers build on this
// one.
QByteArray be32(quint32 v) {
  char b[4];
  qToBigEndian(v, b);
  return QByteArray(b, 4);
}
// BMP headers and RIFF sizes are little-endian; mixing this up with be32 would turn 54 into
// 905,969,664.
QByteArray le32(quint32 v) {
  char b[4];
  qToLittleEndian(v, b);
  return QByteArray(b, 4);
}

// Bitwise CRC-32 as PNG defines it: start from all ones, feed each byte in at the low end, and
// invert the result.
quint32 crc32Of(const QByteArray& data) {
  quint32 c = 0xFFFFFFFF;
  for (char ch : data) {
    // Without the cast, a byte of 0x80 or more could be sign-extended and flip the upper 24 bits
    // of c as well.
    c ^= uchar(ch);
    // 0 - (c & 1) is all ones when the low bit is set and zero otherwise, so the polynomial is
    // applied only for a set bit, without a branch.
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320 & (0 - (c & 1)));
  }
  return ~c;
}

// The length in front counts the data alone, while the CRC covers the type and the data. type must
// point to at least four characters, since exactly four are read.
QByteArray chunk(const char* type, const QByteArray& data) {
  const QByteArray body = QByteArray(type, 4) + data;
  return be32(quint32(data.size())) + body + be32(crc32Of(body));
}

const QByteArray kPngSignature("\x89PNG\r\n\x1a\n", 8);

// The 13 data bytes are width, height, depth, colour type and three zeros for compression, filter
// and interlace. The defaults give 8-bit RGB, three bytes a pixel.
QByteArray ihdr(quint32 w, quint32 h, char depth = 8, char colour = 2) {
  return chunk("IHDR", be32(w) + be32(h) + QByteArray(1, depth) + QByteArray(1, colour) + QByteArray(3, '\0'));
}

// A zlib stream: qCompress's, without the length it puts in front.
QByteArray deflated(const QByteArray& raw) { return qCompress(raw, 9).mid(4); }

// The result of write is dropped, so a failed encoding shows up only as empty or incomplete bytes.
QByteArray encoded(const QImage& img, const char* format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter(&buffer, format).write(img);
  return bytes;
}

// The reference the decoder is measured against. QBuffer needs a non-const array, hence the copy;
// the reader is given no format name and works it out from the content.
QImage qtDecoded(const QByteArray& bytes) {
  QByteArray data = bytes;
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  return QImageReader(&buffer).read();
}

// Each channel follows a different formula, so swapped channels or shifted rows show up. Pixel (1,
// 2) gets red 9, green 34, blue 15 and alpha 33; a format without alpha drops the last.
QImage pattern(int w, int h, QImage::Format format) {
  QImage img(w, h, format);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) img.setPixel(x, y, qRgba(x * 9 % 256, y * 17 % 256, (x ^ y) * 5 % 256, (x + y) * 11 % 256));
  return img;
}

}  // namespace

TEST(PictureDecoder, HostileHeadersAreRefusedFastAndBeforeAllocating) {
  // Signature 8, header chunk 25, length 4 and type 4 make the 41 bytes; nothing follows the type,
  // so the declared 2 GiB can't be there.
  const QByteArray text2GiB = kPngSignature + ihdr(1, 1) + be32(0x80000000u) + "tEXt";
  ASSERT_EQ(text2GiB.size(), 41);
  // File header of 14 bytes and info header of 40, completed by the next statement with one plane
  // and 32 bits. The pixels would need 3.6 billion bytes, well over the 512 MiB passed below.
  QByteArray bmp = QByteArray("BM") + le32(54) + le32(0) + le32(54) + le32(40) + le32(30000) + le32(30000);
  bmp += QByteArray("\x01\x00\x20\x00", 4) + QByteArray(24, '\0');
  // At 24 bits a row of 100 pixels takes 300 bytes, so 100 rows need 30,000 and only 100 are
  // present. The picture itself is far below the limit, so the refusal has to come from the file's
  // length.
  const QByteArray shortRows = QByteArray("BM") + le32(0) + le32(0) + le32(54) + le32(40) + le32(100) + le32(100) +
                               QByteArray("\x01\x00\x18\x00", 4) + QByteArray(24, '\0') + QByteArray(100, '\x7f');
  // The canvas is stored as width and height minus one in 24 bits each: ff 3f 00 is 16383, meaning
  // 16384. At four bytes a pixel that is 1 GiB.
  QByteArray webp = QByteArray("VP8X") + le32(10) + QByteArray(4, '\0') + QByteArray("\xff\x3f\x00\xff\x3f\x00", 6);
  // The RIFF size leaves out its own eight leading bytes: 4 for WEBP plus the 18-byte chunk gives
  // 22.
  webp = QByteArray("RIFF") + le32(quint32(4 + webp.size())) + "WEBP" + webp;
  struct Case {
    const char* name;
    QByteArray bytes;
    const char* says;
  } cases[] = {
      {"a 41-byte PNG whose text chunk declares 2 GiB", text2GiB, "超出了文件"},
      {"a PNG chunk one byte longer than the file", kPngSignature + ihdr(4, 4) + chunk("IDAT", "xyz").chopped(1), "超出了文件"},
      {"a PNG of 100,000 x 100,000", kPngSignature + ihdr(100000, 100000), "100000×100000"},
      {"a PNG without its header chunk", kPngSignature + chunk("IEND", {}), "不是可识别的图片"},
      {"a PNG 0 pixels wide", kPngSignature + ihdr(0, 5) + chunk("IEND", {}), "宽度或高度为0"},
      {"a JPEG segment beyond the file", QByteArray("\xff\xd8\xff\xe0\xff\xf0JFIF", 10), "超出了文件"},
      {"a progressive JPEG of 65535 x 65535",
       QByteArray("\xff\xd8\xff\xc2\x00\x11\x08\xff\xff\xff\xff\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01"
                  "\xff\xda\x00\x08\x01\x01\x00\x00\x3f\x00\xff\xd9", 33),
       "65535×65535"},
      {"a GIF screen of 65535 x 65535",
       QByteArray("GIF89a\xff\xff\xff\xff\x00\x00\x00,\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00;", 29),
       "65535×65535"},
      {"a GIF cut inside its picture data", QByteArray("GIF89a\x01\x00\x01\x00\x00\x00\x00,\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x09\x44", 24), "超出了文件"},
      {"a BMP of 30,000 x 30,000 in 54 bytes", bmp, "30000×30000"},
      {"a BMP whose rows the file does not hold", shortRows, "超出了文件"},
      {"a WebP canvas of 16384 x 16384", webp, "16384×16384"},
      {"an HTML page", "<html><body>404</body></html>", "不是可识别的图片"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto started = std::chrono::steady_clock::now();
    const Decoded d = decode(c.bytes, 512LL << 20);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(200));
    EXPECT_FALSE(d.ok());
    // Matching the message as well as the failure ensures that each case is refused for its own
    // reason and not by some earlier check.
    EXPECT_NE(d.error.find(c.says), std::string::npos) << d.error;
    // The header inspection alone must refuse the same bytes under the same limit.
    EXPECT_FALSE(inspectPicture(c.bytes, 512LL << 20).ok());
  }
}

TEST(PictureDecoder, EveryKindOfPngAsQtReadsIt) {
  struct Case {
    const char* name;
    QImage image;
  } cases[] = {
      {"RGB", pattern(37, 23, QImage::Format_RGB32)},
      {"RGBA", pattern(37, 23, QImage::Format_ARGB32)},
      {"grey", pattern(37, 23, QImage::Format_RGB32).convertToFormat(QImage::Format_Grayscale8)},
      {"16-bit grey", pattern(37, 23, QImage::Format_RGB32).convertToFormat(QImage::Format_Grayscale16)},
      {"16-bit RGBA", pattern(37, 23, QImage::Format_ARGB32).convertToFormat(QImage::Format_RGBA64)},
      {"palette with transparency", pattern(37, 23, QImage::Format_ARGB32).convertToFormat(QImage::Format_Indexed8)},
      {"1 bit", pattern(37, 23, QImage::Format_RGB32).convertToFormat(QImage::Format_Mono)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    ASSERT_TRUE(writer.write(c.image));
    const Decoded d = decode(bytes, 512LL << 20);
    ASSERT_TRUE(d.ok()) << d.error;
    const QImage want = qtDecoded(bytes);
    // Sizes must agree before the loop below, which uses the reference's bounds to index both
    // pictures.
    ASSERT_EQ(d.image.size(), want.size());
    EXPECT_EQ(d.image.format(), want.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    // Grey, palette and 16-bit references are brought to 8 bits a channel first, so that both
    // sides compare as the same kind of value.
    const QImage wantArgb = want.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < want.height(); ++y)
      for (int x = 0; x < want.width(); ++x) ASSERT_EQ(d.image.pixel(x, y), wantArgb.pixel(x, y)) << x << "," << y;
  }
}

TEST(PictureDecoder, InterlacedPngAndSkippedChunks) {
  // An interlaced 3 x 3 RGB picture written by hand: the seven passes, filter 0.
  const QRgb px[3][3] = {{0xff102030, 0xff405060, 0xff708090}, {0xffa0b0c0, 0xffd0e0f0, 0xff010203},
                         {0xff040506, 0xff070809, 0xff0a0b0c}};
  auto rgb = [&](int x, int y) {
    return QByteArray(1, char(qRed(px[y][x]))) + char(qGreen(px[y][x])) + char(qBlue(px[y][x]));
  };
  // Every non-empty pass row starts with its own filter byte, and an empty pass adds nothing at
  // all, not even that byte. The six rows come to 33 bytes.
  QByteArray raw;
  raw += QByteArray(1, '\0') + rgb(0, 0);               // pass 1: (0,0)
  raw += QByteArray(1, '\0') + rgb(2, 0);               // pass 4: x=2, y=0 (pass 2, 3 empty)
  raw += QByteArray(1, '\0') + rgb(0, 2) + rgb(2, 2);   // pass 5: y=2, x=0,2
  raw += QByteArray(1, '\0') + rgb(1, 0);               // pass 6: y=0, x=1
  raw += QByteArray(1, '\0') + rgb(1, 2);               // pass 6: y=2, x=1
  raw += QByteArray(1, '\0') + rgb(0, 1) + rgb(1, 1) + rgb(2, 1);  // pass 7: y=1
  QByteArray header = ihdr(3, 3);
  // Offset 20 skips the length and type (8), width and height (8), and depth, colour, compression
  // and filter (4).
  header[8 + 8 + 4] = 1;  // interlace method 1 (the CRC is recomputed below)
  // mid(8, 13) takes just the data back out, and chunk wraps it again with a matching CRC.
  header = chunk("IHDR", header.mid(8, 13));
  // A compressed text chunk that would inflate to 16 MB: never read.
  const QByteArray bomb = chunk("zTXt", QByteArray("k\0\0", 3) + deflated(QByteArray(16 << 20, 'a')));
  const QByteArray png = kPngSignature + header + bomb + chunk("IDAT", deflated(raw)) + chunk("IEND", {});
  const auto started = std::chrono::steady_clock::now();
  const Decoded d = decode(png, 512LL << 20);
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(200));
  ASSERT_TRUE(d.ok()) << d.error;
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x) EXPECT_EQ(d.image.pixel(x, y), px[y][x]) << x << "," << y;
}

TEST(PictureDecoder, DataEndingEarlyKeepsTheRowsThatArrived) {
  // 40 rows declared, 20 in the data: the picture comes back with the rest left white.
  QByteArray raw;
  // A row is 1 + 8 * 3 = 25 bytes, so 500 of the 1,000 declared bytes are supplied. The values
  // stay within a byte: at most 190 for y and 210 for x.
  for (int y = 0; y < 20; ++y) {
    raw += '\0';
    for (int x = 0; x < 8; ++x) raw += QByteArray(1, char(y * 10)) + char(x * 30) + char(7);
  }
  // The chunks and the zlib stream are complete in themselves; only the pixel data inside is
  // short, unlike a file cut off midway.
  const QByteArray png = kPngSignature + ihdr(8, 40) + chunk("IDAT", deflated(raw)) + chunk("IEND", {});
  const Decoded d = decode(png, 512LL << 20);
  ASSERT_TRUE(d.ok()) << d.error;
  // Row 19 is the last one supplied and row 20 the first one missing, so these two checks pin the
  // exact boundary.
  EXPECT_EQ(d.image.pixel(3, 19), qRgb(190, 90, 7));
  EXPECT_EQ(d.image.pixel(3, 20), qRgb(255, 255, 255));
}

TEST(PictureDecoder, TheLimitComesFromTheSettingsAndCountsThePixels) {
  EXPECT_EQ(maxPictureBytes(), 512LL << 20);  // the shipped setting
  const QByteArray png = encoded(pattern(100, 100, QImage::Format_RGB32), "png");
  const PictureHeader h = inspectPicture(png, 512LL << 20);
  EXPECT_EQ(h.format, PictureHeader::Format::Png);
  EXPECT_EQ(h.width, 100);
  EXPECT_EQ(h.needBytes, 100 * 100 * 4);
  // The need is 40,000 bytes at four a pixel, however small the PNG file is, so a limit of 39,999
  // must refuse it.
  EXPECT_FALSE(inspectPicture(png, 100 * 100 * 4 - 1).ok());
}
