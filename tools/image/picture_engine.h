#pragma once
// The picture engine: cutting rectangles out of pictures into uncompressed BMP files.
// Pictures are decoded by the program's one decoder (core/ui/picture_decoder.h).
// QtGui only, no widgets.
#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QString>
#include <cstdint>
#include <optional>
#include <string>

#include "core/ui/picture_decoder.h"

namespace velmora::picture {

// The region (x, y, w, h) of a W × H picture, or nothing when it starts outside the
// picture (x or y negative or beyond the edge) or has no positive width or height.
// Past the right or bottom edge it is cut at the edge; a region starting exactly at
// the edge keeps width (or height) 0. Computed in 64 bits, so x + w cannot overflow.
std::optional<QRect> clampRegion(qint64 W, qint64 H, qint64 x, qint64 y, qint64 w, qint64 h);

// Bytes of one BMP row: 4-byte aligned.
qint64 bmpStride(qint64 width, int bitsPerPixel);
// File and info headers of an uncompressed bottom-up BMP (54 bytes); the data offset
// leaves room for a 256-colour table at 8 bits per pixel.
QByteArray bmpHeaders(int width, int height, int bitsPerPixel);

// A region of BMP bytes (8, 16, 24 or 32 bits per pixel, uncompressed, bottom-up) as
// new BMP bytes at the same bit depth, the colour table copied at 8 bits. Empty bytes
// when the source is not such a BMP or the region is impossible (see clampRegion).
QByteArray cutBmp(const QByteArray& source, int x, int y, int w, int h);

// Streams the rows of `region` of a 32-bit picture into a 32-bit BMP file, through a
// temporary file renamed over `path` at the end: the picture is never copied and a
// failed write leaves any earlier file as it was. False (with `error`) on failure.
bool writeRegionBmp(const QImage& picture, const QRect& region, const QString& path, QString* error = nullptr);

// Writes bytes through a temporary file renamed over `path`.
bool writeBytesAtomic(const QByteArray& bytes, const QString& path, QString* error = nullptr);

}  // namespace velmora::picture
