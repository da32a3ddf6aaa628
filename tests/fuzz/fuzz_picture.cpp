// The picture decoder on any bytes, with a small limit: the header check never lets a
// picture through that needs more than the limit, and nothing the decoders do for it
// allocates far beyond that (scripts/fuzz.sh caps this target's allocations).
#include <QByteArray>
#include <cstddef>
#include <cstdint>

#include "core/ui/picture_decoder.h"
#include "tests/fuzz/fuzz_support.h"

using namespace velmora;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, std::size_t size) {
  constexpr qint64 kLimit = 4 * 1024 * 1024;
  const QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes), qsizetype(size));
  const picture::PictureHeader header = picture::inspectPicture(data, kLimit);
  if (header.ok()) {
    FUZZ_CHECK(header.width > 0 && header.height > 0);
    FUZZ_CHECK(header.needBytes <= kLimit);
  }
  const picture::Decoded d = picture::decode(data, kLimit);
  if (d.ok()) {
    FUZZ_CHECK(header.ok());
    FUZZ_CHECK(qint64(d.image.width()) * d.image.height() * 4 <= kLimit);
    FUZZ_CHECK(d.image.format() == QImage::Format_RGB32 || d.image.format() == QImage::Format_ARGB32);
  } else {
    FUZZ_CHECK(!d.error.empty());
  }
  return 0;
}
