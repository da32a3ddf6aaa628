#pragma once
// One campaign row of four items (picture, title, struck market price, campaign price,
// add-to-cart and buy-now links) for a 950- or 990-pixel page.
#include <array>
#include <string>

#include "core/outcome.h"

namespace velmora {

class TemplateSource;

struct CampaignItem {
  std::string marketLabel = "市场价";  // label word before the struck price
  std::string marketPrice;
  std::string campaignLabel = "狂欢价";
  std::string campaignPrice;
  std::string title;
  std::string link;
  std::string picture;
};

struct CampaignModuleInputs {
  bool wide = false;  // "天猫990"; else "淘宝950"
  std::array<CampaignItem, 4> items;
};

Outcome generateCampaignModule(const CampaignModuleInputs& in, const TemplateSource& store);

}  // namespace velmora
