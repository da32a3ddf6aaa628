#pragma once
// The Windows INI layout: "[section]" lines and "key=value" lines, read by the
// private-profile rules (names compared without case, blanks around names and values
// trimmed, one pair of surrounding quotes dropped, the first of duplicates wins).
// Lines are kept as they are, so rewriting a value leaves the rest of the file alone.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

class IniDocument {
 public:
  IniDocument() = default;
  static IniDocument parse(std::string_view text);  // UTF-8 text

  std::optional<std::string> value(std::string_view section, std::string_view key) const;
  std::string value(std::string_view section, std::string_view key, std::string_view fallback) const;
  void setValue(std::string_view section, std::string_view key, std::string_view value);
  std::vector<std::string> sections() const;
  std::vector<std::string> keys(std::string_view section) const;

  // CR LF line ends, as the Windows profile functions write them.
  std::string serialize() const;

 private:
  std::vector<std::string> lines_;
};

}  // namespace velmora
