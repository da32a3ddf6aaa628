/*
 * Serves the widget tests' pages out of fixture files. A handler on "/" picks a shop page by the
 * request's Host header, one on /item.htm picks an item page by its id, and two fixed picture
 * paths ignore the host. Unlisted hosts and ids end in the shared notFound answer, status 404 in
 * plain text.
 */
#include "tests/support/server/widget_fixtures.h"

#include <map>

#include "tests/support/server/shop_fixtures.h"

namespace velmora::test {

std::vector<std::string> widgetHosts() {
  // gone.taobao.com has no page in serveWidgets, yet it is listed so that its request also reaches
  // the server and gets the 404.
  return {"widgetshop.taobao.com", "widgetshop.tmall.com", "noid.taobao.com", "noid.tmall.com",
          "gone.taobao.com",       "detail.tmall.com",     "img.alicdn.com"};
}

void serveWidgets(FixtureServer& server) {
  auto notFound = [](httplib::Response& res) {
    res.status = 404;
    res.set_content("not found", "text/plain");
  };
  // Every shop's home page is "/": the Host header tells them apart.
  server.on("/", [notFound](const httplib::Request& req, httplib::Response& res) {
    static const std::map<std::string, std::string> pages = {
        {"widgetshop.taobao.com", "widgets/taobao_shop.html"},
        {"widgetshop.tmall.com", "widgets/tmall_shop.html"},
        {"noid.taobao.com", "widgets/shop_without_ids.html"},
        {"noid.tmall.com", "widgets/shop_without_ids.html"},
    };
    std::string host = req.get_header_value("Host");
    // The port is cut off before the lookup: "noid.tmall.com:8080" becomes "noid.tmall.com".
    // Without a colon, find gives npos and the whole name stays.
    host = host.substr(0, host.find(':'));
    auto it = pages.find(host);
    if (it == pages.end()) return notFound(res);
    res.set_content(fixtureFile(it->second), "text/html");
  });
  server.on("/item.htm", [notFound](const httplib::Request& req, httplib::Response& res) {
    const std::string id = req.get_param_value("id");
    if (id == "30111") return res.set_content(fixtureFile("widgets/tmall_item.html"), "text/html");
    if (id == "2") return res.set_content(fixtureFile("widgets/tmall_item_without_brand.html"), "text/html");
    notFound(res);
  });
  server.on("/widgets/search_bar.png", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(fixtureFile("widgets/search_bar.png"), "image/png");
  });
  server.on("/widgets/not_a_picture.png", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("<html>not a picture</html>", "image/png");
  });
}

}  // namespace velmora::test
