#pragma once
// Page fetches for the extractors, downloaders and the start-up sequence. Every call opens
// and closes its own connection and keeps nothing between calls, so any thread may call.
// Time limits, the body-size cap, TLS verification and the host override list come from
// the settings.
#include <atomic>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/settings.h"
#include "core/utf8_text.h"

namespace velmora {

enum class HttpMethod { Get, Post, Head };

// Everything one full request can carry besides its address.
struct HttpRequest {
  HttpMethod method = HttpMethod::Get;
  std::string bodyText;       // POST body when bodyBytes is empty
  std::string bodyBytes;      // POST body (a HEAD sends none)
  std::string cookies;        // sent as "Cookie:" when not empty
  bool manageCookies = false; // merge the response's cookies into HttpResult::cookies
  std::string extraHeaders;   // caller's header lines, separated by CR LF
  bool noRedirect = false;
  std::string proxy;          // "host:port" of an HTTP proxy
  // Set from another thread to abort the transfer (a job whose window closed).
  const std::atomic<bool>* cancel = nullptr;
};

struct HttpResult {
  int status = 0;          // status of the last response; 0 when none arrived
  bool ok = false;         // a complete response arrived (whatever its status)
  bool opened = false;     // the request was made at all (address usable)
  std::string body;        // empty when !ok: a cut-off body is never handed out
  std::string headers;     // raw header block of the last response, "Set-Cookie" normalised
  std::string responseCookies;  // "name=value; name=value" from its Set-Cookie lines
  std::string cookies;     // the request's cookies, merged with the response's when managed
  std::string finalUrl;    // address of the last response (after redirects)
};

class HttpClient {
 public:
  // Limits from the settings loaded at the time of each call.
  HttpClient() = default;
  // Limits from the given settings (tests, tools that hold their own).
  explicit HttpClient(const Settings& s);

  // The full request builder, with status and outcome for callers that need them.
  HttpResult fetch(std::string_view url, const HttpRequest& request = {}) const;

  // Minimal HTTP/1.0 GET with the single header "Accept: */*" (the downloads' request).
  HttpResult plainFetch(std::string_view url, const std::atomic<bool>* cancel = nullptr) const;

 private:
  struct Limits {
    long connectTimeoutMs = 0;
    long totalTimeoutMs = 0;
    long long maxBodyBytes = 0;
    bool verifyTls = true;
    std::vector<std::string> connectTo;
  };
  Limits limits() const;
  HttpResult perform(std::string_view url, const HttpRequest& request, bool plain) const;

  std::optional<Limits> limits_;
};

// Pieces of the request builder, exposed for tests and for tools that log requests.
struct UrlParts {
  bool secure = false;
  std::string host;  // lower-cased
  int port = 0;
  std::string path;  // with the query; "/" when the address has none
};
// Host, port and path of an address; nullopt when it is not an http(s) address a
// request can be made for (another scheme, no host, a bad port, line breaks).
std::optional<UrlParts> splitUrl(std::string_view url);
// Header lines sent for a request, in order, before the user agent is taken out.
std::string buildRequestHeaders(std::string_view url, std::string_view extraHeaders,
                                std::string_view cookies);
// The user agent a request sends: the extra headers' own, else the default.
std::string userAgentFor(std::string_view extraHeaders);
// Response cookies from a raw header block ("a=1; b=2").
std::string responseCookiesFrom(std::string_view headers);
// The response's cookies merged into the request's: new ones win, "=deleted" ones go.
std::string mergeCookies(std::string_view oldCookies, std::string_view newCookies);
// A response body as UTF-8: by the charset its headers or a meta tag declare, then a
// UTF-8 byte-order mark, else read as GBK; bytes that are not UTF-8 after that become U+FFFD.
Utf8Text decodePageText(const HttpResult& answer);
// The charset a page declares in its Content-Type header or a meta tag; "" when none.
std::string declaredCharset(std::string_view headers, std::string_view body);

}  // namespace velmora
