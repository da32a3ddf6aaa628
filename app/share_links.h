#pragma once
// The addresses of the four "分享软件" entries: each service's share endpoint with its
// query keys in a fixed order. Free of Qt so that the exact strings are tested alone.
#include <string>
#include <string_view>

#include "core/settings.h"
#include "core/text_util.h"

namespace velmora::share {

enum class Target { Qzone, Weibo, TencentWeibo, FriendsAndGroups };

inline constexpr std::string_view kProductName = "Velmora装修助手";
inline constexpr std::string_view kShareText =
    "嘿嘿，我发现了一款装修软件#Velmora装修助手#，超多代码生成功能，方便快捷特别好用！分享给大家！";
inline constexpr std::string_view kShareSummary =
    "Velmora装修助手是一款淘宝装修的辅助软件，拥有代码快速生成功能，支持快速生成全屏代码、轮播代码、"
    "视频海报、多层固定背景、弹出层、购物车、倒计时，等常用淘宝店铺装修代码。";

// Everything the addresses are built from; all of it is configuration.
struct Config {
  std::string site;          // the product's web site
  std::string picture;       // the share picture's address
  std::string weiboAccount;  // the designer's micro-blog account name
  std::string weiboAppKey;   // the product's micro-blog application key
  // The services' share endpoints (scheme and host); empty: the entry does nothing.
  std::string qzone, weibo, tencentWeibo, friendsAndGroups;

  static Config fromSettings(const Settings& s) {
    return {s.address("website"),       s.address("share_picture"),     s.address("weibo_account"),
            s.address("weibo_app_key"), s.address("share_qzone"),       s.address("share_weibo"),
            s.address("share_tencent_weibo"), s.address("share_friends_and_groups")};
  }
};

// A text value of a query: UTF-8, every byte but the unreserved ASCII ones as %XX, so
// "#", "&", "@" and spaces cannot end or split the value.
inline std::string queryEncode(std::string_view utf8) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(utf8.size() * 3);
  for (unsigned char c : utf8) {
    const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                            c == '-' || c == '_' || c == '.' || c == '~';
    if (unreserved) {
      out.push_back(static_cast<char>(c));
    } else {
      out.push_back('%');
      out.push_back(kDigits[c >> 4]);
      out.push_back(kDigits[c & 15]);
    }
  }
  return out;
}

namespace detail {

inline std::string withoutTrailingSlashes(std::string_view address) {
  std::string s = trim(address);
  while (!s.empty() && s.back() == '/') s.pop_back();
  return s;
}

}  // namespace detail

inline std::string homePage(const Config& c) { return detail::withoutTrailingSlashes(c.site) + "/"; }
inline std::string forumPage(const Config& c) { return detail::withoutTrailingSlashes(c.site) + "/forum.php"; }

// The micro-blog title: the share text with "@account" right after its second "#".
inline std::string weiboTitle(std::string_view account) {
  std::string title(kShareText);
  if (account.empty()) return title;
  const std::size_t first = title.find('#');
  const std::size_t second = first == std::string::npos ? first : title.find('#', first + 1);
  if (second == std::string::npos) return title;
  return title.insert(second + 1, "@" + std::string(account));
}

// The share page of one service; empty when its endpoint or the product site is not
// configured, so that the entry opens nothing.
inline std::string shareAddress(Target target, const Config& c) {
  const std::string* endpoint = nullptr;
  switch (target) {
    case Target::Qzone: endpoint = &c.qzone; break;
    case Target::Weibo: endpoint = &c.weibo; break;
    case Target::TencentWeibo: endpoint = &c.tencentWeibo; break;
    case Target::FriendsAndGroups: endpoint = &c.friendsAndGroups; break;
  }
  const std::string base = detail::withoutTrailingSlashes(*endpoint);
  if (base.empty() || trim(c.site).empty()) return {};
  const std::string& pic = c.picture;
  switch (target) {
    case Target::Qzone:
      return base + "/cgi-bin/qzshare/cgi_qzshare_onekey?url=" + homePage(c) +
             "&title=" + queryEncode(kProductName) + "&desc=" + queryEncode(kShareText) +
             "&summary=" + queryEncode(kShareSummary) + "&pics=" + pic;
    case Target::Weibo:
      return base + "/share/share.php?title=" + queryEncode(weiboTitle(c.weiboAccount)) + "&url=" +
             forumPage(c) + "&source=bookmark&appkey=" + c.weiboAppKey + "&pic=" + pic + "&ralateUid=";
    case Target::TencentWeibo:
      return base + "/index.php?c=share&a=index&title=" + queryEncode(kShareText) + "&url=" + homePage(c) +
             "&pic=" + pic;
    case Target::FriendsAndGroups:
      return base + "/widget/shareqq/index.html?url=" + forumPage(c) + "&showcount=0&desc=" +
             queryEncode(kShareText) + "&site=" + queryEncode(kProductName) + "&pics=" + pic;
  }
  return {};
}

}  // namespace velmora::share
