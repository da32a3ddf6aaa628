/*
 * Turns a protected template file into UTF-8 text, and turns GBK text back into that form. Loading
 * runs in a fixed order: read the file, decode its hex, undo the cipher, compare the tag at the
 * end, decode the inner hex, undo the mask and convert GBK to UTF-8. encryptTemplate runs the same
 * layers in reverse up to the finished text and leaves writing it to the caller. The same key
 * drives both the cipher and the tag.
 */
#include "core/template_store.h"

#include <array>

#include "core/file_io.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/text_util.h"

namespace velmora {

namespace {

// The cipher in place. Its indexes run from 1 to 256 ("+1" after each "% 256"); kept
// here as 0..255 byte indexes i = x - 1 and j = y - 1, which gives the same stream:
// x' = (x + 1) % 256 + 1 is i' = (i + 2) % 256, and y' = (y + S[x' - 1]) % 256 + 1 is
// j' = (j + 1 + S[i']) % 256.
void cipherInPlace(char* data, std::size_t size, std::string_view key) {
  // An empty key leaves the data as it is; it would also make the key.size() below a zero divisor.
  if (key.empty()) return;
  std::array<uint8_t, 256> S;
  for (int n = 0; n < 256; ++n) S[n] = static_cast<uint8_t>(n);
  unsigned a = 0;
  for (unsigned n = 0; n < 256; ++n) {
    // a stays within 1..256, so a - 1 is a valid index. With a first key byte of 65, the first
    // round gives (0 + 0 + 65) % 256 + 1 = 66 and swaps S[0] with S[65].
    a = ((a + S[n] + static_cast<uint8_t>(key[n % key.size()])) % 256) + 1;
    std::swap(S[n], S[a - 1]);
  }
  // 255 stands for -1 in byte arithmetic: the first step takes i to 255 + 2 = 1 and j to S[1]. The
  // wrap at 256 relies on both being uint8_t.
  uint8_t i = 255, j = 255;  // x = y = 0
  auto* p = reinterpret_cast<uint8_t*>(data);
  for (std::size_t k = 0; k < size; ++k) {
    i = static_cast<uint8_t>(i + 2);
    j = static_cast<uint8_t>(j + 1 + S[i]);
    const uint8_t si = S[j], sj = S[i];
    S[i] = si;
    S[j] = sj;
    p[k] ^= S[static_cast<uint8_t>(si + sj)];
  }
}

}  // namespace

std::string streamCipher(std::string_view data, std::string_view key) {
  std::string out(data);
  cipherInPlace(out.data(), out.size(), key);
  return out;
}

std::string streamDecrypt(std::string_view hexText, std::string_view key) {
  // One pass from file text to bytes: commas skipped while decoding, into a sized buffer.
  std::string out((hexText.size() + 1) / 2, '\0');
  std::size_t written = 0;
  std::size_t from = 0;
  while (from < hexText.size()) {
    std::size_t comma = hexText.find(',', from);
    if (comma == std::string_view::npos) comma = hexText.size();
    const std::string_view run = hexText.substr(from, comma - from);
    // An even run decodes on its own. The last run may be odd, since no digit follows to pair with
    // its tail.
    if (run.size() % 2 == 0 || comma == hexText.size()) {
      written += hexToBytesInto(run, out.data() + written);
    } else {
      // An odd run between commas: its last digit pairs with the next run's first, as
      // when the commas are removed first.
      std::string joined(run);
      // For "4,1,42" the run "4" takes the 1 and decodes as 41. Scanning then resumes at the
      // second comma, where an empty run writes nothing, and 42 follows.
      std::size_t next = comma + 1;
      while (next < hexText.size() && hexText[next] == ',') ++next;
      if (next < hexText.size()) {
        joined += hexText[next];
        ++next;
      }
      written += hexToBytesInto(joined, out.data() + written);
      comma = next - 1;
    }
    from = comma + 1;
  }
  // Commas were counted in the buffer size, so it is cut to the bytes really decoded.
  out.resize(written);
  cipherInPlace(out.data(), out.size(), key);
  return out;
}

// Takes digits 2 to 10 of the digest, the slice verifyAndUnmask compares. For the key "abc" the
// digest starts 900150983CD2 and the tag is 0150983CD.
std::string templateTag(std::string_view key) { return toUpperAscii(md5Hex(key, true)).substr(2, 9); }

std::optional<std::string> verifyAndUnmask(std::string_view tagged, std::string_view key, uint8_t mask) {
  const std::string_view got = tagged.size() > 9 ? tagged.substr(tagged.size() - 9) : tagged;
  const std::string digest = md5Hex(key, true);
  // The length test comes first because md5Hex returns an empty string when hashing fails, and
  // substr(2, 9) would throw on that.
  if (digest.size() != 32 || got != std::string_view(digest).substr(2, 9)) return std::nullopt;
  // The subtraction can't wrap: a text shorter than 9 characters has already failed the
  // comparison. Exactly 9 characters is a tag with an empty body.
  std::string bytes = hexToBytes(tagged.substr(0, tagged.size() - 9));
  for (char& c : bytes) c = static_cast<char>(c ^ static_cast<char>(mask));
  return bytes;
}

std::string tagAndMask(std::string_view gbk, std::string_view key, uint8_t mask) {
  std::string masked(gbk);
  for (char& c : masked) c = static_cast<char>(static_cast<uint8_t>(c) ^ mask);
  return bytesToHex(masked) + templateTag(key);
}

std::string encryptTemplate(std::string_view gbk, std::string_view key, uint8_t mask, bool commas) {
  const std::string hex = bytesToHex(streamCipher(tagAndMask(gbk, key, mask), key));
  if (!commas) return hex;
  std::string out;
  // Room for two digits and a comma per byte, one more than needed because no comma precedes the
  // first pair.
  out.reserve(hex.size() * 3 / 2);
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    if (i) out.push_back(',');
    out.append(hex, i, 2);
  }
  return out;
}

TemplateStore::TemplateStore(std::filesystem::path dir, std::string key, uint8_t mask)
    : dir_(std::move(dir)), key_(std::move(key)), mask_(mask) {}

TemplateStore TemplateStore::fromSettings() {
  const Settings& s = settings();
  const std::string dir = s.get("paths", "template_dir");
  return TemplateStore(dir.empty() ? configDir() : pathFromUtf8(dir), s.templateKey, s.maskByte);
}

bool TemplateStore::exists(std::string_view fileName) const {
  // With the error_code overload a file system error reads as "does not exist" instead of
  // throwing.
  std::error_code ec;
  return std::filesystem::is_regular_file(dir_ / pathFromUtf8(fileName), ec);
}

// An empty template comes back as an empty string, so callers must test the optional and not the
// text.
std::optional<std::string> TemplateStore::load(std::string_view fileName) const {
  auto text = readFile(dir_ / pathFromUtf8(fileName));
  if (!text) return std::nullopt;
  auto plain = verifyAndUnmask(streamDecrypt(*text, key_), key_, mask_);
  if (!plain) return std::nullopt;
  return toUtf8(*plain);
}

}  // namespace velmora
