// Reading numeric ids out of fetched pages, against the fixture server.
#include <gtest/gtest.h>

#include "core/extraction.h"
#include "core/page_id.h"
#include "tests/support/server/fixture_server.h"
#include "tests/support/server/widget_fixtures.h"

using namespace velmora;

TEST(DigitsBetween, OnlyAnIdOfDigitsCounts) {
  struct Case {
    const char* page;
    const char* expected;
  } cases[] = {
      {"a;shopId=123456;userId=9\"", "123456"},
      {"shopId=;", ""},                      // nothing between the markers
      {"shopId=12a;", ""},                   // not all digits
      {"shopId=\"+window.shopId+\";", ""},   // script instead of an id
      {"shopId=１２;", ""},                   // full-width digits are not an id
      {"shopId=123", ""},                    // right marker missing
      {"no markers", ""},
      {"shopId=7;shopId=8;", "7"},           // the first one
  };
  for (const Case& c : cases) EXPECT_EQ(digitsBetween(c.page, "shopId=", ";"), c.expected) << c.page;
}

class PageIds : public ::testing::Test {
 protected:
  void SetUp() override {
    test::serveWidgets(server_);
    // The error page holds both ids between valid markers, so finding none there shows that the
    // status is checked and the body of a failed answer is not searched.
    server_.on("/error-with-id", [](const httplib::Request&, httplib::Response& res) {
      res.status = 500;
      res.set_content("shopId=99;userId=98\"", "text/html");
    });
    // Replaces the client built from default settings; only now does it have the settings of the
    // running server.
    client_ = HttpClient(server_.settingsFor(test::widgetHosts()));
  }
  test::FixtureServer server_;
  HttpClient client_{Settings{}};
};

TEST_F(PageIds, ReadsEveryIdOfOnePageWithOneFetch) {
  const Extraction extraction(client_, nullptr);
  const auto ids = idsFromPage(extraction, test::kWidgetTaobaoShop, {kUserIdMarkers, kShopIdMarkers});
  // Results come in the order of the marker pairs asked for, so the user id is first here.
  EXPECT_EQ(ids, (std::vector<std::string>{"2200704459", "123456"}));
  // Two ids but one request: the page is fetched once and searched for each pair.
  ASSERT_EQ(server_.requests().size(), 1u);
  EXPECT_EQ(server_.lastRequest().header("Host"), "widgetshop.taobao.com");

  EXPECT_EQ(idFromPage(extraction, test::kWidgetBrandItem, "\"brandId\":\"", "\",\"brandSiteId"), "30111");
}

TEST_F(PageIds, PagesWithoutIdsAndFailedFetchesGiveNone) {
  const Extraction extraction(client_, nullptr);
  // The std::string wrappers give the braced list one element type, which the loop needs to deduce
  // it.
  for (const std::string& url : {std::string(test::kWidgetTaobaoShopWithoutIds), std::string(test::kWidgetMissingShop),
                                std::string(test::kWidgetItemWithoutBrand), server_.url("/error-with-id")}) {
    // Each marker pair still gets its entry, an empty string, so a caller can index the result
    // without checking its size first.
    const auto ids = idsFromPage(extraction, url, {kUserIdMarkers, kShopIdMarkers});
    EXPECT_EQ(ids, (std::vector<std::string>{"", ""})) << url;
  }
}
