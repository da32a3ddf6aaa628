#pragma once
// Full-width screens stacked down the page, each with its own fixed background picture.
#include <array>
#include <string>

#include "core/generation.h"

namespace velmora {

class TemplateSource;

struct LayeredScreen {
  std::string width, height, background, content;  // as typed
};

struct LayeredBackgroundInputs {
  int screens = 2;  // 1 .. 4
  std::array<LayeredScreen, 4> screen;
  std::string edition;        // "专业版", "天猫版", "基础版"
  std::string contactHandle;  // after the generator's name in the first block's data-title
};

// The form-held template of `screens` blocks.
std::string layeredBackgroundTemplate(int screens);
// "第一屏" .. "第四屏" field names of screen k (0-based).
std::string layeredFieldName(int k, const char* what);

Outcome generateLayeredBackground(const LayeredBackgroundInputs& in);

}  // namespace velmora
