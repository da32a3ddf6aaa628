#pragma once
// Strings inside scripts and JSON answers of the platforms' pages, decoded to UTF-8.
#include <optional>
#include <string>
#include <string_view>

namespace velmora {

// A JavaScript string literal's inside, decoded: \" \\ \/ \b \f \n \r \t, \uXXXX
// (surrogate pairs joined, lone halves as U+FFFD), \xXX, and any other escaped
// character standing for itself.
std::string unescapeJsString(std::string_view escaped);
// The decoded string value of the first `"key":"..."` in a script or JSON text;
// nullopt when there is none or it is not closed.
std::optional<std::string> jsonStringField(std::string_view text, std::string_view key);

}  // namespace velmora
