#pragma once
// Picture addresses in pasted code made absolute "http" addresses without the WebP
// suffix, so that they show in the platforms' editors and desktop assistants.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velmora {

using Replacement = std::pair<std::string_view, std::string_view>;

// Every occurrence of each "from", in the table's order; an empty "from" does nothing.
std::string replaceTable(std::string text, const std::vector<Replacement>& table);

// "_.webp" removed, "https" to "http", "\"//" to "\"http://", "(//" to "(http://".
std::string repairImageAddresses(std::string code);

}  // namespace velmora
