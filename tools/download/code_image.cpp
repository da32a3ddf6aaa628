/*
 * Collects picture addresses from pasted shop code and sets up their download. cleanImageCode
 * repairs the text and strips thumbnail sizes, and codeImageDownloader supplies the patterns that
 * pick addresses out of it. Cleaning belongs before matching, because the patterns accept dots and
 * underscores and could take in a leftover size suffix. The last two functions word the progress
 * and the result.
 */
#include "tools/download/code_image.h"

#include "core/image_addresses.h"
#include "core/settings.h"

namespace velmora {

namespace {

// A character an address in code can hold: the name part of a pattern never runs past
// the quote, bracket or blank that ends one address into the next.
const std::string kAddressChar = "[^\"'\\s()<>]";

PictureList pass(std::string pattern, const std::string& renameStem, bool onward) {
  PictureList l;
  // The added parentheses become group 1, so any group inside a pattern would be numbered from 2.
  l.pattern = "(" + std::move(pattern) + ")";  // the whole match is the address
  l.urlGroup = 1;
  l.numberOnward = onward;
  if (renameStem.empty()) {
    l.name.withId = false;
    l.name.number = NameRule::Number::Padded;  // "01".."09", "10"...
  } else {
    l.name.prefix = renameStem;
    l.name.withId = false;
    l.name.number = NameRule::Number::UnderscorePadded;  // stem + "_01".."_09", "_10"...
  }
  return l;
}

}  // namespace

std::string cleanImageCode(std::string code) {
  // Repair runs first, so the table works on repaired addresses: "a.jpg_130x130.jpg" becomes
  // "a.jpg".
  return replaceTable(repairImageAddresses(std::move(code)), {
                                                                 {"_130x130.jpg", ""},
                                                                 {"_40x40q90.jpg", ""},
                                                                 {"_160x160q90.jpg", ""},
                                                                 {"_180x180.jpg", ""},
                                                                 {"_240x240.jpg", ""},
                                                                 {"220x220.", ""},
                                                                 {"120x120xz.", ""},
                                                             });
}

Downloader codeImageDownloader(const Settings& s, const std::string& renameStem) {
  Downloader d;
  // The addresses come from the code itself, so no page has to be fetched.
  d.fetch = PageFetch::None;
  d.doneText = "下载完毕！";
  const std::string asset = s.host("ASSETDOMAIN");
  const std::string jd = s.host("JDIMGDOMAIN");
  // Each host comes from the settings; an empty one adds no list, since its pattern would lack the
  // domain.
  if (!asset.empty()) {
    d.lists.push_back(pass("http.?://\\w{3,5}." + asset + "/imgextra/\\w{2}/\\d{5,12}/" + kAddressChar +
                               "{20,50}\\.[A-z]{3}",
                           renameStem, false));
    d.lists.push_back(pass("http.?://\\w{3,5}." + asset + "/img/ibank/\\d{4}/\\d{3}/\\d{3}/" + kAddressChar +
                               "+?\\.[A-z]{3}",
                           renameStem, true));
  }
  if (!jd.empty())
    d.lists.push_back(pass("http://img\\d{2}." + jd + "/imgzone/jfs/" + kAddressChar + "+?/\\w{15,25}\\.[A-z]{3}",
                           renameStem, true));
  return d;
}

std::string codeImageProgress(int done, int total) {
  return "正在下载中（" + std::to_string(done) + "/" + std::to_string(total) + "）";
}

// Uses the same finishing text as doneText above, so change both together.
std::string codeImageFinalTitle(const DownloadRun& run) {
  return downloadFinalText(run, "下载完毕！") + "（双击编辑框清空内容）";
}

}  // namespace velmora
