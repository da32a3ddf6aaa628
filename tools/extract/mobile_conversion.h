#pragma once
// Desktop addresses into mobile ones through the shared rule table: "提取手机链接（PC端转换
// 无线）" and "PC承接页转换无线链接".
#include <span>
#include <string>
#include <string_view>

#include "core/link_rules.h"
#include "core/outcome.h"

namespace velmora {

struct MobileConversion {
  Outcome outcome;
  std::string writeBack;  // the new text of the input box, "" to leave it alone
};

// Whether converting the address with `order` reads a page (and so runs as a job).
bool mobileConversionFetches(std::string_view address, std::span<const RuleStep> order, const Settings& s);

// R of an address by the first rule of `order` that holds; the outcome carries the rule's
// message from `messages` (or "" for the preview), a refusal naming what is supported when
// no rule holds, or the id a rule could not find. Every function here first passes the
// typed text through pastedAddress (ends trimmed; a control character or an inner blank
// refused with kAddressWithBreaks, or no campaign address and no fetch).
MobileConversion convertToMobile(std::string_view address, std::span<const RuleStep> order, const Settings& s,
                                 const PageFetcher& fetch);

// The landing-page converter: a Tmall campaign address turns into its "/h5/campaign"
// form (written back), then a Taobao dc address into the contract page of its userId.
bool landingPageFetches(std::string_view address, const Settings& s);
MobileConversion convertLandingPage(std::string_view address, const Settings& s, const PageFetcher& fetch);
// The campaign step alone (no fetch): the rewritten address, or "" when it does not apply.
std::string landingCampaignAddress(std::string_view address, const Settings& s);

inline constexpr const char* kNoLandingRule = "无法转换该链接：支持天猫活动承接页（campaign）和淘宝承接页（dc）的PC地址";

}  // namespace velmora
