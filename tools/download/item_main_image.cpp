/*
 * Describes, for six shop platforms, how an item page is turned into main and colour pictures. The
 * address is matched against the configured hosts, and the platform found selects page clean-up
 * steps, the source of the item id and the picture lists. Small helpers build those lists in two
 * styles: a regular expression with capture groups, or a left and right marker inside a cut-out
 * section. Thumbnail size tokens are removed or swapped so that the collected addresses name other
 * sizes. Nothing is fetched here; the result is plain configuration for the engine.
 */
#include "tools/download/item_main_image.h"

#include "core/settings.h"
#include "core/web_address.h"

namespace velmora {

namespace {

NameRule mainNames(std::string prefix, bool extensionFromAddress = true) {
  NameRule r;
  r.prefix = std::move(prefix);
  r.extensionFromAddress = extensionFromAddress;
  return r;
}

// Builds on mainNames with its default, so colour pictures take their extension from the address.
NameRule colourNames(std::string prefix, std::string lead, NameRule::Number number) {
  NameRule r = mainNames(std::move(prefix));
  r.withColour = true;
  r.colourLead = std::move(lead);
  r.number = number;
  return r;
}

// Groups count the pattern's parentheses from 1. Lists without colour names keep colourGroup at 0.
PictureList patternList(std::string pattern, NameRule name, int urlGroup = 1, int colourGroup = 0) {
  PictureList l;
  l.pattern = std::move(pattern);
  l.urlGroup = urlGroup;
  l.colourGroup = colourGroup;
  l.name = std::move(name);
  return l;
}

// The section steps narrow and repair the text first, and the markers then apply to what is left.
PictureList markerList(std::vector<TextStep> section, std::string left, std::string right, NameRule name) {
  PictureList l;
  l.section = std::move(section);
  l.left = std::move(left);
  l.right = std::move(right);
  l.name = std::move(name);
  return l;
}

// Every quoted address that a 30 by 30 swatch closes. Collecting between a quote and
// the swatch's closing text would start the next search at that text's own quote, so
// every colour after the first would come out as a piece of markup.
PictureList colourBlockList(TextStep block) {
  PictureList l = patternList("\"([^\"]+)\" width=\"30\" height=\"30\">", mainNames("一号店颜色主图", false));
  l.section = {std::move(block)};
  return l;
}

}  // namespace

ItemPlatform itemMainImagePlatform(std::string_view address, const Settings& s) {
  const std::pair<std::string, ItemPlatform> markers[] = {
      {firstTwoLabels(s.host("tmall_item_host")), ItemPlatform::Tmall},
      {s.host("taobao_item_host"), ItemPlatform::Taobao},
      {firstTwoLabels(s.host("jd_item_host")), ItemPlatform::Jd},
      {s.host("yhd_item_host"), ItemPlatform::Yihaodian},
      {s.host("dangdang_item_host"), ItemPlatform::Dangdang},
      {s.host("wholesale_item_host"), ItemPlatform::Alibaba},
  };
  // The table order settles addresses that hold more than one marker. Empty markers are passed
  // over, since find would report them at position 0 of any address.
  for (const auto& [marker, platform] : markers)
    if (!marker.empty() && address.find(marker) != std::string_view::npos) return platform;
  return ItemPlatform::Unknown;
}

Downloader itemMainImageDownloader(ItemPlatform platform, const Settings& s) {
  Downloader d;
  d.fetch = PageFetch::PlainGet;
  d.doneText = kMainImageDone;
  // Shared by Tmall and Taobao. The length limit passes over short parameters: id=12 does not
  // match, id=123456 gives 123456.
  const std::vector<TextStep> itemId = {TextStep::match("id=(\\d{5,20})", 1)};
  switch (platform) {
    case ItemPlatform::Unknown:
      break;
    case ItemPlatform::Tmall:
      // Without the size tokens a thumbnail address names the large picture; one line,
      // so the patterns reach across the markup's line breaks.
      d.pageSteps = {TextStep::httpSlashes(), TextStep::remove("40x40"), TextStep::remove("60x60"), TextStep::oneLine()};
      d.id = {itemId};
      // The single dots stand for either kind of quote. The address must end in 90, one character
      // and three letters: a.jpg_60x60q90.jpg has become a.jpg_q90.jpg by now and is taken whole.
      // In the colour list group 1 is the address and group 2 the colour.
      d.lists = {patternList("<a href=.#.><img src=.(.+?90.[A-z]{3})", mainNames("天猫主图")),
                 patternList("background.url\\((.+?)\\).+?>.+?\\<span\\>(.+?)</span\\>",
                             colourNames("天猫主图", "_", NameRule::Number::Zero), 1, 2)};
      break;
    case ItemPlatform::Taobao:
      // Two thumbnail sizes, two treatments: a.jpg_30x30.jpg becomes a.jpg, while a.jpg_50x50.jpg
      // becomes a.jpg_800x800.jpg.
      d.pageSteps = {TextStep::httpSlashes(), TextStep::remove("_30x30.jpg"),
                     TextStep::replace("_50x50.jpg", "_800x800.jpg")};
      d.id = {itemId};
      // The two dots before /> take up the closing quote and a blank. This page is not joined into
      // one line, so the colour pattern allows for a line break with \n?.
      d.lists = {patternList("<img data-src=.(.+?)../>", mainNames("淘宝主图")),
                 patternList("background.url\\((.+?)\\).+?>\\n?.+?\\<span\\>(.+?)</span\\>",
                             colourNames("淘宝主图", "_", NameRule::Number::Zero), 1, 2)};
      break;
    case ItemPlatform::Jd: {
      // The cross-border form wins over the main site's.
      const std::string main = s.host("jd_main_domain"), global = s.host("jd_global_domain");
      if (!global.empty()) d.id.push_back({TextStep::cut(global + "/", ".htm")});
      if (!main.empty()) d.id.push_back({TextStep::cut(main + "/", ".htm")});
      d.pageSteps = {TextStep::replace("n5", "n12"), TextStep::replace("n9", "n12"), TextStep::httpSlashes("img")};
      // Together with the replacements above, n5/s54x54_a.jpg ends up as n12/a.jpg.
      for (const char* token : {"!cc_60x76.jpg", "s50x64_", "s54x54_", "s40x40_", "s75x75_", "s38x38_", "s60x76_"})
        d.pageSteps.push_back(TextStep::remove(token));
      // In the colour markup the title stands before the picture, so the groups are swapped: the
      // address is group 2 and the colour group 1.
      d.lists = {patternList("src=.(.+?)..data-url=", mainNames("京东主图")),
                 patternList("title=.(.+?)..clstag=.+?>.+?src=.(.+?)..width",
                             colourNames("京东主图", "", NameRule::Number::UnderscoreZero), 2, 1)};
      break;
    }
    case ItemPlatform::Yihaodian:
      d.pageSteps = {TextStep::remove("_58*82"), TextStep::remove("_40x40")};
      d.idFromAddress = false;
      d.id = {{TextStep::cut("YHD_DETAIL.", "\">")}};
      // The same cut as the colour list's section below; the window copies this text to the
      // clipboard after the run.
      d.clipboard = {TextStep::cut("colorTag", "attribute_1")};
      d.lists = {markerList({TextStep::cut("<div class=\"hideBox\">", "</div>")}, "src=\"", "\"",
                            mainNames("一号店主图", false)),
                 colourBlockList(TextStep::cut("colorTag", "attribute_1"))};
      break;
    case ItemPlatform::Dangdang:
      d.idFromAddress = false;
      d.id = {{TextStep::cut("DD_AD.cpc_pid=", ";")}};
      // The letter swaps are section steps, so they stay inside the cut block: 1_x_2.jpg and
      // 1_w_2.jpg both become 1_u_2.jpg. The colour list does the same from _b to _u.
      d.lists = {markerList({TextStep::cut("<div id=\"mainimg_pic\" class=\"overflow\">", "</div>"),
                             TextStep::replace("x_", "u_"), TextStep::replace("w_", "u_")},
                            "<img src=\"", "\"", mainNames("当当主图", false)),
                 markerList({TextStep::cut("color_size_wrap", "clearfix m_t6"), TextStep::replace("_b", "_u")},
                            "<img src=\"", "\"", mainNames("当当颜色主图", false))};
      break;
    case ItemPlatform::Alibaba:
      d.idFromAddress = false;
      d.id = {{TextStep::cut("fillProductInfo.htm?offerId=", "&operator=edit")}};
      // The token is removed with its trailing dot, so a.310x310.jpg becomes a.jpg.
      d.lists = {markerList({TextStep::cut("<ul class=\"nav nav-tabs fd-clr\">", "</ul>"), TextStep::remove("310x310."),
                             TextStep::remove("400x400.")},
                            "\"preview\":\"", "\",", mainNames("阿里主图", false)),
                 markerList({TextStep::cut("<ul class=\"list-leading\">", "</ul>"), TextStep::remove("310x310.")},
                            "\"preview\":\"", "\",", mainNames("阿里颜色主图", false))};
      break;
  }
  return d;
}

std::string mainImageProgress(int done, int total) {
  return "正在下载宝贝主图(" + std::to_string(done) + "/" + std::to_string(total) + ")";
}

}  // namespace velmora
