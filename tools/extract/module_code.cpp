/*
 * Extracts the code of each module on a shop page. The page supplies the module list and a site
 * id; each module is then requested from the shop's own origin, and the answer is tested for size,
 * parsed and stripped of its surrounding frame. A module that fails a step yields no row of its
 * own.
 */
#include "tools/extract/module_code.h"

#include <algorithm>

#include "core/http_client.h"
#include "core/script_strings.h"
#include "core/text_util.h"
#include "core/web_address.h"
#include "tools/extract/shop_page.h"

namespace velmora {

namespace {

// Group 1 is the widget id and group 6 the title, the two used below. The double spaces and the
// mix of quotes are matched literally, so tidying them would stop the matches.
constexpr const char* kModulePattern =
    "data-widgetid=\"(\\d+)\"  id=\"shop(\\d+)\"  data-componentid=\"(\\d+)\"  data-spm='(.+?)'  "
    "microscope-data='(.+?)' data-title=\"(.+?)\"";
constexpr const char* kFrameOpening = "\\s+<div class=.skin-box[\\s\\S]*?<span>\\s+";
constexpr const char* kFrameClosing = "\\s+</span>\\s+</div>\\s+<s class=\"skin-box-bt\">[\\s\\S]*?</div>";

std::string originOf(std::string_view address) {
  const auto url = webAddress(address);
  const auto parts = url ? splitUrl(*url) : std::nullopt;
  if (!parts) return {};
  std::string origin = (parts->secure ? "https://" : "http://") + parts->host;
  if (parts->port != (parts->secure ? 443 : 80)) origin += ":" + std::to_string(parts->port);
  return origin;
}

}  // namespace

std::vector<Match> shopModulesIn(std::string_view page) { return findMatches(kModulePattern, page); }

std::string siteInstanceId(std::string_view page) {
  const auto m = findMatches("site_instance_id=(\\d+)", page);
  return m.empty() ? std::string() : m.front().group(1);
}

std::string moduleAddress(std::string_view shopAddress, std::string_view widgetId, std::string_view siteId) {
  const std::string origin = originOf(shopAddress);
  if (origin.empty()) return {};
  return origin + "/widgetAsync.htm?ids=" + std::string(widgetId) +
         "&path=%2Fshop%2Fview_shop.htm&callback=callbackGetMods" + std::string(widgetId) +
         "&site_instance_id=" + std::string(siteId);
}

// The pattern is the four characters \r\n as written in the answer, not a real line break. Of 50
// bytes with two such groups and two other backslashes, 50 - 8 - 2 = 40 count, which is not
// enough, since more than 40 are required.
bool answerCarriesModule(std::string_view answerBytes) {
  const std::string r = replaceAll(std::string(answerBytes), "\\r\\n", "");
  return r.size() - static_cast<std::size_t>(std::count(r.begin(), r.end(), '\\')) > 40;
}

std::optional<std::string> moduleCodeFrom(std::string_view answerText) {
  std::optional<std::string> code = jsonStringField(answerText, "content");
  if (!code) return std::nullopt;
  for (const char* frame : {kFrameOpening, kFrameClosing}) {
    const auto m = findMatches(frame, *code);
    // The first match supplies the exact text to remove. A frame that is not found leaves the code
    // as it is.
    if (!m.empty()) *code = replaceAll(std::move(*code), m.front().text, "");
  }
  // Decoded line breaks around the frame would otherwise stay at either end.
  return trim(*code);
}

ModuleCodeResult extractModuleCode(const Extraction& extraction, std::string_view url,
                                   const std::function<void(int, int, Row)>& onRow) {
  ModuleCodeResult result;
  const Page page = extraction.page(url);
  result.fetched = page.fetched;
  if (!page.fetched) return result;
  const std::vector<Match> modules = shopModulesIn(page.text);
  const std::string site = siteInstanceId(page.text);
  // This counts the modules listed on the page, before any is requested, so it can differ from the
  // number of rows.
  result.modules = static_cast<int>(modules.size());
  result.rows = extraction.rows(
      modules,
      [&](int i, const Match& m) -> std::optional<Row> {
        // Both forms of the body are needed: the size test counts the bytes, while the content
        // field is read from the text.
        const Page answer = extraction.page(moduleAddress(url, m.group(1), site), BodyUse::Both);
        if (!answer.fetched || !answerCarriesModule(answer.bytes)) return std::nullopt;
        std::optional<std::string> code = moduleCodeFrom(answer.text);
        if (!code) return std::nullopt;
        return Row{moduleNumber(i), m.group(6), std::move(*code)};
      },
      onRow);
  return result;
}

std::string moduleCodeTotalText(int rows) { return "共提取" + std::to_string(rows) + "个模块代码"; }

}  // namespace velmora
