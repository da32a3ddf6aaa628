#pragma once
// The decisions of the start-up sequence, free of Qt so that they can be tested without
// a window: reading the remote notice, the counter page, and the single-instance rule.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "core/template_store.h"
#include "core/text_util.h"

namespace velmora::startup {

// The notice page asks for an update when the text between its first "【" and the next
// "】" (after percent-escapes are decoded as UTF-8) is a notice tagged with our key whose
// text contains "更新". A missing, damaged or foreign notice asks for nothing.
inline bool noticeRequiresUpdate(std::string_view pageBytes, std::string_view noticeKey, uint8_t mask) {
  const std::string page = percentDecode(pageBytes, true);
  const auto notice = verifyAndUnmask(between(page, "【", "】"), noticeKey, mask);
  // Searched as whole characters: a GBK byte pair must not match across two characters.
  return notice && toUtf8(*notice).find("更新") != std::string::npos;
}

// The counter service's page for our counter number; empty when either is not configured.
inline std::string counterAddress(std::string_view site, std::string_view counterId) {
  std::string base = trim(site);
  const std::string id = trim(counterId);
  while (!base.empty() && base.back() == '/') base.pop_back();
  if (base.empty() || id.empty()) return {};
  return base + "/count2/count.asp?id=" + id + "&sx=1&ys=5";
}

// The visit count shown in the bottom strip, from the counter page as UTF-8 text.
inline std::string visitCountFrom(std::string_view counterPage) {
  return between(counterPage, "累计访问：", "&#10;");
}

// How many of the running processes carry this executable file name, compared exactly.
inline int countInstances(const std::vector<std::string>& processNames, std::string_view ownName) {
  int n = 0;
  for (const std::string& name : processNames)
    if (name == ownName) ++n;
  return n;
}

// This process is one of them, so a second one means another copy already runs. An
// unknown own name never refuses to start.
inline bool anotherInstanceRunning(const std::vector<std::string>& processNames, std::string_view ownName) {
  return !ownName.empty() && countInstances(processNames, ownName) >= 2;
}

namespace detail {

inline std::string baseName(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace detail

// The executable file name (without folder) of one process directory under /proc: the
// target of its "exe" link, else, for processes of other users whose link cannot be
// read, the first word of its command line. Empty for kernel threads and zombies.
inline std::string processExecutableName(const std::filesystem::path& processDir) {
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink(processDir / "exe", ec);
  if (!ec) {
    std::string name = detail::baseName(exe.string());
    // A program replaced on disk while it runs still carries its name.
    static constexpr std::string_view kDeleted = " (deleted)";
    if (name.size() > kDeleted.size() && name.ends_with(kDeleted)) name.resize(name.size() - kDeleted.size());
    return name;
  }
  std::ifstream in(processDir / "cmdline", std::ios::binary);
  std::string argv0;
  if (in) std::getline(in, argv0, '\0');
  return detail::baseName(argv0);
}

// The executable file names of the running processes (the platform's process list).
inline std::vector<std::string> runningExecutableNames(const std::filesystem::path& procRoot = "/proc") {
  std::vector<std::string> names;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(procRoot, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string pid = it->path().filename().string();
    if (pid.empty() || pid.find_first_not_of("0123456789") != std::string::npos) continue;
    std::string name = processExecutableName(it->path());
    if (!name.empty()) names.push_back(std::move(name));
  }
  return names;
}

// This program's own executable file name, read the same way as the others'.
inline std::string ownExecutableName(const std::filesystem::path& procRoot = "/proc") {
  return processExecutableName(procRoot / "self");
}

}  // namespace velmora::startup
