// The protected-template decoder on hostile file text, and encode -> decode round trips.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/settings.h"
#include "core/template_store.h"
#include "tests/fuzz/fuzz_support.h"

using namespace velmora;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, std::size_t size) {
  const std::string_view data(reinterpret_cast<const char*>(bytes), size);
  const Settings defaults;
  const std::string& key = defaults.templateKey;
  const uint8_t mask = defaults.maskByte;

  // Whatever a damaged or forged file holds: decoding never crashes, and a text that
  // passes the tag check decodes to bytes.
  const std::string tagged = streamDecrypt(data, key);
  if (auto plain = verifyAndUnmask(tagged, key, mask)) FUZZ_CHECK(plain->size() <= tagged.size());
  // The same with a key taken from the input (the settings may hold any key).
  const auto [head, tail] = fuzz::splitAtNul(data);
  if (!head.empty()) (void)verifyAndUnmask(streamDecrypt(tail, head), head, static_cast<uint8_t>(size));

  // What the writer encodes, the store reads back byte for byte, with and without commas.
  for (bool commas : {false, true}) {
    const std::string file = encryptTemplate(data, key, mask, commas);
    const auto back = verifyAndUnmask(streamDecrypt(file, key), key, mask);
    FUZZ_CHECK(back.has_value());
    FUZZ_CHECK(*back == data);
  }
  return 0;
}
