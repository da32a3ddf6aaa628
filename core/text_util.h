#pragma once
// Text helpers shared by the start-up sequence, the template store and the tools.
// Texts are UTF-8 inside the program; GBK only where bytes cross the edge.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// Text between the first `left` marker (searched from `start`, 0-based) and the next
// `right` marker behind it; empty when either is missing. "#引号" in a marker stands
// for a double quote.
std::string between(std::string_view text, std::string_view left, std::string_view right,
                    std::size_t start = 0, bool ignoreCase = false);

// Every non-empty, space-trimmed text between a left marker and the next right marker.
std::vector<std::string> collectBetween(std::string_view text, std::string_view left,
                                        std::string_view right);

// Decodes %XX escapes ("+" stays). With `bytesAreUtf8` the decoded bytes are UTF-8,
// otherwise GBK; either way the result is UTF-8.
std::string percentDecode(std::string_view text, bool bytesAreUtf8);
// "%XX" (upper-case) for every byte of the UTF-8 text, letters and digits included.
std::string percentEncode(std::string_view utf8);

// GBK <-> UTF-8 through ICU's GB18030 converter, a superset that reads every GBK
// sequence the same way and can write every character a user types.
std::string toUtf8(std::string_view gbk);
std::string fromUtf8(std::string_view utf8);
// A page in a named charset ("utf-8", "gbk", "gb2312", ...) to UTF-8.
std::string decodeCharset(std::string_view bytes, std::string_view charset);

// Pairs of hex digits to bytes; an odd tail digit is read alone.
std::string hexToBytes(std::string_view hex);
// The same into `out` (room for (hex.size() + 1) / 2 bytes); returns the bytes written.
std::size_t hexToBytesInto(std::string_view hex, char* out);
std::string bytesToHex(std::string_view bytes, bool upper = true);

// MD5 digest as 32 (or the middle 16) hex digits; empty when hashing is unavailable.
std::string md5Hex(std::string_view bytes, bool upper = false, bool middle16 = false);
std::string base64Encode(std::string_view bytes);

// Unix time in milliseconds (13 digits), or seconds only (10 digits).
std::string unixTimeStamp(bool secondsOnly = false);

std::string replaceAll(std::string text, std::string_view from, std::string_view to);
std::string trim(std::string_view text);
std::string toLowerAscii(std::string_view text);
std::string toUpperAscii(std::string_view text);
bool containsNoCase(std::string_view text, std::string_view word);
std::size_t findNoCase(std::string_view text, std::string_view word, std::size_t from = 0);

}  // namespace velmora
