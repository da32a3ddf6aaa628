#pragma once
// Reading a numeric id (a shop, user, brand or item id) out of a fetched page: the tools
// that build code around such an id fetch the page with a plain GET and cut the id
// between two markers. An id counts only when it is all digits: a page whose layout
// changed, or an error page, then yields nothing instead of a piece of script that would
// end up in the user's code.
//
// Run the fetch in a job (runNetworkJob, core/ui/network_job.h) after the form's checks have passed,
// and build the code from the ids on the GUI thread.
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

class Extraction;

// The text between `left` and the first `right` behind it, when it is one or more ASCII
// digits; empty otherwise (a marker missing, nothing between them, anything but digits).
std::string digitsBetween(std::string_view page, std::string_view left, std::string_view right);

struct IdMarkers {
  std::string left;
  std::string right;
};

// A shop page's shop id ("shopId=123;") and user id ("userId=456\"").
inline const IdMarkers kShopIdMarkers{"shopId=", ";"};
inline const IdMarkers kUserIdMarkers{"userId=", "\""};
// An item page's item id ("itemId:\"123\",sellerId").
inline const IdMarkers kItemIdMarkers{"itemId:\"", "\",sellerId"};

// The box ("提示！") of a tool whose page held no id it needs.
inline constexpr const char* kIdNotFound = "获取失败！请重新试试！";

// One plain GET of `url` (an http or https address), then one id per marker pair, in
// order. A page that could not be fetched (no answer, an error status, no bytes) gives
// empty ids.
std::vector<std::string> idsFromPage(const Extraction& extraction, std::string_view url,
                                     const std::vector<IdMarkers>& markers);
std::string idFromPage(const Extraction& extraction, std::string_view url, std::string_view left,
                       std::string_view right);

}  // namespace velmora
