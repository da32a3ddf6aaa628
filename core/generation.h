#pragma once
// The road of one generation, without widgets: ordered checks, a template source,
// ordered fills, and an outcome that the window delivers.
#include <string>
#include <vector>

#include "core/fill.h"
#include "core/outcome.h"
#include "core/template_source.h"

namespace velmora {

// A template generator as data: the files that must all exist, the chosen text (a
// protected file, or a form-held template compiled into the program), the ordered fills
// and the texts. runTemplateJob is the one engine that runs them.
struct TemplateJob {
  std::vector<std::string> requiredFiles;
  std::string file;          // a protected file of the store
  std::string formTemplate;  // or a form-held template's name (templates/form/<name>)
  std::vector<Fill> fills;
  std::string missingMessage;  // "…数据缺失！"
  std::string successMessage;
  std::string successTitle;
};

// The job's template text before any fill; nullopt when a required file is missing or
// the chosen text cannot be read.
std::optional<std::string> loadJobTemplate(const TemplateSource& store, const TemplateJob& job);
Outcome runTemplateJob(const TemplateSource& store, const TemplateJob& job);
// A job whose text is a form-held template needs no store.
Outcome runTemplateJob(const TemplateJob& job);

}  // namespace velmora
