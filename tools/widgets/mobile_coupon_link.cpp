/*
 * Rewrites desktop coupon links as mobile ones by replacing known host and path prefixes, then
 * refuses a link that the replacement left unchanged.
 */
#include "tools/widgets/mobile_coupon_link.h"

#include "core/generation.h"
#include "core/settings.h"
#include "core/text_util.h"

namespace velmora {

std::string mobileCouponLink(const std::string& link) {
  const std::string coupon = settings().host("COUPONHOST"), mobile = settings().host("H5HOST") + "/mcm/coupon.html?";
  // Without a coupon host the search text would be the bare path, which would also match on other
  // hosts.
  if (coupon.empty()) return link;
  std::string out = link;
  // Each path ends in its question mark, so "unify_apply.htm?id=5" becomes "coupon.html?id=5" with
  // the query kept.
  for (const char* path :
       {"/coupon/unify_apply.htm?", "/coupon/unify_apply_result.htm?", "/coupon/unify_apply_result_tmall.htm?"})
    out = replaceAll(std::move(out), coupon + path, mobile);
  return out;
}

Outcome convertCouponLink(const std::string& link) {
  if (auto bad = firstFailure({required("PC端优惠劵链接编辑框1", link, "请输入优惠劵链接")})) return *bad;
  const std::string converted = mobileCouponLink(link);
  // Copying an unconverted link as "转换并复制成功" would put a desktop page in the mobile shop.
  if (converted == link) return Outcome::invalid("PC端优惠劵链接编辑框1", "不是PC端优惠劵链接，请检查后再转换");
  return Outcome::deliver(converted, "转换并复制成功！快CTRL+V到手机店铺吧！");
}

}  // namespace velmora
