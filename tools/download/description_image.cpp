/*
 * Builds one engine configuration per shop platform for saving an item's description pictures, and
 * runs it. The address picks the platform, the platform picks the text steps that find the item
 * id, the description's own address and the cleaned description, and one shared picture list
 * collects from the result. The run function fetches the item page itself, checks that it names a
 * description and hands the page on to the engine. That check lets the final text tell a missing
 * description address from other results.
 */
#include "tools/download/description_image.h"

#include "core/extraction.h"
#include "core/settings.h"
#include "core/text_util.h"
#include "core/web_address.h"

namespace velmora {

namespace {

// The lazy-load placeholder picture, in every form the cleaned text can hold it.
std::vector<TextStep> withoutPlaceholder(const Settings& s) {
  const std::string host = s.host("lazyload_host");
  if (host.empty()) return {};
  const std::string path = host + "/kissy/1.0.0/build/imglazyload/spaceball.gif";
  // The longer form goes first: removing the "//" form first would leave a stray "http:" behind.
  return {TextStep::remove("http://" + path), TextStep::remove("//" + path)};
}

// The cleaning both Taobao and Tmall descriptions get.
std::vector<TextStep> taobaoCleaning() {
  return {TextStep::remove("_.webp"),          TextStep::replace("\"//", "\"http://"),
          TextStep::replace("(//", "(http://"), TextStep::remove("var desc='"),
          TextStep::remove("';"),               TextStep::replace("https", "http")};
}

}  // namespace

DescriptionPlatform descriptionPlatform(std::string_view address, const Settings& s) {
  const std::pair<std::string, DescriptionPlatform> markers[] = {
      {s.host("taobao_item_host"), DescriptionPlatform::Taobao},
      {s.host("tmall_item_host"), DescriptionPlatform::Tmall},
      {s.host("wholesale_domain"), DescriptionPlatform::Alibaba},
      {s.host("jd_item_host"), DescriptionPlatform::Jd},
  };
  // Table order decides when an address holds several markers. An unset host is skipped because
  // find on an empty string succeeds at position 0 and would claim any address.
  for (const auto& [marker, platform] : markers)
    if (!marker.empty() && address.find(marker) != std::string_view::npos) return platform;
  return DescriptionPlatform::Unknown;
}

Downloader descriptionDownloader(DescriptionPlatform platform, const Settings& s, const std::string& renameStem) {
  Downloader d;
  d.doneText = kDescriptionDone;
  // The platforms below fill in this second fetch, from item page to description. Unknown drops
  // it, and runDescriptionDownload then goes straight to the engine.
  d.hop = Hop{};
  std::string stem;
  switch (platform) {
    case DescriptionPlatform::Unknown:
      d.hop.reset();
      break;
    case DescriptionPlatform::Taobao:
      stem = "淘宝详情描述";
      d.fetch = PageFetch::Get;
      d.pageSteps = {TextStep::httpSlashes()};
      // The address ends at its closing quote.
      d.hop->address = {TextStep::match("//desc[^\\s'\"]+", 0), TextStep::completeAddress()};
      d.idFromAddress = false;
      d.id = {{TextStep::match("itemid=\"(\\d+)\"", 1)}};
      d.hopSteps = taobaoCleaning();
      break;
    case DescriptionPlatform::Tmall: {
      stem = "天猫详情描述";
      d.fetch = PageFetch::PlainGet;
      // Double quotes become single ones, which is why the id pattern below looks for itemid='123'
      // and not itemid="123".
      d.pageSteps = {TextStep::replace("\"", "'")};
      // The three dots stand for the quote, comma and quote between two strings:
      // '//dsc.x/y','fetchDcUrl' gives //dsc.x/y.
      d.hop->address = {TextStep::match("(//dsc.+?)...fetchDcUrl", 1), TextStep::completeAddress()};
      d.idFromAddress = false;
      d.id = {{TextStep::match("itemid='(\\d+)'", 1)}};
      d.hopSteps = taobaoCleaning();
      // Added after the shared cleaning, which has by then turned https into http, so the http
      // form also catches placeholders written with https.
      for (TextStep& step : withoutPlaceholder(s)) d.hopSteps.push_back(std::move(step));
      d.hopSteps.push_back(TextStep::replace("<img", "<br><img"));
      break;
    }
    case DescriptionPlatform::Alibaba:
      stem = "阿里详情描述";
      d.fetch = PageFetch::PlainGet;
      d.id = {{TextStep::match("offer/(\\d+)\\.html", 1)}};
      d.hop->address = {TextStep::match("data-tfs-url=\"(.+)\".data-enable=", 1), TextStep::completeAddress()};
      // The description is a script string: decoded, so escaped characters stay themselves.
      d.hopSteps = {TextStep::scriptString("var desc='"), TextStep::replace("\"//", "\"http://"),
                    TextStep::remove("<p><br class=\"img-brk\" />")};
      break;
    case DescriptionPlatform::Jd:
      stem = "京东详情描述";
      d.fetch = PageFetch::PlainGet;
      d.id = {{TextStep::match(s.host("jd_item_host") + "/(\\d+)\\.html", 1)}};
      d.hop->address = {TextStep::match("//" + s.host("jd_description_host_pattern") + "/desc/(\\d+).cdn=(\\d+)", 0),
                        TextStep::completeAddress(), TextStep::append("&callback=showdesc")};
      // The HTML is taken out of the JSON first, so the later steps see plain markup. Renaming
      // data-lazyload to src is needed because the picture list below matches src="..." and
      // nothing else.
      d.hopSteps = {TextStep::jsonString("content"), TextStep::replace("data-lazyload", "src"), TextStep::httpSlashes()};
      d.sideFile = SideFile{"京东描述页面", ".html", true};
      break;
  }
  PictureList list;
  // The three word characters before the closing quote fit an extension: "jpg" matches, and so
  // does the tail of "webp".
  list.pattern = "src=\"(\\S+\\w{3})\"";
  list.name.number = NameRule::Number::UnderscorePadded;
  if (renameStem.empty()) {
    list.name.prefix = stem;
  } else {
    list.name.prefix = renameStem;
    list.name.withId = false;
  }
  d.lists = {list};
  return d;
}

// Fetches the page ahead of the engine so that a page without a description can be told from a
// page that did not arrive; the latter returns the run with its initial values.
DescriptionRun runDescriptionDownload(const Downloader& d, const Extraction& extraction, std::string_view address,
                                      const std::filesystem::path& folder, int connections,
                                      const std::function<void(int, int, const DownloadResult&)>& onFile) {
  DescriptionRun run;
  if (!d.hop || d.fetch == PageFetch::None) {
    // The cast assigns the engine's part of the run and leaves noDescriptionAddress false.
    static_cast<DownloadRun&>(run) = runDownloader(d, extraction, address, folder, connections, onFile);
    return run;
  }
  const Page page = d.fetch == PageFetch::Get ? extraction.page(address) : extraction.plainPage(address);
  if (!page.fetched) return run;
  // The address is found by its first step (the later ones complete it).
  const std::string text = applySteps(page.text, d.pageSteps);
  // The emptiness test must come first, as front() needs an element. The first step is tried alone
  // because a later one can make text out of nothing: JD's append would yield "&callback=showdesc"
  // even without a match.
  const bool found = !d.hop->address.empty() && !applySteps(text, {d.hop->address.front()}).empty() &&
                     webAddress(applySteps(text, d.hop->address));
  if (!found) {
    // A cancelled run is not reported as a page lacking its description.
    run.noDescriptionAddress = !extraction.cancelled();
    return run;
  }
  // The engine goes on from the page already here instead of fetching it again.
  Downloader rest = d;
  rest.fetch = PageFetch::None;
  // The page goes on as it was fetched, not as `text`, because `rest` still carries the page
  // steps.
  static_cast<DownloadRun&>(run) = runDownloader(rest, extraction, address, folder, connections, onFile, page.text);
  return run;
}

std::string descriptionFinalText(const DescriptionRun& run) {
  if (run.noDescriptionAddress) return kNoDescriptionAddress;
  return downloadFinalText(run, kDescriptionDone);
}

std::string descriptionProgress(int done, int total) {
  return "下载中(" + std::to_string(done) + "/" + std::to_string(total) + ")";
}

}  // namespace velmora
