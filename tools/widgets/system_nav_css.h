#pragma once
// CSS that restyles the shop platform's own navigation module: bar, current page,
// hovered links, the all-categories drop-down with its two pop-up levels and the second
// level of the bar, with optional divider lines and an optional CSS3 transition.
#include <string>

#include "core/generation.h"

namespace velmora {

class TemplateSource;

inline constexpr const char* kSystemNavCssFile = "系统导航CSS.txt";

struct NavDivider {
  bool on = true;
  std::string colour;
  std::string style;  // "实线" or "虚线"; any other text leaves the style word in place
};

struct SystemNavCssInputs {
  // Main bar.
  std::string height, font, fontSize, spacing;  // font: "宋体", "微软雅黑" or empty
  std::string background, textColour, currentBackground, currentText, hoverBackground, hoverText;
  NavDivider divider;
  bool transition = true;
  std::string transitionTime;  // seconds
  // All-categories drop-down.
  bool showAllCategories = true;
  std::string allBackground, allHoverBackground, allText, allHoverText;
  NavDivider allDivider;
  std::string second[4];  // pop-up second level: background, hover background, text, hover text
  std::string third[4];   // pop-up third level, the same four
  // Second level of the bar.
  std::string subHeight;
  NavDivider subDivider;
  std::string sub[4];  // background, hover background, text, hover text
};

// A colour as its field keeps it: typed without its "#", it gets one in front.
std::string navColourText(const std::string& typed);
// The colour the bar's background field starts with.
inline constexpr const char* kNavBackgroundColour = "#C40000";

// The fills of the template, in order.
std::vector<Fill> systemNavCssFills(const SystemNavCssInputs& in);
Outcome generateSystemNavCss(const SystemNavCssInputs& in, const TemplateSource& store);

}  // namespace velmora
