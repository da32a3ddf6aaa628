#pragma once
// Picture addresses of an item description replaced by short links, so that the
// platform's desktop assistant can move the description to another shop.
#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/http_client.h"
#include "core/outcome.h"

namespace velmora {

inline constexpr const char* kImageMoveBox = "编辑框_图片搬家转换";

// The distinct addresses of src="…" and then of url(…), in that order.
std::vector<std::string> movableAddresses(std::string_view code);
// "url=" + the percent-encoded address + "&alias=&access_type=web".
std::string shortLinkRequestBody(std::string_view address);
// The short link of a service answer: backslashes dropped, the text between
// "tinyurl":" and ","status". Only an http(s) address on the service's own host (with
// or without "www.") counts; it is written with the bare host.
std::optional<std::string> shortLinkFrom(std::string_view answer, std::string_view serviceHost);

struct ImageMoveResult {
  std::string text;
  int addresses = 0;
  int kept = 0;  // addresses the service did not convert
};

// The check before any request: the code box must be filled, the service configured.
std::optional<Outcome> imageMoveCheck(const std::string& code, const std::string& serviceHost);
// Repairs the addresses, then asks the service for one short link per distinct address,
// one after the other. `progress(done, total)` follows each request; a cancel flag stops
// between requests and aborts the one under way.
ImageMoveResult moveImages(const std::string& code, const HttpClient& client, const std::string& serviceHost,
                           const std::function<void(int, int)>& progress, const std::atomic<bool>* cancel);
Outcome imageMoveOutcome(const ImageMoveResult& result);

}  // namespace velmora
