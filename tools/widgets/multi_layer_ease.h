#pragma once
// Full-width poster whose picture layers glide with the mouse, the top layer most.
#include <array>
#include <string>

#include "core/generation.h"

namespace velmora {

class TemplateSource;

struct MultiLayerEaseInputs {
  std::string width;
  std::string height;
  std::string edition;
  std::string spacing;
  std::string link;
  std::string background;
  std::array<std::string, 3> layers;  // top first
};

Outcome generateMultiLayerEase(const MultiLayerEaseInputs& in, const TemplateSource& store);

}  // namespace velmora
