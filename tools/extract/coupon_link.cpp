/*
 * Recognises two kinds of campaign landing page by their address and reads coupon links out of the
 * page text. The kind found by couponPageOf selects the pattern in couponsIn, so both must be
 * given the same address's kind and page. Links are built in desktop form first and rewritten for
 * mobile when asked.
 */
#include "tools/extract/coupon_link.h"

#include "core/extraction.h"
#include "core/text_util.h"
#include "core/web_address.h"

namespace velmora {

CouponPage couponPageOf(std::string_view address, const Settings& s) {
  const std::string taobao = s.host("taobao_domain"), tmall = s.host("tmall_domain");
  // An unset domain is skipped, because the search would shrink to "/dc" alone and fit unrelated
  // addresses.
  if (!taobao.empty() && address.find(taobao + "/dc") != std::string_view::npos) return CouponPage::Dc;
  if (!tmall.empty() && address.find(tmall + "/campaign") != std::string_view::npos) return CouponPage::Campaign;
  return CouponPage::None;
}

std::vector<Coupon> couponsIn(CouponPage kind, std::string_view page, bool mobile, const Settings& s) {
  std::vector<Coupon> coupons;
  if (kind == CouponPage::None) return coupons;
  const bool dc = kind == CouponPage::Dc;
  const auto matches =
      dc ? findMatches("&itemtype=0&sellerid=(.*?)&scjjc=2[\\s|\\S]*?</span><span class=\"title\">(.*?)</span>[\\s|\\S]*?data-activity-id=\"(.*?)\"", page)
         : findMatches("data-value=\"(\\d{1,3})\"[\\s\\S]*?data-sellerId=\"(\\d{5,})\"[\\s\\S]*?data-actId=\"(.*?)\"", page);
  const std::string desktop = s.host("COUPONHOST") + "/coupon/unify_apply.htm?";
  for (const Match& m : matches) {
    // The patterns capture in different order: seller, title, activity on a dc page, but value,
    // seller, activity on a campaign page. Only group 3 is common to both.
    const std::string& label = m.group(dc ? 2 : 1);
    const std::string& seller = m.group(dc ? 1 : 2);
    std::string link = "https://" + desktop + "seller_id=" + seller + "&activity_id=" + m.group(3);
    // Only host and path are exchanged; a query such as "seller_id=12345&activity_id=ab" stays the
    // same.
    if (mobile) link = replaceAll(link, desktop, s.host("MSHOPHOST") + "/shop/coupon.htm?");
    // The ids come from the page: a link they would break (a control character or a
    // blank inside) is left out rather than handed out.
    if (!pastedAddress(link) || pastedAddress(link)->size() != link.size()) continue;
    coupons.push_back({label, link});
  }
  return coupons;
}

// The page kind is tested before the general address check, so a foreign address gets its own
// message. An empty return value means the caller may go on to fetch.
std::optional<Outcome> checkCouponAddress(std::string_view typed, const Settings& s) {
  if (typed.empty()) return Outcome::invalid("编辑框_网址", "请输入承接页地址！");
  if (couponPageOf(typed, s) == CouponPage::None) return Outcome::invalid("编辑框_网址", kNotLandingPage);
  return checkAddress("编辑框_网址", typed, "请输入承接页地址！");
}

std::string couponRowTitle(int i) { return "第" + std::to_string(i) + "个红包"; }

}  // namespace velmora
