#include "core/generation.h"

#include "core/template_store.h"

namespace velmora {

std::optional<Outcome> firstFailure(const std::vector<FieldCheck>& checks) {
  for (const FieldCheck& c : checks) {
    switch (c.rule) {
      case FieldCheck::Rule::NotEmpty:
        if (c.text.empty()) return Outcome::invalid(c.control, c.message, c.title);
        break;
      case FieldCheck::Rule::HoldsCode:
        if (c.text.find('<') == std::string::npos)
          return Outcome::invalid(c.control, c.message, c.title, /*clear=*/true);
        break;
    }
  }
  return std::nullopt;
}

Outcome runTemplateJob(const TemplateStore& store, const TemplateJob& job) {
  for (const std::string& f : job.requiredFiles)
    if (!store.exists(f)) return Outcome::failed(job.missingMessage);
  // A damaged or foreign file is as unusable as a missing one: say so, copy nothing.
  auto text = store.load(job.file);
  if (!text) return Outcome::failed(job.missingMessage);
  return Outcome::deliver(applyFills(std::move(*text), job.fills), job.successMessage);
}

}  // namespace velmora
