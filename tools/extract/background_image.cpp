#include "tools/extract/background_image.h"

#include "core/settings.h"
#include "core/text_util.h"

namespace velmora {

std::string withHttpSlashes(std::string_view text) {
  // Addresses written with their scheme are brought to the same form first, or
  // "url(https://..." would turn into "url(https:http://..." and never be found.
  std::string out = replaceAll(std::string(text), "https://", "//");
  out = replaceAll(std::move(out), "http://", "//");
  return replaceAll(std::move(out), "//", "http://");
}

std::vector<std::string> shopStylesheetsIn(std::string_view page, const Settings& s) {
  std::vector<std::string> out;
  for (const Match& m : findMatches(s.expandHosts("http://\\w{3}.ASSETDOMAIN/bao/.+?.css"), page))
    out.push_back(m.text);
  return out;
}

std::vector<DownloadItem> backgroundImagesIn(std::string_view text) {
  std::vector<DownloadItem> out;
  // The address must follow the bracket directly, without quotes. For a path "/tps/i1/12345/x.png"
  // the name is "x.png", the part after the digits.
  for (const Match& m : findMatches("url\\((http://\\w{3}.\\w+.com/\\w+/\\w{2}/\\d{5,12}/(.+?))\\)", text))
    out.push_back({m.group(1), m.group(2)});
  return out;
}

std::string backgroundProgressTitle(int j, int total) {
  return "下载中(" + std::to_string(j) + "/" + std::to_string(total) + ")";
}

std::string backgroundFinalTitle(const BackgroundResult& r) {
  if (!r.fetched) return kPageNotFetched;
  return downloadFinalText(r.summary, "下载完毕！", "没有找到背景图片！");
}

BackgroundResult downloadBackgroundImages(const Extraction& extraction, std::string_view url,
                                          const std::filesystem::path& folder, const Settings& s,
                                          const std::function<void(int, int, const DownloadResult&)>& onFile) {
  BackgroundResult result;
  const Page page = extraction.page(url);
  result.fetched = page.fetched;
  if (!page.fetched) return result;
  const std::string shop = withHttpSlashes(page.text);
  std::string stylesheets;
  for (const std::string& css : shopStylesheetsIn(shop, s)) {
    // Tested before each stylesheet, so a cancelled run stops between two fetches. The flag is set
    // by hand because downloadFiles, which otherwise supplies the summary, is not reached.
    if (extraction.cancelled()) {
      result.summary.cancelled = true;
      return result;
    }
    const Page sheet = extraction.page(css);
    // A stylesheet that was not fetched is passed over; the others and the page still count.
    if (sheet.fetched) stylesheets += withHttpSlashes(sheet.text);
  }
  result.summary =
      downloadFiles(extraction.client(), backgroundImagesIn(stylesheets + shop), folder, "jpg", onFile,
                    extraction.cancelFlag(), downloadConnections(s));
  return result;
}

}  // namespace velmora
