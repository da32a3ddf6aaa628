#pragma once
// Shop search box: a background picture with a keyword input and a transparent submit
// button over it, posting to the shop's own search page.
#include <optional>
#include <string>

#include "core/generation.h"

namespace velmora {

class Extraction;
class TemplateSource;

struct SearchBoxInputs {
  std::string width;        // overall width, as typed
  std::string height;       // overall height
  std::string shopAddress;
  std::string image;        // the search-bar picture's address
  std::string inputWidth;
  std::string keyword;
  std::string inputHeight;  // checked, never written: the code uses the overall height
  std::string font;         // "宋体", "微软雅黑" or empty when no item is chosen
  std::string colour;
  std::string size;
  std::string indent;
  std::string buttonWidth;
};

enum class ShopPlatform { None, Taobao, Tmall };
// Which platform's shop an address names, by the configured domains (Tmall first).
ShopPlatform shopPlatformOf(const std::string& address);

// The linked button width: overall width minus input width, each truncated toward zero;
// nullopt (leave the field alone) while either width is empty.
std::optional<std::string> searchButtonWidth(const std::string& width, const std::string& inputWidth);

// The field checks, in the form's order, then the platform of the shop address. Nothing
// is fetched before they pass.
std::optional<Outcome> checkSearchBox(const SearchBoxInputs& in);
// Every check before the fetch: the form's, then the address as one to fetch.
std::optional<Outcome> checkSearchBoxFetch(const SearchBoxInputs& in);
// The whole road: the checks, the shop page fetched for its shop id, the code.
Outcome makeSearchBox(const SearchBoxInputs& in, const Extraction& extraction, const TemplateSource& store);
// The code for the shop id read from the shop page ("" when it held none). A Taobao shop
// needs its id; a Tmall shop posts to its own address and takes the id when there is one.
Outcome generateSearchBox(const SearchBoxInputs& in, const std::string& shopId, const TemplateSource& store);

}  // namespace velmora
