/*
 * Checks picture bytes and decodes them to 32-bit images. inspectPicture picks a format by the
 * leading bytes and walks that format's blocks without decoding pixels, yielding a size, a memory
 * need or a refusal. decode runs that check first, then sends PNG to libpng on little-endian
 * machines and the rest to Qt's reader. The caller passes the byte limit, which maxPictureBytes
 * can supply from the settings; Qt's own allocation limit, shared by the whole process, is set to
 * follow it.
 */
#include "core/ui/picture_decoder.h"

#include <png.h>

#include <QBuffer>
#include <QImageReader>
#include <QString>
#include <QtEndian>
#include <algorithm>
#include <atomic>
#include <csetjmp>
#include <cstdio>
#include <limits>
#include <cstring>

#include "core/numbers.h"
#include "core/settings.h"

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace velmora::picture {

namespace {

constexpr qint64 kMegabyte = 1024 * 1024;
using Format = PictureHeader::Format;

const char* const kNotAPicture = "不是可识别的图片（支持JPG、PNG、GIF、BMP、WebP）";
const char* const kBeyondFile = "图片文件不完整或已损坏（其中的数据块声明的长度超出了文件）";

QString megabytes(qint64 bytes) { return QString::number(double(bytes) / kMegabyte, 'f', 0); }

quint32 be32(const uchar* p) { return qFromBigEndian<quint32>(p); }
quint16 be16(const uchar* p) { return qFromBigEndian<quint16>(p); }
quint32 le32(const uchar* p) { return qFromLittleEndian<quint32>(p); }
quint16 le16(const uchar* p) { return qFromLittleEndian<quint16>(p); }
// w × h × k without overflow (saturating), for sizes read from a file.
qint64 product(qint64 w, qint64 h, qint64 k) {
  if (w <= 0 || h <= 0 || k <= 0) return 0;
  const __int128 p = __int128(w) * h * k;
  // The 128-bit product holds any two 32-bit sizes times a small k. Half the maximum is the cap,
  // so a caller may still add to the result without overflow.
  return p > std::numeric_limits<qint64>::max() / 2 ? std::numeric_limits<qint64>::max() / 2 : qint64(p);
}
quint32 le24(const uchar* p) { return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16; }

// Byte reader over the file: every length is compared with what is left before use.
struct Bytes {
  const uchar* p;
  qint64 n;
  // Comparing count with n - at avoids the sum at + count, which could overflow. With n = 100 and
  // at = 90, a count of 10 passes and 11 fails.
  bool has(qint64 at, qint64 count) const { return at >= 0 && count >= 0 && at <= n && count <= n - at; }
};

PictureHeader refused(Format f, const char* why) {
  PictureHeader h;
  h.format = f;
  h.error = why;
  return h;
}

// Width, height and what decoding them takes, checked against the limit.
PictureHeader sized(Format f, qint64 w, qint64 h, qint64 need, qint64 maxBytes) {
  PictureHeader out;
  out.format = f;
  out.width = w;
  out.height = h;
  out.needBytes = need;
  // Tested before the limit, because product gives 0 for an empty size and that need would pass as
  // small enough.
  if (w <= 0 || h <= 0) {
    out.error = "图片的宽度或高度为0，无法解码";
  } else if (need > maxBytes) {
    out.error = QStringLiteral("图片太大（%1×%2像素，解码需要%3 MB，上限%4 MB）")
                    .arg(w)
                    .arg(h)
                    .arg(megabytes(need), megabytes(maxBytes))
                    .toStdString();
  }
  return out;
}

// Walks the chunks from just after the 8-byte signature and accepts the file once IEND is reached
// with every chunk inside the data. Checksums are not compared here.
PictureHeader inspectPng(const Bytes& b, qint64 maxBytes) {
  qint64 at = 8;
  bool first = true;
  PictureHeader header;
  while (true) {
    // Twelve bytes are the smallest chunk: length, type and checksum around no data.
    if (!b.has(at, 12)) return refused(Format::Png, kBeyondFile);  // cut before IEND
    const qint64 length = be32(b.p + at);
    const uchar* type = b.p + at + 4;
    // The extra 4 is the checksum after the data.
    if (length > 0x7FFFFFFF || !b.has(at + 8, length + 4)) return refused(Format::Png, kBeyondFile);
    if (first) {
      // IHDR has to come first with its fixed 13 bytes, which also makes the two size reads below
      // stay inside the chunk.
      if (std::memcmp(type, "IHDR", 4) != 0 || length != 13) return refused(Format::Png, kNotAPicture);
      const qint64 w = be32(b.p + at + 8), h = be32(b.p + at + 12);
      // Rows go straight into the picture (libpng keeps two rows of its own besides).
      header = sized(Format::Png, w, h, product(w, h, 4), maxBytes);
      if (!header.ok()) return header;
      first = false;
    }
    if (std::memcmp(type, "IEND", 4) == 0) return header;
    // Each step moves on by at least 12, so the loop ends. After IHDR at 8 with length 13, the
    // next chunk is at 33.
    at += 12 + length;
  }
}

// Walks the marker segments up to the start of the scan, and needs a frame header before it. The
// compressed data after that point is left to the decoder.
PictureHeader inspectJpeg(const Bytes& b, qint64 maxBytes) {
  PictureHeader header;
  bool framed = false;
  for (qint64 at = 2;;) {
    // Anything between segments is skipped up to the next marker, as the decoder does.
    while (b.has(at, 1) && b.p[at] != 0xFF) ++at;
    while (b.has(at, 1) && b.p[at] == 0xFF) ++at;
    if (!b.has(at, 1)) return refused(Format::Jpeg, kBeyondFile);
    const uchar marker = b.p[at++];
    if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // no length
    // The end marker before any scan means there are no pixels to decode.
    if (marker == 0xD9) return refused(Format::Jpeg, kNotAPicture);
    if (!b.has(at, 2)) return refused(Format::Jpeg, kBeyondFile);
    const qint64 length = be16(b.p + at);
    // The length counts its own two bytes, so a value under 2 cannot be right.
    if (length < 2 || !b.has(at, length)) return refused(Format::Jpeg, kBeyondFile);
    if (marker == 0xDA) return framed ? header : refused(Format::Jpeg, kNotAPicture);  // the scan
    // C4, C8 and CC lie in the frame range but are not frame headers: Huffman tables, a reserved
    // marker and arithmetic coding settings.
    const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame && !framed) {
      // Eight bytes reach the component count at offset 7, after length, precision, height and
      // width.
      if (length < 8) return refused(Format::Jpeg, kNotAPicture);
      const qint64 h = be16(b.p + at + 3), w = be16(b.p + at + 5), components = b.p[at + 7];
      // These four are the progressive frame types. At 1000×800 with three components the need is
      // 800000 × (4 + 6) = 8000000 bytes, against 3200000 for a sequential frame.
      const bool progressive = marker == 0xC2 || marker == 0xC6 || marker == 0xCA || marker == 0xCE;
      // A progressive picture keeps every coefficient (two bytes each) until its last scan.
      header = sized(Format::Jpeg, w, h, w * h * (4 + (progressive ? std::max<qint64>(components, 1) * 2 : 0)),
                     maxBytes);
      if (!header.ok()) return header;
      framed = true;
    }
    at += length;
  }
}

// GIF data sub-blocks: a length byte, that many bytes, until a zero length.
bool skipSubBlocks(const Bytes& b, qint64& at) {
  // On success `at` is left just past the zero byte, ready for the next block; false means a
  // sub-block ran out of the file.
  while (true) {
    if (!b.has(at, 1)) return false;
    const qint64 length = b.p[at++];
    if (length == 0) return true;
    if (!b.has(at, length)) return false;
    at += length;
  }
}

PictureHeader inspectGif(const Bytes& b, qint64 maxBytes) {
  // Thirteen bytes are the 6-byte signature and the 7-byte screen descriptor.
  if (!b.has(0, 13)) return refused(Format::Gif, kBeyondFile);
  qint64 w = le16(b.p + 6), h = le16(b.p + 8);
  const uchar flags = b.p[10];
  qint64 at = 13;
  // The low three bits give the global colour table's size: 7 means 2 << 7 = 256 entries of 3
  // bytes, so 768 bytes to skip.
  if (flags & 0x80) at += 3 * (qint64(2) << (flags & 7));
  while (true) {
    if (!b.has(at, 1)) return refused(Format::Gif, kBeyondFile);
    const uchar block = b.p[at++];
    if (block == 0x21) {  // extension: its label, then sub-blocks
      // This may step past the end; the has() test inside skipSubBlocks catches it.
      ++at;
      if (!skipSubBlocks(b, at)) return refused(Format::Gif, kBeyondFile);
    } else if (block == 0x2C) {  // the first frame: the only one decoded
      if (!b.has(at, 9)) return refused(Format::Gif, kBeyondFile);
      const qint64 left = le16(b.p + at), top = le16(b.p + at + 2);
      const qint64 fw = le16(b.p + at + 4), fh = le16(b.p + at + 6);
      const uchar local = b.p[at + 8];
      at += 9;
      if (local & 0x80) at += 3 * (qint64(2) << (local & 7));
      ++at;  // the code size
      if (!skipSubBlocks(b, at)) return refused(Format::Gif, kBeyondFile);
      // A frame reaching past the screen widens the picture.
      w = std::max(w, left + fw);
      // A 100-pixel-wide screen with a frame 80 wide at left 60 gives a width of 140.
      h = std::max(h, top + fh);
      return sized(Format::Gif, w, h, product(w, h, 4), maxBytes);
    } else {
      // The trailer 0x3B before any frame is a well-formed file with no picture in it; any other
      // byte is taken as damage.
      return refused(Format::Gif, block == 0x3B ? kNotAPicture : kBeyondFile);
    }
  }
}

PictureHeader inspectBmp(const Bytes& b, qint64 maxBytes) {
  // The 14-byte file header plus the smallest info header, 12 bytes, so the fields of the short
  // form can be read without another test.
  if (!b.has(0, 26)) return refused(Format::Bmp, kBeyondFile);
  const qint64 offset = le32(b.p + 10), headerSize = le32(b.p + 14);
  qint64 w = 0, h = 0, bits = 0, compression = 0;
  if (headerSize == 12) {
    w = le16(b.p + 18);
    h = le16(b.p + 20);
    bits = le16(b.p + 24);
  } else if (headerSize >= 40 && b.has(14, headerSize)) {
    // The longer headers hold signed sizes. A negative width stays negative and is refused by
    // sized, while a negative height is legal.
    w = qint32(le32(b.p + 18));
    h = qint32(le32(b.p + 22));
    bits = le16(b.p + 28);
    compression = le32(b.p + 30);
  } else {
    return refused(Format::Bmp, headerSize >= 40 ? kBeyondFile : kNotAPicture);
  }
  h = std::abs(h);  // negative: rows top-down
  PictureHeader header = sized(Format::Bmp, w, h, product(w, h, 4), maxBytes);
  if (!header.ok()) return header;
  if (offset > b.n) return refused(Format::Bmp, kBeyondFile);
  // Uncompressed rows have a known size: the file must hold them all.
  const bool plain = compression == 0 || compression == 3 || compression == 6;
  if (plain && (bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32)) {
    // Rows are padded to a multiple of four bytes: 5 pixels of 24 bits are 120 bits, which become
    // 16 bytes. The stride is at most 4 × w, so stride * h stays within the need already checked
    // against the limit.
    const qint64 stride = (w * bits + 31) / 32 * 4;
    if (!b.has(offset, stride * h)) return refused(Format::Bmp, kBeyondFile);
  }
  return header;
}

PictureHeader inspectWebp(const Bytes& b, qint64 maxBytes) {
  // inspectPicture has matched "WEBP" at offset 8, so these bytes exist. The RIFF length counts
  // from offset 8.
  const qint64 riff = le32(b.p + 4);
  if (!b.has(8, riff)) return refused(Format::WebP, kBeyondFile);
  // The walk stops at the end the RIFF header declares; bytes after it are ignored.
  const Bytes body{b.p, 8 + riff};
  qint64 w = 0, h = 0;
  bool animated = false;
  for (qint64 at = 12; body.has(at, 8);) {
    const uchar* tag = b.p + at;
    const qint64 size = le32(b.p + at + 4);
    if (!body.has(at + 8, size)) return refused(Format::WebP, kBeyondFile);
    const uchar* d = b.p + at + 8;
    qint64 cw = 0, ch = 0;
    if (std::memcmp(tag, "VP8X", 4) == 0 && size >= 10) {
      animated = d[0] & 0x02;
      // Canvas sizes are stored less one, in 24 bits each.
      cw = 1 + le24(d + 4);
      ch = 1 + le24(d + 7);
    } else if (std::memcmp(tag, "VP8 ", 4) == 0 && size >= 10) {
      // Width and height follow a 3-byte frame tag and a 3-byte start code. The top two bits of
      // each are a scaling hint and are masked off.
      cw = le16(d + 6) & 0x3FFF;
      ch = le16(d + 8) & 0x3FFF;
    } else if (std::memcmp(tag, "VP8L", 4) == 0 && size >= 5) {
      // After one signature byte come two 14-bit fields, width less one and height less one.
      const quint32 bits = le32(d + 1);
      cw = (bits & 0x3FFF) + 1;
      ch = ((bits >> 14) & 0x3FFF) + 1;
    } else if (std::memcmp(tag, "ANMF", 4) == 0 && size >= 16) {
      // Frame offsets are stored halved and sizes less one: a stored x of 10 and width of 99 reach
      // 20 + 1 + 99 = 120.
      cw = le24(d) * 2 + 1 + le24(d + 6);
      ch = le24(d + 3) * 2 + 1 + le24(d + 9);
    }
    // The largest extent of any chunk counts. A file with none of these chunks stays at 0×0, which
    // sized refuses.
    w = std::max(w, cw);
    h = std::max(h, ch);
    // Chunks of odd size carry a padding byte: size 5 moves on by 8 + 5 + 1 = 14.
    at += 8 + size + (size & 1);
  }
  // An animation is composed on a canvas beside the frame being decoded.
  return sized(Format::WebP, w, h, product(w, h, animated ? 8 : 4), maxBytes);
}

// Qt's readers refuse allocations beyond their own limit: it follows ours.
void applyAllocationLimit(qint64 maxBytes) {
  static std::atomic<int> applied{-1};
  // Rounded up to whole megabytes, so 1.5 MB gives 2. The lower bound of 1 matters because Qt
  // takes 0 as no limit at all.
  const int mb = int(std::clamp<qint64>((maxBytes + kMegabyte - 1) / kMegabyte, 1, 1 << 20));
  // The exchange remembers the last value, so Qt is called just when the limit changes.
  if (applied.exchange(mb) != mb) QImageReader::setAllocationLimit(mb);
}

// A picture's pixels in memory of their own. A tall page is tens of megabytes, and
// touching that many fresh small pages costs more than decoding them: large pictures
// ask for huge pages where the system has them (a hint; plain pages otherwise).
QImage newPicture(int w, int h, QImage::Format format) {
#ifdef __linux__
  constexpr qint64 kHuge = 2 * kMegabyte;
  const qint64 bytesPerLine = qint64(w) * 4;
  const qint64 bytes = bytesPerLine * h;
  if (bytes >= 4 * kHuge) {
    // One huge page more than the pixels need, so that the aligned start still leaves room for
    // them all: 9 MB of pixels map 12 MB.
    const size_t length = size_t((bytes + 2 * kHuge - 1) / kHuge * kHuge);
    void* base = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (base != MAP_FAILED) {
      auto* aligned = reinterpret_cast<uchar*>((reinterpret_cast<quintptr>(base) + kHuge - 1) & ~quintptr(kHuge - 1));
      madvise(aligned, size_t(bytes), MADV_HUGEPAGE);
      struct Mapping {
        void* base;
        size_t length;
      };
      // Unmapping needs the address and length mmap was given, not the aligned pointer, so they
      // travel with the image and are released when its last copy goes.
      auto* mapping = new Mapping{base, length};
      return QImage(
          aligned, w, h, qsizetype(bytesPerLine), format,
          [](void* info) {
            auto* m = static_cast<Mapping*>(info);
            munmap(m->base, m->length);
            delete m;
          },
          mapping);
    }
  }
#endif
  return QImage(w, h, format);
}

// ---- PNG by libpng, row by row into the picture ----

struct PngInput {
  const uchar* p;
  size_t n, at;
};

void readPngBytes(png_structp png, png_bytep out, size_t length) {
  auto* in = static_cast<PngInput*>(png_get_io_ptr(png));
  // `at` never passes `n`, so the subtraction cannot wrap. png_error does not return: it goes
  // through pngFailed and jumps out.
  if (in->n - in->at < length) png_error(png, "truncated");
  std::memcpy(out, in->p + in->at, length);
  in->at += length;
}

struct PngError {
  char text[128];
};

void pngFailed(png_structp png, png_const_charp message) {
  // The text is copied into the PngError owned by decodePng's reader, cut to 127 characters if
  // need be, so it can still be read after the jump.
  auto* e = static_cast<PngError*>(png_get_error_ptr(png));
  std::snprintf(e->text, sizeof e->text, "%s", message);
  // Lands at the setjmp armed last, in pngStart or pngRows, which then returns false.
  png_longjmp(png, 1);
}

void pngWarned(png_structp, png_const_charp) {}

// Lives in decodePng's frame, which the jumps never skip, so its destructor frees libpng's
// structures on each way out.
struct PngReader {
  png_structp png = nullptr;
  png_infop info = nullptr;
  PngError error{};
  ~PngReader() { png_destroy_read_struct(&png, &info, nullptr); }
};

// The chunks no picture here needs (text, colour profiles, times...): skipped unread,
// so none of them allocates or inflates anything.
const png_byte kSkippedChunks[] =
    "bKGD\0cHRM\0eXIf\0gAMA\0hIST\0iCCP\0iTXt\0oFFs\0pCAL\0pHYs\0sBIT\0sCAL\0sPLT\0sRGB\0tEXt\0tIME\0zTXt";

// Reads the header and sets the transformations to 32-bit BGRA/BGRX rows. No C++ object
// lives in this frame: libpng leaves it by longjmp.
bool pngStart(PngReader& r, PngInput& in, const PictureHeader& header, bool& alpha, int& passes) {
  // An error in any call below comes back here and returns false, with the message in r.error.
  if (setjmp(png_jmpbuf(r.png))) return false;
  png_set_read_fn(r.png, &in, readPngBytes);
  png_set_keep_unknown_chunks(r.png, PNG_HANDLE_CHUNK_NEVER, nullptr, 0);
  // Each name takes 5 bytes with its zero, the last one using the literal's own terminator: 85 / 5
  // = 17 names. tRNS is not among them, because the alpha test below needs it.
  png_set_keep_unknown_chunks(r.png, PNG_HANDLE_CHUNK_NEVER, kSkippedChunks, int(sizeof kSkippedChunks / 5));
  // The header libpng reads may not exceed the size that was checked against the memory limit.
  png_set_user_limits(r.png, png_uint_32(header.width), png_uint_32(header.height));
  png_set_chunk_malloc_max(r.png, 1 << 20);
  png_read_info(r.png, r.info);
  png_set_expand(r.png);
  png_set_scale_16(r.png);
  png_set_gray_to_rgb(r.png);
  png_set_bgr(r.png);
  // Gives 7 passes for an interlaced picture and 1 otherwise; it must be called before
  // png_read_update_info.
  passes = png_set_interlace_handling(r.png);
  alpha = (png_get_color_type(r.png, r.info) & PNG_COLOR_MASK_ALPHA) || png_get_valid(r.png, r.info, PNG_INFO_tRNS);
  if (!alpha) png_set_filler(r.png, 0xFF, PNG_FILLER_AFTER);
  png_read_update_info(r.png, r.info);
  // pngRows relies on rows of exactly four bytes a pixel to stay inside the picture. A mismatch
  // returns false without a message, and decodePng then uses its general one.
  return png_get_rowbytes(r.png, r.info) == size_t(header.width) * 4;
}

bool pngRows(PngReader& r, uchar* bits, qsizetype bytesPerLine, int height, int passes, int* rowsDone) {
  // Armed again because the jump point set in pngStart died when that function returned.
  if (setjmp(png_jmpbuf(r.png))) return false;
  for (int pass = 0; pass < passes; ++pass)
    for (int y = 0; y < height; ++y) {
      // Later passes of an interlaced picture add pixels to rows already partly filled, so the
      // same row memory is passed each time.
      png_read_row(r.png, bits + qsizetype(y) * bytesPerLine, nullptr);
      // Counted in the last pass, when a row is final, and written to the caller's variable so
      // that the value survives a jump.
      if (pass == passes - 1) *rowsDone = y + 1;
    }
  return true;
}

Decoded decodePng(const QByteArray& bytes, const PictureHeader& header) {
  Decoded out;
  PngReader r;
  r.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &r.error, pngFailed, pngWarned);
  if (r.png) r.info = png_create_info_struct(r.png);
  if (!r.png || !r.info) {
    out.error = "内存不足，图片无法解码";
    return out;
  }
  PngInput in{reinterpret_cast<const uchar*>(bytes.constData()), size_t(bytes.size()), 0};
  bool alpha = false;
  int passes = 1;
  if (!pngStart(r, in, header, alpha, passes)) {
    out.error = std::string("图片无法解码：") + (r.error.text[0] ? r.error.text : "PNG格式错误");
    return out;
  }
  // On little-endian machines both formats lie in memory as blue, green, red, then alpha or
  // filler, which is the order pngStart asks libpng for.
  QImage image = newPicture(int(header.width), int(header.height), alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
  if (image.isNull()) {
    out.error = "图片太大，内存不足";
    return out;
  }
  int rowsDone = 0;
  if (!pngRows(r, image.bits(), image.bytesPerLine(), image.height(), passes, &rowsDone)) {
    // A picture cut short keeps the rows that arrived; the rest stays blank.
    if (rowsDone == 0 || passes > 1) {
      // With several passes no row is complete until the last, so a broken interlaced picture is
      // refused whole.
      out.error = std::string("图片无法解码：") + r.error.text;
      return out;
    }
    // If row 400 of 1000 fails, rows 0 to 399 stay and the other 600 are filled: transparent with
    // alpha, white without. The fill is needed because a new QImage's memory is uninitialised.
    for (int y = rowsDone; y < image.height(); ++y)
      std::memset(image.scanLine(y), alpha ? 0 : 0xFF, size_t(image.bytesPerLine()));
  }
  out.image = std::move(image);
  return out;
}

// ---- The others by Qt's readers ----

Decoded decodeWithQt(const QByteArray& bytes, const PictureHeader& header, qint64 maxBytes) {
  Decoded out;
  applyAllocationLimit(maxBytes);
  QByteArray data = bytes;  // shared, not copied: the buffer only reads
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  const char* name = header.format == Format::Jpeg ? "jpeg"
                     : header.format == Format::Gif ? "gif"
                     : header.format == Format::Bmp ? "bmp"
                                                    : "webp";
  QImageReader reader(&buffer, name);
  // The picture keeps its stored orientation, so its sides match those inspectPicture read.
  reader.setAutoTransform(false);
  if (!reader.canRead()) {
    out.error = kNotAPicture;
    return out;
  }
  QImage image;
  if (!reader.read(&image) || image.isNull()) {
    out.error = "图片无法解码：" + reader.errorString().toStdString();
    return out;
  }
  // Checked again on the real image, since the reader may arrive at another size than the header
  // walk did.
  if (qint64(image.width()) * image.height() * 4 > maxBytes) {
    out.error = QStringLiteral("图片太大（%1×%2像素）").arg(image.width()).arg(image.height()).toStdString();
    return out;
  }
  const QImage::Format want = image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32;
  // The result has the same two formats as decodePng. The conversion needs memory and may leave a
  // null image, hence the test after it.
  if (image.format() != want) image.convertTo(want);
  if (image.isNull()) {
    out.error = "图片太大，内存不足";
    return out;
  }
  out.image = std::move(image);
  return out;
}

}  // namespace

qint64 maxPictureBytes() {
  const std::string text = settings().get("pictures", "max_picture_mb");
  const double mb = text.empty() ? 0 : parseNumber(text);
  // Written as a negation so that NaN falls back to the default too, along with an empty, zero or
  // negative setting.
  if (!(mb > 0)) return 512 * kMegabyte;
  // The cap of 1048576 MB is 2^40 bytes, so the conversion to an integer cannot overflow.
  // Fractions work: 0.5 gives 524288 bytes.
  return qint64(std::min(mb, 1048576.0) * kMegabyte);
}

PictureHeader inspectPicture(const QByteArray& bytes, qint64 maxBytes) {
  const Bytes b{reinterpret_cast<const uchar*>(bytes.constData()), bytes.size()};
  if (b.n == 0) return refused(Format::Unknown, "图片内容为空");
  // The length comes from strlen, so a signature passed here cannot contain a zero byte. Data
  // shorter than the signature does not match.
  auto starts = [&](const char* magic, qint64 at = 0) {
    const qint64 n = qint64(std::strlen(magic));
    return b.has(at, n) && std::memcmp(b.p + at, magic, size_t(n)) == 0;
  };
  if (starts("\x89PNG\r\n\x1a\n")) return inspectPng(b, maxBytes);
  if (b.has(0, 3) && b.p[0] == 0xFF && b.p[1] == 0xD8 && b.p[2] == 0xFF) return inspectJpeg(b, maxBytes);
  if (starts("GIF87a") || starts("GIF89a")) return inspectGif(b, maxBytes);
  if (starts("BM")) return inspectBmp(b, maxBytes);
  if (starts("RIFF") && starts("WEBP", 8)) return inspectWebp(b, maxBytes);
  return refused(Format::Unknown, kNotAPicture);
}

Decoded decode(const QByteArray& bytes, qint64 maxBytes) {
  const PictureHeader header = inspectPicture(bytes, maxBytes);
  // Oversized or cut files end here, before any memory for pixels is asked for.
  if (!header.ok()) return {{}, header.error};
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
  // decodePng writes bytes in little-endian pixel order, so on other machines PNG goes to Qt's
  // reader with the rest.
  if (header.format == Format::Png) return decodePng(bytes, header);
#endif
  return decodeWithQt(bytes, header, maxBytes);
}

}  // namespace velmora::picture
