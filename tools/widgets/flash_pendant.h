#pragma once
// Full-width poster with a Flash pendant animation over it.
#include <string>
#include <vector>

#include "core/generation.h"

namespace velmora {

class TemplateSource;

struct FlashAnimation {
  const char* control;  // the radio button
  const char* text;
  const char* hostKey;  // a [hosts] key of the settings
  const char* path;
};
// The ten animations in the order of the form.
const std::vector<FlashAnimation>& flashAnimations();
// "http://" + the animation's host + its path; empty when the host is not set.
std::string flashAddress(const FlashAnimation& animation);

struct FlashPendantInputs {
  std::string width;
  std::string height;
  std::string edition;
  std::string spacing;
  std::string poster;
  std::string link;
  int animation = 0;       // index into flashAnimations()
  bool carouselOnly = false;  // "轮播专用": the link element alone
};

Outcome generateFlashPendant(const FlashPendantInputs& in, const TemplateSource& store);

}  // namespace velmora
