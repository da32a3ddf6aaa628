#pragma once
// Template texts held in memory for generator tests: no keys, no files, no encryption.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "core/template_source.h"

namespace velmora::test {

class MemoryTemplates : public TemplateSource {
 public:
  MemoryTemplates() = default;
  MemoryTemplates(std::initializer_list<std::pair<const std::string, std::string>> texts) : texts_(texts) {}

  void set(const std::string& fileName, std::string text) {
    damaged_.erase(fileName);
    texts_[fileName] = std::move(text);
  }
  void remove(const std::string& fileName) {
    texts_.erase(fileName);
    damaged_.erase(fileName);
  }
  // The file is there but fails its check, as a protected file written with other keys.
  void damage(const std::string& fileName) {
    texts_.erase(fileName);
    damaged_.insert(fileName);
  }

  bool exists(std::string_view fileName) const override {
    const std::string name(fileName);
    return texts_.count(name) > 0 || damaged_.count(name) > 0;
  }
  std::optional<std::string> load(std::string_view fileName) const override {
    const auto it = texts_.find(std::string(fileName));
    if (it == texts_.end()) return std::nullopt;
    return it->second;
  }

 private:
  std::map<std::string, std::string> texts_;
  std::set<std::string> damaged_;
};

}  // namespace velmora::test
