#pragma once
// Coupon (red-envelope) links of a campaign landing page: the Tmall campaign page or the
// Taobao dc page, desktop or mobile links.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/outcome.h"
#include "core/settings.h"

namespace velmora {

enum class CouponPage { None, Campaign, Dc };
// Which landing page an address names; a dc address wins over a campaign one.
CouponPage couponPageOf(std::string_view address, const Settings& s);

struct Coupon {
  std::string label;  // face value (campaign) or title (dc)
  std::string link;
};
// The coupons of a fetched page, in page order.
std::vector<Coupon> couponsIn(CouponPage kind, std::string_view page, bool mobile, const Settings& s);

// The checks before the page is fetched: an empty box, an address of neither landing
// page, an address that cannot be fetched.
std::optional<Outcome> checkCouponAddress(std::string_view typed, const Settings& s);
// "第i个红包", the first column of the list.
std::string couponRowTitle(int i);

inline constexpr const char* kNotLandingPage = "请输入天猫活动承接页（campaign）或淘宝承接页（dc）的PC地址";
inline constexpr const char* kNoCoupons = "没有找到红包，请检查承接页地址";

}  // namespace velmora
