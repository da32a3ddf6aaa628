// Text utilities and charset decoding on hostile page bytes: no crash, UTF-8 out, and
// the inverse pairs stay inverse.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/text_util.h"
#include "core/utf8_text.h"
#include "tests/fuzz/fuzz_support.h"

using namespace velmora;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, std::size_t size) {
  const std::string_view data(reinterpret_cast<const char*>(bytes), size);
  const auto [head, body] = fuzz::splitAtNul(data);

  // Charset names come from headers and meta tags: any text.
  for (std::string_view charset : {head, std::string_view("utf-8"), std::string_view("gbk"),
                                   std::string_view("big5"), std::string_view("")}) {
    const std::string text = decodeCharset(body, charset);
    FUZZ_CHECK(isValidUtf8(text));
  }
  FUZZ_CHECK(isValidUtf8(percentDecode(data, true)));
  FUZZ_CHECK(isValidUtf8(percentDecode(data, false)));
  FUZZ_CHECK(isValidUtf8(toUtf8(data)));

  // Valid text survives GBK and percent encoding both ways.
  std::string utf8(data);
  repairUtf8(utf8);
  FUZZ_CHECK(toUtf8(fromUtf8(utf8)) == utf8);
  FUZZ_CHECK(percentDecode(percentEncode(utf8), true) == utf8);
  FUZZ_CHECK(hexToBytes(bytesToHex(data)) == data);
  FUZZ_CHECK(hexToBytes(bytesToHex(data, false)) == data);
  (void)hexToBytes(data);

  // Markers taken from the input: the first two NUL-separated pieces.
  const auto [left, afterLeft] = fuzz::splitAtNul(body);
  const auto [right, subject] = fuzz::splitAtNul(afterLeft);
  const std::size_t start = size ? bytes[0] : 0;
  const std::string found = between(subject, left, right, start, size % 2 == 0);
  FUZZ_CHECK(found.size() <= subject.size());
  if (!found.empty() && left.find("#引号") == std::string_view::npos && size % 2 == 1)
    FUZZ_CHECK(subject.find(found) != std::string_view::npos);
  for (const std::string& piece : collectBetween(subject, left, right))
    FUZZ_CHECK(!piece.empty() && piece.size() <= subject.size());
  (void)findNoCase(subject, left, start);
  (void)replaceAll(std::string(subject), left, right);
  FUZZ_CHECK(trim(trim(data)) == trim(data));
  return 0;
}
