#pragma once
// Six linked pictures; pointing at one dims the other five with an overlay colour.
#include <array>
#include <string>

#include "core/generation.h"

namespace velmora {

class TemplateSource;

enum class LightSwitchSize { Taobao950, Tmall990, Tmall790 };

struct LightSwitchInputs {
  LightSwitchSize size = LightSwitchSize::Tmall990;
  std::string colour;   // overlay colour, as typed
  std::string opacity;  // as typed (any text goes in)
  std::array<std::string, 6> images, links;
  bool sameWindow = false;  // "本窗口": links open in the same window
};

std::string lightSwitchTemplateFile(LightSwitchSize size);
// The hint label's text for a size.
std::string lightSwitchSizeHint(LightSwitchSize size);

Outcome generateLightSwitch(const LightSwitchInputs& in, const TemplateSource& store);

}  // namespace velmora
