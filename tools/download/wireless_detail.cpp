/*
 * Describes the mobile description download as data: where the item id stands, how picture
 * addresses are found and how files are named. The engine does the fetching; isTaobaoAddress lets
 * a window refuse an address beforehand.
 */
#include "tools/download/wireless_detail.h"

#include "core/settings.h"
#include "core/text_util.h"
#include "core/web_address.h"

namespace velmora {

// False also for unreadable text or an unset domain, so it does not prove an address usable.
bool isTaobaoAddress(std::string_view typed, const Settings& s) {
  const std::string domain = toLowerAscii(s.host("taobao_domain"));
  const auto url = webAddress(typed);
  return url && !domain.empty() && hostUnder(toLowerAscii(*url), domain);
}

Downloader wirelessDetailDownloader(const std::string& renameStem) {
  Downloader d;
  d.fetch = PageFetch::Get;
  d.doneText = kWirelessDone;
  // Takes 5 to 20 digits: "id=123456" gives "123456", while "id=1234" gives no match.
  d.id = {{TextStep::match("id=(\\d{5,20})", 1)}};
  PictureList list;
  // The address ends at its closing quote, never in the next picture's markup.
  list.pattern = "lazyImg..data-ks-lazyload=.([^\"'\\s]+?)..alt";
  if (renameStem.empty()) {
    list.name.prefix = "天猫无线";
    list.name.number = NameRule::Number::Padded;
  } else {
    list.name.prefix = renameStem;
    list.name.withId = false;
    list.name.number = NameRule::Number::UnderscorePadded;
  }
  d.lists = {list};
  return d;
}

std::string wirelessProgress(int done, int total) {
  return "下载中(" + std::to_string(done) + "/" + std::to_string(total) + ")";
}

}  // namespace velmora
