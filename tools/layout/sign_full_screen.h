#pragma once
// One CSS rule that lays a header picture across a basic-edition shop's page top.
#include <string>

#include "core/outcome.h"

namespace velmora {

Outcome generateSignFullScreen(const std::string& address);

}  // namespace velmora
