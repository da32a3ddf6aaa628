#include "core/extraction.h"

#include "core/pattern_matcher.h"
#include "core/safe_file_name.h"
#include "core/text_util.h"

namespace velmora {

namespace {

Page pageFrom(HttpResult answer) {
  Page p;
  p.status = answer.status;
  p.fetched = answer.ok && answer.status >= 200 && answer.status <= 299 && !answer.body.empty();
  if (answer.ok) {
    p.text = decodePageText(answer);
    p.bytes = std::move(answer.body);
  }
  return p;
}

void appendUtf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The value of `count` hex digits at text[at], or -1.
long hexAt(std::string_view text, std::size_t at, std::size_t count) {
  if (at + count > text.size()) return -1;
  long v = 0;
  for (std::size_t k = 0; k < count; ++k) {
    const int d = hexDigit(text[at + k]);
    if (d < 0) return -1;
    v = v * 16 + d;
  }
  return v;
}

}  // namespace

std::optional<std::string> webAddress(std::string_view typed) {
  std::string address = trim(typed);
  if (address.empty()) return std::nullopt;
  const std::size_t scheme = address.find("://");
  if (scheme == std::string::npos) {
    // "javascript:", "file:" and the like carry a scheme without the two slashes.
    const std::size_t colon = address.find(':');
    const std::size_t slash = address.find('/');
    if (colon != std::string::npos && (slash == std::string::npos || colon < slash)) {
      const std::string_view port = std::string_view(address).substr(colon + 1, slash == std::string::npos ? std::string::npos : slash - colon - 1);
      const bool isPort = !port.empty() && port.find_first_not_of("0123456789") == std::string_view::npos;
      if (!isPort) return std::nullopt;
    }
    address.insert(0, "http://");
  } else {
    const std::string name = toLowerAscii(address.substr(0, scheme));
    if (name != "http" && name != "https") return std::nullopt;
  }
  if (!splitUrl(address)) return std::nullopt;
  return address;
}

std::optional<Outcome> checkAddress(const std::string& control, std::string_view typed,
                                    const std::string& emptyMessage) {
  if (typed.empty()) return Outcome::invalid(control, emptyMessage);
  if (!webAddress(typed)) return Outcome::invalid(control, "请输入以http://或https://开头的网址");
  return std::nullopt;
}

const std::string& Match::group(int j) const {
  static const std::string none;
  return j >= 1 && static_cast<std::size_t>(j) <= groups.size() ? groups[static_cast<std::size_t>(j) - 1] : none;
}

std::vector<Match> findMatches(std::string_view pattern, std::string_view subject) {
  PatternMatcher matcher;
  std::vector<Match> out;
  if (!matcher.findAll(pattern, subject)) return out;
  const int n = matcher.matchCount();
  const int groups = matcher.subMatchCount();
  out.reserve(static_cast<std::size_t>(n));
  for (int i = 1; i <= n; ++i) {
    Match m;
    m.text = matcher.matchText(i);
    for (int j = 1; j <= groups; ++j) m.groups.push_back(matcher.subMatch(i, j));
    out.push_back(std::move(m));
  }
  return out;
}

std::string unescapeJsString(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '\\' || i + 1 == s.size()) {
      out.push_back(s[i]);
      continue;
    }
    const char e = s[++i];
    switch (e) {
      case 'n': out.push_back('\n'); break;
      case 'r': out.push_back('\r'); break;
      case 't': out.push_back('\t'); break;
      case 'b': out.push_back('\b'); break;
      case 'f': out.push_back('\f'); break;
      case 'v': out.push_back('\v'); break;
      case '0': out.push_back('\0'); break;
      case 'x': {
        const long v = hexAt(s, i + 1, 2);
        if (v < 0) {
          out.push_back('x');
        } else {
          appendUtf8(out, static_cast<uint32_t>(v));
          i += 2;
        }
        break;
      }
      case 'u': {
        long v = hexAt(s, i + 1, 4);
        if (v < 0) {
          out.push_back('u');
          break;
        }
        i += 4;
        if (v >= 0xD800 && v <= 0xDBFF) {
          const long low = (i + 2 < s.size() && s[i + 1] == '\\' && s[i + 2] == 'u') ? hexAt(s, i + 3, 4) : -1;
          if (low >= 0xDC00 && low <= 0xDFFF) {
            v = 0x10000 + ((v - 0xD800) << 10) + (low - 0xDC00);
            i += 6;
          } else {
            v = 0xFFFD;
          }
        } else if (v >= 0xDC00 && v <= 0xDFFF) {
          v = 0xFFFD;
        }
        appendUtf8(out, static_cast<uint32_t>(v));
        break;
      }
      default: out.push_back(e); break;  // \" \\ \/ \' and any other character as itself
    }
  }
  return out;
}

std::optional<std::string> jsonStringField(std::string_view text, std::string_view key) {
  const std::string opener = "\"" + std::string(key) + "\"";
  for (std::size_t at = text.find(opener); at != std::string_view::npos; at = text.find(opener, at + 1)) {
    std::size_t i = at + opener.size();
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r' || text[i] == '\n')) ++i;
    if (i >= text.size() || text[i] != ':') continue;
    ++i;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r' || text[i] == '\n')) ++i;
    if (i >= text.size() || text[i] != '"') continue;
    const std::size_t start = ++i;
    for (; i < text.size(); ++i) {
      if (text[i] == '\\') ++i;
      else if (text[i] == '"') return unescapeJsString(text.substr(start, i - start));
    }
    return std::nullopt;
  }
  return std::nullopt;
}

Extraction::Extraction(const std::atomic<bool>* cancel) : cancel_(cancel) {}

Extraction::Extraction(HttpClient client, const std::atomic<bool>* cancel)
    : client_(std::move(client)), cancel_(cancel) {}

Page Extraction::page(std::string_view url) const {
  HttpRequest request;
  request.cancel = cancel_;
  return pageFrom(client_.fetch(url, request));
}

Page Extraction::plainPage(std::string_view url) const { return pageFrom(client_.plainFetch(url, cancel_)); }

int Extraction::rows(const std::vector<Match>& matches,
                     const std::function<std::optional<Row>(int, const Match&)>& makeRow,
                     const std::function<void(int, int, Row)>& onRow) const {
  const int total = static_cast<int>(matches.size());
  int made = 0;
  for (int i = 1; i <= total && !cancelled(); ++i) {
    std::optional<Row> row = makeRow(i, matches[static_cast<std::size_t>(i) - 1]);
    if (!row || cancelled()) continue;
    ++made;
    onRow(i, total, std::move(*row));
  }
  return made;
}

DownloadSummary Extraction::files(const std::vector<DownloadItem>& items, const std::filesystem::path& folder,
                                  std::string_view defaultExtension,
                                  const std::function<void(int, int, const DownloadResult&)>& onFile) const {
  DownloadSummary summary;
  summary.total = static_cast<int>(items.size());
  for (int j = 1; j <= summary.total; ++j) {
    if (cancelled()) {
      summary.cancelled = true;
      break;
    }
    const DownloadItem& item = items[static_cast<std::size_t>(j) - 1];
    DownloadResult result;
    if (auto target = pathInside(folder, safeFileName(item.name, defaultExtension))) {
      result = downloadToFile(client_, item.url, *target, cancel_);
    } else {
      result.status = DownloadStatus::UnsafePath;
    }
    if (result.status == DownloadStatus::Cancelled) {
      summary.cancelled = true;
      break;
    }
    if (result.saved()) ++summary.saved;
    else ++summary.failed;
    if (onFile) onFile(j, summary.total, result);
  }
  return summary;
}

}  // namespace velmora
