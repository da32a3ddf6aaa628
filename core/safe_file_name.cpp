#include "core/safe_file_name.h"

#include <array>
#include <cstring>

#include "core/paths.h"
#include "core/pattern_matcher.h"
#include "core/text_util.h"

namespace velmora {
namespace fs = std::filesystem;

namespace {

// Long enough for any real picture name, short enough that stem and extension stay well
// under the 255-byte limit even when every character takes three bytes.
constexpr std::size_t kMaxStemCharacters = 80;

bool reservedCharacter(unsigned char c) {
  return c < 0x20 || c == 0x7F || std::strchr("/\\:*?\"<>|", c) != nullptr;
}

bool deviceName(std::string_view stem) {
  static constexpr std::array<const char*, 4> plain = {"con", "prn", "aux", "nul"};
  const std::string lower = toLowerAscii(stem);
  for (const char* d : plain)
    if (lower == d) return true;
  return lower.size() == 4 && (lower.rfind("com", 0) == 0 || lower.rfind("lpt", 0) == 0) &&
         lower[3] >= '1' && lower[3] <= '9';
}

// Cuts valid UTF-8 after `count` characters.
std::string firstCharacters(const std::string& text, std::size_t count) {
  std::size_t i = 0;
  for (std::size_t n = 0; i < text.size() && n < count; ++n) {
    ++i;
    while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
  }
  return text.substr(0, i);
}

std::string trimDotsAndBlanks(std::string_view s) {
  std::size_t b = 0, e = s.size();
  while (b < e && (s[b] == '.' || s[b] == ' ')) ++b;
  while (e > b && (s[e - 1] == '.' || s[e - 1] == ' ')) --e;
  return std::string(s.substr(b, e - b));
}

}  // namespace

bool allowedExtension(std::string_view extension) {
  static constexpr std::array<const char*, 9> allowed = {"jpg", "jpeg", "png", "gif", "bmp",
                                                         "webp", "mp4", "html", "txt"};
  const std::string lower = toLowerAscii(extension);
  for (const char* a : allowed)
    if (lower == a) return true;
  return false;
}

std::string safeFileName(std::string_view name, std::string_view defaultExtension) {
  std::string text(name);
  repairUtf8(text);

  std::string cleaned;
  cleaned.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '.' && i + 1 < text.size() && text[i + 1] == '.') {
      // A run of dots could climb out of the folder once separators are back in play.
      while (i + 1 < text.size() && text[i + 1] == '.') ++i;
      cleaned.push_back('_');
    } else {
      cleaned.push_back(reservedCharacter(c) ? '_' : static_cast<char>(c));
    }
  }
  cleaned = trimDotsAndBlanks(cleaned);

  std::string stem = cleaned, extension;
  if (const std::size_t dot = cleaned.rfind('.'); dot != std::string::npos) {
    stem = cleaned.substr(0, dot);
    extension = cleaned.substr(dot + 1);
  }
  if (!allowedExtension(extension)) {
    extension = std::string(defaultExtension);
    if (!extension.empty() && extension.front() == '.') extension.erase(0, 1);
  }
  stem = trimDotsAndBlanks(firstCharacters(stem, kMaxStemCharacters));
  if (stem.empty()) stem = "file";
  if (deviceName(stem.substr(0, stem.find('.')))) stem.insert(0, "_");
  return extension.empty() ? stem : stem + "." + toLowerAscii(extension);
}

std::string digitsOnly(std::string_view id) {
  if (id.empty()) return {};
  for (char c : id)
    if (c < '0' || c > '9') return {};
  return std::string(id);
}

std::optional<fs::path> pathInside(const fs::path& folder, std::string_view fileName) {
  if (fileName.empty() || fileName == "." || fileName == ".." ||
      fileName.find_first_of("/\\") != std::string_view::npos || folder.empty())
    return std::nullopt;
  const fs::path name = pathFromUtf8(fileName);
  if (name.has_parent_path() || name.has_root_path()) return std::nullopt;
  std::error_code ec;
  fs::path base = fs::weakly_canonical(fs::absolute(folder, ec), ec);
  if (ec) return std::nullopt;
  if (!base.has_filename()) base = base.parent_path();  // a folder typed with a trailing slash
  const fs::path target = base / name;
  // A link with this name, even one whose target is not there yet, would carry the
  // file elsewhere.
  if (fs::is_symlink(fs::symlink_status(target, ec))) return std::nullopt;
  const fs::path resolved = fs::weakly_canonical(target, ec);
  if (ec || resolved.parent_path() != base) return std::nullopt;
  return target;
}

}  // namespace velmora
