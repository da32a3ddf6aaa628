// Extractors as commands: what the window lists (one row a line, fields split by tabs) or
// copies goes to standard output, one progress line per item to standard error. Those
// whose window saves files (reviews, the mobile preview page) write them into --out.
#include <functional>
#include <optional>
#include <string>

#include "core/download.h"
#include "core/extraction.h"
#include "core/file_io.h"
#include "core/http_client.h"
#include "core/link_rules.h"
#include "core/paths.h"
#include "core/safe_file_name.h"
#include "core/settings.h"
#include "core/web_address.h"
#include "tools/commands/commands.h"
#include "tools/extract/anchor_id.h"
#include "tools/extract/coupon_link.h"
#include "tools/extract/forbidden_word.h"
#include "tools/extract/jd_sku.h"
#include "tools/extract/mobile_conversion.h"
#include "tools/extract/mobile_preview.h"
#include "tools/extract/module_code.h"
#include "tools/extract/review_buyer_show.h"
#include "tools/extract/shop_css.h"

namespace velmora {
namespace {

// The same helper exists in the downloaders' file. Both sit in unnamed namespaces, so the two
// definitions do not clash when the program is linked.
Extraction fetcher(const Settings& s) { return Extraction(HttpClient(s), nullptr); }

// Gives the one-row-a-line form that the list commands deliver. The row {"a", "b", "c"} becomes
// "a\tb\tc\n", and an empty row still gives a line of its own.
std::string rowLine(const Row& row) {
  std::string line;
  // The tab goes before each field except the first, so no line ends in a stray separator.
  for (std::size_t i = 0; i < row.size(); ++i) line += (i ? "\t" : "") + row[i];
  return line + "\n";
}

// Commands made here have writesFiles set. The others in this file are pushed as plain braces
// without it, since their result is text and not a file.
Command fileWriter(std::string id, std::string title, std::vector<CommandInput> inputs,
                   std::function<Outcome(const CommandValues&, const CommandContext&)> run) {
  Command cmd{std::move(id), std::move(title), std::move(inputs), std::move(run)};
  cmd.writesFiles = true;
  return cmd;
}

// Works in three steps: gather the inputs, turn them into a job, then run the job with two
// callbacks that report and collect. The names reach the outcome only if the run ends well and
// loses no picture.
Outcome reviews(const CommandValues& v, const CommandContext& c) {
  ReviewInputs in;
  in.address = value(v, "address");
  // Any value other than "all" means a single page, and then pageText says which. The page stays
  // text here and is judged by checkReviewInputs.
  in.allPages = value(v, "pages") == "all";
  in.pageText = value(v, "page");
  const std::string& content = value(v, "content");
  // "both" is not compared: it is the fallback, so any value that is neither "pictures" nor
  // "reviews" fetches the two kinds together.
  in.content = content == "pictures" ? ReviewContent::PicturesOnly
               : content == "reviews" ? ReviewContent::ReviewsOnly
                                      : ReviewContent::Both;
  const Settings s = settings();
  // The address and page are judged before the job is made, and the dereference of webAddress
  // further down relies on this having passed.
  if (auto invalid = checkReviewInputs(in, s)) return *invalid;
  const ReviewJob job = reviewJob(in, s, pathFromUtf8(c.outFolder));
  std::string pictures;
  ReviewProgress progress;
  // Review entries go to the progress line alone. Their text ends up in one review file, whose
  // name comes back in the run and is not collected here.
  progress.entryWritten = [&c](const std::string& caption) {
    if (c.progress) c.progress(caption);
  };
  // Captures "pictures" by reference, so the list has to outlive the download call. A result line
  // looks like "买家秀(3/12) x.jpg", with 失败 before the name when the picture was not saved, and just
  // the saved ones join the list.
  progress.pictureDone = [&c, &pictures](int done, int total, const DownloadResult& file) {
    const std::string name = pathToUtf8(file.path.filename());
    if (file.saved()) pictures += name + "\n";
    if (c.progress)
      c.progress("买家秀(" + std::to_string(done) + "/" + std::to_string(total) + ") " + (file.saved() ? "" : "失败 ") + name);
  };
  const ReviewRun run = downloadReviews(fetcher(s), *webAddress(in.address), job, progress);
  // Info is the one kind that lets the run go on to be judged here. Anything else is already a
  // finished answer with its own message and is returned unchanged.
  if (run.outcome.kind != Outcome::Kind::Info) return run.outcome;
  // As with the downloaders, a run that lost pictures did not do what was asked.
  if (run.picturesFailed > 0) return Outcome::failed(run.outcome.message);
  // The review file comes first, then the pictures, one name a line. When there is no review file
  // its line is left out altogether, so the list does not begin with a blank line.
  return Outcome::deliver((run.reviewFile.empty() ? "" : run.reviewFile + "\n") + pictures, run.outcome.message);
}

// Converts the desktop address to a mobile one, builds a small page for it and writes that page
// into the output folder. Each step depends on the one before and stops the command with its own
// message.
Outcome mobilePreview(const CommandValues& v, const CommandContext& c) {
  const std::string& typed = value(v, "address");
  if (typed.empty()) return Outcome::invalid("PC地址编辑框1", kMobilePreviewAddressMissing);
  const Settings s = settings();
  // The extraction gets a name because pageFetch is made from it: as a local it stays alive
  // through the whole conversion, which may need to fetch pages.
  const Extraction extraction = fetcher(s);
  const MobileConversion converted = convertToMobile(typed, mobilePreviewOrder(), s, pageFetch(extraction));
  // The conversion brings its own refusal or failure, which is passed on as it is. After this line
  // outcome.text holds the mobile address.
  if (!converted.outcome.delivered()) return converted.outcome;
  const std::string& address = converted.outcome.text;
  // No page comes back for an address that cannot be previewed. This is settled before any path is
  // made, so nothing is written in that case.
  const std::optional<std::string> page = mobilePreviewFile(address, s);
  if (!page) return Outcome::failed(kMobilePreviewNotWebPage);
  const std::string name(kMobilePreviewFileName);
  const auto target = pathInside(pathFromUtf8(c.outFolder), name);
  // The path is tested before it is dereferenced, and the order of the two conditions secures
  // that. A name that does not resolve inside the folder and a failed write give the same message.
  if (!target || !writeFileAtomic(*target, *page)) return Outcome::failed(kFolderNotWritable);
  // The mobile address goes beside the file, where the window's browser would show it.
  return Outcome::deliver(name + "\n", address);
}

}  // namespace

// Most of these commands follow one pattern: check the address, fetch, fail with kPageNotFetched
// when the page did not come, then deliver the rows with a total as the message.
void addExtractCommands(std::vector<Command>& out) {
  out.push_back({"anchor-ids",
                 "提取锚点定位ID（天猫淘宝）",
                 {textInput("address", "编辑框_网址", "店铺或活动页地址 (shop or campaign page address)",
                            settings().get("samples", "shop_home"))},
                 [](const CommandValues& v, const CommandContext& c) {
                   const std::string& typed = value(v, "address");
                   if (auto invalid = checkAddress("编辑框_网址", typed, "请输入网址")) return *invalid;
                   std::string rows;
                   // The callback collects rows whether or not progress is wanted. It captures by
                   // reference, so "rows" is complete once the call has returned.
                   const AnchorIdResult r =
                       extractAnchorIds(fetcher(settings()), *webAddress(typed), [&](int i, int, Row row) {
                         rows += rowLine(row);
                         if (c.progress) c.progress(anchorProgressText(i));
                       });
                   // Rows collected so far are dropped when the page was not fetched. A fetched
                   // page is delivered whatever its module count, where module-code below fails on
                   // zero rows.
                   if (!r.fetched) return Outcome::failed(kPageNotFetched);
                   return Outcome::deliver(rows, anchorTotalText(r.modules));
                 }});
  out.push_back({"module-code",
                 "一键提取自定义模块代码（天猫淘宝）",
                 {textInput("address", "店铺地址编辑框", "店铺首页地址 (shop home page address)",
                            settings().get("samples", "shop_home"))},
                 [](const CommandValues& v, const CommandContext& c) {
                   const std::string& typed = value(v, "address");
                   if (auto invalid = checkAddress("店铺地址编辑框", typed, "请输入店铺首页地址")) return *invalid;
                   // A module's code runs over many lines: each comes after a line naming it.
                   std::string blocks;
                   // The row needs at least three fields: the first two go into the HTML comment
                   // line and the third is the code itself. at() throws on a shorter row instead
                   // of reading past its end. rowLine is not used, because code with line breaks
                   // would spoil the one-row-a-line form.
                   const ModuleCodeResult r =
                       extractModuleCode(fetcher(settings()), *webAddress(typed), [&](int i, int total, Row row) {
                         blocks += "<!-- " + row.at(0) + "\t" + row.at(1) + " -->\n" + row.at(2) + "\n";
                         if (c.progress) c.progress(std::to_string(i) + "/" + std::to_string(total) + " " + row.at(1));
                       });
                   if (!r.fetched) return Outcome::failed(kPageNotFetched);
                   if (r.rows == 0) return Outcome::failed(kNoModuleCode);
                   return Outcome::deliver(blocks, moduleCodeTotalText(r.rows));
                 }});
  out.push_back({"jd-sku",
                 "一键提取京东SKU",
                 {textInput("address", "京东宝贝地址编辑框", "京东宝贝地址 (JD item address)", settings().get("samples", "jd_item"))},
                 [](const CommandValues& v, const CommandContext&) {
                   const std::string& typed = value(v, "address");
                   if (auto invalid = checkAddress("京东宝贝地址编辑框", typed, "请输入京东宝贝地址")) return *invalid;
                   // This extractor takes no callback, so the list arrives in one piece and the
                   // command sends no progress.
                   const JdSkuResult r = extractJdSkus(fetcher(settings()), *webAddress(typed));
                   // Tested before the list, because an unfetched page has no SKUs either and
                   // would otherwise be reported as an item with a count of zero.
                   if (!r.fetched) return Outcome::failed(kPageNotFetched);
                   // Nothing found is not a success.
                   if (r.skus.empty()) return Outcome::failed(skuCountText(0));
                   return Outcome::deliver(skuList(r.skus), skuCountText(r.skus.size()));
                 }});
  out.push_back({"shop-css",
                 "天猫淘宝获取店铺CSS代码",
                 {textInput("address", "获取CSS店铺地址1", "店铺地址 (shop address)")},
                 [](const CommandValues& v, const CommandContext& c) {
                   const std::string& typed = value(v, "address");
                   if (auto invalid = checkAddress("获取CSS店铺地址1", typed, "请输入店铺地址")) return *invalid;
                   const Settings s = settings();
                   // The result carries a kind and not just a yes or no, so the choice between
                   // success and failure is left to shopCssOutcome. The summary goes out first as
                   // a progress line, unless the page was not fetched and there is nothing to sum
                   // up.
                   const ShopStylesheetResult r = extractShopStylesheet(fetcher(s), *webAddress(typed), s);
                   if (r.kind != ShopStylesheetResult::Kind::NotFetched && c.progress)
                     c.progress(shopCssSummary(r));
                   return shopCssOutcome(r);
                 }});
  out.push_back({"coupon-links",
                 "提取店铺红包链接（天猫淘宝承接页）",
                 {textInput("address", "编辑框_网址", "承接页地址 (campaign or dc landing page address)"),
                  flagInput("mobile", "选择框_转换无线", "转换无线 (mobile links)")},
                 [](const CommandValues& v, const CommandContext&) {
                   const std::string& typed = value(v, "address");
                   const Settings s = settings();
                   // Campaign pages have their own address check, used here in place of
                   // checkAddress. It has to pass before webAddress is dereferenced below.
                   if (auto bad = checkCouponAddress(typed, s)) return *bad;
                   // The kind of page is read from the address and not from the page's content,
                   // and it tells couponsIn how to search the text.
                   const CouponPage kind = couponPageOf(typed, s);
                   const Page page = fetcher(s).page(*webAddress(typed));
                   if (!page.fetched) return Outcome::failed(kPageNotFetched);
                   const std::vector<Coupon> coupons = couponsIn(kind, page.text, isOn(v, "mobile"), s);
                   // A page that loaded without coupons is a failure with its own message, apart
                   // from the one for a page that did not load.
                   if (coupons.empty()) return Outcome::failed(kNoCoupons);
                   std::string rows;
                   // Titles count from 1 while the index counts from 0, so coupons[0] gets
                   // couponRowTitle(1). Each row holds title, label and link, in that order.
                   for (std::size_t i = 0; i < coupons.size(); ++i)
                     rows += rowLine({couponRowTitle(int(i) + 1), coupons[i].label, coupons[i].link});
                   return Outcome::deliver(rows, "共" + std::to_string(coupons.size()) + "个红包");
                 }});
  out.push_back({"forbidden-words",
                 "查找违禁词",
                 {textInput("copy", "编辑框_被查找词", "文案 (the copy to check)")},
                 [](const CommandValues& v, const CommandContext& c) {
                   const std::string& copy = value(v, "copy");
                   if (copy.empty()) return Outcome::invalid("编辑框_被查找词", kForbiddenCopyMissing);
                   // The word list comes from the context's store, so this command needs no
                   // network. A missing list is the one failure; otherwise the words found are the
                   // text and the verdict is the message.
                   const ForbiddenWordsResult r = checkForbiddenWords(copy, c.store);
                   if (r.kind == ForbiddenWordsResult::Kind::ListMissing) return Outcome::failed(r.verdict);
                   return Outcome::deliver(r.found, r.verdict);
                 }});
  // "pages" and "content" have defaults, so an address alone asks for all pages and both kinds.
  // The option keys here are the strings the reviews function compares, so they have to change
  // together.
  out.push_back(fileWriter(
      "reviews", "提取宝贝评价和买家秀（天猫淘宝）",
      {textInput("address", "宝贝地址编辑框", "天猫或淘宝宝贝地址 (Tmall or Taobao item address)"),
       radioInput("pages", "下载页数 (all pages, or the one page `page` names)",
                  {{"page", "指定单选框"}, {"all", "全部单选框"}}, "all"),
       textInput("page", "页数编辑框", "页数 (page number, with pages=page)"),
       radioInput("content", "下载内容 (buyer-show pictures, review texts, or both)",
                  {{"pictures", "买家秀单选框"}, {"reviews", "评价单选框"}, {"both", "评价买家秀单选框"}}, "both")},
      reviews));
  out.push_back(fileWriter("mobile-preview", "电脑PC端查看预览无线页面（天猫淘宝京东）",
                           {textInput("address", "PC地址编辑框1", "PC端地址 (desktop address to preview)",
                                      settings().get("samples", "shop_home"))},
                           mobilePreview));
}

}  // namespace velmora
