#pragma once
// Add-to-cart: one linked picture, or every anchor of pasted code turned into a cart
// trigger.
#include <string>

#include "core/generation.h"

namespace velmora {

class TemplateSource;

struct CartButtonInputs {
  std::string item;   // the item's address
  std::string image;  // the cart picture's address
};

Outcome generateCartButton(const CartButtonInputs& in, const TemplateSource& store);

// Every anchor tag of `html` gets the cart class: "<a" followed by a blank, a line break
// or ">" (case-sensitive, as the platform's own editor writes tags). Other tags starting
// with "<a" (<area>, <abbr>, <audio>, ...) are left alone, so image maps survive.
std::string addCartTriggers(const std::string& html, const std::string& trigger);
// The batch part: checks the pasted code, then converts it.
Outcome generateCartBatch(const std::string& html, const TemplateSource& store);

}  // namespace velmora
