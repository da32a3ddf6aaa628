#pragma once
// A module of the user's code with the gaps above and below it removed.
#include <string>

#include "core/generation.h"

namespace velmora {

class TemplateSource;

struct ModuleGapInputs {
  std::string width, height;   // as typed
  std::string topGap = "0";    // "消除上间隙"
  std::string bottomGap = "0"; // "下间隙"
  std::string content;
};

Outcome generateModuleGap(const ModuleGapInputs& in, const TemplateSource& store);

}  // namespace velmora
