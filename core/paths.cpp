/*
 * Derives the program's folders from the running executable's path, trying beside it first and
 * then an installed or per-user place; it only probes the disk, so a returned folder may not exist
 * yet.
 */
#include "core/paths.h"

#include <unistd.h>

#include <cstdlib>
#include <string>
#include <system_error>

namespace velmora {
namespace fs = std::filesystem;

fs::path pathFromUtf8(std::string_view utf8) {
  return fs::path(std::u8string(reinterpret_cast<const char8_t*>(utf8.data()), utf8.size()));
}

std::string pathToUtf8(const fs::path& path) {
  auto u8 = path.u8string();
  return std::string(reinterpret_cast<const char*>(u8.data()), u8.size());
}

fs::path executablePath() {
  std::error_code ec;
  fs::path p = fs::read_symlink("/proc/self/exe", ec);
  // The fallback ends in a file name so that executableDir() then yields the working directory.
  return ec ? fs::current_path() / "velmora" : p;
}

fs::path executableDir() { return executablePath().parent_path(); }

fs::path configDir() {
  std::error_code ec;
  fs::path beside = executableDir() / pathFromUtf8("软件配置");
  if (fs::is_directory(beside, ec)) return beside;
  // For /usr/bin/velmora this is /usr/share/velmora/软件配置.
  fs::path installed = executableDir().parent_path() / "share" / "velmora" / pathFromUtf8("软件配置");
  if (fs::is_directory(installed, ec)) return installed;
  return beside;
}

fs::path dataDir() {
  std::error_code ec;
  fs::path beside = executableDir() / pathFromUtf8("数据保存");
  // An existing folder must itself be writable; a missing one needs a writable parent to be
  // created in.
  if (fs::is_directory(beside, ec) ? ::access(beside.c_str(), W_OK) == 0
                                   : ::access(executableDir().c_str(), W_OK) == 0)
    return beside;
  fs::path base;
  // A variable set to an empty string counts as unset.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) base = xdg;
  else if (const char* home = std::getenv("HOME"); home && *home) base = fs::path(home) / ".local" / "share";
  else base = fs::temp_directory_path();
  return base / "velmora" / pathFromUtf8("数据保存");
}

}  // namespace velmora
