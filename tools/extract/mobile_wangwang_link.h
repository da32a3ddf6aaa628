#pragma once
// Mobile Wangwang chat links: made from an account ("提取手机旺旺链接") or converted from a
// desktop Wangwang link ("PC旺旺链接转换无线旺旺链接"). Both use the one H5 chat link.
#include <string>
#include <string_view>

#include "core/outcome.h"
#include "core/settings.h"

namespace velmora {

struct MobileWangwangInputs {
  std::string account;
  bool sendItem = false;
  std::string itemAddress;
};
Outcome mobileWangwangLink(const MobileWangwangInputs& in, const Settings& s);

// The account a desktop Wangwang link names: the status service's "uid=" (UTF-8 when its
// bytes are valid UTF-8, else GBK) or the main site's chat page "touid=" (UTF-8); "" when
// the link is neither.
std::string wangwangAccountIn(std::string_view link, const Settings& s);
Outcome convertWangwangLink(std::string_view link, const Settings& s);

}  // namespace velmora
