/*
 * Maps the platforms' paths to files of the sample shop. Pages, stylesheet and pictures are sent
 * whatever the query, while the module route picks its file by id and checks the query first.
 */
#include "tests/support/server/shop_fixtures.h"

#include <fstream>
#include <sstream>

namespace velmora::test {

// Opened as binary so pictures keep their exact bytes. A file that cannot be opened adds nothing
// to the stream, which gives the empty string.
std::string fixtureFile(const std::string& relativePath) {
  std::ifstream in(std::string(VELMORA_FIXTURES_DIR) + "/" + relativePath, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void serveShop(FixtureServer& server) {
  // Captures by value because the handler outlives this call, and reads the file anew on each
  // request.
  auto file = [](std::string rel, std::string type) {
    return [rel, type](const httplib::Request&, httplib::Response& res) { res.set_content(fixtureFile(rel), type); };
  };
  server.on("/", file("shop/shop_home.html", "text/html"));
  server.on("/100012043978.html", file("shop/jd_item.html", "text/html"));
  server.on(kShopStylesheetPath, file("shop/shop.css", "text/css"));
  server.on("/imgextra/i4/1714128138/O1CN01navbg.png", file("shop/nav_bg.png", "image/png"));
  server.on("/imgextra/i3/1714128138/O1CN01bodybg.jpg", file("shop/body_bg.jpg", "image/jpeg"));
  server.on("/imgextra/i1/1714128138/O1CN01pagebg.jpg", file("shop/page_bg.jpg", "image/jpeg"));
  server.on("/imgextra/i2/1714128138/O1CN01hdbg.png", file("shop/header_bg.png", "image/png"));
  server.on("/widgetAsync.htm", [](const httplib::Request& req, httplib::Response& res) {
    const std::string id = req.get_param_value("ids");
    // ids=12 reads shop/widget_12.js and requires callback=callbackGetMods12.
    const std::string body = fixtureFile("shop/widget_" + id + ".js");
    if (body.empty() || req.get_param_value("callback") != "callbackGetMods" + id ||
        req.get_param_value("path") != "/shop/view_shop.htm" ||
        req.get_param_value("site_instance_id") != "150420117") {
      // An unknown module is told apart from a wrong query: 404 when the file gave nothing, 400
      // otherwise.
      res.status = body.empty() ? 404 : 400;
      res.set_content("bad request", "text/plain");
      return;
    }
    res.set_content(body, "application/javascript");
  });
}

}  // namespace velmora::test
