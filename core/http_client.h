#pragma once
// Page fetches for the extractors, downloaders and the start-up sequence. A page fetch
// opens and closes its own connection and keeps nothing between calls, so any thread may
// call; a run of downloads shares its connections among its own transfers only. Time
// limits, the body-size cap, TLS verification and the host override list come from the
// settings.
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/settings.h"
#include "core/utf8_text.h"

namespace velmora {

enum class HttpMethod { Get, Post, Head };

// What a fetch keeps of the body: the bytes as received, the page's text (decoded as it
// arrives, see PageTextDecoder, so a big page is never held twice), or both.
enum class BodyUse { Bytes, Text, Both };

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
  BodyUse keep = BodyUse::Bytes;
};

struct HttpResult {
  int status = 0;          // status of the last response; 0 when none arrived
  bool ok = false;         // a complete response arrived (whatever its status)
  bool opened = false;     // the request was made at all (address usable)
  std::string body;        // empty when !ok: a cut-off body is never handed out
  Utf8Text text;           // the body decoded, when the request kept its text (else empty)
  long long bodySize = 0;  // bytes of the body, kept or not
  std::string headers;     // raw header block of the last response, "Set-Cookie" normalised
  std::string responseCookies;  // "name=value; name=value" from its Set-Cookie lines
  std::string cookies;     // the request's cookies, merged with the response's when managed
  std::string finalUrl;    // address of the last response (after redirects)
};

// One transfer of a streamed run (HttpClient::plainStream): a plain GET whose body is
// handed on piece by piece as it arrives, never held whole.
struct StreamedGet {
  std::string url;
  // A piece of the body of a response with `status` (a redirect's body never comes);
  // false stops the transfer, which then ends without ok.
  std::function<bool(int status, std::string_view piece)> onBody;
  // How the transfer ended: status and ok as in HttpResult; opened false when the
  // address was unusable and nothing was sent. Called once, last.
  std::function<void(int status, bool ok, bool opened)> onDone;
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
  HttpResult plainFetch(std::string_view url, const std::atomic<bool>* cancel = nullptr,
                        BodyUse keep = BodyUse::Bytes) const;

  // Many downloads over a few shared connections: `next` gives the transfer to start, or
  // nothing when the run has no more; at most `connections` run at once, each
  // connection kept alive for the next transfer to its host (HTTP/1.1, or HTTP/2 over
  // TLS where the server offers it). The request is the plain GET's but for its version.
  // Every callback comes on the calling thread, one at a time. A cancel aborts the
  // transfers under way (they end without ok) and starts no more.
  void plainStream(const std::function<std::optional<StreamedGet>()>& next, int connections,
                   const std::atomic<bool>* cancel = nullptr) const;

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
// decodePageText's rules for a body that comes in pieces: the first 64 KB (where a meta
// tag is looked for) are held until the charset is known, the rest is converted as it
// arrives, so only the text is ever held whole.
class PageTextDecoder {
 public:
  explicit PageTextDecoder(std::string headers = {});
  ~PageTextDecoder();
  PageTextDecoder(const PageTextDecoder&) = delete;
  PageTextDecoder& operator=(const PageTextDecoder&) = delete;

  // Bytes of the response whose headers the decoder was made with; a new status line
  // (a redirect hop) starts over with reset().
  void feed(std::string_view piece);
  void reset(std::string headers);
  // The whole text; the decoder is spent.
  Utf8Text finish();

 private:
  struct State;
  std::unique_ptr<State> state_;
};
// The charset a page declares in its Content-Type header or a meta tag; "" when none.
std::string declaredCharset(std::string_view headers, std::string_view body);

}  // namespace velmora
