/*
 * Fetches a page once and cuts ids out of its text between pairs of markers, accepting only
 * results made entirely of digits.
 */
#include "core/page_id.h"

#include <algorithm>

#include "core/extraction.h"
#include "core/text_util.h"

namespace velmora {

std::string digitsBetween(std::string_view page, std::string_view left, std::string_view right) {
  std::string id = between(page, left, right);
  const bool digits = !id.empty() && std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; });
  return digits ? id : std::string();
}

std::vector<std::string> idsFromPage(const Extraction& extraction, std::string_view url,
                                     const std::vector<IdMarkers>& markers) {
  const Page page = extraction.plainPage(url);
  std::vector<std::string> ids;
  ids.reserve(markers.size());
  // Each marker pair adds one entry, empty when the fetch or match fails, so results line up with
  // the markers by index.
  for (const IdMarkers& m : markers) ids.push_back(page.fetched ? digitsBetween(page.text, m.left, m.right) : "");
  return ids;
}

std::string idFromPage(const Extraction& extraction, std::string_view url, std::string_view left,
                       std::string_view right) {
  // One marker pair always gives one entry, so front() is valid even when the fetch fails.
  return idsFromPage(extraction, url, {{std::string(left), std::string(right)}}).front();
}

}  // namespace velmora
