#pragma once
// Templates that a tool's form holds in plain sight. Their readable sources live in
// templates/form/ and are compiled into the program byte for byte (line ends included).
#include <optional>
#include <string_view>

namespace velmora {

// The template named after its file in templates/form/ (without folder); nullopt when
// there is none of that name.
std::optional<std::string_view> formTemplate(std::string_view name);

}  // namespace velmora
