#pragma once
// Review services of the two platforms for the reviews and buyer-show tool. Send the
// hosts in kReviewHosts to the server; addresses use the item hosts of the settings.
//
// Item pages, "/item.htm?id=N" (on either item host):
//   600001  Tmall, three review pages with a page count (lastPage 3); the review pages are
//           GBK with the charset in the header
//   600002  Tmall, one review page without a page count
//   600003  Tmall, a review page 1 without records and without a count
//   600004  Tmall, three pages, the second answers slowly (for closing the window mid-run)
//   500001  Taobao, records on pages 1 and 2, page 3 without "content"
//   500002  Taobao, page 1 is a login page (holds "content=", no records)
//   500003  Taobao, one page of records with a picture that fails
//   other   a page without any ids
// Pictures "//img.alicdn.com/rv/<name>": tm-1-1-rate.jpg and the like answer a small PNG;
// empty-rate.jpg answers 200 with no bytes; missing-rate.jpg is a 404.
#include <string>
#include <vector>

#include "tests/support/server/fixture_server.h"

namespace velmora::test {

inline const std::vector<std::string> kReviewHosts = {"detail.tmall.com", "item.taobao.com", "rate.tmall.com",
                                                      "rate.taobao.com", "img.alicdn.com"};

void serveReviews(FixtureServer& server);

// The review page a fixture serves, as UTF-8 text (what the tool reads after decoding).
std::string tmallReviewPage(const std::string& itemId, int page);
std::string taobaoReviewPage(const std::string& itemId, int page);

}  // namespace velmora::test
