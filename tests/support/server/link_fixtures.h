#pragma once
// Pages the link extractors and converters read, on the fixture server. Every host is sent
// here, so the routes tell the pages apart by path:
//   /link/shop_with_id.htm, /link/shop_without_id.htm     shop pages (GBK), with and without "shopId="
//   /campaign/coupons.htm, /campaign/none.htm              a Tmall campaign page with three coupons, one with none
//   /dc/coupons.htm, /dc/none.htm                          a Taobao dc page with two coupons, one with none
//   /dc/user.htm                                           a dc page carrying "userId="
//   /link/wholesale_shop.htm                               a wholesale shop page with "b2b-"
//   /combo_list.htm, /meal_detail.htm, /tc_combo.htm       the Tmall, meal-detail and Taobao combo pages
//   /dc/empty.htm, /link/empty.htm                         empty bodies
#include <string>

#include "tests/support/server/fixture_server.h"

namespace velmora::test {

inline constexpr const char* kFixtureShopId = "57301234";
inline constexpr const char* kFixtureDcUserId = "2200733";
inline constexpr const char* kFixtureWholesaleId = "b2b-1688001";
inline constexpr const char* kFixtureComboUserId = "99887766";
inline constexpr const char* kFixtureMealSellerId = "11223344";
inline constexpr const char* kFixtureTcSellerId = "55667788";

void serveLinkPages(FixtureServer& server);

}  // namespace velmora::test
