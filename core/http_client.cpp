#include "core/http_client.h"

#include <curl/curl.h>
#include <unicode/ucnv.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <unordered_set>
#include <vector>

#include "core/pattern_matcher.h"
#include "core/runtime_library.h"
#include "core/text_util.h"

namespace velmora {
namespace {

constexpr const char* kDefaultAgent = "Mozilla/4.0 (compatible; MSIE 9.0; Windows NT 6.1)";
constexpr const char* kPlainAgent = "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.0)";
constexpr long kMaxRedirects = 20;

// libcurl is opened on the first request rather than linked: with it come two dozen
// libraries (TLS, LDAP, Kerberos, SSH, IDN, ...) that would otherwise load, relocate and
// stay resident before the first window is painted, though nothing needs them until a
// page is fetched. The soname is libcurl's ABI, unchanged since 2006.
struct CurlApi {
  decltype(&curl_global_init) globalInit = nullptr;
  decltype(&curl_easy_init) easyInit = nullptr;
  decltype(&curl_easy_setopt) easySetopt = nullptr;
  decltype(&curl_easy_perform) easyPerform = nullptr;
  decltype(&curl_easy_getinfo) easyGetinfo = nullptr;
  decltype(&curl_easy_cleanup) easyCleanup = nullptr;
  decltype(&curl_slist_append) slistAppend = nullptr;
  decltype(&curl_slist_free_all) slistFreeAll = nullptr;
  decltype(&curl_multi_init) multiInit = nullptr;
  decltype(&curl_multi_setopt) multiSetopt = nullptr;
  decltype(&curl_multi_add_handle) multiAdd = nullptr;
  decltype(&curl_multi_remove_handle) multiRemove = nullptr;
  decltype(&curl_multi_perform) multiPerform = nullptr;
  decltype(&curl_multi_poll) multiPoll = nullptr;
  decltype(&curl_multi_info_read) multiInfoRead = nullptr;
  decltype(&curl_multi_cleanup) multiCleanup = nullptr;
};

// Null when the library cannot be opened: every request then fails as unsendable.
const CurlApi* curlApi() {
  static const CurlApi* const api = []() -> const CurlApi* {
    static const RuntimeLibrary library("libcurl.so.4");
    static CurlApi a;
    const bool all = library.resolve("curl_global_init", a.globalInit) &&
                     library.resolve("curl_easy_init", a.easyInit) &&
                     library.resolve("curl_easy_setopt", a.easySetopt) &&
                     library.resolve("curl_easy_perform", a.easyPerform) &&
                     library.resolve("curl_easy_getinfo", a.easyGetinfo) &&
                     library.resolve("curl_easy_cleanup", a.easyCleanup) &&
                     library.resolve("curl_slist_append", a.slistAppend) &&
                     library.resolve("curl_slist_free_all", a.slistFreeAll) &&
                     library.resolve("curl_multi_init", a.multiInit) &&
                     library.resolve("curl_multi_setopt", a.multiSetopt) &&
                     library.resolve("curl_multi_add_handle", a.multiAdd) &&
                     library.resolve("curl_multi_remove_handle", a.multiRemove) &&
                     library.resolve("curl_multi_perform", a.multiPerform) &&
                     library.resolve("curl_multi_poll", a.multiPoll) &&
                     library.resolve("curl_multi_info_read", a.multiInfoRead) &&
                     library.resolve("curl_multi_cleanup", a.multiCleanup);
    if (!all || a.globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) return nullptr;
    return &a;
  }();
  return api;
}

// Header lines are separated by CR LF; a CR or LF anywhere else would start a header
// line of its own inside a value.
bool hasBareLineBreak(std::string_view block) {
  for (std::size_t i = 0; i < block.size(); ++i) {
    if (block[i] == '\r' && (i + 1 == block.size() || block[i + 1] != '\n')) return true;
    if (block[i] == '\n' && (i == 0 || block[i - 1] != '\r')) return true;
  }
  return false;
}

bool hasControlChar(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7F;
  });
}

bool isDigits(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool isHostChar(char c) {
  const auto u = static_cast<unsigned char>(c);
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.' || c == '_' || u >= 0x80;
}

// Header lines of a CR LF block; a bare LF also ends a line so that nothing a caller
// passes can smuggle a line break into one header.
std::vector<std::string> headerLines(std::string_view block) {
  std::vector<std::string> lines;
  std::size_t pos = 0;
  while (pos <= block.size()) {
    std::size_t nl = block.find('\n', pos);
    if (nl == std::string_view::npos) nl = block.size();
    std::string_view line = block.substr(pos, nl - pos);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!line.empty()) lines.emplace_back(line);
    pos = nl + 1;
  }
  return lines;
}

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && toLowerAscii(text.substr(0, prefix.size())) == toLowerAscii(prefix);
}

std::string normaliseSetCookie(std::string headers) {
  std::size_t pos = 0;
  const std::string lower = toLowerAscii(headers);
  while ((pos = lower.find("set-cookie", pos)) != std::string::npos) {
    headers.replace(pos, 10, "Set-Cookie");
    pos += 10;
  }
  return headers;
}

std::string removeSpaces(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text)
    if (c != ' ') out.push_back(c);
  return out;
}

std::vector<std::string> splitCookies(std::string_view text) {
  std::vector<std::string> out;
  const std::string s = removeSpaces(text);
  std::size_t pos = 0;
  while (pos <= s.size()) {
    std::size_t semi = s.find(';', pos);
    if (semi == std::string::npos) semi = s.size();
    // Empty pieces ("a=1;" or an empty text) are no cookies at all.
    if (semi > pos) out.push_back(s.substr(pos, semi - pos));
    pos = semi + 1;
  }
  return out;
}

std::string cookieName(std::string_view entry) {
  return trim(entry.substr(0, entry.find('=')));
}

struct Transfer {
  std::string body;
  std::string headers;  // lines of the response being received, CR LF separated
  long long maxBody = 0;
  long long received = 0;
  bool tooBig = false;
  bool keepBytes = true;
  std::optional<PageTextDecoder> text;  // made at the first byte when the text is kept
  bool keepText = false;
  const std::atomic<bool>* cancel = nullptr;
};

// The length a response announces; 0 when it announces none.
long long contentLength(std::string_view headers) {
  for (const std::string& line : headerLines(headers))
    if (startsWithNoCase(line, "Content-Length:")) {
      const std::string value = trim(std::string_view(line).substr(15));
      return isDigits(value) && value.size() < 16 ? std::stoll(value) : 0;
    }
  return 0;
}

size_t onBody(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const size_t n = size * count;
  if (t->maxBody > 0 && t->received + static_cast<long long>(n) > t->maxBody) {
    t->tooBig = true;
    return 0;  // aborts the transfer
  }
  if (t->received == 0 && t->keepBytes) {
    // Room for the announced body at once: growing by doubling would hold up to twice it.
    const long long announced = contentLength(t->headers);
    if (announced > 0 && (t->maxBody <= 0 || announced <= t->maxBody))
      t->body.reserve(static_cast<std::size_t>(announced));
  }
  t->received += static_cast<long long>(n);
  if (t->keepBytes) t->body.append(data, n);
  if (t->keepText) {
    if (!t->text) t->text.emplace(t->headers);
    t->text->feed(std::string_view(data, n));
  }
  return n;
}

size_t onHeader(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const size_t n = size * count;
  std::string_view line(data, n);
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
  // Every status line starts a new response (redirect hops, 1xx, proxy CONNECT): only
  // the last response's block is kept.
  if (line.substr(0, 5) == "HTTP/") {
    t->headers.clear();
    // A body already begun belonged to an earlier response.
    t->received = 0;
    t->body.clear();
    t->text.reset();
  }
  if (!line.empty()) {
    if (!t->headers.empty()) t->headers += "\r\n";
    t->headers.append(line);
  }
  return n;
}

int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto* t = static_cast<Transfer*>(user);
  return t->cancel && t->cancel->load() ? 1 : 0;
}

struct CurlDeleter {
  void operator()(CURL* c) const { curlApi()->easyCleanup(c); }
};
struct SlistDeleter {
  void operator()(curl_slist* l) const { curlApi()->slistFreeAll(l); }
};
using SlistPtr = std::unique_ptr<curl_slist, SlistDeleter>;

bool append(SlistPtr& list, const std::string& line) {
  curl_slist* grown = curlApi()->slistAppend(list.get(), line.c_str());
  if (!grown) return false;
  list.release();
  list.reset(grown);
  return true;
}

// The address libcurl is given: our own host, port and path, so that libcurl never reads
// anything out of the caller's text that the rules above did not.
std::string curlUrl(const UrlParts& p) {
  std::string path = replaceAll(p.path, " ", "%20");  // libcurl refuses raw spaces
  const bool defaultPort = p.port == (p.secure ? 443 : 80);
  return std::string(p.secure ? "https://" : "http://") + p.host +
         (defaultPort ? "" : ":" + std::to_string(p.port)) + path;
}


// The options every request shares: the schemes it may use, its proxy (empty: none, not
// even from the environment), TLS checks, time limits, body cap and host overrides.
// `connectTo` keeps the override list alive for as long as the handle uses it.
bool setSharedOptions(CURL* c, const std::string& proxy, long connectTimeoutMs, long totalTimeoutMs,
                      long long maxBodyBytes, bool verifyTls, const std::vector<std::string>& overrides,
                      SlistPtr& connectTo) {
  const CurlApi* api = curlApi();
  api->easySetopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  api->easySetopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  api->easySetopt(c, CURLOPT_PATH_AS_IS, 1L);
  api->easySetopt(c, CURLOPT_NOSIGNAL, 1L);
  api->easySetopt(c, CURLOPT_PROXY, proxy.c_str());
  api->easySetopt(c, CURLOPT_SSL_VERIFYPEER, verifyTls ? 1L : 0L);
  api->easySetopt(c, CURLOPT_SSL_VERIFYHOST, verifyTls ? 2L : 0L);
  if (connectTimeoutMs > 0) api->easySetopt(c, CURLOPT_CONNECTTIMEOUT_MS, connectTimeoutMs);
  if (totalTimeoutMs > 0) api->easySetopt(c, CURLOPT_TIMEOUT_MS, totalTimeoutMs);
  if (maxBodyBytes > 0) api->easySetopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBodyBytes));
  for (const std::string& entry : overrides)
    if (!append(connectTo, entry)) return false;
  if (connectTo) api->easySetopt(c, CURLOPT_CONNECT_TO, connectTo.get());
  api->easySetopt(c, CURLOPT_MAXREDIRS, kMaxRedirects);
  return true;
}

}  // namespace

std::optional<UrlParts> splitUrl(std::string_view url) {
  if (url.empty() || hasControlChar(url)) return std::nullopt;
  const std::string lower = toLowerAscii(url);
  UrlParts parts;
  std::size_t hostStart = 0;
  if (lower.rfind("https://", 0) == 0) {
    parts.secure = true;
    hostStart = 8;
  } else if (lower.rfind("http://", 0) == 0) {
    hostStart = 7;
  } else {
    // No http(s) prefix: plain HTTP, unless the text starts with some other scheme
    // ("ftp://", "file:", "javascript:"); "host:8080/x" is a host and a port.
    const std::size_t colon = lower.find(':');
    const std::size_t stop = std::min(lower.find_first_of("/?#"), lower.size());
    if (colon < stop) {
      const std::string_view port = std::string_view(lower).substr(colon + 1, stop - colon - 1);
      if (lower.compare(colon + 1, 2, "//") == 0 || (!port.empty() && !isDigits(port)))
        return std::nullopt;
    }
  }
  const std::size_t hostEnd = std::min(lower.find_first_of("/?#", hostStart), lower.size());
  std::string hostPort = lower.substr(hostStart, hostEnd - hostStart);
  const std::size_t colon = hostPort.rfind(':');
  parts.port = parts.secure ? 443 : 80;
  if (colon != std::string::npos) {
    const std::string portText = hostPort.substr(colon + 1);
    if (!portText.empty()) {
      if (!isDigits(portText) || portText.size() > 5) return std::nullopt;
      const int port = std::stoi(portText);
      if (port < 1 || port > 65535) return std::nullopt;
      parts.port = port;
    }
    hostPort.resize(colon);
  }
  if (hostPort.empty() || !std::all_of(hostPort.begin(), hostPort.end(), isHostChar)) return std::nullopt;
  parts.host = hostPort;
  parts.path = std::string(url.substr(hostEnd));
  if (parts.path.empty() || parts.path[0] != '/') parts.path.insert(0, "/");
  return parts;
}

std::string buildRequestHeaders(std::string_view url, std::string_view extraHeaders,
                                std::string_view cookies) {
  std::string h(extraHeaders);
  // The searches are case-sensitive on purpose: that is the request the tools expect.
  if (h.empty())
    h = "Accept: */*";
  else if (h.find("Accept:") == std::string::npos)
    h += "\r\nAccept: */*";
  if (h.find("Referer:") == std::string::npos) h += "\r\nReferer: " + std::string(url);
  if (h.find("Accept-Language:") == std::string::npos) h += "\r\nAccept-Language: zh-cn";
  if (h.find("Content-Type:") == std::string::npos)
    h += "\r\nContent-Type: application/x-www-form-urlencoded";
  if (!cookies.empty()) h += "\r\nCookie: " + std::string(cookies);
  return h;
}

std::string userAgentFor(std::string_view extraHeaders) {
  const std::size_t at = findNoCase(extraHeaders, "User-Agent:");
  if (at == std::string::npos) return kDefaultAgent;
  const std::size_t from = at + 11;
  const std::size_t end = std::min(extraHeaders.find_first_of("\r\n", from), extraHeaders.size());
  return trim(extraHeaders.substr(from, end - from));
}

std::string responseCookiesFrom(std::string_view headers) {
  std::string out;
  for (const std::string& raw : headerLines(normaliseSetCookie(std::string(headers)))) {
    // Only real Set-Cookie lines: a header that merely names it ("Vary: Set-Cookie")
    // carries no cookie.
    if (raw.rfind("Set-Cookie:", 0) != 0) continue;
    std::string_view rest = std::string_view(raw).substr(11);
    rest = rest.substr(0, rest.find(';'));
    std::string cookie = trim(rest);
    if (cookie.empty()) continue;
    out += cookie + "; ";
  }
  if (out.size() >= 2) out.resize(out.size() - 2);
  return out;
}

std::string mergeCookies(std::string_view oldCookies, std::string_view newCookies) {
  std::vector<std::string> entries = splitCookies(newCookies);
  std::unordered_set<std::string> newNames;
  for (const std::string& e : entries) newNames.insert(cookieName(e));
  for (std::string& e : splitCookies(oldCookies))
    if (!newNames.count(cookieName(e))) entries.push_back(std::move(e));

  std::string out;
  std::unordered_set<std::string> seen;
  for (const std::string& e : entries) {
    if (e.size() >= 8 && e.compare(e.size() - 8, 8, "=deleted") == 0) continue;
    if (!seen.insert(e).second) continue;
    if (!out.empty()) out += "; ";
    out += e;
  }
  return out;
}

std::string declaredCharset(std::string_view headers, std::string_view body) {
  auto charsetAfter = [](std::string_view text, std::size_t from) -> std::string {
    std::size_t at = findNoCase(text, "charset=", from);
    if (at == std::string::npos) return {};
    at += 8;
    while (at < text.size() && (text[at] == '"' || text[at] == '\'' || text[at] == ' ')) ++at;
    std::size_t end = at;
    while (end < text.size() &&
           (std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '-' || text[end] == '_'))
      ++end;
    return toLowerAscii(text.substr(at, end - at));
  };
  for (const std::string& line : headerLines(headers))
    if (startsWithNoCase(line, "Content-Type:"))
      if (std::string cs = charsetAfter(line, 0); !cs.empty()) return cs;
  // Meta tags sit in the head; a page's first 64 KB is plenty and keeps big pages cheap.
  const std::string_view head = body.substr(0, 64 * 1024);
  const std::string lowerHead = toLowerAscii(head);
  for (std::size_t at = lowerHead.find("<meta"); at != std::string::npos; at = lowerHead.find("<meta", at + 5)) {
    const std::size_t end = lowerHead.find('>', at);
    const std::string_view tag =
        std::string_view(lowerHead).substr(at, end == std::string::npos ? std::string::npos : end - at);
    if (std::string cs = charsetAfter(tag, 0); !cs.empty()) return cs;
  }
  return {};
}

HttpClient::HttpClient(const Settings& s)
    : limits_(Limits{s.connectTimeoutMs, s.totalTimeoutMs, s.maxBodyBytes, s.verifyTls, s.connectTo}) {}

HttpClient::Limits HttpClient::limits() const {
  if (limits_) return *limits_;
  const Settings& s = settings();
  return Limits{s.connectTimeoutMs, s.totalTimeoutMs, s.maxBodyBytes, s.verifyTls, s.connectTo};
}

HttpResult HttpClient::perform(std::string_view url, const HttpRequest& request, bool plain) const {
  HttpResult result;
  result.cookies = request.cookies;
  const std::optional<UrlParts> parts = splitUrl(url);
  if (!parts) return result;
  // Line breaks in what goes into header lines would let a page's text add headers.
  if (hasControlChar(request.cookies) || hasControlChar(request.proxy) || hasBareLineBreak(request.extraHeaders))
    return result;
  std::string proxy;
  if (!request.proxy.empty()) {
    if (request.proxy.find("://") != std::string::npos && !startsWithNoCase(request.proxy, "http://"))
      return result;
    proxy = startsWithNoCase(request.proxy, "http://") ? request.proxy : "http://" + request.proxy;
  }
  if (request.cancel && request.cancel->load()) return result;

  const CurlApi* api = curlApi();
  if (!api) return result;
  std::unique_ptr<CURL, CurlDeleter> curl(api->easyInit());
  if (!curl) return result;
  CURL* c = curl.get();
  const Limits lim = limits();

  Transfer t;
  t.maxBody = lim.maxBodyBytes;
  t.cancel = request.cancel;
  t.keepBytes = request.keep != BodyUse::Text;
  t.keepText = request.keep != BodyUse::Bytes;

  const std::string target = curlUrl(*parts);
  api->easySetopt(c, CURLOPT_URL, target.c_str());
  SlistPtr connectTo;
  if (!setSharedOptions(c, proxy, lim.connectTimeoutMs, lim.totalTimeoutMs, lim.maxBodyBytes, lim.verifyTls,
                        lim.connectTo, connectTo))
    return result;

  api->easySetopt(c, CURLOPT_WRITEFUNCTION, onBody);
  api->easySetopt(c, CURLOPT_WRITEDATA, &t);
  api->easySetopt(c, CURLOPT_HEADERFUNCTION, onHeader);
  api->easySetopt(c, CURLOPT_HEADERDATA, &t);
  api->easySetopt(c, CURLOPT_XFERINFOFUNCTION, onProgress);
  api->easySetopt(c, CURLOPT_XFERINFODATA, &t);
  api->easySetopt(c, CURLOPT_NOPROGRESS, 0L);

  const bool noRedirect = !plain && request.noRedirect;
  api->easySetopt(c, CURLOPT_FOLLOWLOCATION, noRedirect ? 0L : 1L);

  // Without the manage flag a call keeps the cookies its own redirects set, as a browser
  // would; nothing is kept beyond the call.
  if (plain || !request.manageCookies) api->easySetopt(c, CURLOPT_COOKIEFILE, "");

  SlistPtr headers;
  std::string agent;
  std::string body;
  if (plain) {
    agent = kPlainAgent;
    api->easySetopt(c, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_0);
    if (!append(headers, "Accept: */*")) return result;
  } else {
    agent = userAgentFor(request.extraHeaders);
    api->easySetopt(c, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_1);
    const std::string block = buildRequestHeaders(url, request.extraHeaders, request.cookies);
    for (const std::string& line : headerLines(block)) {
      // The agent goes out through CURLOPT_USERAGENT, once.
      if (startsWithNoCase(line, "User-Agent:")) continue;
      if (!append(headers, line)) return result;
    }
    if (request.method == HttpMethod::Post) {
      body = request.bodyBytes.empty() ? request.bodyText : request.bodyBytes;
      api->easySetopt(c, CURLOPT_POST, 1L);
      api->easySetopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
      api->easySetopt(c, CURLOPT_POSTFIELDS, body.data());
    } else if (request.method == HttpMethod::Head) {
      // A HEAD goes without a body: libcurl cannot send one on a request whose answer it
      // must read as bodiless, and a HEAD body means nothing to a server.
      api->easySetopt(c, CURLOPT_NOBODY, 1L);
    }
  }
  // libcurl would otherwise add "Expect: 100-continue" to large bodies.
  if (!append(headers, "Expect:")) return result;
  api->easySetopt(c, CURLOPT_USERAGENT, agent.c_str());
  api->easySetopt(c, CURLOPT_HTTPHEADER, headers.get());

  result.opened = true;
  const CURLcode rc = api->easyPerform(c);
  long status = 0;
  api->easyGetinfo(c, CURLINFO_RESPONSE_CODE, &status);
  result.status = static_cast<int>(status);
  char* effective = nullptr;
  if (api->easyGetinfo(c, CURLINFO_EFFECTIVE_URL, &effective) == CURLE_OK && effective)
    result.finalUrl = effective;

  result.ok = rc == CURLE_OK && status > 0;
  if (status > 0) {
    result.headers = normaliseSetCookie(std::move(t.headers));
    result.responseCookies = responseCookiesFrom(result.headers);
    if (!plain && request.manageCookies) result.cookies = mergeCookies(request.cookies, result.responseCookies);
  }
  // A body cut short (time limit, size cap, cancel, broken connection) is no body.
  if (result.ok) {
    result.body = std::move(t.body);
    result.bodySize = t.received;
    if (t.text) result.text = t.text->finish();
  }
  return result;
}

HttpResult HttpClient::fetch(std::string_view url, const HttpRequest& request) const {
  return perform(url, request, false);
}

Utf8Text decodePageText(const HttpResult& answer) {
  PageTextDecoder decoder(answer.headers);
  decoder.feed(answer.body);
  return decoder.finish();
}

// ---------------------------------------------------------------------------------

namespace {

constexpr std::size_t kCharsetLookahead = 64 * 1024;  // as far as declaredCharset reads

struct ConverterCloser {
  void operator()(UConverter* c) const { ucnv_close(c); }
};
using ConverterPtr = std::unique_ptr<UConverter, ConverterCloser>;

ConverterPtr openConverter(const char* name) {
  UErrorCode status = U_ZERO_ERROR;
  ConverterPtr c(ucnv_open(name, &status));
  if (U_FAILURE(status)) c.reset();
  return c;
}

}  // namespace

struct PageTextDecoder::State {
  std::string headers;
  std::string head;  // bytes held until the charset is known
  bool decided = false;
  ConverterPtr from, to;
  std::vector<UChar> pivot = std::vector<UChar>(4096);
  UChar* pivotSource = nullptr;
  UChar* pivotTarget = nullptr;
  bool failed = false;  // the converter gave up: the text is then empty, as a one-shot conversion's
  std::string out;

  void decide() {
    decided = true;
    std::string_view body = head;
    std::string charset = declaredCharset(headers, body);
    const bool bom = body.rfind("\xEF\xBB\xBF", 0) == 0;
    if (charset.empty() && bom) charset = "utf-8";
    std::size_t skip = 0;
    if (bom && (charset == "utf-8" || charset == "utf8")) skip = 3;
    // decodeCharset's choice: the GBK family (and no charset) read as GB18030, UTF-8 as
    // itself, anything else by its name, and a name ICU does not know as GB18030.
    const std::string cs = toLowerAscii(trim(charset));
    const char* name = "GB18030";
    if (cs == "utf-8" || cs == "utf8") name = "UTF-8";
    else if (!(cs.empty() || cs == "gbk" || cs == "gb2312" || cs == "gb18030" || cs == "cp936" || cs == "x-gbk"))
      name = cs.c_str();
    from = openConverter(name);
    if (!from) from = openConverter("GB18030");
    to = openConverter("UTF-8");
    if (!from || !to) failed = true;
    pivotSource = pivotTarget = pivot.data();
    // Room for the whole text at once when its length is announced: only what is written
    // becomes resident, and the text is never copied to grow.
    if (const long long n = contentLength(headers); n > 0) out.reserve(static_cast<std::size_t>(n + n / 2 + 64));
    std::string held;
    held.swap(head);
    convert(std::string_view(held).substr(skip), false);
  }

  void convert(std::string_view bytes, bool flush) {
    if (failed) return;
    // ICU refuses a null source, even an empty one.
    static const char nothing = 0;
    const char* source = bytes.empty() ? &nothing : bytes.data();
    const char* const sourceLimit = source + bytes.size();
    char buffer[16 * 1024];
    for (;;) {
      char* target = buffer;
      UErrorCode status = U_ZERO_ERROR;
      ucnv_convertEx(to.get(), from.get(), &target, buffer + sizeof buffer, &source, sourceLimit, pivot.data(),
                     &pivotSource, &pivotTarget, pivot.data() + pivot.size(), false, flush, &status);
      out.append(buffer, static_cast<std::size_t>(target - buffer));
      if (status == U_BUFFER_OVERFLOW_ERROR) continue;
      if (U_FAILURE(status)) failed = true;
      return;
    }
  }
};

PageTextDecoder::PageTextDecoder(std::string headers) : state_(std::make_unique<State>()) {
  state_->headers = std::move(headers);
}

PageTextDecoder::~PageTextDecoder() = default;

void PageTextDecoder::reset(std::string headers) {
  state_ = std::make_unique<State>();
  state_->headers = std::move(headers);
}

void PageTextDecoder::feed(std::string_view piece) {
  State& s = *state_;
  if (s.decided) {
    s.convert(piece, false);
    return;
  }
  s.head.append(piece);
  if (s.head.size() >= kCharsetLookahead) s.decide();
}

Utf8Text PageTextDecoder::finish() {
  State& s = *state_;
  if (!s.decided) {
    if (s.head.empty()) return Utf8Text();
    s.decide();
  }
  s.convert({}, true);
  if (s.failed) s.out.clear();
  return Utf8Text(std::move(s.out));
}

HttpResult HttpClient::plainFetch(std::string_view url, const std::atomic<bool>* cancel, BodyUse keep) const {
  HttpRequest request;
  request.cancel = cancel;
  request.keep = keep;
  return perform(url, request, true);
}


namespace {

// One connection's worth of a streamed run: an easy handle reused transfer after
// transfer (its options stay set), and the transfer it carries now.
struct StreamSlot {
  std::unique_ptr<CURL, CurlDeleter> easy;
  SlistPtr connectTo, headers;
  std::optional<StreamedGet> get;
  int status = 0;
  long long received = 0;
  long long maxBody = 0;
};

size_t onStreamBody(char* data, size_t size, size_t count, void* user) {
  auto* slot = static_cast<StreamSlot*>(user);
  const size_t n = size * count;
  slot->received += static_cast<long long>(n);
  // The cap holds for answers that announce no length too, whatever libcurl's version.
  if (slot->maxBody > 0 && slot->received > slot->maxBody) return 0;
  return slot->get->onBody(slot->status, std::string_view(data, n)) ? n : 0;
}

size_t onStreamHeader(char* data, size_t size, size_t count, void* user) {
  auto* slot = static_cast<StreamSlot*>(user);
  const size_t n = size * count;
  // "HTTP/1.1 200 OK", "HTTP/2 200": every status line starts another response.
  if (n > 5 && std::string_view(data, 5) == "HTTP/") {
    const std::string_view line(data, n);
    const std::size_t space = line.find(' ');
    int status = 0;
    for (std::size_t i = space + 1; space != std::string_view::npos && i < line.size() && i < space + 4; ++i)
      status = line[i] >= '0' && line[i] <= '9' ? status * 10 + (line[i] - '0') : 0;
    slot->status = status;
    slot->received = 0;
  }
  return n;
}

// Keep-alive needs HTTP/1.1 at least: an HTTP/1.0 answer closes its connection.
constexpr long kStreamHttpVersion = CURL_HTTP_VERSION_2TLS;
// libcurl's receive buffer per connection, the one buffer a transfer holds: big enough
// that an 8 MB picture costs some hundred reads and writes, not thousands.
constexpr long kStreamBuffer = 128 * 1024;

}  // namespace

void HttpClient::plainStream(const std::function<std::optional<StreamedGet>()>& next, int connections,
                             const std::atomic<bool>* cancel) const {
  auto cancelled = [cancel] { return cancel && cancel->load(); };
  const CurlApi* api = curlApi();
  CURLM* multi = api ? api->multiInit() : nullptr;
  if (!multi) {
    // Nothing can be sent: every transfer ends unopened, as a page fetch would.
    while (!cancelled())
      if (std::optional<StreamedGet> get = next()) get->onDone(0, false, false);
      else break;
    return;
  }
  const Limits lim = limits();
  const long width = std::clamp(connections, 1, 64);
  api->multiSetopt(multi, CURLMOPT_MAX_HOST_CONNECTIONS, width);
  api->multiSetopt(multi, CURLMOPT_MAX_TOTAL_CONNECTIONS, width);

  std::vector<StreamSlot> slots(static_cast<std::size_t>(width));
  int active = 0;
  bool exhausted = false;

  // A handle is set up once, on its first transfer; later ones change only the address.
  auto prepare = [&](StreamSlot& slot) -> bool {
    if (slot.easy) {
      api->easySetopt(slot.easy.get(), CURLOPT_COOKIELIST, "ALL");  // nothing kept from the last one
      return true;
    }
    slot.easy.reset(api->easyInit());
    CURL* c = slot.easy.get();
    if (!c) return false;
    if (!setSharedOptions(c, std::string(), lim.connectTimeoutMs, lim.totalTimeoutMs, lim.maxBodyBytes,
                          lim.verifyTls, lim.connectTo, slot.connectTo))
      return false;
    if (!append(slot.headers, "Accept: */*") || !append(slot.headers, "Expect:")) return false;
    api->easySetopt(c, CURLOPT_HTTPHEADER, slot.headers.get());
    api->easySetopt(c, CURLOPT_USERAGENT, kPlainAgent);
    api->easySetopt(c, CURLOPT_HTTP_VERSION, kStreamHttpVersion);
    api->easySetopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    api->easySetopt(c, CURLOPT_COOKIEFILE, "");  // cookies a redirect sets reach its target
    api->easySetopt(c, CURLOPT_BUFFERSIZE, kStreamBuffer);
    api->easySetopt(c, CURLOPT_WRITEFUNCTION, onStreamBody);
    api->easySetopt(c, CURLOPT_WRITEDATA, &slot);
    api->easySetopt(c, CURLOPT_HEADERFUNCTION, onStreamHeader);
    api->easySetopt(c, CURLOPT_HEADERDATA, &slot);
    api->easySetopt(c, CURLOPT_PRIVATE, &slot);
    return true;
  };

  auto finish = [&](StreamSlot& slot, CURLcode rc) {
    api->multiRemove(multi, slot.easy.get());
    long status = 0;
    api->easyGetinfo(slot.easy.get(), CURLINFO_RESPONSE_CODE, &status);
    StreamedGet get = std::move(*slot.get);
    slot.get.reset();
    --active;
    get.onDone(static_cast<int>(status), rc == CURLE_OK && status > 0, true);
  };

  auto fill = [&] {
    for (StreamSlot& slot : slots) {
      if (slot.get) continue;
      while (!exhausted && !cancelled()) {
        std::optional<StreamedGet> get = next();
        if (!get) {
          exhausted = true;
          break;
        }
        const std::optional<UrlParts> parts = splitUrl(get->url);
        if (!parts || !prepare(slot)) {
          get->onDone(0, false, false);
          continue;
        }
        const std::string target = curlUrl(*parts);
        api->easySetopt(slot.easy.get(), CURLOPT_URL, target.c_str());
        slot.status = 0;
        slot.received = 0;
        slot.maxBody = lim.maxBodyBytes;
        slot.get = std::move(get);
        if (api->multiAdd(multi, slot.easy.get()) != CURLM_OK) {
          StreamedGet failed = std::move(*slot.get);
          slot.get.reset();
          failed.onDone(0, false, true);
          continue;
        }
        ++active;
        break;
      }
    }
  };

  fill();
  while (active > 0) {
    if (cancelled()) {
      for (StreamSlot& slot : slots)
        if (slot.get) finish(slot, CURLE_ABORTED_BY_CALLBACK);
      break;
    }
    int running = 0;
    api->multiPerform(multi, &running);
    int queued = 0;
    while (CURLMsg* msg = api->multiInfoRead(multi, &queued)) {
      if (msg->msg != CURLMSG_DONE) continue;
      StreamSlot* slot = nullptr;
      api->easyGetinfo(msg->easy_handle, CURLINFO_PRIVATE, &slot);
      if (slot && slot->get) finish(*slot, msg->data.result);
    }
    fill();
    // Wakes for the network or every 100 ms to look at the cancel flag.
    if (active > 0 && running > 0) api->multiPoll(multi, nullptr, 0, 100, nullptr);
  }
  for (StreamSlot& slot : slots)
    if (slot.get) finish(slot, CURLE_ABORTED_BY_CALLBACK);
  api->multiCleanup(multi);
}

}  // namespace velmora
