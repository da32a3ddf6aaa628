#pragma once
// The table the build generates from templates/form/.
#include <cstddef>
#include <string_view>

namespace velmora {

struct FormTemplateEntry {
  std::string_view name;
  const unsigned char* data;
  std::size_t size;
};

extern const FormTemplateEntry kFormTemplates[];
extern const std::size_t kFormTemplateCount;

}  // namespace velmora
