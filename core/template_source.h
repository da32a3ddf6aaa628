#pragma once
// Where generators read their template texts: the protected files of the configuration
// folder in the program, an in-memory set in tests.
#include <optional>
#include <string>
#include <string_view>

namespace velmora {

class TemplateSource {
 public:
  virtual ~TemplateSource() = default;
  virtual bool exists(std::string_view fileName) const = 0;
  // The decoded template as UTF-8, or nullopt when missing or failing its check.
  virtual std::optional<std::string> load(std::string_view fileName) const = 0;
};

}  // namespace velmora
