/*
 * Stores form values in sections of an INI file so that they come back as they were typed. A write
 * loads the whole document, sets the given keys and saves everything again, which is how other
 * sections survive. A value that INI reading would alter is wrapped and escaped by encodeFormValue
 * on the way in, and decodeFormValue undoes that on the way out.
 */
#include "core/form_data_file.h"

#include <system_error>

#include "core/file_io.h"
#include "core/ini_file.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/text_util.h"

namespace velmora {
namespace fs = std::filesystem;

namespace {

constexpr std::string_view kOpen = "@lines(";
constexpr std::string_view kClose = ")";

bool blank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; }

// Values the Windows reading rules would change: line breaks, blanks at either end
// (trimmed), one pair of surrounding quotes (stripped), and our own marker.
bool needsEncoding(std::string_view value) {
  if (value.find_first_of("\r\n") != std::string_view::npos || value.starts_with(kOpen)) return true;
  if (!value.empty() && (blank(value.front()) || blank(value.back()))) return true;
  // Needs two characters, since a lone quote is both front and back.
  return value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front();
}

// The file as UTF-8 INI text: an absent file is an empty document, an unreadable one
// is nullopt.
std::optional<IniDocument> loadDocument(const fs::path& path) {
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  // Tested before ec, because a missing file may set ec as well.
  if (status.type() == fs::file_type::not_found) return IniDocument{};
  if (ec || !fs::is_regular_file(status)) return std::nullopt;
  auto bytes = readFile(path);
  if (!bytes) return std::nullopt;
  return IniDocument::parse(toUtf8(*bytes));
}

}  // namespace

std::string encodeFormValue(std::string_view value) {
  if (!needsEncoding(value)) return std::string(value);
  std::string out(kOpen);
  for (char c : value) {
    switch (c) {
      // Doubled so that a typed backslash followed by "n" is not read back as a line break.
      case '\\': out += "\\\\"; break;
      case '\r': out += "\\r"; break;
      case '\n': out += "\\n"; break;
      default: out += c;
    }
  }
  // The closing mark also shelters end blanks: " x " is stored as "@lines( x )", which has no
  // blank at either end to trim.
  out += kClose;
  return out;
}

std::string decodeFormValue(std::string_view stored) {
  // A value without both markers was stored plain and is returned unchanged.
  if (!stored.starts_with(kOpen) || !stored.ends_with(kClose) || stored.size() < kOpen.size() + kClose.size())
    return std::string(stored);
  stored = stored.substr(kOpen.size(), stored.size() - kOpen.size() - kClose.size());
  std::string out;
  out.reserve(stored.size());
  for (std::size_t i = 0; i < stored.size(); ++i) {
    // A backslash in last place has nothing to escape and is kept.
    if (stored[i] != '\\' || i + 1 == stored.size()) {
      out += stored[i];
      continue;
    }
    switch (stored[i + 1]) {
      case '\\': out += '\\'; break;
      case 'r': out += '\r'; break;
      case 'n': out += '\n'; break;
      // This continue belongs to the for loop and skips the extra ++i, so the character after the
      // backslash is handled on the next round.
      default: out += stored[i]; continue;  // not an escape of ours: keep the backslash
    }
    ++i;
  }
  return out;
}

fs::path formDataFolder() {
  const std::string configured = settings().get("paths", "data_dir");
  return configured.empty() ? dataDir() : pathFromUtf8(configured);
}

FormDataFile FormDataFile::named(std::string_view fileName) {
  return FormDataFile(formDataFolder() / pathFromUtf8(fileName));
}

std::optional<FormValues> FormDataFile::read(std::string_view section,
                                             const std::vector<std::string>& keys) const {
  auto doc = loadDocument(path_);
  if (!doc) return std::nullopt;
  FormValues out;
  out.reserve(keys.size());
  // A key the file lacks yields an empty string, so the result holds one pair per requested key,
  // in the same order.
  for (const std::string& key : keys) out.emplace_back(key, decodeFormValue(doc->value(section, key, "")));
  return out;
}

bool FormDataFile::write(std::string_view section, const FormValues& values) const {
  // An existing file we cannot read would lose its other sections if rewritten.
  auto doc = loadDocument(path_);
  if (!doc) return false;
  for (const auto& [key, value] : values) doc->setValue(section, key, encodeFormValue(value));
  const std::string text = doc->serialize();
  const std::string gbk = fromUtf8(text);
  // Empty output from nonempty text counts as a failed conversion; returning here leaves the
  // existing file as it was.
  if (gbk.empty() && !text.empty()) return false;
  return writeFileAtomic(path_, gbk);
}

}  // namespace velmora
