#pragma once
// Five pictures that float up and down in turn (Taobao shops).
#include <array>
#include <string>

#include "core/generation.h"

namespace velmora {

class TemplateSource;

struct AutoFloatInputs {
  std::string width = "950";  // "950" or "750"
  std::string height;
  std::string time;
  bool autoFloat = true;
  std::array<std::string, 5> pictures, links;
};

Outcome generateAutoFloat(const AutoFloatInputs& in, const TemplateSource& store);

}  // namespace velmora
