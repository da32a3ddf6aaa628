#pragma once
// A box with scroll bars around the user's code.
#include <string>

#include "core/generation.h"

namespace velmora {

class TemplateSource;

struct ScrollBoxInputs {
  std::string width, height;  // inserted as typed, even when empty
  std::string content;
};

Outcome generateScrollBox(const ScrollBoxInputs& in, const TemplateSource& store);

}  // namespace velmora
