/*
 * Answers /item.htm with a small page whose g_config script is put together from the id in the
 * query.
 */
#include "tests/support/server/effect_fixtures.h"

namespace velmora::test {

void serveEffectItems(FixtureServer& server) {
  server.on("/item.htm", [](const httplib::Request& req, httplib::Response& res) {
    // A request without an id is not "none": its page still carries itemId, with an empty value.
    const std::string id = req.has_param("id") ? req.get_param_value("id") : "";
    std::string script = "var g_config = {shopId:\"58\",";
    if (id != "none") script += "itemId:\"" + id + "\",sellerId:\"7788\",";
    script += "title:\"\xe5\xae\x9d\xe8\xb4\x9d\"};";  // 宝贝
    res.set_content("<html><head><meta charset=\"utf-8\"><script>" + script + "</script></head><body></body></html>",
                    "text/html; charset=utf-8");
  });
}

}  // namespace velmora::test
