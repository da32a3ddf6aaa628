#pragma once
// Desktop coupon link to the mobile coupon page: the host and path change, the scheme
// and the query stay.
#include <string>

#include "core/outcome.h"

namespace velmora {

// The link with every desktop coupon-page prefix replaced by the mobile one; the link
// unchanged when it holds none.
std::string mobileCouponLink(const std::string& link);
// Checks, converts, and refuses a link that holds no desktop prefix.
Outcome convertCouponLink(const std::string& link);

}  // namespace velmora
