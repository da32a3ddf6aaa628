/*
 * Turns the picture addresses in a piece of HTML into short links fetched from a web service.
 * moveImages works on a repaired copy of the code: it collects the addresses there, posts them one
 * by one, and substitutes the links it got in a single pass at the end. An address without a
 * usable answer stays in the text and is counted, and imageMoveOutcome picks its message from that
 * count. imageMoveCheck belongs before moveImages, which does not test for an empty host itself.
 */
#include "tools/image/image_move.h"

#include <algorithm>
#include <set>

#include "core/fill.h"
#include "core/image_addresses.h"
#include "core/text_util.h"

namespace velmora {

namespace {

std::string bareHost(std::string_view host) {
  std::string h = toLowerAscii(host);
  if (h.rfind("www.", 0) == 0) h.erase(0, 4);
  return h;
}

}  // namespace

std::vector<std::string> movableAddresses(std::string_view code) {
  std::vector<std::string> out;
  // insert copies the string into the set before the original is moved into the result, so an
  // address found in both src and url( appears once, at its src position.
  std::set<std::string> seen;
  for (auto list : {collectBetween(code, "src=\"", "\""), collectBetween(code, "url(", ")")})
    for (std::string& a : list)
      if (seen.insert(a).second) out.push_back(std::move(a));
  return out;
}

std::string shortLinkRequestBody(std::string_view address) {
  return "url=" + percentEncode(address) + "&alias=&access_type=web";
}

std::optional<std::string> shortLinkFrom(std::string_view answer, std::string_view serviceHost) {
  // JSON may write a slash as "\/", so the backslashes go before the link is cut out and parsed.
  const std::string link = trim(between(replaceAll(std::string(answer), "\\", ""), "\"tinyurl\":\"", "\",\"status\""));
  const auto parts = splitUrl(link);
  const std::string host = bareHost(serviceHost);
  // An empty service host matches nothing, not even a link whose own host is empty.
  if (!parts || host.empty() || bareHost(parts->host) != host) return std::nullopt;
  // The service may answer with its "www." name; the link is written with the bare one.
  const std::size_t at = findNoCase(link, parts->host);
  if (at == std::string::npos) return std::nullopt;
  return link.substr(0, at) + host + link.substr(at + parts->host.size());
}

std::optional<Outcome> imageMoveCheck(const std::string& code, const std::string& serviceHost) {
  if (auto invalid = firstFailure({required(kImageMoveBox, code, "请输入源码内容")})) return invalid;
  if (trim(serviceHost).empty())
    return Outcome::failed("未设置短链接服务，无法转换！请在软件配置的settings.ini中填写short_link_host。");
  return std::nullopt;
}

ImageMoveResult moveImages(const std::string& code, const HttpClient& client, const std::string& serviceHost,
                           const std::function<void(int, int)>& progress, const std::atomic<bool>* cancel) {
  ImageMoveResult result;
  const std::string repaired = repairImageAddresses(code);
  // Collected from the repaired text because the fills are applied to that text; an address in its
  // unrepaired form might not be found there.
  const std::vector<std::string> addresses = movableAddresses(repaired);
  result.addresses = int(addresses.size());
  const std::string endpoint = "https://" + trim(serviceHost) + "/create.php";
  std::vector<std::pair<std::string, std::string>> links;
  int done = 0;
  if (progress) progress(0, result.addresses);
  for (const std::string& a : addresses) {
    // Stopping early still returns a result, with the links received so far filled in.
    if (cancel && cancel->load()) break;
    HttpRequest request;
    request.method = HttpMethod::Post;
    request.bodyText = shortLinkRequestBody(a);
    request.cancel = cancel;
    const HttpResult answer = client.fetch(endpoint, request);
    std::optional<std::string> link;
    if (answer.ok && answer.status >= 200 && answer.status < 300) link = shortLinkFrom(answer.body, serviceHost);
    if (link) links.emplace_back(a, *link);
    else ++result.kept;
    if (progress) progress(++done, result.addresses);
  }
  result.kept += result.addresses - done;
  // Longer addresses first, and each link goes in whole: an address that is part of
  // another one never breaks it, and no link is rewritten by a later address.
  std::stable_sort(links.begin(), links.end(),
                   [](const auto& x, const auto& y) { return x.first.size() > y.first.size(); });
  std::vector<Fill> fills;
  for (auto& [address, link] : links) fills.push_back(userFill(address, link));
  result.text = applyFills(repaired, fills);
  return result;
}

Outcome imageMoveOutcome(const ImageMoveResult& result) {
  if (result.kept == 0) return Outcome::deliver(result.text, "转换成功！快复制到淘宝助理搬家吧~");
  return Outcome::deliver(result.text, "转换完成，但有" + std::to_string(result.kept) + "个图片地址转换失败，已保留原地址！");
}

}  // namespace velmora
