#pragma once
// Favourite the shop, then see the coupons: a picture that opens the favourite link in a
// new tab and, once clicked, lays the hidden code over itself.
#include <string>

#include "core/generation.h"

namespace velmora {

class TemplateSource;

struct FavouriteCouponInputs {
  std::string width, height;  // as typed
  std::string link;           // the favourite-the-shop address
  std::string picture;        // the picture clicked
  std::string shownCode;      // HTML shown after the click
};

Outcome generateFavouriteCoupon(const FavouriteCouponInputs& in, const TemplateSource& store);

}  // namespace velmora
