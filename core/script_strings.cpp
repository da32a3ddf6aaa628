/*
 * Decodes backslash escapes in one left-to-right pass and writes the result as UTF-8. The field
 * lookup is a plain text search, not a JSON parse: it finds the quoted key, checks for a colon and
 * an opening quote, then hands the raw text up to the closing quote to the same decoder.
 */
#include "core/script_strings.h"

#include <cstdint>

namespace velmora {

namespace {

// Picks one to four bytes by the size of cp: U+4E2D falls in the three-byte range and gives E4 B8
// AD. Surrogates are not checked here, so the caller replaces them first.
void appendUtf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The value of `count` hex digits at text[at], or -1.
long hexAt(std::string_view text, std::size_t at, std::size_t count) {
  if (at + count > text.size()) return -1;
  long v = 0;
  for (std::size_t k = 0; k < count; ++k) {
    const int d = hexDigit(text[at + k]);
    if (d < 0) return -1;
    v = v * 16 + d;
  }
  return v;
}

}  // namespace

std::string unescapeJsString(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    // A lone backslash at the very end has nothing to escape and is kept as it is.
    if (s[i] != '\\' || i + 1 == s.size()) {
      out.push_back(s[i]);
      continue;
    }
    const char e = s[++i];
    switch (e) {
      case 'n': out.push_back('\n'); break;
      case 'r': out.push_back('\r'); break;
      case 't': out.push_back('\t'); break;
      case 'b': out.push_back('\b'); break;
      case 'f': out.push_back('\f'); break;
      case 'v': out.push_back('\v'); break;
      case '0': out.push_back('\0'); break;
      case 'x': {
        const long v = hexAt(s, i + 1, 2);
        // On bad or missing digits only the letter is written and i stays put, so the characters
        // after it are copied as usual: \xZ1 gives xZ1.
        if (v < 0) {
          out.push_back('x');
        } else {
          appendUtf8(out, static_cast<uint32_t>(v));
          i += 2;
        }
        break;
      }
      case 'u': {
        long v = hexAt(s, i + 1, 4);
        if (v < 0) {
          out.push_back('u');
          break;
        }
        i += 4;
        if (v >= 0xD800 && v <= 0xDBFF) {
          // Here i is on the last hex digit of the high half, so the low half's backslash is at i
          // + 1 and its digits start at i + 3.
          const long low = (i + 2 < s.size() && s[i + 1] == '\\' && s[i + 2] == 'u') ? hexAt(s, i + 3, 4) : -1;
          if (low >= 0xDC00 && low <= 0xDFFF) {
            v = 0x10000 + ((v - 0xD800) << 10) + (low - 0xDC00);
            i += 6;
          } else {
            // i is not moved past what follows, so an escape after a lone high half is still
            // decoded on its own.
            v = 0xFFFD;
          }
        } else if (v >= 0xDC00 && v <= 0xDFFF) {
          v = 0xFFFD;
        }
        appendUtf8(out, static_cast<uint32_t>(v));
        break;
      }
      default: out.push_back(e); break;  // \" \\ \/ \' and any other character as itself
    }
  }
  return out;
}

std::optional<std::string> jsonStringField(std::string_view text, std::string_view key) {
  const std::string opener = "\"" + std::string(key) + "\"";
  // The key matches at any nesting depth. A hit without a colon and a quoted value, such as a
  // number or the same word used as a value, is passed over for the next one.
  for (std::size_t at = text.find(opener); at != std::string_view::npos; at = text.find(opener, at + 1)) {
    std::size_t i = at + opener.size();
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r' || text[i] == '\n')) ++i;
    if (i >= text.size() || text[i] != ':') continue;
    ++i;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r' || text[i] == '\n')) ++i;
    if (i >= text.size() || text[i] != '"') continue;
    const std::size_t start = ++i;
    for (; i < text.size(); ++i) {
      // Steps over the escaped character so that \" does not end the value.
      if (text[i] == '\\') ++i;
      else if (text[i] == '"') return unescapeJsString(text.substr(start, i - start));
    }
    return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace velmora
