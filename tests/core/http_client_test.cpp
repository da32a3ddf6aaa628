/*
 * Checks the HTTP client in two layers: first the functions that split addresses, build headers,
 * merge cookies and find a charset, with no network, then whole requests against a local fixture
 * server. The fixture's settings lead real host names to that server, so the client is called with
 * ordinary addresses while the server logs what arrives. A test registers a handler where it needs
 * one, fetches, and compares the returned result, the logged request or both. The log grows with
 * each request, so tests that count requests after earlier calls clear it first.
 */
#include "core/http_client.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

#include "core/text_util.h"
#include "tests/support/server/fixture_server.h"

using namespace velmora;
using velmora::test::FixtureServer;
using velmora::test::LoggedRequest;

namespace {

// Expected when the caller names no user agent; plainFetch sends a different one, spelled out in
// its own test.
const char* const kAgent = "Mozilla/4.0 (compatible; MSIE 9.0; Windows NT 6.1)";

// Real platform host names, all sent to the fixture server.
const std::vector<std::string> kHosts = {"item.taobao.com", "shop.m.taobao.com", "detail.tmall.com",
                                         "www.taobao.com"};

// GoogleTest builds a new object for each test, and with it a server, settings and a client, so
// handlers and logged requests do not carry over from one test to the next.
class HttpClientTest : public ::testing::Test {
 protected:
  // Members are initialised in the order of their declaration: the server first, then the settings
  // made from it, then the client made from those. Moving the declarations around would hand the
  // client unfinished settings.
  HttpClientTest() : settings_(server_.settingsFor(kHosts)), client_(settings_) {
    server_.on("/", [](const httplib::Request&, httplib::Response& res) { res.set_content("home", "text/html"); });
  }

  // Changes a copy, so a special limit applies to the returned client while settings_ stays as it
  // was. A plain function pointer is enough as long as the lambdas passed in capture nothing.
  HttpClient clientWith(void (*change)(Settings&)) {
    Settings s = settings_;
    change(s);
    return HttpClient(s);
  }

  FixtureServer server_;
  Settings settings_;
  HttpClient client_;
};

}  // namespace

// ---------------------------------------------------------------------------------------
// Address rules, without the network.

TEST(SplitUrl, HostPortAndPath) {
  struct Case {
    const char* url;
    bool secure;
    const char* host;
    int port;
    const char* path;
  };
  const Case cases[] = {
      {"http://item.taobao.com", false, "item.taobao.com", 80, "/"},
      {"https://Shop.Example.com:8443/x?y=1", true, "shop.example.com", 8443, "/x?y=1"},
      {"HTTPS://a.com", true, "a.com", 443, "/"},
      {"item.taobao.com/item.htm?id=5", false, "item.taobao.com", 80, "/item.htm?id=5"},
      {"localhost:8080", false, "localhost", 8080, "/"},
      {"http://a.com:/x", false, "a.com", 80, "/x"},
      // Path keeps its case; only the host is lowered.
      {"HTTP://A.COM/Item.HTM?ID=5", false, "a.com", 80, "/Item.HTM?ID=5"},
      // A query right after the host belongs to the path, not to the host.
      {"http://a.com?q=1", false, "a.com", 80, "/?q=1"},
      // An address inside the query of a schemeless address does not choose the host.
      {"www.taobao.com/r?u=http://b.example/", false, "www.taobao.com", 80, "/r?u=http://b.example/"},
  };
  for (const Case& c : cases) {
    auto p = splitUrl(c.url);
    ASSERT_TRUE(p) << c.url;
    EXPECT_EQ(p->secure, c.secure) << c.url;
    EXPECT_EQ(p->host, c.host) << c.url;
    EXPECT_EQ(p->port, c.port) << c.url;
    EXPECT_EQ(p->path, c.path) << c.url;
  }
}

// Refused are other schemes, an empty host, a user name before the host, and ports that are zero,
// not a number or, like 99999, too big for 16 bits. A CR or LF is refused as well, since it would
// end the request line and turn the rest into a header.
TEST(SplitUrl, RefusesWhatCannotBeFetched) {
  const char* const cases[] = {
      "",
      "http://",
      "http:///x",
      "ftp://a.com/x",
      "file:///etc/passwd",
      "javascript:alert(1)",
      "mailto:a@b.com",
      "http://user@a.com/",
      "http://a.com:99999/",
      "http://a.com:0/",
      "http://a.com:x/",
      "http://a.com/x\r\nX-Injected: 1",
      "http://a.com/\n",
  };
  for (const char* url : cases) EXPECT_FALSE(splitUrl(url)) << url;
}

// The caller's lines come first, then the defaults they lack in the order Accept, Referer,
// Accept-Language, Content-Type, and Cookie last. The block ends without a line break, and the
// default Referer is the requested address.
TEST(RequestHeaders, DefaultsFillOnlyWhatIsMissing) {
  struct Case {
    const char* extra;
    const char* cookies;
    const char* want;
  };
  const Case cases[] = {
      {"", "",
       "Accept: */*\r\nReferer: http://u/\r\nAccept-Language: zh-cn\r\n"
       "Content-Type: application/x-www-form-urlencoded"},
      {"X-A: 1", "k=v",
       "X-A: 1\r\nAccept: */*\r\nReferer: http://u/\r\nAccept-Language: zh-cn\r\n"
       "Content-Type: application/x-www-form-urlencoded\r\nCookie: k=v"},
      {"Accept: text/html\r\nReferer: http://r/\r\nAccept-Language: en\r\nContent-Type: text/plain", "",
       "Accept: text/html\r\nReferer: http://r/\r\nAccept-Language: en\r\nContent-Type: text/plain"},
      // The searches are case-sensitive, so a lower-case name does not count.
      {"accept: text/html", "",
       "accept: text/html\r\nAccept: */*\r\nReferer: http://u/\r\nAccept-Language: zh-cn\r\n"
       "Content-Type: application/x-www-form-urlencoded"},
  };
  for (const Case& c : cases) EXPECT_EQ(buildRequestHeaders("http://u/", c.extra, c.cookies), c.want) << c.extra;
}

TEST(RequestHeaders, UserAgentFromExtraHeaders) {
  EXPECT_EQ(userAgentFor(""), kAgent);
  // Unlike the search for the default headers, this one ignores letter case, and the blanks around
  // the value are trimmed.
  EXPECT_EQ(userAgentFor("X: 1\r\nuser-agent:  Mine/2.0 \r\nY: 2"), "Mine/2.0");
  // The last line of a block has no line break behind it, so the value must also end where the
  // text ends.
  EXPECT_EQ(userAgentFor("User-Agent: Last"), "Last");
}

TEST(Cookies, ResponseCookiesFromHeaders) {
  struct Case {
    const char* headers;
    const char* want;
  };
  // Of each cookie line only the part before the first semicolon counts, so path=/ goes. The parts
  // are joined with "; " in the order received, and an empty part adds nothing.
  const Case cases[] = {
      {"HTTP/1.1 200 OK\r\nSet-Cookie: a=1; path=/\r\nSet-Cookie: b=2", "a=1; b=2"},
      {"HTTP/1.1 200 OK\r\nset-cookie: a=1; path=/\r\nSET-COOKIE:  c=3 ", "a=1; c=3"},
      {"HTTP/1.1 200 OK\r\nContent-Type: text/html", ""},
      // A header that only names the cookie header carries no cookie.
      {"HTTP/1.1 200 OK\r\nVary: Set-Cookie\r\nSet-Cookie: x=9", "x=9"},
      {"HTTP/1.1 200 OK\r\nSet-Cookie: ; path=/", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(responseCookiesFrom(c.headers), c.want) << c.headers;
}

TEST(Cookies, MergeRules) {
  struct Case {
    const char* old;
    const char* fresh;
    const char* want;
  };
  // Fresh cookies stand first and replace old ones of the same name, so a=1; b=2 merged with b=3
  // gives b=3; a=1. What remains of the old text follows in its own order.
  const Case cases[] = {
      {"", "", ""},
      {"a=1", "", "a=1"},
      {"", "a=1", "a=1"},
      {"a=1; b=2", "b=3", "b=3; a=1"},
      {"a = 1;b=2", "c=3", "c=3; a=1; b=2"},        // spaces go, "; " comes back
      {"a=1; c=3", "a=deleted; d=4", "d=4; c=3"},   // a deleted cookie is dropped
      {"a=1; a=1", "", "a=1"},                      // identical entries once
      {"a=1;", "b=2;", "b=2; a=1"},                 // empty pieces are no cookies
      {"flag; a=1", "flag", "flag; a=1"},           // no "=": the whole entry is the name
  };
  for (const Case& c : cases) EXPECT_EQ(mergeCookies(c.old, c.fresh), c.want) << c.old << " + " << c.fresh;
}

TEST(Charset, DeclaredByHeaderThenMeta) {
  struct Case {
    const char* headers;
    const char* body;
    const char* want;
  };
  // The header beats the meta tag, as the gbk case shows. Names come back in lower case and
  // without quotes, and charset= in running text outside a meta tag is ignored, which leaves the
  // result empty.
  const Case cases[] = {
      {"HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=UTF-8", "", "utf-8"},
      {"HTTP/1.1 200 OK\r\nContent-Type: text/html;charset=\"gbk\"", "<meta charset=utf-8>", "gbk"},
      {"HTTP/1.1 200 OK\r\nContent-Type: text/html", "<head><META CHARSET=\"utf-8\">", "utf-8"},
      {"HTTP/1.1 200 OK", "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\" />", "gb2312"},
      {"HTTP/1.1 200 OK", "<meta name=\"x\"><p>charset=utf-8 in text</p>", ""},
      {"HTTP/1.1 200 OK", "", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(declaredCharset(c.headers, c.body), c.want) << c.body;
}

// ---------------------------------------------------------------------------------------
// Requests on the wire.

TEST_F(HttpClientTest, DefaultGetSendsExactlyTheDocumentedRequest) {
  // Only port 80 of the host is mapped to the server; any other port would be refused.
  EXPECT_EQ(client_.fetch("http://item.taobao.com").body, "home");
  const LoggedRequest r = server_.lastRequest();
  // Raw bytes are compared, so order, spelling and number of the lines are fixed, and a header
  // added by the library would fail here. The Referer is the address as the caller wrote it,
  // without the slash that the request line gains.
  EXPECT_EQ(r.raw,
            std::string("GET / HTTP/1.1\r\n"
                        "Host: item.taobao.com\r\n"
                        "User-Agent: ") +
                kAgent +
                "\r\n"
                "Accept: */*\r\n"
                "Referer: http://item.taobao.com\r\n"
                "Accept-Language: zh-cn\r\n"
                "Content-Type: application/x-www-form-urlencoded\r\n"
                "\r\n");
}

TEST_F(HttpClientTest, PlainGetSendsTheMinimalRequest) {
  server_.on("/item.htm", [](const httplib::Request&, httplib::Response& res) { res.set_content("item", "text/html"); });
  EXPECT_EQ(client_.plainFetch("http://item.taobao.com/item.htm?id=1").body, "item");
  // The plain way speaks HTTP/1.0 and leaves out Referer, Accept-Language and Content-Type.
  EXPECT_EQ(server_.lastRequest().raw,
            "GET /item.htm?id=1 HTTP/1.0\r\n"
            "Host: item.taobao.com\r\n"
            "User-Agent: Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.0)\r\n"
            "Accept: */*\r\n"
            "\r\n");
}

TEST_F(HttpClientTest, AddressFormsReachTheRightHostAndPath) {
  struct Case {
    const char* url;
    const char* target;
    const char* host;
  };
  const Case cases[] = {
      {"item.taobao.com/item.htm?id=5", "/item.htm?id=5", "item.taobao.com"},  // no scheme: HTTP
      {"HTTP://ITEM.TAOBAO.COM/Item.htm?ID=5", "/Item.htm?ID=5", "item.taobao.com"},
      {"http://item.taobao.com:80/x", "/x", "item.taobao.com"},
      {"http://item.taobao.com?id=5", "/?id=5", "item.taobao.com"},
      {"http://item.taobao.com/a b/c", "/a%20b/c", "item.taobao.com"},
      {"http://item.taobao.com/x#part", "/x", "item.taobao.com"},
      {"www.taobao.com/r?u=http://evil.example/", "/r?u=http://evil.example/", "www.taobao.com"},
  };
  for (const Case& c : cases) {
    // Emptied in every round, so a log of size 1 proves that this address led to exactly one
    // request.
    server_.clearRequests();
    client_.fetch(c.url);
    const auto log = server_.requests();
    ASSERT_EQ(log.size(), 1u) << c.url;
    // On the way out the fragment is cut, a blank becomes %20, and a query right behind the host
    // gets a slash: ?id=5 is sent as /?id=5.
    EXPECT_EQ(log[0].target, c.target) << c.url;
    EXPECT_EQ(log[0].header("Host"), c.host) << c.url;
    // The Referer repeats the caller's address unchanged, including the fragment and the blank
    // that the request line alters.
    EXPECT_EQ(log[0].header("Referer"), c.url) << c.url;
  }
}

TEST_F(HttpClientTest, MethodsAndBodies) {
  struct Case {
    HttpMethod method;
    std::string text, bytes;
    const char* word;
    std::string sent;
  };
  // At 2 MiB the body is large enough for libcurl to announce it with an Expect header unless told
  // otherwise; the count of 0 below shows that none goes out.
  const std::string big(2 * 1024 * 1024, 'b');
  const Case cases[] = {
      {HttpMethod::Get, "ignored", "", "GET", ""},  // a GET carries no body
      {HttpMethod::Post, "a=1&b=2", "", "POST", "a=1&b=2"},
      {HttpMethod::Post, "text", "bytes\x01\x02", "POST", "bytes\x01\x02"},  // bytes win over text
      {HttpMethod::Post, "", "", "POST", ""},
      {HttpMethod::Post, big, "", "POST", big},  // large bodies go at once, without "Expect:"
      {HttpMethod::Head, "", "", "HEAD", ""},
      {HttpMethod::Head, "q=1", "", "HEAD", ""},  // a HEAD carries no body
  };
  for (const Case& c : cases) {
    server_.clearRequests();
    HttpRequest req;
    req.method = c.method;
    req.bodyText = c.text;
    req.bodyBytes = c.bytes;
    const HttpResult res = client_.fetch("http://item.taobao.com/echo", req);
    EXPECT_TRUE(res.ok) << c.word;
    const auto log = server_.requests();
    ASSERT_EQ(log.size(), 1u) << c.word;
    EXPECT_EQ(log[0].method, c.word) << c.word;
    // Comparing to a boolean keeps a mismatch from printing both bodies, which can be 2 MiB each;
    // the sizes in the message take their place.
    EXPECT_EQ(log[0].body == c.sent, true) << c.word << " sent " << log[0].body.size() << " bytes";
    EXPECT_EQ(log[0].headerCount("Expect"), 0) << c.word;
    // Content-Type is sent once with every method here, even with GET and HEAD, which carry no
    // body.
    EXPECT_EQ(log[0].headerCount("Content-Type"), 1) << c.word;
    // (The server refuses form bodies over 8 KB, so only small ones come back.)
    if (c.method == HttpMethod::Post && c.sent.size() < 8192) {
      EXPECT_EQ(res.body, c.sent);
    }
    if (c.method == HttpMethod::Head) {
      EXPECT_EQ(res.body, "");
    }
  }
}

TEST_F(HttpClientTest, ExtraHeadersAndCookiesInOrder) {
  HttpRequest req;
  req.cookies = "k=v; z=1";
  req.extraHeaders = "User-Agent: Mine/1.0\r\nAccept: text/html\r\nX-Test: 1";
  const HttpResult res = client_.fetch("http://item.taobao.com/", req);
  const LoggedRequest r = server_.lastRequest();
  // Host and the user agent lead. The agent is lifted out of the extra block and must not appear a
  // second time; the caller's other lines follow in their order, then the missing defaults, then
  // the cookies.
  const std::vector<std::string> want = {"Host: item.taobao.com",
                                         "User-Agent: Mine/1.0",
                                         "Accept: text/html",
                                         "X-Test: 1",
                                         "Referer: http://item.taobao.com/",
                                         "Accept-Language: zh-cn",
                                         "Content-Type: application/x-www-form-urlencoded",
                                         "Cookie: k=v; z=1"};
  EXPECT_EQ(r.headerLines, want);
  EXPECT_EQ(res.cookies, "k=v; z=1");  // not managed: the request's own
}

TEST_F(HttpClientTest, LineBreaksNeverReachTheWire) {
  HttpRequest injected;
  injected.cookies = "a=1\r\nX-Injected: 1";
  // opened stays false when the input is turned down before any request is made. It says less than
  // ok: a failed name lookup gives opened true and ok false.
  EXPECT_FALSE(client_.fetch("http://item.taobao.com/\r\nX-Injected: 1").opened);
  EXPECT_EQ(client_.fetch("http://item.taobao.com/", injected).body, "");
  // A caller's header lines are separated by CR LF; a bare CR or LF inside a value is
  // refused like the address and the cookies, with no request at all.
  for (const char* block : {"X-A: 1\nX-B: 2", "X-A: 1\rX-B: 2", "X-A: 1\r\n\nX-B: 2", "X-A: 1\n"}) {
    HttpRequest bare;
    bare.extraHeaders = block;
    EXPECT_FALSE(client_.fetch("http://item.taobao.com/", bare).opened) << block;
  }
  // One check covers all the refused calls above. It has to stand before the valid call below,
  // which adds an entry to the log.
  EXPECT_TRUE(server_.requests().empty());
  HttpRequest split;
  split.extraHeaders = "X-A: 1\r\nX-B: 2";
  client_.fetch("http://item.taobao.com/", split);
  const auto log = server_.requests();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].header("X-A"), "1");
  EXPECT_EQ(log[0].header("X-B"), "2");
}

TEST_F(HttpClientTest, ResponseCookiesAndHeaders) {
  // httplib keeps repeated headers as separate lines, so both spellings arrive. Vary carries the
  // cookie header's name as its value and must not be taken for a cookie.
  server_.on("/mixed", [](const httplib::Request&, httplib::Response& res) {
    res.set_header("set-cookie", "m=1; path=/");
    res.set_header("SET-COOKIE", "n=2");
    res.set_header("Vary", "set-cookie");
    res.set_content("mixed", "text/plain");
  });
  struct Case {
    const char* path;
    const char* cookies;
  };
  // A header block far over 5000 bytes still reaches the caller whole, cookies included.
  server_.on("/long-headers", [](const httplib::Request&, httplib::Response& res) {
    for (int k = 0; k < 8; ++k) res.set_header("X-Filler-" + std::to_string(k), std::string(1000, 'f'));
    res.set_header("Set-Cookie", "late=1; path=/");
    res.set_content("long", "text/plain");
  });
  const Case cases[] = {{"/cookies", "a=1; b=2"}, {"/mixed", "m=1; n=2"}, {"/", ""}, {"/long-headers", "late=1"}};
  for (const Case& c : cases) {
    const HttpResult res = client_.fetch(std::string("http://item.taobao.com") + c.path);
    const std::string& headers = res.headers;
    EXPECT_EQ(res.responseCookies, c.cookies) << c.path;
    // rfind with position 0 can match only at the very start, so this is a test for a prefix.
    EXPECT_EQ(headers.rfind("HTTP/1.1 200 OK\r\n", 0), 0u) << headers;
    // These two spellings must be gone from the whole block, and for /mixed that includes the
    // value of the Vary line, not just the header names.
    EXPECT_EQ(headers.find("set-cookie"), std::string::npos) << headers;
    EXPECT_EQ(headers.find("SET-COOKIE"), std::string::npos) << headers;
    EXPECT_NE(headers.substr(headers.size() - 2), "\r\n") << "no trailing line break";
  }
}

TEST_F(HttpClientTest, ManagedCookiesMergeIntoTheCallersText) {
  server_.on("/login", [](const httplib::Request&, httplib::Response& res) {
    res.set_header("Set-Cookie", "a=1; path=/");
    res.set_header("Set-Cookie", "d=deleted; expires=Thu, 01 Jan 1970 00:00:00 GMT");
    res.set_header("Set-Cookie", "e=5");
    res.set_content("ok", "text/plain");
  });
  HttpRequest req;
  req.cookies = "a=0; c=3; d=4";
  // The merge shows up in the result, ready for a following request; this request still sends the
  // cookies as given.
  req.manageCookies = true;
  const HttpResult res = client_.fetch("http://item.taobao.com/login", req);
  EXPECT_EQ(res.body, "ok");
  EXPECT_EQ(server_.lastRequest().header("Cookie"), "a=0; c=3; d=4");
  // The cookies of the answer are reported as sent, deleted entry included; only the merged text
  // leaves it out.
  EXPECT_EQ(res.responseCookies, "a=1; d=deleted; e=5");
  // The fresh a=1 and e=5 go first. Of the old text a=0 is replaced, d=4 falls to the deleted
  // entry, and c=3 remains.
  EXPECT_EQ(res.cookies, "a=1; e=5; c=3");

  // A request that cannot be made answers nothing.
  const HttpResult none = client_.fetch("ftp://item.taobao.com/", req);
  EXPECT_FALSE(none.opened);
  EXPECT_EQ(none.body, "");
  EXPECT_EQ(none.responseCookies, "");
  EXPECT_EQ(none.headers, "");
}

TEST_F(HttpClientTest, CookiesSetOnARedirectReachItsTarget) {
  server_.on("/go", [](const httplib::Request&, httplib::Response& res) {
    res.set_header("Set-Cookie", "sid=42; path=/");
    res.set_redirect("/whoami");
  });
  server_.on("/whoami", [](const httplib::Request& req, httplib::Response& res) {
    // Echoes the Cookie header it was sent, so the body of the final answer tells what the
    // redirected request carried.
    res.set_content(req.get_header_value("Cookie"), "text/plain");
  });
  EXPECT_EQ(client_.fetch("http://item.taobao.com/go").body, "sid=42");
  // ...but only within the call: nothing is kept for the next one.
  EXPECT_EQ(client_.fetch("http://item.taobao.com/whoami").body, "");
}

TEST_F(HttpClientTest, ErrorStatusesStillReturnTheirBodies) {
  struct Case {
    const char* path;
    int status;
    const char* body;
  };
  const Case cases[] = {{"/status/404", 404, "status 404"},
                        {"/status/500", 500, "status 500"},
                        {"/nothing-here", 404, "not found"},
                        {"/empty", 200, ""},
                        {"/fixtures/pages/tmall_shop.html", 200, nullptr}};
  for (const Case& c : cases) {
    const std::string url = std::string("http://detail.tmall.com") + c.path;
    const HttpResult r = client_.fetch(url);
    // ok means that a complete answer arrived, not that its status is a success: 404 and 500 count
    // as ok too.
    EXPECT_TRUE(r.ok) << c.path;
    EXPECT_EQ(r.status, c.status) << c.path;
    // A null body marks the page that is not compared in full; for it a piece of its content is
    // looked for.
    if (c.body) {
      EXPECT_EQ(r.body, c.body) << c.path;
    } else {
      EXPECT_NE(r.body.find("data-sku="), std::string::npos);
    }
    EXPECT_EQ(client_.plainFetch(url).body, r.body) << c.path;
  }
}

TEST_F(HttpClientTest, PicturesArriveByteForByte) {
  std::ifstream in(std::string(VELMORA_FIXTURES_DIR) + "/pages/pixel.png", std::ios::binary);
  // The extra parentheses around the first iterator keep this from being read as a function
  // declaration.
  const std::string png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Guards the test itself: with no NUL byte in the picture, a client that cut the body at the
  // first one would still pass.
  ASSERT_NE(png.find('\0'), std::string::npos);  // NUL bytes and CR LF inside the body
  const std::string url = "http://img.alicdn.com/fixtures/pages/pixel.png";
  // The picture host is not in kHosts, so this client gets a mapping of its own.
  HttpClient images(server_.settingsFor({"img.alicdn.com"}));
  EXPECT_EQ(images.plainFetch(url).body, png);
  const HttpResult r = images.fetch(url);
  EXPECT_EQ(r.body, png);
  EXPECT_NE(r.headers.find("Content-Type: image/png"), std::string::npos);
}

TEST_F(HttpClientTest, RedirectsFollowedUnlessToldNot) {
  const std::string hop = "http://item.taobao.com/redirect?to=http://shop.m.taobao.com/fixtures/pages/tiny.txt";
  HttpResult followed = client_.fetch(hop);
  EXPECT_EQ(followed.status, 200);
  EXPECT_EQ(followed.body, "tiny fixture\n");
  EXPECT_EQ(followed.finalUrl, "http://shop.m.taobao.com/fixtures/pages/tiny.txt");
  EXPECT_EQ(client_.plainFetch(hop).body, "tiny fixture\n");
  // The last logged request is the second leg, so the Host header has followed the redirect to the
  // new host.
  EXPECT_EQ(server_.lastRequest().header("Host"), "shop.m.taobao.com");

  HttpRequest stay;
  stay.noRedirect = true;
  // code=301 picks the status the server answers with. With noRedirect that answer is the result
  // itself, body and Location included, and ok stays true.
  HttpResult kept = client_.fetch(hop + "&code=301", stay);
  EXPECT_TRUE(kept.ok);
  EXPECT_EQ(kept.status, 301);
  EXPECT_EQ(kept.body, "moved");
  EXPECT_NE(kept.headers.find("Location: http://shop.m.taobao.com/fixtures/pages/tiny.txt"), std::string::npos);

  // Only http and https are followed.
  EXPECT_EQ(client_.fetch("http://item.taobao.com/redirect?to=file:///etc/passwd").body, "");
  // A redirect to a scheme that is not followed fails the whole call; the text of the redirect
  // answer is not handed over in its place.
  EXPECT_FALSE(client_.fetch("http://item.taobao.com/redirect?to=ftp://item.taobao.com/x").ok);
}

TEST_F(HttpClientTest, BodyCapAndBrokenTransfersGiveNoBody) {
  // The cap is inclusive: 1000 bytes pass and 1001 do not. Past it the whole body is given up, so
  // the expected size is 0 and not 1000; a cut page would otherwise look like a complete one.
  HttpClient capped = clientWith([](Settings& s) { s.maxBodyBytes = 1000; });
  server_.on("/chunked", [](const httplib::Request& req, httplib::Response& res) {
    const std::size_t n = std::stoul(req.get_param_value("n"));
    // n is captured by value because httplib calls the provider after the handler has returned and
    // its locals are gone.
    res.set_chunked_content_provider("text/plain", [n](std::size_t, httplib::DataSink& sink) {
      const std::string piece(n / 4, 'c');
      // For n=4000 each piece has 1000 bytes, so the first just fits under the cap and the second
      // crosses it. For n=800 the four pieces of 200 all fit.
      for (int i = 0; i < 4; ++i) sink.write(piece.data(), piece.size());
      sink.done();
      return true;
    });
  });
  struct Case {
    const char* path;
    bool ok;
    std::size_t size;
  };
  const Case cases[] = {
      {"/bytes?n=1000", true, 1000},
      {"/bytes?n=1001", false, 0},      // announced length over the cap
      {"/chunked?n=800", true, 800},
      {"/chunked?n=4000", false, 0},    // no length announced: cut while reading
      {"/cut?n=600", false, 0},         // the server drops the connection half-way
  };
  for (const Case& c : cases) {
    const HttpResult r = capped.fetch(std::string("http://item.taobao.com") + c.path);
    EXPECT_EQ(r.ok, c.ok) << c.path;
    EXPECT_EQ(r.body.size(), c.size) << c.path;
    EXPECT_EQ(capped.plainFetch(std::string("http://item.taobao.com") + c.path).body.size(), c.size) << c.path;
  }
}

TEST_F(HttpClientTest, TimeLimitAndCancelStopASlowAnswer) {
  // Connecting to a local server is quick, so with 300 ms against an answer of 5000 ms the limit
  // has to cover the wait for the answer too.
  HttpClient hurried = clientWith([](Settings& s) { s.totalTimeoutMs = 300; });
  const HttpResult timedOut = hurried.fetch("http://item.taobao.com/slow?ms=5000");
  EXPECT_FALSE(timedOut.ok);
  EXPECT_EQ(timedOut.body, "");

  // Another thread sets the flag while fetch is running, so it must be atomic. The request holds
  // only its address, so the flag has to outlive every call that uses it.
  std::atomic<bool> cancel{false};
  std::thread closer([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    cancel = true;
  });
  HttpRequest req;
  req.cancel = &cancel;
  const HttpResult cancelled = client_.fetch("http://item.taobao.com/slow?ms=5000", req);
  // Destroying a std::thread that is still joinable ends the program, so the join stands ahead of
  // the checks.
  closer.join();
  EXPECT_FALSE(cancelled.ok);
  EXPECT_EQ(cancelled.body, "");
  // The flag is not reset, so this call and the one below both begin with it already true.
  EXPECT_EQ(client_.plainFetch("http://item.taobao.com/slow?ms=5000", &cancel).body, "");

  // Cancelled before it starts: no request at all.
  server_.clearRequests();
  EXPECT_FALSE(client_.fetch("http://item.taobao.com/", req).ok);
  EXPECT_TRUE(server_.requests().empty());
}

TEST_F(HttpClientTest, UnusableAddressesGiveEmptyBytesWithoutARequest) {
  const char* const cases[] = {"", "ftp://item.taobao.com/x", "file:///etc/passwd", "javascript:alert(1)",
                               "http://item.taobao.com:99999/"};
  for (const char* url : cases) {
    // An empty body alone could also come from a failed connection; opened being false and the
    // empty log at the end show that the address itself was turned down.
    EXPECT_FALSE(client_.fetch(url).opened) << url;
    EXPECT_FALSE(client_.plainFetch(url).opened) << url;
    EXPECT_EQ(client_.plainFetch(url).body, "") << url;
  }
  EXPECT_TRUE(server_.requests().empty());
}

TEST_F(HttpClientTest, FailedLookupGivesEmptyBytes) {
  // A label longer than 63 characters fails inside the resolver, before any query leaves
  // the machine; no override catches it here.
  HttpClient direct(server_.settingsFor(kHosts, false));
  const std::string url = "http://" + std::string(64, 'n') + ".invalid/";
  EXPECT_EQ(direct.plainFetch(url).body, "");
  const HttpResult r = direct.fetch(url);
  // The address is well formed, so the request counts as opened. The failure comes later, in the
  // lookup, and the status stays 0 because no answer ever arrived.
  EXPECT_TRUE(r.opened);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.status, 0);
}

TEST_F(HttpClientTest, HttpsWithPortPathAndQuery) {
  // Everything below needs the TLS listener, so without a port for it the test ends here.
  ASSERT_GT(server_.tlsPort(), 0);
  Settings s = settings_;
  // The entry has libcurl's form of host, port, target host and target port. Connections to port
  // 8443 of this host go to the local TLS listener, while the address and the Host header stay as
  // written. Placed in front, it is looked at before the helper's entries.
  s.connectTo.insert(s.connectTo.begin(), "shop.taobao.com:8443:127.0.0.1:" + std::to_string(server_.tlsPort()));
  HttpClient tls(s);
  server_.on("/x", [](const httplib::Request&, httplib::Response& res) { res.set_content("secure", "text/plain"); });

  EXPECT_EQ(tls.fetch("https://shop.taobao.com:8443/x?y=1").body, "secure");
  LoggedRequest r = server_.lastRequest();
  EXPECT_TRUE(r.tls);  // it arrived at the TLS listener, the only one on that port
  EXPECT_EQ(r.target, "/x?y=1");
  // The port is part of Host because 8443 is not the default for https; the address test above
  // shows :80 being dropped for http.
  EXPECT_EQ(r.header("Host"), "shop.taobao.com:8443");

  // Port 443 of a platform host is sent to the TLS listener by the helper.
  EXPECT_EQ(tls.plainFetch("https://item.taobao.com/x").body, "secure");
  EXPECT_TRUE(server_.lastRequest().tls);

  // With verification on, the self-signed certificate is refused before any request.
  s.verifyTls = true;
  server_.clearRequests();
  EXPECT_EQ(HttpClient(s).fetch("https://shop.taobao.com:8443/x?y=1").body, "");
  EXPECT_TRUE(server_.requests().empty());
}

TEST_F(HttpClientTest, ProxyGetsTheAbsoluteAddress) {
  // The fixture server plays the proxy: it sees the absolute form of the address. No
  // host override here (libcurl would tunnel to the override instead); the proxy is the
  // only connection made and it never looks the name up.
  HttpClient direct = clientWith([](Settings& s) { s.connectTo.clear(); });
  const std::string proxy = "127.0.0.1:" + std::to_string(server_.port());
  HttpRequest viaProxy;
  viaProxy.proxy = proxy;
  direct.fetch("http://item.taobao.com/p?q=1", viaProxy);
  const LoggedRequest r = server_.lastRequest();
  EXPECT_EQ(r.method, "GET");
  EXPECT_EQ(r.target, "http://item.taobao.com/p?q=1");
  EXPECT_EQ(r.header("Host"), "item.taobao.com");
}

TEST_F(HttpClientTest, PageTextIsDecodedByItsDeclaredCharset) {
  // The source text is UTF-8; these are the GBK bytes that the cases send as a body.
  const std::string gbk = fromUtf8("店铺首页");
  struct Case {
    const char* path;
    std::string contentType;
    std::string body;
    std::string want;
  };
  // The header is asked first, then the meta tag, and with neither the bytes are read as GBK, as
  // /none shows. A UTF-8 byte-order mark with no charset declared selects UTF-8 and is left out of
  // the text.
  const std::vector<Case> cases = {
      {"/h-utf8", "text/html; charset=utf-8", "<p>店铺首页</p>", "<p>店铺首页</p>"},
      {"/h-gbk", "text/html; charset=GBK", "<p>" + gbk + "</p>", "<p>店铺首页</p>"},
      {"/meta-utf8", "text/html", "<meta charset=\"utf-8\"><p>店铺首页</p>", "<meta charset=\"utf-8\"><p>店铺首页</p>"},
      {"/meta-gbk", "text/html",
       "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">" + gbk,
       "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">店铺首页"},
      {"/header-wins", "text/html; charset=gbk", "<meta charset=\"utf-8\">" + gbk, "<meta charset=\"utf-8\">店铺首页"},
      {"/none", "text/html", gbk, "店铺首页"},
      {"/bom", "text/html", "\xEF\xBB\xBF店铺首页", "店铺首页"},
  };
  for (const Case& c : cases)
    server_.on(c.path, [c](const httplib::Request&, httplib::Response& res) {
      res.set_content(c.body, c.contentType.c_str());
    });
  HttpRequest textOnly;
  textOnly.keep = BodyUse::Text;
  for (const Case& c : cases) {
    const std::string url = std::string("http://item.taobao.com") + c.path;
    EXPECT_EQ(decodePageText(client_.fetch(url)), c.want) << c.path;
    // Decoded as it arrives, with no bytes kept beside the text.
    const HttpResult streamed = client_.fetch(url, textOnly);
    EXPECT_EQ(streamed.text, c.want) << c.path;
    EXPECT_TRUE(streamed.body.empty()) << c.path;
    // Bytes received are counted, not those of the decoded text: for /none the four characters are
    // 8 bytes in GBK and 12 in the UTF-8 result. For /bom the three bytes of the mark count as
    // well.
    EXPECT_EQ(streamed.bodySize, static_cast<long long>(c.body.size())) << c.path;
  }
  EXPECT_EQ(decodePageText(client_.fetch("http://item.taobao.com/status/404")), "status 404");
}

// A body fed in pieces of any size, cut inside characters and across the stretch where a
// meta tag is looked for, decodes as the whole body converted at once would.
TEST(PageTextDecoder, PiecesDecodeAsTheWholeBody) {
  const std::string gbk = fromUtf8("店铺首页，新品上市");
  // Each round adds 22 bytes, nine characters of two bytes in GBK and the four of the br tag. At
  // 150 KiB or more, the meta tag appended in the second case lies far behind the first 64 KB.
  std::string longGbk;
  while (longGbk.size() < 150 * 1024) longGbk += gbk + "<br>";
  struct Case {
    const char* name;
    std::string headers;
    std::string body;
    std::string charset;  // what the whole body is converted from
    std::size_t bom;      // bytes of byte-order mark left out
  };
  const std::vector<Case> cases = {
      {"gbk, long", "HTTP/1.1 200 OK\r\nContent-Type: text/html", longGbk, "gbk", 0},
      {"meta beyond the first 64 KB is not read", "HTTP/1.1 200 OK", longGbk + "<meta charset=utf-8>", "gbk", 0},
      {"utf-8 with bad bytes", "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8",
       "ok \xE5\xBA\x97 bad \xFF\xE5\xBA end \xC0", "utf-8", 0},
      {"bom", "HTTP/1.1 200 OK", "\xEF\xBB\xBF" + toUtf8(longGbk), "utf-8", 3},
      {"big5 by name", "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=big5", "\xA9\xB1\xBE\x51 abc", "big5", 0},
      {"unknown name reads as gbk", "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=x-none", gbk, "gbk", 0},
      {"empty", "HTTP/1.1 200 OK", "", "gbk", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Taking the expected text from a conversion in one go leaves open what a bad byte turns into;
    // the test demands only that pieces and whole agree.
    const std::string want = decodeCharset(std::string_view(c.body).substr(c.bom), c.charset);
    // Sizes 1, 3 and 7 cut characters of two and three bytes at shifting places, 65537 is one byte
    // over 64 KB, and 1 MiB hands over each body in a single piece.
    for (std::size_t piece : {std::size_t{1}, std::size_t{3}, std::size_t{7}, std::size_t{4096}, std::size_t{65537},
                              std::size_t{1} << 20}) {
      // The decoder carries state from piece to piece, so every run over a body starts with a new
      // one.
      PageTextDecoder decoder(c.headers);
      // substr shortens the last piece by itself. For the empty body the loop does not run, so
      // finish must cope without a single feed.
      for (std::size_t at = 0; at < c.body.size(); at += piece)
        decoder.feed(std::string_view(c.body).substr(at, piece));
      EXPECT_EQ(decoder.finish().str(), want) << "pieces of " << piece;
    }
  }
}

// Four threads share one client and ask for a path each, 80 requests in all. The body names its
// path, so an answer handed to the wrong call is counted.
TEST_F(HttpClientTest, CallsFromManyThreadsStayApart) {
  for (int k = 0; k < 4; ++k)
    server_.on("/t" + std::to_string(k), [k](const httplib::Request&, httplib::Response& res) {
      res.set_content("body " + std::to_string(k), "text/plain");
    });
  // Threads only count mismatches, and the total is judged after the joins. The counter is atomic
  // because several threads may raise it at once.
  std::atomic<int> wrong{0};
  std::vector<std::thread> threads;
  // k is copied into each thread, since the loop variable moves on while the threads run.
  for (int k = 0; k < 4; ++k)
    threads.emplace_back([&, k] {
      for (int n = 0; n < 10; ++n) {
        const std::string url = "http://item.taobao.com/t" + std::to_string(k);
        if (client_.fetch(url).body != "body " + std::to_string(k)) ++wrong;
        if (client_.plainFetch(url).body != "body " + std::to_string(k)) ++wrong;
      }
    });
  for (auto& t : threads) t.join();
  EXPECT_EQ(wrong, 0);
}

TEST(HttpClientSettings, DefaultClientReadsTheLoadedSettings) {
  FixtureServer server;
  // The loaded settings are shared by the whole program, so a copy is kept and put back at the
  // end; otherwise later tests would be led to a server that is gone.
  const Settings previous = settings();
  setSettings(server.settingsFor({"item.jd.com"}));
  // EXPECT carries on after a mismatch, so the restoring call below is still reached; an ASSERT
  // would return before it.
  EXPECT_EQ(HttpClient().fetch("http://item.jd.com/fixtures/pages/tiny.txt").body, "tiny fixture\n");
  setSettings(previous);
}
