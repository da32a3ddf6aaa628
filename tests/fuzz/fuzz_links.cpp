// The address check, the mobile-link rules and the link converters on any pasted text
// and any fetched page: no link they hand out holds a control character or a blank.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/link_rules.h"
#include "core/settings.h"
#include "core/web_address.h"
#include "tests/fuzz/fuzz_support.h"
#include "tools/extract/combo_link.h"
#include "tools/extract/coupon_link.h"
#include "tools/extract/shop_links.h"
#include "tools/extract/mobile_conversion.h"
#include "tools/extract/mobile_wangwang_link.h"

using namespace velmora;

namespace {

// Bytes from 0x80 up pass the loop and are left to pastedAddress. The unsigned cast matters: as
// negative chars they would count as control characters.
bool clean(std::string_view link) {
  for (std::size_t i = 0; i < link.size(); ++i) {
    const auto c = static_cast<unsigned char>(link[i]);
    if (c <= 0x20 || c == 0x7F) return false;
  }
  return pastedAddress(link).has_value();
}

// Only a delivered outcome is held to the link rule; the text of others is not checked.
void checkOutcome(const Outcome& o) {
  if (o.delivered()) FUZZ_CHECK(clean(o.text));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, std::size_t size) {
  // Static, so the settings are read once and not for every input.
  static const Settings s = Settings::load(VELMORA_SOURCE_DIR "/config/settings.ini");
  const std::string_view data(reinterpret_cast<const char*>(bytes), size);
  const auto [typed, page] = fuzz::splitAtNul(data);
  // No network is used: every address gets the same page from the input, and each requested
  // address is checked before the page is returned. The page is copied into the lambda, which owns
  // it.
  const PageFetcher fetch = [page = std::string(page)](const std::string& url, bool) {
    FUZZ_CHECK(clean(url));
    return page;
  };

  if (const auto pasted = pastedAddress(typed)) {
    FUZZ_CHECK(pasted->empty() || clean(*pasted));
    // Accepting an address must be stable: checking the result again gives the same text.
    FUZZ_CHECK(pastedAddress(*pasted) == pasted);
  }
  if (const auto url = webAddress(typed)) FUZZ_CHECK(clean(*url));

  for (auto order : {mobileLinkOrder(), mobilePreviewOrder()}) {
    const MobileConversion c = convertToMobile(typed, order, s, fetch);
    checkOutcome(c.outcome);
    if (!c.writeBack.empty()) FUZZ_CHECK(clean(c.writeBack));
  }
  const MobileConversion landing = convertLandingPage(typed, s, fetch);
  checkOutcome(landing.outcome);
  if (!landing.writeBack.empty()) FUZZ_CHECK(clean(landing.writeBack));
  if (const std::string campaign = landingCampaignAddress(typed, s); !campaign.empty()) FUZZ_CHECK(clean(campaign));

  const ShopLinkStart start = startShopLink(typed, s);
  if (!start.shopPage.empty()) FUZZ_CHECK(clean(start.shopPage));
  // When the typed address yields no item id, the id comes from the fetched page, so page text
  // reaches the link builders below too.
  const std::string id = start.itemId.empty() ? shopIdInPage(page) : start.itemId;
  checkOutcome(favouriteLink(start.kind, id, FavouriteForm::Desktop, s));
  checkOutcome(favouriteLink(start.kind, id, FavouriteForm::Mobile, s));
  checkOutcome(qrCodeLink(start.kind, id, 100, s));

  checkOutcome(convertWangwangLink(typed, s));
  checkOutcome(mobileWangwangLink({"account", true, std::string(typed)}, s));
  for (ComboForm form : {ComboForm::List, ComboForm::Mix, ComboForm::Single}) {
    std::string url;
    bool plain = false;
    // url is read only when comboPage accepts the text. comboLink runs either way, so it also
    // meets text that comboPage refused.
    if (comboPage(typed, form, s, url, plain)) FUZZ_CHECK(clean(url));
    checkOutcome(comboLink(typed, form, s, page));
  }
  // Both settings of the mobile flag run over the same page, and each coupon's link is checked on
  // its own.
  for (bool mobile : {false, true})
    for (const Coupon& c : couponsIn(couponPageOf(typed, s), page, mobile, s)) FUZZ_CHECK(clean(c.link));
  return 0;
}
