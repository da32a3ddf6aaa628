#pragma once
// Full-width background that scrolls behind a transparent picture.
#include <string>

#include "core/generation.h"

namespace velmora {

class TemplateSource;

struct FullScreenScrollInputs {
  std::string width;
  std::string height;
  std::string edition;
  std::string spacing;
  std::string speed;
  std::string direction;  // "从左到右" or "从右到左"
  std::string background;
  std::string picture;    // the transparent picture on top
  std::string link;
  bool newWindow = true;
};

// The ordered field checks; nullopt when the form can generate.
std::optional<Outcome> checkFullScreenScroll(const FullScreenScrollInputs& in);
Outcome generateFullScreenScroll(const FullScreenScrollInputs& in, const TemplateSource& store);

}  // namespace velmora
