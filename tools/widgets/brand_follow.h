#pragma once
// Follow-the-brand button for Tmall shops: the brand page of an item's brand behind the
// user's picture.
#include <optional>
#include <string>

#include "core/generation.h"

namespace velmora {

class Extraction;
class TemplateSource;

struct BrandFollowInputs {
  std::string link;   // a Tmall item's address
  std::string image;  // the button picture (not checked; may be empty)
};

// The brand id's markers in a Tmall item page.
inline constexpr const char* kBrandIdLeft = "\"brandId\":\"";
inline constexpr const char* kBrandIdRight = "\",\"brandSiteId";

// Checks before the item page is fetched.
std::optional<Outcome> checkBrandFollow(const BrandFollowInputs& in);
// Every check before the fetch: the form's, then the address as one to fetch.
std::optional<Outcome> checkBrandFollowFetch(const BrandFollowInputs& in);
// The whole road: the checks, the item page fetched for its brand id, the code.
Outcome makeBrandFollow(const BrandFollowInputs& in, const Extraction& extraction, const TemplateSource& store);
// The code for the brand id read from the page ("" when none: "获取失败！请重新试试！").
Outcome generateBrandFollow(const BrandFollowInputs& in, const std::string& brandId, const TemplateSource& store);

}  // namespace velmora
