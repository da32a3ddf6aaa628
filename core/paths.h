#pragma once
// Where the program's folders are: one place for all of it.
#include <filesystem>

namespace velmora {

std::filesystem::path executablePath();
std::filesystem::path executableDir();
// 软件配置 beside the executable, else share/velmora/软件配置 under the install prefix.
std::filesystem::path configDir();
// 数据保存 beside the executable when writable, else in the user's XDG data folder.
std::filesystem::path dataDir();
// Path from UTF-8 text and back, whatever the C library's locale.
std::filesystem::path pathFromUtf8(std::string_view utf8);
std::string pathToUtf8(const std::filesystem::path& path);

}  // namespace velmora
