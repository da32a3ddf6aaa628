#pragma once
// Group-buy item block with a running countdown to a date or a fixed, non-running one.
#include <string>

#include "core/outcome.h"

namespace velmora {

class TemplateSource;

struct GroupBuyInputs {
  std::string width;  // the combo box: "天猫990" or "淘宝950"
  std::string picture, link, title, prefix;
  std::string groupPrice, listPrice, discount, buyers;
  bool running = true;  // "真倒计时"; else "伪倒计时"
  std::string year, month, day, hour, minute, second;  // running: the date fields
  std::string days, hours, minutes;                    // fixed: the duration fields
};

// "990" for "天猫990", "950" for "淘宝950"; empty for anything else.
std::string groupBuyWidth(const std::string& choice);

Outcome generateGroupBuy(const GroupBuyInputs& in, const TemplateSource& store);

}  // namespace velmora
