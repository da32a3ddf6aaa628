#pragma once
// Reviews and buyer shows of a Tmall or Taobao item: the review texts into one GBK text
// file and the buyers' pictures into files named by page, for one page or for all.
// Both platforms run the same page loop; a ReviewSite holds what differs between them.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/outcome.h"
#include "core/web_address.h"

namespace velmora {

class Extraction;
struct DownloadResult;
struct Settings;

// Texts the window and the tests share.
inline constexpr const char* kReviewAddressMissing = "请输入宝贝地址";
inline constexpr const char* kReviewPageMissing = "请输入页数！";
inline constexpr const char* kReviewPageAbsent = "该页不存在，请重新输入！";
inline constexpr const char* kReviewNotAnItem = "请输入天猫或淘宝宝贝地址";
inline constexpr const char* kReviewItemUnread = "获取宝贝信息失败，请检查宝贝地址！";
inline constexpr const char* kReviewNoneFound = "没有找到该宝贝的评价";
inline constexpr const char* kReviewDone = "下载完毕！到桌面查看吧！";
inline constexpr const char* kReviewButtonCaption = "点击下载评价";
inline constexpr const char* kReviewFolderName = "下载评价和买家秀";

enum class ReviewContent { PicturesOnly, ReviewsOnly, Both };

// One platform's review service as a configuration of the page loop.
struct ReviewSite {
  Platform platform = Platform::Unknown;
  // Ids read from the item page (sub-match 1 of match 1), in order; every one must be found.
  std::vector<std::pair<std::string, std::string>> ids;
  // The review page address with "{name}" for each id and "{page}" for the page number.
  std::string addressPattern;
  std::string recordPattern;
  int skuGroup = 1, nickGroup = 2, dateGroup = 3, contentGroup = 4;
  // Tmall: the page count read from review page 1. Taobao: pages until one lacks "content".
  std::string pageCountPattern;
  std::string emptyPicture;  // removed from a page before it is read (may be empty)

  bool countsPages() const { return !pageCountPattern.empty(); }
  std::string reviewAddress(const std::vector<std::pair<std::string, std::string>>& values, int page) const;
};

// The site an item address belongs to, judged by the first two labels of the platforms'
// item hosts (Tmall first); nullopt for an address of neither platform.
std::optional<ReviewSite> reviewSiteFor(std::string_view address, const Settings& s);
// The most pages one run reads (the settings' cap, 500 when unset).
int reviewPageCap(const Settings& s);

// The page box as a positive whole number (full-width digits folded, blanks around it
// ignored); nullopt for anything else.
std::optional<int> reviewPageNumber(std::string_view typed);

// The button's progress line while review i of page p is written: "共T页 下载中p/i" when
// the page count is known (single page: p is 0), " 下载中p/i" for Taobao's all pages and
// "共0页 下载中0/i" for Taobao's single page.
std::string reviewCaption(bool countsPages, bool singlePage, int totalPages, int page, int entry);

// One review entry as it stands in the review file, the extra line break included.
std::string reviewEntry(std::string_view nick, std::string_view sku, std::string_view date, std::string_view content);

// The picture addresses of a review page: "//img", then no quotes, blanks or commas, up
// to "-rate" and its extension; each without the "http:" the download puts in front.
std::vector<std::string> buyerShowPictures(std::string_view pageText);
// "<page>买家秀<j><ext>", the extension taken from the address.
std::string buyerShowFileName(std::string_view pageLabel, int j, std::string_view address);

struct ReviewInputs {
  std::string address;  // as typed
  bool allPages = true;
  std::string pageText;  // the page box as typed
  ReviewContent content = ReviewContent::Both;
};

// The checks made before a run starts, in order: address, page box, platform.
std::optional<Outcome> checkReviewInputs(const ReviewInputs& in, const Settings& s);

struct ReviewJob {
  ReviewInputs inputs;
  ReviewSite site;
  int pageCap = 500;
  std::filesystem::path folder;  // the output folder itself
};
// The job of inputs checkReviewInputs passed, saving into `folder`.
ReviewJob reviewJob(const ReviewInputs& in, const Settings& s, std::filesystem::path folder);

struct ReviewProgress {
  // A page is about to be read; totalPages 0 while the count is not known.
  std::function<void(int page, int totalPages)> pageStarted;
  // The progress line after a review entry.
  std::function<void(const std::string& caption)> entryWritten;
  // A buyer-show picture of the page being read was saved or failed (see downloadFiles).
  std::function<void(int done, int total, const DownloadResult&)> pictureDone;
};

struct ReviewRun {
  Outcome outcome;
  int pagesRead = 0;
  int entries = 0;
  int picturesSaved = 0;
  int picturesFailed = 0;
  std::string reviewFile;  // the review text file's name once written, else ""
  bool cancelled = false;
};

// The whole run. Call after checkReviewInputs passed; `url` is the address to fetch.
ReviewRun downloadReviews(const Extraction& extraction, const std::string& url, const ReviewJob& job,
                          const ReviewProgress& progress = {});

}  // namespace velmora
