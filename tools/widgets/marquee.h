#pragma once
// Scrolling text and pictures in a marquee box.
#include <string>

#include "core/generation.h"

namespace velmora {

class TemplateSource;

enum class MarqueeDirection { LeftToRight, TopToBottom, RightToLeft, BottomToTop };
enum class MarqueeBehaviour { Once, Repeat, BackAndForth };  // "不重复", "重复滚动", "来回滚动"

struct MarqueeInputs {
  std::string width, height, speed;  // as typed
  std::string content;               // HTML or plain text
  MarqueeDirection direction = MarqueeDirection::RightToLeft;
  MarqueeBehaviour behaviour = MarqueeBehaviour::Repeat;
};

Outcome generateMarquee(const MarqueeInputs& in, const TemplateSource& store);

}  // namespace velmora
