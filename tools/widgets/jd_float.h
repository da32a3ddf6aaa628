#pragma once
// A floating module for JD shops, placed by the shop page's own side-slip module script.
#include <string>

#include "core/generation.h"

namespace velmora {

class TemplateSource;

enum class JdFloatSide { Left, Middle, Right };

struct JdFloatInputs {
  std::string width, height;   // as typed
  JdFloatSide side = JdFloatSide::Left;
  bool bottom = false;         // "底部"; otherwise "顶部"
  std::string sideDistance;    // "距离屏幕左/右"; unused (and not asked for) in the middle
  std::string verticalDistance;  // "顶/底部"
  std::string content;
};

Outcome generateJdFloat(const JdFloatInputs& in, const TemplateSource& store);

}  // namespace velmora
