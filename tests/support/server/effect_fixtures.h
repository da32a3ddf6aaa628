#pragma once
// Item pages for the QR pop-up generator: "/item.htm?id=N" carries `itemId:"N",sellerId`
// in its script; "/item.htm?id=none" carries no item id at all.
#include "tests/support/server/fixture_server.h"

namespace velmora::test {

void serveEffectItems(FixtureServer& server);

}  // namespace velmora::test
