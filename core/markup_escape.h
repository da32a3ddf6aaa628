#pragma once
// Escaping a typed value for the place it is written into generated code, so the value
// reads back exactly as typed and cannot end the attribute or string around it. Text a
// field holds as HTML content is never passed through these: it goes in as typed.
#include <string>
#include <string_view>

#include "core/fill.h"

namespace velmora {

// For an HTML attribute value in either quote: "&", "\"", "'", "<" and ">" as entities.
std::string escapeAttribute(std::string_view text);

// For the inside of a quoted JavaScript (or JSON-like config) string in either quote:
// backslash, both quotes, line breaks, U+2028/U+2029 and "<" (so "</script>" cannot end
// the script) as escapes. Other characters, Chinese included, stay as they are.
std::string escapeScriptString(std::string_view text);

// A script string that itself sits in an attribute value (a data-* config):
// escaped for the string first, then for the attribute.
std::string escapeScriptInAttribute(std::string_view text);

// A typed value for a word that sits in an attribute value (an address, a size, a colour).
inline Fill attributeFill(std::string word, std::string_view value, bool firstOnly = false) {
  return userFill(std::move(word), escapeAttribute(value), firstOnly);
}
// A typed value for a word inside a quoted string of a widget's data-* config.
inline Fill configStringFill(std::string word, std::string_view value) {
  return userFill(std::move(word), escapeScriptInAttribute(value));
}
// A typed number for a word that stands unquoted in a script or a widget's config
// ("'interval':时间", "'offset':[X轴,Y轴]"): the number it reads as (core/numbers.h
// numberForCode), or `otherwise` when it reads as none, so nothing but a number reaches
// the script. The tool's number() check refuses such a field first; `otherwise` is what
// an optional field left empty gets.
Fill scriptNumberFill(std::string word, std::string_view typed, std::string otherwise = "0");

}  // namespace velmora
