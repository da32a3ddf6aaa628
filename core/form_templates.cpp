/*
 * Finds a compiled-in template by a linear scan of the generated table for an exact,
 * case-sensitive name.
 */
#include "core/form_templates.h"

#include <algorithm>
#include <iterator>

#include "core/form_templates_data.h"

namespace velmora {

std::optional<std::string_view> formTemplate(std::string_view name) {
  const auto* end = kFormTemplates + kFormTemplateCount;
  const auto* hit = std::find_if(kFormTemplates, end, [name](const FormTemplateEntry& e) { return e.name == name; });
  if (hit == end) return std::nullopt;
  // Borrows the table's bytes without copying them.
  return std::string_view(reinterpret_cast<const char*>(hit->data), hit->size);
}

}  // namespace velmora
