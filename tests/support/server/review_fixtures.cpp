/*
 * Plays both review services from generated data. The item page hands out ids derived from the
 * item number, and the review routes answer 400 unless the seller id, and for Tmall also the
 * product id, come back in the query. The page builders turn item and page number into JSONP text,
 * which the routes send as GBK for Tmall and UTF-8 for Taobao. Picture names in the records match
 * the /rv/ routes registered last, apart from one left out on purpose.
 */
#include "tests/support/server/review_fixtures.h"

#include <chrono>
#include <thread>

#include "core/text_util.h"
#include "tests/support/server/shop_fixtures.h"

namespace velmora::test {

namespace {

std::string param(const httplib::Request& req, const char* name) {
  return req.has_param(name) ? req.get_param_value(name) : std::string();
}

// A missing, non-numeric or out-of-range number makes stoi throw and becomes 0, which the page
// builders answer with an empty record list.
int pageParam(const httplib::Request& req, const char* name) {
  try {
    return std::stoi(param(req, name));
  } catch (...) {
    return 0;
  }
}

// One Tmall record; the avatar before the picture sits on the same line, as on the site.
std::string tmallRecord(int page, int n, const std::string& picture) {
  // Page and n must stay single digits, since the date and time below put a fixed 0 before them.
  // Page 2, record 1 gives nick t***21, id 21 and 2026-01-02 10:01:00.
  const std::string p = std::to_string(page), k = std::to_string(n);
  std::string r = "{\"headPic\":\"//img.alicdn.com/avatar/u" + k + ".jpg_40x40.jpg\",\"auctionSku\":\"颜色分类:红色" + k +
                  "\",\"displayUserNick\":\"t***" + p + k + "\",\"rateContent\":\"第" + p + "页第" + k +
                  "条\\n质量很好\\\"赞\\\"\",\"rateDate\":\"2026-01-0" + p + " 10:0" + k + ":00\",\"pics\":[";
  // With no picture the pics array stays empty, though the record still holds the avatar address.
  if (!picture.empty()) r += "\"" + picture + "\"";
  return r + "],\"id\":" + p + k + "}";
}

std::string taobaoRecord(int page, int n, const std::string& picture) {
  const std::string p = std::to_string(page), k = std::to_string(n);
  std::string r = "{\"auction\":{\"sku\":\"颜色:蓝" + k + "\"},\"date\":\"2026年01月0" + p + "日 1" + k +
                  ":00\",\"day\":null,\"appendList\":null,\"content\":\"淘宝第" + p + "页第" + k +
                  "条 \\ud83d\\ude00\",\"photos\":[";
  if (!picture.empty()) r += "{\"url\":\"" + picture + "\"}";
  return r + "],\"user\":{\"avatar\":\"//img.alicdn.com/bao/uploaded/null_40x40.jpg\",\"nick\":\"b***" + p + k +
         "\",\"userId\":\"" + p + k + "\"}}";
}

std::string pic(const std::string& name) { return "//img.alicdn.com/rv/" + name; }

}  // namespace

std::string tmallReviewPage(const std::string& itemId, int page) {
  std::string rates;
  std::string count;
  if (itemId == "600001" || itemId == "600004") {
    if (page < 1 || page > 3) return "jsonp128({\"rateDetail\":{\"rateList\":[]}})";
    // Three pages of two records make the 6 items.
    count = "\"paginator\":{\"items\":6,\"lastPage\":3,\"page\":" + std::to_string(page) + "},";
    const std::string p = std::to_string(page);
    // Only page 2 has a picture in its second record, and it ends in .jpeg, so a full run finds
    // four pictures: 1-1, 2-1, 2-2 and 3-1.
    rates = tmallRecord(page, 1, pic("tm-" + p + "-1-rate.jpg")) + "," +
            tmallRecord(page, 2, page == 2 ? pic("tm-2-2-rate.jpeg") : "");
  } else if (itemId == "600002") {
    // count stays empty for this item, so the answer has no paginator and the end shows only as an
    // empty list on page 2.
    if (page != 1) return "jsonp128({\"rateDetail\":{\"rateList\":[]}})";
    rates = tmallRecord(1, 1, pic("tm-1-1-rate.jpg"));
  } else {
    return "jsonp128({\"rateDetail\":{\"rateList\":[]}})";
  }
  return "jsonp128({\"rateDetail\":{" + count + "\"rateList\":[" + rates + "]}})";
}

std::string taobaoReviewPage(const std::string& itemId, int page) {
  const std::string p = std::to_string(page);
  if (itemId == "500001" && (page == 1 || page == 2))
    return "jsonp_reviews({\"comments\":[" + taobaoRecord(page, 1, pic("tb-" + p + "-1-rate.jpg")) + "," +
           taobaoRecord(page, 2, "") + "],\"maxPage\":2})";
  // The three pictures give a 404, an empty 200 and a good PNG in that order, so the good one
  // comes after both failures. There is no maxPage here.
  if (itemId == "500003" && page == 1)
    return "jsonp_reviews({\"comments\":[" + taobaoRecord(1, 1, pic("missing-rate.jpg")) + "," +
           taobaoRecord(1, 2, pic("empty-rate.jpg")) + "," + taobaoRecord(1, 3, pic("tb-1-1-rate.jpg")) + "]})";
  // maxPage stays in the answer even when there are no comments.
  return "jsonp_reviews({\"comments\":[],\"maxPage\":2})";
}

void serveReviews(FixtureServer& server) {
  server.on("/item.htm", [](const httplib::Request& req, httplib::Response& res) {
    const std::string id = param(req, "id");
    std::string ids;
    // For 600001 this gives spuId 6000017 and sellerId 22000600001; for 500001, sellerId
    // 33000500001. The review routes rebuild the same values to check them, so change both places
    // together.
    if (id.rfind("6", 0) == 0) ids = "itemId=" + id + "&spuId=" + id + "7&sellerId=22000" + id;
    else if (id.rfind("5", 0) == 0) ids = "itemId=" + id + "&sellerId=33000" + id;
    res.set_content("<html><head><meta charset=\"utf-8\"></head><body><a href=\"//rate.example/x?" + ids +
                        "\">评价</a></body></html>",
                    "text/html; charset=utf-8");
  });
  server.on("/list_detail_rate.htm", [](const httplib::Request& req, httplib::Response& res) {
    const std::string itemId = param(req, "itemId");
    const int page = pageParam(req, "currentPage");
    // The ids read from the item page must all reach the service.
    if (param(req, "spuId") != itemId + "7" || param(req, "sellerId") != "22000" + itemId || param(req, "order") != "3") {
      res.status = 400;
      return;
    }
    // Holds back page 2 alone for 1.5 seconds, so page 1 has already arrived while the run is
    // still waiting.
    if (itemId == "600004" && page == 2) std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    // Served in GBK: the tool reads it by the declared charset.
    res.set_content(fromUtf8(tmallReviewPage(itemId, page)), "text/javascript; charset=GBK");
  });
  server.on("/feedRateList.htm", [](const httplib::Request& req, httplib::Response& res) {
    const std::string itemId = param(req, "auctionNumId");
    if (param(req, "userNumId") != "33000" + itemId) {
      res.status = 400;
      return;
    }
    // The login page comes with a normal status, so only its content tells it from a review
    // answer.
    if (itemId == "500002") {
      res.set_content(fixtureFile("reviews/login.html"), "text/html; charset=utf-8");
      return;
    }
    res.set_content(taobaoReviewPage(itemId, pageParam(req, "currentPageNum")), "application/json; charset=utf-8");
  });
  // Read once here and copied into each handler, so all these names answer identical bytes.
  const std::string png = fixtureFile("reviews/buyer_show.png");
  for (const char* name : {"tm-1-1-rate.jpg", "tm-2-1-rate.jpg", "tm-2-2-rate.jpeg", "tm-3-1-rate.jpg",
                           "tb-1-1-rate.jpg", "tb-2-1-rate.jpg"}) {
    server.on(std::string("/rv/") + name,
              [png](const httplib::Request&, httplib::Response& res) { res.set_content(png, "image/png"); });
  }
  // Needs its own route: without one the name would answer 404, as missing-rate.jpg does.
  server.on("/rv/empty-rate.jpg", [](const httplib::Request&, httplib::Response& res) {
    res.status = 200;
    res.set_content("", "image/jpeg");
  });
}

}  // namespace velmora::test
