#pragma once
// A full-width block with a video behind a transparent picture that links to the shop.
#include <string>

#include "core/outcome.h"

namespace velmora {

class TemplateSource;

struct VideoBackgroundInputs {
  std::string width, height, edition, spacing;  // spacing: the box's text as shown
  std::string link, picture, video;
};

Outcome generateVideoBackground(const VideoBackgroundInputs& in, const TemplateSource& store);

}  // namespace velmora
