#pragma once
// Template texts held in memory for generator tests: no keys, no files, no encryption.
// A name mapped to nullopt is a file that is there but fails its check.
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "core/template_source.h"

namespace velmora::test {

class MemoryTemplates : public TemplateSource {
 public:
  MemoryTemplates() = default;
  MemoryTemplates(std::initializer_list<std::pair<const std::string, std::string>> texts) {
    for (const auto& [name, text] : texts) files[name] = text;
  }

  void set(const std::string& fileName, std::string text) { files[fileName] = std::move(text); }
  MemoryTemplates& put(const std::string& fileName, std::optional<std::string> text) {
    files[fileName] = std::move(text);
    return *this;
  }
  void remove(const std::string& fileName) { files.erase(fileName); }
  // The file is there but fails its check, as a protected file written with other keys.
  void damage(const std::string& fileName) { files[fileName] = std::nullopt; }

  bool exists(std::string_view fileName) const override { return files.find(fileName) != files.end(); }
  std::optional<std::string> load(std::string_view fileName) const override {
    const auto it = files.find(fileName);
    return it == files.end() ? std::nullopt : it->second;
  }

  std::map<std::string, std::optional<std::string>, std::less<>> files;
};

// The readable source of a protected template ("templates/<stem>.html"), as the build
// protects it; empty when there is none.
inline std::string readableTemplate(std::string_view stem) {
  std::ifstream in(std::string(VELMORA_FIXTURES_DIR) + "/../../templates/" + std::string(stem) + ".html",
                   std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Every protected file read from its readable source ("name.txt" from templates/name.html).
class ReadableTemplates : public TemplateSource {
 public:
  bool exists(std::string_view fileName) const override { return load(fileName).has_value(); }
  std::optional<std::string> load(std::string_view fileName) const override {
    if (!fileName.ends_with(".txt")) return std::nullopt;
    std::string text = readableTemplate(fileName.substr(0, fileName.size() - 4));
    if (text.empty()) return std::nullopt;
    return text;
  }
};

}  // namespace velmora::test
