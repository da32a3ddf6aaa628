/*
 * Registers fixed pages on the fixture server, each under its own path with a body built once at
 * registration and replayed unchanged for every request. The ids placed in the bodies are the
 * header's constants, so a test can compare what it extracts with the same constant.
 */
#include "tests/support/server/link_fixtures.h"

#include "core/text_util.h"

namespace velmora::test {

void serveLinkPages(FixtureServer& server) {
  // The body moves into the handler, which thus owns it after this function returns. The type is
  // kept as a bare pointer, so pass a string literal.
  auto page = [&server](const std::string& path, std::string body, const char* type = "text/html") {
    server.on(path, [body = std::move(body), type](const httplib::Request&, httplib::Response& res) {
      res.set_content(body, type);
    });
  };
  // GBK pages without a declared charset, as the shops send them.
  page("/link/shop_with_id.htm",
       fromUtf8(std::string("<html><head><title>店铺首页</title></head><body><a href=\"//shop.example/?shopId=") +
                kFixtureShopId + "&userId=1\">店铺</a></body></html>"),
       "text/html");
  // Has a userId but no shopId, so the one cannot pass for the other.
  page("/link/shop_without_id.htm", fromUtf8("<html><body>店铺首页，没有编号 userId=42</body></html>"));
  page("/campaign/coupons.htm",
       "<div class=\"c\" data-value=\"5\" data-sellerId=\"1000001\" data-actId=\"act-a\"></div>\n"
       "<div class=\"c\" data-value=\"10\" data-sellerId=\"1000001\" data-actId=\"act-b\"></div>\n"
       "<div class=\"c\" data-value=\"100\" data-sellerId=\"1000002\" data-actId=\"act-c\"></div>\n");
  page("/campaign/none.htm", "<div>活动已结束</div>");
  // Each activity id sits in a separate element after its link, and both links name the same
  // seller, so only the order pairs 满49减5 with dc-1.
  page("/dc/coupons.htm",
       fromUtf8("<a href=\"//x/?&itemtype=0&sellerid=3000001&scjjc=2\"><span class=\"v\">5</span><span class=\"title\">满49减5</span></a>"
       "<b data-activity-id=\"dc-1\"></b>\n"
       "<a href=\"//x/?&itemtype=0&sellerid=3000001&scjjc=2\"><span class=\"v\">20</span><span class=\"title\">满199减20</span></a>"
       "<b data-activity-id=\"dc-2\"></b>\n"));
  page("/dc/none.htm", "<div>no coupons here</div>");
  page("/dc/user.htm", std::string("<script>var shop={userId=") + kFixtureDcUserId + "};</script>");
  // A registered route with no body, unlike an unknown path, which answers 404.
  page("/dc/empty.htm", "");
  page("/link/empty.htm", "");
  page("/link/wholesale_shop.htm", std::string("<a href=\"//winport/") + kFixtureWholesaleId + ".html\">旺铺</a>");
  page("/combo_list.htm", std::string("<iframe src=\"//x/?userid=") + kFixtureComboUserId + "\"></iframe>");
  page("/meal_detail.htm", std::string("var d={itemId:\"1\",sellerId:\"") + kFixtureMealSellerId + "\",shopId:\"2\"};");
  page("/tc_combo.htm", std::string("<iframe src=\"//x/?seller_id=") + kFixtureTcSellerId + "\" frameborder=\"0\"></iframe>");
}

}  // namespace velmora::test
