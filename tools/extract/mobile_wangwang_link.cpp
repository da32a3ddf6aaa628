/*
 * Builds mobile chat links from an account name or from a desktop chat link. The second way first
 * extracts the account, then both use h5ChatLink. Bad input comes back as an invalid outcome
 * naming the field to correct.
 */
#include "tools/extract/mobile_wangwang_link.h"

#include "core/link_rules.h"
#include "core/text_util.h"
#include "core/utf8_text.h"
#include "core/web_address.h"
#include "tools/extract/shop_links.h"

namespace velmora {

Outcome mobileWangwangLink(const MobileWangwangInputs& in, const Settings& s) {
  if (in.account.empty()) return Outcome::invalid("输入旺旺编辑框", "请输入旺旺账号");
  std::string link = h5ChatLink(in.account, s);
  if (in.sendItem) {
    if (in.itemAddress.empty()) return Outcome::invalid("宝贝链接编辑框", "请输入宝贝链接");
    const auto address = pastedAddress(in.itemAddress);
    if (!address) return Outcome::invalid("宝贝链接编辑框", kAddressWithBreaks);
    const std::string id = queryDigits(*address, "id", 5, 20);
    if (id.empty()) return Outcome::invalid("宝贝链接编辑框", kNoItemIdInAddress);
    // The item id follows the chat link after a hyphen, so item 12345 adds "-12345".
    link += "-" + id;
  }
  return Outcome::deliver(link, "提取成功");
}

std::string wangwangAccountIn(std::string_view link, const Settings& s) {
  std::string account;
  auto read = [&](const char* left, const char* right) {
    // Decoding comes first because the charset can only be judged on raw bytes: %E5%BA%97 is valid
    // UTF-8 and kept, while %B5%EA is not and is converted from GBK.
    const std::string bytes = percentDecodeBytes(link);
    const std::string raw = between(bytes, left, right, 0, true);
    account = isValidUtf8(raw) ? raw : toUtf8(raw);
  };
  const std::string status = s.host("wangwang_status_host");
  // An empty host setting skips the branch, as an empty string would be found in every link.
  if (!status.empty() && link.find(status) != std::string_view::npos) read("uid=", "&site=");
  const std::string main = s.host("taobao_main_host");
  // If a link contains both hosts, this later read replaces the account.
  if (!main.empty() && link.find(main + "/webww") != std::string_view::npos) read("touid=", "&siteid=");
  return account;
}

Outcome convertWangwangLink(std::string_view typed, const Settings& s) {
  const auto link = pastedAddress(typed);
  if (!link) return Outcome::invalid("编辑框_旺旺链接", kAddressWithBreaks);
  const std::string account = wangwangAccountIn(*link, s);
  // A bare chat address opens no conversation: never hand one out as a success.
  if (account.empty())
    return Outcome::invalid("编辑框_旺旺链接", "没有找到旺旺账号，请输入PC旺旺链接（旺旺状态图链接或网页旺旺链接）");
  return Outcome::deliver(h5ChatLink(account, s), "转换成功");
}

}  // namespace velmora
