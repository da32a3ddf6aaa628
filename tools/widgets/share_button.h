#pragma once
// Share button (Taobao only): the platform's share widget on the user's picture.
#include <string>

#include "core/generation.h"

namespace velmora {

class TemplateSource;

struct ShareButtonInputs {
  std::string width;
  std::string height;
  std::string image;
  std::string address;  // what is shared
  std::string text;     // the share text
};

// The share text the form starts with.
inline constexpr const char* kDefaultShareText = "很喜欢这个宝贝，超赞的！";

Outcome generateShareButton(const ShareButtonInputs& in, const TemplateSource& store);

}  // namespace velmora
