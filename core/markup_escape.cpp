/*
 * Rewrites typed text character by character so it can sit in an HTML attribute, in a script
 * string, or in a script string held by an attribute, the last by chaining the first two. Numbers
 * are normalised instead of escaped, with a fallback for text that is not one.
 */
#include "core/markup_escape.h"

#include "core/numbers.h"

namespace velmora {

std::string escapeAttribute(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string escapeScriptString(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '"': out += "\\\""; break;
      case '\'': out += "\\'"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '<': out += "\\x3c"; break;
      default:
        // U+2028 and U+2029 end a line inside a script string in older engines.
        if (c == '\xE2' && i + 2 < text.size() && text[i + 1] == '\x80' &&
            (text[i + 2] == '\xA8' || text[i + 2] == '\xA9')) {
          // Three UTF-8 bytes become one escape: this skips two and the loop's own step the third.
          out += text[i + 2] == '\xA8' ? "\\u2028" : "\\u2029";
          i += 2;
        } else {
          out += c;
        }
    }
  }
  return out;
}

// The browser decodes entities before the config is parsed, so they must be the outer layer and
// the string escapes are applied first.
std::string escapeScriptInAttribute(std::string_view text) { return escapeAttribute(escapeScriptString(text)); }

Fill scriptNumberFill(std::string word, std::string_view typed, std::string otherwise) {
  std::string number = numberForCode(typed);
  return userFill(std::move(word), number.empty() ? std::move(otherwise) : std::move(number));
}

}  // namespace velmora
