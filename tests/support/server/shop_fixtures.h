#pragma once
// The sample shop of tests/fixtures/shop served under the platforms' paths: home page,
// JD item page, module answers, stylesheet and pictures.
#include <string>

#include "tests/support/server/fixture_server.h"

namespace velmora::test {

inline constexpr const char* kShopStylesheetPath = "/bao/uploaded/TB1vMa4LXXXXXaBXpXXSutbFXXX.css";

// The bytes of a file under tests/fixtures ("" when missing).
std::string fixtureFile(const std::string& relativePath);
// Routes of the sample shop. The module answers insist on the query the extractor must send.
void serveShop(FixtureServer& server);

}  // namespace velmora::test
