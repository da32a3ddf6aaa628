#pragma once
// Two groups of three pictures that switch when the mouse passes the handles.
#include <array>
#include <string>

#include "core/generation.h"

namespace velmora {

class TemplateSource;

struct HoverSwitchInputs {
  std::string width = "990";
  std::string height;
  std::string edition;
  bool autoplay = false;
  std::string topEdge;
  std::array<std::string, 6> pictures, links;
};

// "第一组 图片（320x<height>)" and the same for the second group.
std::string hoverGroupCaption(int group, const std::string& height);
Outcome generateHoverSwitch(const HoverSwitchInputs& in, const TemplateSource& store);

}  // namespace velmora
