#include "core/safe_file_name.h"

#include <array>
#include <cstring>

#include "core/paths.h"
#include "core/text_util.h"
#include "core/utf8_text.h"

namespace velmora {
namespace fs = std::filesystem;

namespace {

bool reservedCharacter(unsigned char c) {
  return c < 0x20 || c == 0x7F || std::strchr("/\\:*?\"<>|", c) != nullptr;
}

bool deviceName(std::string_view stem) {
  static constexpr std::array<const char*, 4> plain = {"con", "prn", "aux", "nul"};
  // Windows ignores blanks and dots after a device name: "nul .a" is still NUL.
  std::string_view first = stem.substr(0, stem.find('.'));
  while (!first.empty() && (first.back() == ' ' || first.back() == '.')) first.remove_suffix(1);
  const std::string lower = toLowerAscii(first);
  for (const char* d : plain)
    if (lower == d) return true;
  return lower.size() == 4 && (lower.rfind("com", 0) == 0 || lower.rfind("lpt", 0) == 0) &&
         lower[3] >= '1' && lower[3] <= '9';
}

// Valid UTF-8 cut to at most `maxBytes`, on a character boundary.
std::string firstBytes(const std::string& text, std::size_t maxBytes) {
  if (text.size() <= maxBytes) return text;
  std::size_t i = maxBytes;
  while (i > 0 && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) --i;
  return text.substr(0, i);
}

// The code point of the UTF-8 sequence at i (valid text), and its length.
char32_t codePointAt(const std::string& s, std::size_t i, std::size_t& length) {
  const auto c = static_cast<unsigned char>(s[i]);
  if (c < 0x80) { length = 1; return c; }
  if ((c & 0xE0) == 0xC0) { length = 2; return ((c & 0x1F) << 6) | (s[i + 1] & 0x3F); }
  if ((c & 0xF0) == 0xE0) {
    length = 3;
    return ((c & 0x0F) << 12) | ((s[i + 1] & 0x3F) << 6) | (s[i + 2] & 0x3F);
  }
  length = 4;
  return ((c & 0x07) << 18) | ((s[i + 1] & 0x3F) << 12) | ((s[i + 2] & 0x3F) << 6) | (s[i + 3] & 0x3F);
}

bool controlCodePoint(char32_t cp) { return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F); }

// Invisible characters that change how a name reads: marks and overrides of direction,
// zero-width characters, the BOM, and the other format characters names never need.
bool formatCodePoint(char32_t cp) {
  return cp == 0xAD || (cp >= 0x200B && cp <= 0x200F) || (cp >= 0x202A && cp <= 0x202E) ||
         (cp >= 0x2060 && cp <= 0x206F) || cp == 0xFEFF || cp == 0x061C || (cp >= 0xFFF9 && cp <= 0xFFFB);
}

std::string trimDotsAndBlanks(std::string_view s) {
  std::size_t b = 0, e = s.size();
  while (b < e && (s[b] == '.' || s[b] == ' ')) ++b;
  while (e > b && (s[e - 1] == '.' || s[e - 1] == ' ')) --e;
  return std::string(s.substr(b, e - b));
}

std::string stemAndExtension(std::string stem, const std::string& extension, std::size_t maxBytes) {
  const std::size_t room = extension.empty() ? maxBytes : maxBytes - extension.size() - 1;
  stem = trimDotsAndBlanks(firstBytes(stem, room));
  if (stem.empty()) stem = "file";
  return extension.empty() ? stem : stem + "." + extension;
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
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x80) {
      std::size_t length = 1;
      const char32_t cp = codePointAt(text, i, length);
      if (controlCodePoint(cp)) cleaned.push_back('_');
      else if (!formatCodePoint(cp)) cleaned.append(text, i, length);
      i += length;
      continue;
    }
    if (c == '.' && i + 1 < text.size() && text[i + 1] == '.') {
      // A run of dots could climb out of the folder once separators are back in play.
      while (i + 1 < text.size() && text[i + 1] == '.') ++i;
      cleaned.push_back('_');
    } else {
      cleaned.push_back(reservedCharacter(c) ? '_' : static_cast<char>(c));
    }
    ++i;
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
  extension = toLowerAscii(extension);
  stem = trimDotsAndBlanks(stem);
  if (deviceName(stem)) stem.insert(0, "_");
  return stemAndExtension(std::move(stem), extension, kMaxFileNameBytes);
}

std::string numberedFileName(std::string_view safeName, int n) {
  const std::string name(safeName);
  const std::size_t dot = name.rfind('.');
  std::string stem = dot == std::string::npos ? name : name.substr(0, dot);
  const std::string extension = dot == std::string::npos ? std::string() : name.substr(dot + 1);
  const std::string number = "_" + std::to_string(n);
  const std::size_t room = kMaxFileNameBytes - number.size() - (extension.empty() ? 0 : extension.size() + 1);
  stem = firstBytes(stem, room) + number;
  return extension.empty() ? stem : stem + "." + extension;
}

std::string digitsOnly(std::string_view id) {
  if (id.empty()) return {};
  for (char c : id)
    if (c < '0' || c > '9') return {};
  return std::string(id);
}

namespace {

// The folder as pathInside compares against: absolute, links resolved; nullopt when it
// cannot be resolved.
std::optional<fs::path> resolvedFolder(const fs::path& folder) {
  if (folder.empty()) return std::nullopt;
  std::error_code ec;
  fs::path base = fs::weakly_canonical(fs::absolute(folder, ec), ec);
  if (ec) return std::nullopt;
  if (!base.has_filename()) base = base.parent_path();  // a folder typed with a trailing slash
  return base;
}

std::optional<fs::path> inside(const fs::path& base, std::string_view fileName) {
  if (fileName.empty() || fileName == "." || fileName == ".." || fileName.find_first_of("/\\") != std::string_view::npos)
    return std::nullopt;
  const fs::path name = pathFromUtf8(fileName);
  if (name.has_parent_path() || name.has_root_path()) return std::nullopt;
  const fs::path target = base / name;
  // A link with this name, even one whose target is not there yet, would carry the
  // file elsewhere.
  std::error_code ec;
  if (fs::is_symlink(fs::symlink_status(target, ec))) return std::nullopt;
  return target;
}

}  // namespace

std::optional<fs::path> pathInside(const fs::path& folder, std::string_view fileName) {
  const std::optional<fs::path> base = resolvedFolder(folder);
  if (!base) return std::nullopt;
  std::optional<fs::path> target = inside(*base, fileName);
  if (!target) return std::nullopt;
  std::error_code ec;
  const fs::path resolved = fs::weakly_canonical(*target, ec);
  if (ec || resolved.parent_path() != *base) return std::nullopt;
  return target;
}

std::vector<std::optional<fs::path>> pathsInside(const fs::path& folder, const std::vector<std::string>& fileNames) {
  std::vector<std::optional<fs::path>> out(fileNames.size());
  const std::optional<fs::path> base = resolvedFolder(folder);
  if (!base) return out;
  // One name component that is no link, in a resolved folder, resolves to itself there:
  // the folder's walk is not repeated for every name.
  for (std::size_t i = 0; i < fileNames.size(); ++i) out[i] = inside(*base, fileNames[i]);
  return out;
}

}  // namespace velmora
