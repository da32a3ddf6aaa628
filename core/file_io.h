#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace velmora {

std::optional<std::string> readFile(const std::filesystem::path& path);
// Writes to a temporary file in the same folder and renames it over the target, so a
// failed write never leaves a half-written file behind. Creates missing folders.
bool writeFileAtomic(const std::filesystem::path& path, std::string_view bytes);

}  // namespace velmora
