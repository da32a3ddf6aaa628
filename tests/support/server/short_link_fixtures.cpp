/*
 * Imitates a link shortening service whose answer depends on words inside the submitted address,
 * so a test chooses a failure by the address it shortens. Codes are computed from the address and
 * nothing is stored.
 */
#include "tests/support/server/short_link_fixtures.h"

#include <chrono>
#include <thread>

#include "core/text_util.h"

namespace velmora::test {

// The same address always gives the same eight hex digits, so a test can work out the expected
// link itself.
std::string shortLinkCode(const std::string& address) { return md5Hex(address).substr(0, 8); }

void serveShortLinks(FixtureServer& server, const std::string& host) {
  server.on("/create.php", [host](const httplib::Request& req, httplib::Response& res) {
    const std::string url = req.get_param_value("url");
    if (req.method != "POST" || url.empty() || req.get_param_value("access_type") != "web") {
      res.status = 400;
      res.set_content("{\"status\":\"error\"}", "application/json");
      return;
    }
    // Slashes are escaped as \/, so the link is usable only after JSON unescaping.
    auto answer = [](const std::string& linkHost, const std::string& code) {
      return "{\"tinyurl\":\"https:\\/\\/" + linkHost + "\\/" + code + "\",\"status\":\"success\"}";
    };
    const std::string code = shortLinkCode(url);
    // Stands outside the chain below, so it combines: an address with both slow and fail500 waits
    // three seconds, then gets the 500.
    if (url.find("slow") != std::string::npos) std::this_thread::sleep_for(std::chrono::seconds(3));
    // The body still reports success with a link, so only the status shows the failure.
    if (url.find("fail500") != std::string::npos) {
      res.status = 500;
      res.set_content(answer(host, code), "application/json");
    } else if (url.find("empty") != std::string::npos) {
      res.set_content("", "application/json");
    } else if (url.find("elsewhere") != std::string::npos) {
      res.set_content(answer("evil.example", code), "application/json");
    } else if (url.find("nofield") != std::string::npos) {
      res.set_content("{\"status\":\"success\"}", "application/json");
    } else {
      res.set_content(answer(host, code), "application/json");
    }
  });
}

}  // namespace velmora::test
