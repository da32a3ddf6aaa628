#pragma once
// The one picture decoder of the program, with its one memory limit. Every picture from
// outside (downloaded, pasted as a data address, loaded for a designer or a preview)
// goes through decode(): its header, and every chunk or segment length the file
// declares, are checked against the file's size and the limit before anything is
// allocated. QtGui only, no widgets, so that picture logic can use it too.
#include <QByteArray>
#include <QImage>
#include <QtGlobal>
#include <string>

namespace velmora::picture {

// The most a decoded picture may take, from the setting max_picture_mb (512 MB when
// unset or not a positive number).
qint64 maxPictureBytes();

// What the header of a picture says, read without decoding it.
struct PictureHeader {
  enum class Format { Unknown, Png, Jpeg, Gif, Bmp, WebP };
  Format format = Format::Unknown;
  qint64 width = 0, height = 0;
  qint64 needBytes = 0;  // the decoded pixels at 32 bits (and a progressive JPEG's coefficients)
  std::string error;     // why it is refused (empty when it may be decoded)
  bool ok() const { return error.empty(); }
};

// Reads and checks the header and the declared lengths of JPEG, PNG, GIF, BMP and WebP
// bytes: refused when the format is none of these, a chunk or segment declares more
// bytes than the file holds, the size is empty, or decoding needs more than `maxBytes`.
// Cheap: it walks the headers and never inflates or decodes anything.
PictureHeader inspectPicture(const QByteArray& bytes, qint64 maxBytes);

struct Decoded {
  QImage image;       // 32 bits per pixel: RGB32, or ARGB32 where the source has alpha
  std::string error;  // why there is no image (empty when there is one)
  bool ok() const { return !image.isNull(); }
};

// Decodes JPEG, PNG, GIF (first frame), BMP and WebP (when Qt's plugin is installed)
// from memory, after inspectPicture() let them through. PNG is decoded row by row into
// the picture itself; the others by Qt's readers under the same limit. A truncated
// picture gives what the decoder could read, or an error; never a crash.
Decoded decode(const QByteArray& bytes, qint64 maxBytes = maxPictureBytes());

}  // namespace velmora::picture
