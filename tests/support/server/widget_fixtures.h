#pragma once
// Pages of tests/fixtures/widgets served under the platforms' hosts: Taobao and Tmall
// shop pages with and without their ids, Tmall item pages with and without a brand id,
// and a search-bar picture.
#include <string>
#include <vector>

#include "tests/support/server/fixture_server.h"

namespace velmora::test {

// Shops whose home page ("/") holds "shopId=123456;" and "userId=2200704459".
inline constexpr const char* kWidgetTaobaoShop = "http://widgetshop.taobao.com/";
// "shopId=654321;" on a Tmall shop.
inline constexpr const char* kWidgetTmallShop = "http://widgetshop.tmall.com";
// Shop pages without usable ids.
inline constexpr const char* kWidgetTaobaoShopWithoutIds = "http://noid.taobao.com/";
inline constexpr const char* kWidgetTmallShopWithoutIds = "http://noid.tmall.com";
// A Taobao shop whose home page answers 404.
inline constexpr const char* kWidgetMissingShop = "http://gone.taobao.com/";
// Tmall items: brand id 30111, no brand id, 404.
inline constexpr const char* kWidgetBrandItem = "http://detail.tmall.com/item.htm?id=30111";
inline constexpr const char* kWidgetItemWithoutBrand = "http://detail.tmall.com/item.htm?id=2";
inline constexpr const char* kWidgetMissingItem = "http://detail.tmall.com/item.htm?id=404";
// A 120x30 PNG, and a text answer under a picture's name.
inline constexpr const char* kWidgetSearchBar = "http://img.alicdn.com/widgets/search_bar.png";
inline constexpr const char* kWidgetNotAPicture = "http://img.alicdn.com/widgets/not_a_picture.png";

// The hosts to send to the fixture server.
std::vector<std::string> widgetHosts();
void serveWidgets(FixtureServer& server);

}  // namespace velmora::test
