#pragma once
// Pop-up layer: a trigger picture that opens a panel of the user's HTML on one side.
#include <string>
#include <string_view>

#include "core/outcome.h"

namespace velmora {

class TemplateSource;

struct PopupLayerInputs {
  std::string width;       // trigger picture size, as typed
  std::string height;
  std::string picture;     // trigger picture address
  std::string side;        // "中间", "上方", "下方", "左方", "右方" or empty
  std::string offsetX;     // as typed; empty goes in as "0"
  std::string offsetY;
  std::string content;     // the panel's HTML
  std::string className;   // drawn by the caller, "velmora_tanchu_" + six characters
  std::string attribution; // the data-title text, a setting
};

// The pop-up's class prefix.
inline constexpr std::string_view kPopupClassPrefix = "velmora_tanchu_";

Outcome generatePopupLayer(const PopupLayerInputs& in, const TemplateSource& store);

// The read-out beside an offset field: "左偏移12.5PX" for -12.5 on the X axis, empty when
// the offset truncates to 0. `negative` and `positive` are the two words of the axis.
std::string offsetReadout(std::string_view typed, std::string_view negative, std::string_view positive);

}  // namespace velmora
