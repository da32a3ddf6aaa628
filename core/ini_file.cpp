/*
 * Holds the file as raw lines and scans them afresh on each call, so there is no index to keep in
 * step after an edit. Reads and writes share the same two line parsers. value, setValue and keys
 * stop at the header after the first matching section, so they agree on which entries count.
 */
#include "core/ini_file.h"

#include "core/text_util.h"

namespace velmora {
namespace {

bool sameName(std::string_view a, std::string_view b) {
  return toLowerAscii(trim(a)) == toLowerAscii(trim(b));
}

// The section name of a "[name]" line, or nullopt.
std::optional<std::string> sectionOf(std::string_view line) {
  std::string t = trim(line);
  // Text after the bracket is ignored: "[main] x" names "main". Without a closing bracket the line
  // is no header and may still be read as an entry.
  if (t.size() >= 2 && t.front() == '[') {
    auto close = t.find(']');
    if (close != std::string::npos) return trim(std::string_view(t).substr(1, close - 1));
  }
  return std::nullopt;
}

bool splitEntry(std::string_view line, std::string& key, std::string& value) {
  // Only the first "=" splits, so "a=b=c" gives key "a" and value "b=c"; a line with an empty key
  // is no entry.
  auto eq = line.find('=');
  if (eq == std::string_view::npos) return false;
  key = trim(line.substr(0, eq));
  value = trim(line.substr(eq + 1));
  return !key.empty();
}

}  // namespace

IniDocument IniDocument::parse(std::string_view text) {
  IniDocument doc;
  // Every leading byte-order mark goes, not just one: files joined by hand can carry two,
  // and a mark left in front of the first "[section]" would hide that section until the
  // next save dropped the mark and changed which section comes first.
  while (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t nl = text.find('\n', pos);
    std::string_view line = text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    doc.lines_.emplace_back(line);
    // A final line end adds no empty line, so parsing and serializing again does not make the file
    // grow.
    if (nl == std::string_view::npos) break;
    pos = nl + 1;
  }
  return doc;
}

std::optional<std::string> IniDocument::value(std::string_view section, std::string_view key) const {
  bool inSection = false;
  for (const auto& line : lines_) {
    if (auto s = sectionOf(line)) {
      if (inSection) return std::nullopt;  // only the first section of that name counts
      inSection = sameName(*s, section);
      continue;
    }
    if (!inSection) continue;
    std::string k, v;
    if (splitEntry(line, k, v) && sameName(k, key)) {
      // Trimming came first, so blanks inside the quotes survive; the size check keeps a lone
      // quote from matching itself.
      if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
      return v;
    }
  }
  return std::nullopt;
}

std::string IniDocument::value(std::string_view section, std::string_view key,
                               std::string_view fallback) const {
  auto v = value(section, key);
  // A key present with an empty value gives that empty value, not the fallback.
  return v ? *v : std::string(fallback);
}

void IniDocument::setValue(std::string_view section, std::string_view key, std::string_view value) {
  const std::string entry = std::string(key) + "=" + std::string(value);
  std::size_t sectionLine = std::string::npos, lastEntry = std::string::npos;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    if (auto s = sectionOf(lines_[i])) {
      if (sectionLine != std::string::npos) break;
      // Starting lastEntry at the header lets an empty section take its new entry right below it.
      if (sameName(*s, section)) sectionLine = lastEntry = i;
      continue;
    }
    if (sectionLine == std::string::npos) continue;
    std::string k, v;
    if (splitEntry(lines_[i], k, v)) {
      if (sameName(k, key)) {
        lines_[i] = entry;
        return;
      }
      lastEntry = i;
    }
  }
  if (sectionLine == std::string::npos) {
    while (!lines_.empty() && trim(lines_.back()).empty()) lines_.pop_back();
    lines_.push_back("[" + std::string(section) + "]");
    lines_.push_back(entry);
    return;
  }
  // Going after the last entry keeps blank lines before the next header in place: for "[a]",
  // "x=1", "", "[b]" the new line gets index 2.
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(lastEntry) + 1, entry);
}

// Repeated names are listed as often as they occur, though value() reads just the first such
// section.
std::vector<std::string> IniDocument::sections() const {
  std::vector<std::string> out;
  for (const auto& line : lines_)
    if (auto s = sectionOf(line)) out.push_back(*s);
  return out;
}

std::vector<std::string> IniDocument::keys(std::string_view section) const {
  std::vector<std::string> out;
  bool inSection = false;
  for (const auto& line : lines_) {
    if (auto s = sectionOf(line)) {
      if (inSection) break;
      inSection = sameName(*s, section);
      continue;
    }
    std::string k, v;
    if (inSection && splitEntry(line, k, v)) out.push_back(k);
  }
  return out;
}

std::string IniDocument::serialize() const {
  std::string out;
  for (const auto& line : lines_) {
    out += line;
    out += "\r\n";
  }
  return out;
}

}  // namespace velmora
