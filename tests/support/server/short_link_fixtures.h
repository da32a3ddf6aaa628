#pragma once
// A short-link service on the fixture server: POST /create.php with a form body
// "url=…&alias=&access_type=web" answers {"tinyurl":"https:\/\/<host>\/<code>",...}.
// The submitted address steers the failures:
//   …fail500…    status 500 (with a well-formed answer, which must not count)
//   …empty…      200 with an empty body
//   …elsewhere…  a link on another host
//   …nofield…    an answer without the tinyurl field
//   …slow…       the answer after 3 s
#include <string>

#include "tests/support/server/fixture_server.h"

namespace velmora::test {

// The code the service gives an address.
std::string shortLinkCode(const std::string& address);
void serveShortLinks(FixtureServer& server, const std::string& host);

}  // namespace velmora::test
