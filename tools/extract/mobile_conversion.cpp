/*
 * Converts desktop addresses to mobile ones, either by the first matching rule of a given order or
 * by the two fixed landing page steps. Each conversion has a companion test that tells the caller
 * whether a page must be read. Test and conversion have to choose alike, because callers pass an
 * empty fetcher when the test says no.
 */
#include "tools/extract/mobile_conversion.h"

#include "core/web_address.h"

namespace velmora {

bool mobileConversionFetches(std::string_view typed, std::span<const RuleStep> order, const Settings& s) {
  const auto address = pastedAddress(typed);
  RuleStep step{};
  // The order of the tests matters: step holds a usable rule only after firstMobileRule has
  // succeeded.
  return address && firstMobileRule(*address, order, s, step) && ruleFetches(step.rule);
}

MobileConversion convertToMobile(std::string_view typed, std::span<const RuleStep> order, const Settings& s,
                                 const PageFetcher& fetch) {
  const auto pasted = pastedAddress(typed);
  if (!pasted) return {Outcome::failed(kAddressWithBreaks), {}};
  const std::string_view address = *pasted;
  RuleStep step{};
  if (!firstMobileRule(address, order, s, step)) return {Outcome::failed(kNoMobileRule), {}};
  const MobileLink r = applyMobileRule(step.rule, address, s, fetch);
  MobileConversion c{r.link.empty() ? Outcome::failed(r.failure) : Outcome::deliver(r.link, ruleMessage(step.rule)), {}};
  // This depends on the rule alone, so a rewritten address is handed back even when no link was
  // found.
  if (step.writeBack) c.writeBack = r.rewritten;
  return c;
}

std::string landingCampaignAddress(std::string_view typed, const Settings& s) {
  const auto pasted = pastedAddress(typed);
  if (!pasted) return {};
  const std::string_view address = *pasted;
  const std::string tmall = s.host("tmall_domain");
  // An empty host setting turns the step off; otherwise "/campaign" alone would match on other
  // sites.
  if (tmall.empty() || address.find(tmall + "/campaign") == std::string_view::npos) return {};
  return applyMobileRule(MobileRule::TmallCampaign, address, s, {}).link;
}

bool landingPageFetches(std::string_view typed, const Settings& s) {
  const auto pasted = pastedAddress(typed);
  if (!pasted) return false;
  const std::string_view address = *pasted;
  // The dc test looks at the address as the campaign step leaves it, just as convertLandingPage
  // does.
  const std::string campaign = landingCampaignAddress(address, s);
  const std::string current = campaign.empty() ? std::string(address) : campaign;
  const std::string taobao = s.host("taobao_domain");
  return !taobao.empty() && current.find(taobao + "/dc") != std::string::npos;
}

MobileConversion convertLandingPage(std::string_view typed, const Settings& s, const PageFetcher& fetch) {
  const auto pasted = pastedAddress(typed);
  if (!pasted) return {Outcome::failed(kAddressWithBreaks, "温馨提示："), {}};
  const std::string_view address = *pasted;
  MobileConversion c{Outcome::failed(kNoLandingRule, "温馨提示："), {}};
  std::string current(address);
  std::string r = landingCampaignAddress(address, s);
  if (!r.empty()) current = c.writeBack = r;
  const std::string taobao = s.host("taobao_domain");
  if (!taobao.empty() && current.find(taobao + "/dc") != std::string::npos) {
    const MobileLink dc = applyMobileRule(MobileRule::TaobaoDc, current, s, fetch);
    // Returning here keeps a campaign address already in r from being delivered as a success,
    // while writeBack still carries it to the input box.
    if (dc.link.empty()) {
      c.outcome = Outcome::failed(dc.failure, "温馨提示：");
      return c;
    }
    r = dc.link;
  }
  if (!r.empty()) c.outcome = Outcome::deliver(r, "转换并复制成功", "成功提示：");
  return c;
}

}  // namespace velmora
