#pragma once
// A product view that turns with the mouse: seven angle pictures, one strip each.
#include <array>
#include <string>

#include "core/generation.h"

namespace velmora {

class TemplateSource;

struct RotateViewInputs {
  std::string width = "990";  // "990", "950", "790" or "750"
  std::string height;
  std::string link;
  std::array<std::string, 7> pictures;
};

Outcome generateRotateView(const RotateViewInputs& in, const TemplateSource& store);

}  // namespace velmora
