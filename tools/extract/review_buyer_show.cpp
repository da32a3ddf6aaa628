#include "tools/extract/review_buyer_show.h"

#include <algorithm>
#include <charconv>
#include <system_error>

#include "core/download.h"
#include "core/extraction.h"
#include "core/file_io.h"
#include "core/numbers.h"
#include "core/safe_file_name.h"
#include "core/script_strings.h"
#include "core/settings.h"
#include "core/text_util.h"

namespace velmora {

namespace {

constexpr int kDefaultPageCap = 500;

std::string fillWord(std::string text, std::string_view word, std::string_view value) {
  return replaceAll(std::move(text), "{" + std::string(word) + "}", value);
}

ReviewSite tmallSite(const Settings& s) {
  ReviewSite site;
  site.platform = Platform::Tmall;
  site.ids = {{"spuId", "spuid=(\\d{5,20})"}, {"sellerId", "sellerId=(\\d{5,20})"}, {"itemId", "itemId=(\\d{5,20})"}};
  site.addressPattern = "https://" + s.host("tmall_review_host") +
                        "/list_detail_rate.htm?itemId={itemId}&spuId={spuId}&sellerId={sellerId}&order=3&currentPage={page}";
  site.recordPattern =
      "auctionSku\":\"(.+?)\",[\\s|\\S]*?displayUserNick\":\"(.+?)\",[\\s|\\S]*?rateContent\":\"(.+?)\",[\\s|\\S]*?"
      "rateDate\":\"(.+?)\",";
  site.skuGroup = 1;
  site.nickGroup = 2;
  site.contentGroup = 3;
  site.dateGroup = 4;
  site.pageCountPattern = "lastPage.+?(\\d{1,5}).+?page";
  return site;
}

ReviewSite taobaoSite(const Settings& s) {
  ReviewSite site;
  site.platform = Platform::Taobao;
  site.ids = {{"sellerId", "sellerId=(\\d{5,20})"}, {"itemId", "itemId=(\\d{5,20})"}};
  site.addressPattern = "https://" + s.host("taobao_review_host") +
                        "/feedRateList.htm?auctionNumId={itemId}&userNumId={sellerId}&currentPageNum={page}";
  site.recordPattern =
      "sku\":\"(.+?)\"}[\\s|\\S]*?date\":\"(.+?)\",\"day[\\s|\\S]*?null,\"content\":\"(.+?)\",\"photos[\\s|\\S]*?"
      "nick\":\"(.+?)\",\"userId";
  site.skuGroup = 1;
  site.dateGroup = 2;
  site.contentGroup = 3;
  site.nickGroup = 4;
  // The stock avatar of buyers without one would otherwise start a picture match.
  const std::string imageHost = s.host("review_image_host");
  if (!imageHost.empty()) site.emptyPicture = imageHost + "/bao/uploaded/null_40x40.jpg";
  return site;
}

// One run's state: the review store (emptied for every run) and what was saved.
class ReviewLoop {
 public:
  ReviewLoop(const Extraction& extraction, const ReviewJob& job, const ReviewProgress& progress, ReviewRun& run)
      : x_(extraction), job_(job), progress_(progress), run_(run) {}

  bool reviewsWanted() const { return job_.inputs.content != ReviewContent::PicturesOnly; }
  bool picturesWanted() const { return job_.inputs.content != ReviewContent::ReviewsOnly; }

  std::string reviewFile;  // the file name, set once the item id is known
  int totalPages = 0;
  bool writeFailed = false;
  int picturesFound = 0;

  Page fetch(const std::vector<std::pair<std::string, std::string>>& ids, int page) {
    Page p = x_.page(job_.site.reviewAddress(ids, page));
    if (!job_.site.emptyPicture.empty()) p.text = Utf8Text(replaceAll(p.text.str(), job_.site.emptyPicture, ""));
    return p;
  }

  // Reads one review page; returns its number of records.
  int process(const std::string& text, const std::string& label, int captionPage) {
    ++run_.pagesRead;
    const ReviewSite& site = job_.site;
    const std::vector<Match> records = findMatches(site.recordPattern, text);
    if (reviewsWanted() && !records.empty()) {
      const bool single = !job_.inputs.allPages;
      int i = 0;
      for (const Match& m : records) {
        if (x_.cancelled()) return static_cast<int>(records.size());
        ++i;
        store_ += reviewEntry(unescapeJsString(m.group(site.nickGroup)), unescapeJsString(m.group(site.skuGroup)),
                              unescapeJsString(m.group(site.dateGroup)), unescapeJsString(m.group(site.contentGroup)));
        ++run_.entries;
        if (progress_.entryWritten)
          progress_.entryWritten(reviewCaption(site.countsPages(), single, totalPages, captionPage, i));
      }
      // Written once per page, whole: the same bytes as rewriting it after every entry.
      const auto target = pathInside(job_.folder, reviewFile);
      if (!target || !writeFileAtomic(*target, fromUtf8(store_))) writeFailed = true;
      else run_.reviewFile = reviewFile;
    }
    if (picturesWanted() && !x_.cancelled()) {
      std::vector<DownloadItem> items;
      int j = 0;
      for (const std::string& address : buyerShowPictures(text))
        items.push_back({"http:" + address, buyerShowFileName(label, ++j, address)});
      picturesFound += j;
      const DownloadSummary summary = downloadFiles(x_.client(), items, job_.folder, ".jpg", progress_.pictureDone, x_.cancelFlag());
      run_.picturesSaved += summary.saved;
      run_.picturesFailed += summary.failed;
    }
    return static_cast<int>(records.size());
  }

 private:
  const Extraction& x_;
  const ReviewJob& job_;
  const ReviewProgress& progress_;
  ReviewRun& run_;
  std::string store_;
};

void pageStarted(const ReviewProgress& progress, int page, int total) {
  if (progress.pageStarted) progress.pageStarted(page, total);
}

}  // namespace

std::string ReviewSite::reviewAddress(const std::vector<std::pair<std::string, std::string>>& values, int page) const {
  std::string address = addressPattern;
  for (const auto& [name, value] : values) address = fillWord(std::move(address), name, value);
  return fillWord(std::move(address), "page", std::to_string(page));
}

std::optional<ReviewSite> reviewSiteFor(std::string_view address, const Settings& s) {
  const std::string tmall = firstTwoLabels(s.host("tmall_item_host"));
  if (!tmall.empty() && address.find(tmall) != std::string_view::npos) return tmallSite(s);
  const std::string taobao = firstTwoLabels(s.host("taobao_item_host"));
  if (!taobao.empty() && address.find(taobao) != std::string_view::npos) return taobaoSite(s);
  return std::nullopt;
}

int reviewPageCap(const Settings& s) {
  if (auto cap = reviewPageNumber(s.get("reviews", "max_pages"))) return *cap;
  return kDefaultPageCap;
}

std::optional<int> reviewPageNumber(std::string_view typed) {
  const std::string text = trim(foldFullWidth(typed));
  // Digits only: a sign, a point, a path or a query part never reaches an address or a name.
  if (text.empty() || text.size() > 9 || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  int value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  if (value < 1) return std::nullopt;
  return value;
}

std::string reviewCaption(bool countsPages, bool singlePage, int totalPages, int page, int entry) {
  const std::string progress = "下载中" + std::to_string(singlePage ? 0 : page) + "/" + std::to_string(entry);
  if (countsPages) return "共" + std::to_string(totalPages) + "页 " + progress;
  if (singlePage) return "共0页 " + progress;
  return " " + progress;
}

std::string reviewEntry(std::string_view nick, std::string_view sku, std::string_view date, std::string_view content) {
  std::string entry = "买家名称：";
  entry.append(nick).append("\r\n").append(sku).append("\r\n评价时间：").append(date);
  entry.append("\r\n评价内容：").append(content).append("\r\n\r\n");
  return entry + "\r\n";
}

std::vector<std::string> buyerShowPictures(std::string_view pageText) {
  std::vector<std::string> out;
  for (const Match& m : findMatches("//img[^\"'\\s,]*?-rate\\.[a-z0-9]+", pageText)) out.push_back(m.text);
  return out;
}

std::string buyerShowFileName(std::string_view pageLabel, int j, std::string_view address) {
  const std::size_t dot = address.rfind('.');
  const std::string_view ext = dot == std::string_view::npos ? std::string_view() : address.substr(dot);
  return safeFileName(std::string(pageLabel) + "买家秀" + std::to_string(j) + std::string(ext), ".jpg");
}

std::optional<Outcome> checkReviewInputs(const ReviewInputs& in, const Settings& s) {
  if (auto invalid = checkAddress("宝贝地址编辑框", in.address, kReviewAddressMissing)) return invalid;
  if (!in.allPages) {
    if (trim(in.pageText).empty()) return Outcome::invalid("页数编辑框", kReviewPageMissing);
    if (!reviewPageNumber(in.pageText)) return Outcome::invalid("页数编辑框", kReviewPageAbsent);
  }
  if (!reviewSiteFor(in.address, s)) return Outcome::invalid("宝贝地址编辑框", kReviewNotAnItem);
  return std::nullopt;
}

ReviewJob reviewJob(const ReviewInputs& in, const Settings& s, std::filesystem::path folder) {
  ReviewJob job;
  job.inputs = in;
  job.site = *reviewSiteFor(in.address, s);
  job.pageCap = reviewPageCap(s);
  job.folder = std::move(folder);
  return job;
}

ReviewRun downloadReviews(const Extraction& extraction, const std::string& url, const ReviewJob& job,
                          const ReviewProgress& progress) {
  ReviewRun run;
  const ReviewSite& site = job.site;
  const bool single = !job.inputs.allPages;
  const int pageCap = std::max(1, job.pageCap);
  auto stopped = [&] {
    run.cancelled = extraction.cancelled();
    return run.cancelled;
  };

  std::error_code ec;
  std::filesystem::create_directories(job.folder, ec);
  if (!std::filesystem::is_directory(job.folder, ec)) {
    run.outcome = Outcome::failed("无法创建保存文件夹，请检查桌面是否可写！");
    return run;
  }

  pageStarted(progress, 0, 0);
  const Page item = extraction.page(url);
  if (stopped()) return run;
  std::vector<std::pair<std::string, std::string>> ids;
  for (const auto& [name, pattern] : site.ids) {
    const std::vector<Match> found = item.fetched ? findMatches(pattern, item.text) : std::vector<Match>{};
    if (found.empty()) {
      // No review address is built with an empty id, and no file is named without one.
      run.outcome = Outcome::invalid("宝贝地址编辑框", kReviewItemUnread);
      return run;
    }
    ids.emplace_back(name, found.front().group(1));
  }

  ReviewLoop loop(extraction, job, progress, run);
  for (const auto& [name, value] : ids)
    if (name == "itemId") loop.reviewFile = safeFileName("评价内容" + value + ".txt", ".txt");

  const std::optional<int> wanted = single ? reviewPageNumber(job.inputs.pageText) : std::nullopt;
  if (single && !wanted) {
    run.outcome = Outcome::invalid("页数编辑框", kReviewPageAbsent);
    return run;
  }

  if (site.countsPages()) {
    const Page first = loop.fetch(ids, 1);
    if (stopped()) return run;
    if (!first.fetched) {
      run.outcome = Outcome::failed(kPageNotFetched);
      return run;
    }
    const std::vector<Match> count = findMatches(site.pageCountPattern, first.text);
    int total = 0;
    if (!count.empty()) total = static_cast<int>(truncateToInt(parseNumber(count.front().group(1))));
    // Without a count, one page of reviews is still one page.
    if (total < 1 && !findMatches(site.recordPattern, first.text).empty()) total = 1;
    if (total < 1) {
      run.outcome = Outcome::failed(kReviewNoneFound);
      return run;
    }
    loop.totalPages = std::min(total, pageCap);
    if (single) {
      if (*wanted > loop.totalPages) {
        run.outcome = Outcome::invalid("页数编辑框", kReviewPageAbsent);
        return run;
      }
      pageStarted(progress, 1, 1);
      const Page page = loop.fetch(ids, *wanted);
      if (stopped()) return run;
      if (!page.fetched) {
        run.outcome = Outcome::failed(kPageNotFetched);
        return run;
      }
      loop.process(page.text, std::to_string(*wanted), 0);
    } else {
      // Page 1 is fetched again here, as the loop reads every page the same way.
      for (int p = 1; p <= loop.totalPages; ++p) {
        pageStarted(progress, p, loop.totalPages);
        const Page page = loop.fetch(ids, p);
        if (stopped()) return run;
        loop.process(page.text, std::to_string(p), p);
        if (stopped()) return run;
      }
    }
  } else if (single) {
    if (*wanted > pageCap) {
      run.outcome = Outcome::invalid("页数编辑框", kReviewPageAbsent);
      return run;
    }
    pageStarted(progress, 1, 1);
    const Page page = loop.fetch(ids, *wanted);
    if (stopped()) return run;
    if (!page.fetched) {
      run.outcome = Outcome::failed(kPageNotFetched);
      return run;
    }
    if (page.text.find("content") == std::string::npos) {
      run.outcome = Outcome::invalid("页数编辑框", kReviewPageAbsent);
      return run;
    }
    loop.process(page.text, std::to_string(*wanted), 0);
  } else {
    // The last page is the first one without "content"; one that cannot be fetched or
    // holds no records (a login page) ends the loop too, and so does the cap.
    for (int p = 1; p <= pageCap; ++p) {
      pageStarted(progress, p, 0);
      const Page page = loop.fetch(ids, p);
      if (stopped()) return run;
      if (!page.fetched) break;
      const int records = loop.process(page.text, std::to_string(p), p);
      if (stopped()) return run;
      if (records == 0 || page.text.find("content") == std::string::npos) break;
    }
  }
  if (stopped()) return run;

  if (loop.writeFailed) {
    run.outcome = Outcome::failed("评价内容保存失败，请检查桌面文件夹是否可写！");
  } else if (run.entries == 0 && loop.picturesFound == 0) {
    run.outcome = Outcome::failed(kReviewNoneFound);
  } else if (run.picturesFailed > 0) {
    run.outcome = Outcome::info(std::string(kReviewDone) + "（" + std::to_string(run.picturesFailed) + "张买家秀下载失败）");
  } else {
    run.outcome = Outcome::info(kReviewDone);
  }
  return run;
}

}  // namespace velmora
