#pragma once
// Full-screen block: wraps the user's HTML in one of three full-screen templates.
#include <string>

#include "core/generation.h"

namespace velmora {

class TemplateSource;

struct FullScreenCodeInputs {
  std::string width;     // as typed
  std::string height;    // as typed
  std::string content;   // the user's HTML
  std::string spacing;   // the spacing box's text as shown
  std::string edition;   // "专业版", "天猫版", "基础版" or empty
  bool footer = false;   // footer full-screen block
};

// The template file the options choose.
std::string fullScreenTemplateFile(const FullScreenCodeInputs& in);
// Checks, then the template job; an Invalid or Failed outcome when it cannot run.
Outcome generateFullScreenCode(const FullScreenCodeInputs& in, const TemplateSource& store);

}  // namespace velmora
