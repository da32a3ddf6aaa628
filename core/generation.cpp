/*
 * Turns form input into an outcome in two separate stages: ordered field checks, then a job that
 * loads its text, applies its fills and delivers the result. Neither stage calls the other, so
 * running the checks first is up to the caller. A job whose text cannot be loaded ends as a
 * failure before any fill.
 */
#include "core/generation.h"

#include "core/form_templates.h"
#include "core/numbers.h"

namespace velmora {

std::optional<Outcome> firstFailure(const std::vector<FieldCheck>& checks) {
  for (const FieldCheck& c : checks) {
    bool failing = false;
    switch (c.rule) {
      case FieldCheck::Rule::NotEmpty: failing = c.text.empty(); break;
      case FieldCheck::Rule::HoldsCode:
        // Returns here because this rule clears the field whatever c.clear says.
        if (c.text.find('<') == std::string::npos)
          return Outcome::invalid(c.control, c.message, c.title, /*clear=*/true, c.icon);
        break;
      case FieldCheck::Rule::Holds: failing = c.text.find(c.needle) == std::string::npos; break;
      case FieldCheck::Rule::Lacks: failing = c.text.find(c.needle) != std::string::npos; break;
      // Empty text fails before parsing; AtLeast leaves it to parseNumber.
      case FieldCheck::Rule::NotNegative: failing = c.text.empty() || parseNumber(c.text) < 0; break;
      case FieldCheck::Rule::AtLeast: failing = parseNumber(c.text) < c.bound; break;
      case FieldCheck::Rule::Fails: failing = c.fail; break;
    }
    if (failing) return Outcome::invalid(c.control, c.message, c.title, c.clear, c.icon);
  }
  return std::nullopt;
}

std::optional<std::string> loadJobTemplate(const TemplateSource& store, const TemplateJob& job) {
  // A form template name takes precedence: requiredFiles and file are then ignored and the store
  // is never asked.
  if (!job.formTemplate.empty()) {
    auto text = formTemplate(job.formTemplate);
    if (!text) return std::nullopt;
    return std::string(*text);
  }
  for (const std::string& f : job.requiredFiles)
    if (!store.exists(f)) return std::nullopt;
  // A damaged or foreign file is as unusable as a missing one.
  return store.load(job.file);
}

Outcome runTemplateJob(const TemplateSource& store, const TemplateJob& job) {
  auto text = loadJobTemplate(store, job);
  if (!text) return Outcome::failed(job.missingMessage);
  return Outcome::deliver(applyFills(std::move(*text), job.fills), job.successMessage, job.successTitle);
}

Outcome runTemplateJob(const TemplateJob& job) {
  // If the job names no form template, this empty store makes it end with missingMessage.
  class NoFiles : public TemplateSource {
   public:
    bool exists(std::string_view) const override { return false; }
    std::optional<std::string> load(std::string_view) const override { return std::nullopt; }
  };
  return runTemplateJob(NoFiles{}, job);
}

}  // namespace velmora
