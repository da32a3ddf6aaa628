/*
 * Byte-level text work: searching and cutting, charset conversion, hex, percent and Base64 coding,
 * MD5 and time stamps. The charset functions all go through convert, which wraps ICU, while the
 * hex decoders share one lookup table. Charset conversion and hashing report failure as an empty
 * string, so a caller that must tell failure from empty input has to check the input itself. The
 * only state kept between calls is the libcrypto function table, filled on the first digest.
 */
#include "core/text_util.h"

#include <openssl/evp.h>
#include <openssl/opensslv.h>
#include <unicode/ucnv.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <memory>

#include "core/runtime_library.h"

namespace velmora {
namespace {

// Turns href=#引号 into href=" before a search. Only between passes its markers through here;
// collectBetween takes them literally.
std::string quoteMarker(std::string_view marker) {
  return replaceAll(std::string(marker), "#引号", "\"");
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 0;  // only hex digits are expected; anything else reads as 0
}

// Converts between two ICU charsets; invalid input becomes substitution characters.
std::string convert(std::string_view bytes, const char* from, const char* to) {
  if (bytes.empty()) return {};
  UErrorCode status = U_ZERO_ERROR;
  // Room for what Chinese text needs (a two-byte GBK character is three bytes of UTF-8, a
  // three-byte UTF-8 one two or four of GB18030), not for the worst case of four bytes
  // out per byte in: that buffer is zero-filled first, and for a large template the fill
  // cost more than the conversion. Text needing more (many invalid bytes) is converted
  // again at its exact length.
  std::string out(bytes.size() + bytes.size() / 2 + 16, '\0');
  // For 100 GBK bytes holding 50 characters the buffer is 166 bytes and the UTF-8 takes 150, so
  // one call is enough. ICU takes lengths as int32_t, which limits the buffer to less than 2 GB.
  int32_t n = ucnv_convert(to, from, out.data(), static_cast<int32_t>(out.size()), bytes.data(),
                           static_cast<int32_t>(bytes.size()), &status);
  if (status == U_BUFFER_OVERFLOW_ERROR) {
    // ICU functions return at once when the status they are given already holds an error, so it
    // must be cleared before the second call.
    status = U_ZERO_ERROR;
    // On overflow n is the full length the output needs. The extra byte leaves room for ICU's
    // terminating NUL, which the resize below removes.
    out.assign(static_cast<std::size_t>(n) + 1, '\0');
    n = ucnv_convert(to, from, out.data(), static_cast<int32_t>(out.size()), bytes.data(),
                     static_cast<int32_t>(bytes.size()), &status);
  }
  // A charset name ICU doesn't know ends here too; decodeCharset relies on the empty result to
  // fall back to GBK.
  if (U_FAILURE(status)) return {};
  out.resize(static_cast<std::size_t>(n));
  return out;
}

}  // namespace

std::string replaceAll(std::string text, std::string_view from, std::string_view to) {
  // An empty pattern would match at pos without moving it on, and the loop would not end.
  if (from.empty()) return text;
  std::string out;
  out.reserve(text.size());
  std::size_t pos = 0;
  for (;;) {
    std::size_t hit = text.find(from, pos);
    if (hit == std::string::npos) break;
    out.append(text, pos, hit - pos);
    out.append(to);
    // The search goes on behind the match in the source, so inserted text is not searched again:
    // replacing "a" with "aa" in "aba" gives "aabaa".
    pos = hit + from.size();
  }
  out.append(text, pos, std::string::npos);
  return out;
}

std::string trim(std::string_view text) {
  // Only these four ASCII characters count as space; a full-width space is kept.
  auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  std::size_t b = 0, e = text.size();
  while (b < e && isSpace(text[b])) ++b;
  while (e > b && isSpace(text[e - 1])) --e;
  return std::string(text.substr(b, e - b));
}

std::string toLowerAscii(std::string_view text) {
  // Only A to Z change, one byte for one byte, so offsets found in the result also fit the
  // original. In UTF-8 the bytes of multi-byte characters are all above 127 and stay untouched.
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

std::string toUpperAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

std::size_t findNoCase(std::string_view text, std::string_view word, std::size_t from) {
  // Both strings are copied and lowered on each call, which adds up in a loop over a large text.
  return toLowerAscii(text).find(toLowerAscii(word), from);
}

bool containsNoCase(std::string_view text, std::string_view word) {
  return findNoCase(text, word) != std::string::npos;
}

std::string between(std::string_view text, std::string_view left, std::string_view right,
                    std::size_t start, bool ignoreCase) {
  const std::string l = quoteMarker(left), r = quoteMarker(right);
  const std::string lowered = ignoreCase ? toLowerAscii(text) : std::string();
  // The markers are searched in hay but the result is cut from text, so its case survives:
  // "<B>Hi</B>" with the markers <b> and </b> gives "Hi" when case is ignored. lowered is a named
  // local because hay may view it.
  const std::string_view hay = ignoreCase ? std::string_view(lowered) : text;
  const std::string lk = ignoreCase ? toLowerAscii(l) : l;
  const std::string rk = ignoreCase ? toLowerAscii(r) : r;
  if (start > hay.size()) return {};
  // An empty left marker matches at start itself, so the result then runs from there to the right
  // marker.
  std::size_t a = hay.find(lk, start);
  if (a == std::string_view::npos) return {};
  std::size_t s = a + lk.size();
  std::size_t b = hay.find(rk, s);
  if (b == std::string_view::npos) return {};
  return std::string(text.substr(s, b - s));
}

std::vector<std::string> collectBetween(std::string_view text, std::string_view left,
                                        std::string_view right) {
  std::vector<std::string> out;
  // With an empty left marker p would at some point stop moving and the loop would not end; an
  // empty right marker would yield only empty pieces.
  if (left.empty() || right.empty()) return out;
  std::size_t p = 0;
  for (;;) {
    std::size_t a = text.find(left, p);
    if (a == std::string_view::npos) break;
    std::size_t s = a + left.size();
    std::size_t b = text.find(right, s);
    if (b == std::string_view::npos) break;
    std::string piece = trim(text.substr(s, b - s));
    if (!piece.empty()) {
      out.push_back(std::move(piece));
      // The right marker is not consumed, so it can serve as the next left one: "|a|b|" with "|"
      // on both sides gives a and b.
      p = b;
    } else {
      p = s;
    }
  }
  return out;
}

std::string percentDecode(std::string_view text, bool bytesAreUtf8) {
  std::string bytes;
  bytes.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A "%" without two hex digits behind it is kept as it stands, as in "100%" or "a%4".
    if (text[i] == '%' && i + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
        std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
      bytes.push_back(static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2])));
      i += 2;
    } else {
      bytes.push_back(text[i]);
    }
  }
  // Conversion waits until all bytes are collected because one character may span several escapes:
  // %D6%D0 is a single GBK character. UTF-8 to UTF-8 is no idle step: it replaces invalid
  // sequences.
  return bytesAreUtf8 ? convert(bytes, "UTF-8", "UTF-8") : toUtf8(bytes);
}

std::string percentEncode(std::string_view utf8) {
  static const char* digits = "0123456789ABCDEF";
  std::string out;
  out.reserve(utf8.size() * 3);
  // The loop variable must be unsigned, or bytes above 127 would give a negative index into
  // digits.
  for (unsigned char c : utf8) {
    out.push_back('%');
    out.push_back(digits[c >> 4]);
    out.push_back(digits[c & 15]);
  }
  return out;
}

std::string toUtf8(std::string_view gbk) { return convert(gbk, "GB18030", "UTF-8"); }
std::string fromUtf8(std::string_view utf8) { return convert(utf8, "UTF-8", "GB18030"); }

std::string decodeCharset(std::string_view bytes, std::string_view charset) {
  std::string cs = toLowerAscii(trim(charset));
  // A missing charset name counts as GBK.
  if (cs.empty() || cs == "gbk" || cs == "gb2312" || cs == "gb18030" || cs == "cp936" ||
      cs == "x-gbk")
    return toUtf8(bytes);
  if (cs == "utf-8" || cs == "utf8") return convert(bytes, "UTF-8", "UTF-8");
  std::string out = convert(bytes, cs.c_str(), "UTF-8");
  // An empty result from non-empty bytes means that the conversion failed, so the page is read as
  // GBK instead of being lost.
  return out.empty() && !bytes.empty() ? toUtf8(bytes) : out;
}

namespace {

// hexValue for every byte, looked up instead of compared: template loading decodes
// megabytes of hex.
constexpr std::array<uint8_t, 256> kHexTable = [] {
  // The table starts as zeros, so a byte that is no hex digit reads as 0, as in hexValue.
  std::array<uint8_t, 256> t{};
  for (int c = '0'; c <= '9'; ++c) t[c] = static_cast<uint8_t>(c - '0');
  for (int c = 'a'; c <= 'f'; ++c) t[c] = static_cast<uint8_t>(c - 'a' + 10);
  for (int c = 'A'; c <= 'F'; ++c) t[c] = static_cast<uint8_t>(c - 'A' + 10);
  return t;
}();

}  // namespace

// The first digit of a pair is the high half: "4A6" writes 0x4A and 0x06 and returns 2. No NUL is
// added, and streamDecrypt uses the returned count to place its next run.
std::size_t hexToBytesInto(std::string_view hex, char* out) {
  const auto* in = reinterpret_cast<const unsigned char*>(hex.data());
  const std::size_t pairs = hex.size() / 2;
  for (std::size_t k = 0; k < pairs; ++k)
    out[k] = static_cast<char>((kHexTable[in[2 * k]] << 4) | kHexTable[in[2 * k + 1]]);
  if (hex.size() % 2) out[pairs] = static_cast<char>(kHexTable[in[hex.size() - 1]]);
  return pairs + hex.size() % 2;
}

std::string hexToBytes(std::string_view hex) {
  std::string out(hex.size() / 2 + hex.size() % 2, '\0');
  hexToBytesInto(hex, out.data());
  return out;
}

std::string bytesToHex(std::string_view bytes, bool upper) {
  const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (unsigned char c : bytes) {
    out.push_back(digits[c >> 4]);
    out.push_back(digits[c & 15]);
  }
  return out;
}

namespace {

// libcrypto is opened when the first digest is made: nothing needs it before the first
// window is painted, and linked it would load and relocate at start-up.
struct CryptoApi {
  decltype(&EVP_Digest) digest = nullptr;
  decltype(&EVP_md5) md5 = nullptr;
};

// The static is initialised once, even with several threads calling. A failure is remembered as
// well: a null result stays null until the program ends.
const CryptoApi* cryptoApi() {
  static const CryptoApi* const api = []() -> const CryptoApi* {
    // The file name takes its major version from the headers compiled against, so the library
    // loaded fits the declared function types. The object is static because the pointers resolved
    // from it are used for the rest of the run.
    static const RuntimeLibrary library("libcrypto.so." OPENSSL_MSTR(OPENSSL_VERSION_MAJOR));
    static CryptoApi a;
    return library.resolve("EVP_Digest", a.digest) && library.resolve("EVP_md5", a.md5) ? &a : nullptr;
  }();
  return api;
}

}  // namespace

std::string md5Hex(std::string_view bytes, bool upper, bool middle16) {
  const CryptoApi* crypto = cryptoApi();
  if (!crypto) return {};
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  // EVP_Digest returns 1 on success, and an MD5 digest is 16 bytes long. Empty input is hashed
  // like any other, so an empty result means failure.
  if (crypto->digest(bytes.data(), bytes.size(), digest, &len, crypto->md5(), nullptr) != 1 || len != 16)
    return {};
  std::string hex = bytesToHex(std::string_view(reinterpret_cast<char*>(digest), len), upper);
  // Skips 8 digits at either end: for "abc" in lower case the middle part is 3cd24fb0d6963f7d.
  return middle16 ? hex.substr(8, 16) : hex;
}

std::string base64Encode(std::string_view bytes) {
  static const char* alphabet =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    // The casts to uint8_t stop a negative char from spreading its sign bits over the other bytes
    // of v.
    uint32_t v = (uint32_t(uint8_t(bytes[i])) << 16) | (uint32_t(uint8_t(bytes[i + 1])) << 8) |
                 uint8_t(bytes[i + 2]);
    out += alphabet[v >> 18];
    out += alphabet[(v >> 12) & 63];
    out += alphabet[(v >> 6) & 63];
    out += alphabet[v & 63];
  }
  // One or two bytes are left, padded with zero bits: "M" gives "TQ==" and "Ma" gives "TWE=".
  if (std::size_t rest = bytes.size() - i) {
    uint32_t v = uint32_t(uint8_t(bytes[i])) << 16;
    if (rest == 2) v |= uint32_t(uint8_t(bytes[i + 1])) << 8;
    out += alphabet[v >> 18];
    out += alphabet[(v >> 12) & 63];
    out += rest == 2 ? alphabet[(v >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

std::string unixTimeStamp(bool secondsOnly) {
  // Platform services expect real Unix time whatever the user's time zone.
  using namespace std::chrono;
  auto ms = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
  char buf[32];
  // The milliseconds are padded to three digits, so 5 ms past a second ends in 005 and the text
  // keeps its length.
  std::snprintf(buf, sizeof buf, "%lld%03lld", static_cast<long long>(ms / 1000),
                static_cast<long long>(ms % 1000));
  std::string s(buf);
  // Cutting at 10 holds as long as the seconds have ten digits.
  return secondsOnly ? s.substr(0, 10) : s;
}

}  // namespace velmora
