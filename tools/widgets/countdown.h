#pragma once
// Countdown over a background picture, running to a date, with optional HTML at its end.
#include <string>

#include "core/outcome.h"

namespace velmora {

class TemplateSource;

struct CountdownInputs {
  std::string year, month, day, hour, minute, second;  // as typed, never padded
  std::string background;                              // background picture address
  std::string endContent;                              // HTML shown at the end; may be empty
};

Outcome generateCountdown(const CountdownInputs& in, const TemplateSource& store);

}  // namespace velmora
