#pragma once
// Message board for a Taobao shop: the platform's comment widget bound to the shop.
#include <optional>
#include <string>

#include "core/generation.h"

namespace velmora {

class Extraction;
class TemplateSource;

struct MessageBoardInputs {
  std::string width;
  std::string height;
  std::string shopAddress;
};

// Checks before the shop page is fetched: the fields, a Taobao address, no item page.
std::optional<Outcome> checkMessageBoard(const MessageBoardInputs& in);
// Every check before the fetch: the form's, then the address as one to fetch.
std::optional<Outcome> checkMessageBoardFetch(const MessageBoardInputs& in);
// The whole road: the checks, the shop page fetched for its ids, the code.
Outcome makeMessageBoard(const MessageBoardInputs& in, const Extraction& extraction, const TemplateSource& store);
// The code for the ids read from the shop page; either one missing is a failed fetch.
Outcome generateMessageBoard(const MessageBoardInputs& in, const std::string& userId, const std::string& shopId,
                             const TemplateSource& store);

}  // namespace velmora
