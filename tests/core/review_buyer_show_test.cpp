// The reviews and buyer-show tool's logic: the page loop of both platforms against the
// fixture review services, and the texts and names it builds.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "core/extraction.h"
#include "core/file_io.h"
#include "core/settings.h"
#include "core/text_util.h"
#include "tests/support/server/fixture_server.h"
#include "tests/support/server/review_fixtures.h"
#include "tests/support/server/shop_fixtures.h"
#include "tests/support/temp_folder.h"
#include "tools/extract/review_buyer_show.h"

namespace fs = std::filesystem;
using namespace velmora;
using velmora::test::FixtureServer;
using velmora::test::TempFolder;

namespace {

// Blanks around the number and full-width digits are accepted, but the rest of the text must be
// digits too: "1&itemId=2" is refused, not read as 1. A number too large for an int, such as
// 99999999999, is refused instead of wrapping. Later steps use the number and not the typed text,
// so "０２" asks for page 2.
TEST(ReviewPageNumber, OnlyPositiveWholeNumbers) {
  struct Case {
    const char* typed;
    std::optional<int> page;
  } cases[] = {
      {"1", 1}, {"12", 12}, {" 3 ", 3}, {"０７", 7}, {"007", 7},
      {"", std::nullopt}, {"0", std::nullopt}, {"-1", std::nullopt}, {"1.5", std::nullopt},
      {"..\\..\\x", std::nullopt}, {"1&itemId=2", std::nullopt}, {"2/../3", std::nullopt},
      {"abc", std::nullopt}, {"99999999999", std::nullopt}, {"+4", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(reviewPageNumber(c.typed), c.page) << c.typed;
}

// The arguments are Tmall or not, single page or not, the total, the page and the entry's index. A
// single-page run writes 0 where the page would stand, so page 2 with entry 1 reads "0/1".
// Taobao's all-pages caption has no total and begins with a blank.
TEST(ReviewCaption, PerPlatformAndMode) {
  EXPECT_EQ(reviewCaption(true, false, 3, 2, 5), "共3页 下载中2/5");
  EXPECT_EQ(reviewCaption(true, true, 3, 2, 1), "共3页 下载中0/1");
  EXPECT_EQ(reviewCaption(false, false, 0, 4, 2), " 下载中4/2");
  EXPECT_EQ(reviewCaption(false, true, 0, 7, 3), "共0页 下载中0/3");
}

// The second argument is written as a line of its own without a label, so it has to bring its own,
// as "颜色:红" does. The three closing breaks are what separates one entry from the next in the text
// file.
TEST(ReviewEntry, LayoutWithThreeBreaksAfterTheContent) {
  EXPECT_EQ(reviewEntry("n***k", "颜色:红", "2026-01-01", "好"),
            "买家名称：n***k\r\n颜色:红\r\n评价时间：2026-01-01\r\n评价内容：好\r\n\r\n\r\n");
}

// Addresses are accepted in either kind of quotes, keep the order of the page and stay without a
// scheme. The avatar is passed over because it has no "-rate" before its extension, and the last
// address because a blank interrupts it.
TEST(BuyerShowPictures, OneAddressEachWithItsWholeExtension) {
  // An avatar earlier on the one-line page must not run on to the next review picture.
  const std::string page =
      R"({"headPic":"//img.x.com/avatar/u1.jpg_40x40.jpg","pics":["//img.x.com/a/1-rate.jpg","//img.x.com/a/2-rate.jpeg"],)"
      R"("p":'//img.x.com/b/3-rate.png', //img.x.com/no-picture here-rate.jpg})";
  const std::vector<std::string> expected = {"//img.x.com/a/1-rate.jpg", "//img.x.com/a/2-rate.jpeg",
                                             "//img.x.com/b/3-rate.png"};
  EXPECT_EQ(buyerShowPictures(page), expected);
  EXPECT_TRUE(buyerShowPictures("").empty());
}

// The extension is written in lower case, and one that is not an accepted picture type becomes
// jpg, so "a-rate.exe" is saved as "1买家秀1.jpg". The label in front keeps pictures with the same
// index on different pages apart.
TEST(BuyerShowFileName, PageLabelIndexAndAllowedExtension) {
  struct Case {
    const char* label;
    int j;
    const char* address;
    const char* name;
  } cases[] = {
      {"2", 1, "//img.x/a-rate.jpg", "2买家秀1.jpg"},
      {"2", 2, "//img.x/a-rate.jpeg", "2买家秀2.jpeg"},
      {"10", 3, "//img.x/a-rate.PNG", "10买家秀3.png"},
      {"1", 1, "//img.x/a-rate.exe", "1买家秀1.jpg"},
      {"1", 4, "//img.x/a-rate.js", "1买家秀4.jpg"},
  };
  for (const Case& c : cases) EXPECT_EQ(buyerShowFileName(c.label, c.j, c.address), c.name) << c.address;
}

// The host is looked for within the address, so an item address typed without a scheme is
// recognised as well. The result is empty for an unknown host and must be tested before it is
// dereferenced.
TEST(ReviewSiteFor, ItemHostLabelsFromTheSettings) {
  Settings s = Settings::fromIni("[hosts]\ntmall_item_host=detail.tmall.com\ntaobao_item_host=item.taobao.com\n"
                                 "tmall_review_host=rate.tmall.com\ntaobao_review_host=rate.taobao.com\n");
  EXPECT_EQ(reviewSiteFor("https://detail.tmall.com/item.htm?id=1", s)->platform, Platform::Tmall);
  EXPECT_EQ(reviewSiteFor("item.taobao.com/item.htm?id=1", s)->platform, Platform::Taobao);
  EXPECT_FALSE(reviewSiteFor("https://item.jd.com/1.html", s));
  // Case-sensitive, as the labels are searched in the address as typed.
  EXPECT_FALSE(reviewSiteFor("https://DETAIL.TMALL.com/item.htm", s));
  // An unset item host matches nothing rather than everything.
  EXPECT_FALSE(reviewSiteFor("https://detail.tmall.com/", Settings::fromIni("")));

  const ReviewSite tmall = *reviewSiteFor("https://detail.tmall.com/", s);
  // The ids are looked up by key, so their order in the map does not matter. Each platform has its
  // own parameter names: itemId 33333 is sent as auctionNumId to Taobao and sellerId 22222 as
  // userNumId, and Taobao gets by without a spuId.
  EXPECT_EQ(tmall.reviewAddress({{"spuId", "11111"}, {"sellerId", "22222"}, {"itemId", "33333"}}, 4),
            "https://rate.tmall.com/list_detail_rate.htm?itemId=33333&spuId=11111&sellerId=22222&order=3&currentPage=4");
  const ReviewSite taobao = *reviewSiteFor("https://item.taobao.com/", s);
  EXPECT_EQ(taobao.reviewAddress({{"sellerId", "22222"}, {"itemId", "33333"}}, 2),
            "https://rate.taobao.com/feedRateList.htm?auctionNumId=33333&userNumId=22222&currentPageNum=2");
}

// A missing address is reported before a missing page, as the first case leaves both empty. The
// page text counts only when a single page is wanted, so "junk" passes together with all pages.
// Blanks alone count as missing, while text that is no positive whole number gets the message for
// a page that does not exist.
TEST(CheckReviewInputs, OrderedChecks) {
  Settings s = Settings::fromIni("[hosts]\ntmall_item_host=detail.tmall.com\ntaobao_item_host=item.taobao.com\n");
  struct Case {
    const char* address;
    bool all;
    const char* page;
    const char* control;  // "" when the inputs pass
    const char* message;
  } cases[] = {
      {"", false, "", "宝贝地址编辑框", kReviewAddressMissing},
      {"ftp://detail.tmall.com/x", true, "", "宝贝地址编辑框", nullptr},
      {"https://detail.tmall.com/item.htm?id=1", false, "", "页数编辑框", kReviewPageMissing},
      {"https://detail.tmall.com/item.htm?id=1", false, "  ", "页数编辑框", kReviewPageMissing},
      {"https://detail.tmall.com/item.htm?id=1", false, "..\\..\\x", "页数编辑框", kReviewPageAbsent},
      {"https://detail.tmall.com/item.htm?id=1", false, "1&itemId=2", "页数编辑框", kReviewPageAbsent},
      {"https://detail.tmall.com/item.htm?id=1", false, "0", "页数编辑框", kReviewPageAbsent},
      {"https://detail.tmall.com/item.htm?id=1", false, "-1", "页数编辑框", kReviewPageAbsent},
      {"https://detail.tmall.com/item.htm?id=1", false, "1.5", "页数编辑框", kReviewPageAbsent},
      {"https://www.example.com/item.htm", false, "2", "宝贝地址编辑框", kReviewNotAnItem},
      {"https://item.taobao.com/item.htm?id=1", false, "２", "", nullptr},
      {"https://detail.tmall.com/item.htm?id=1", true, "junk", "", nullptr},
  };
  for (const Case& c : cases) {
    ReviewInputs in;
    in.address = c.address;
    in.allPages = c.all;
    in.pageText = c.page;
    const std::optional<Outcome> failure = checkReviewInputs(in, s);
    SCOPED_TRACE(std::string(c.address) + " / " + c.page);
    if (!*c.control) {
      EXPECT_FALSE(failure);
      continue;
    }
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->control, c.control);
    // A case without a message pins just the control that gets the focus.
    if (c.message) EXPECT_EQ(failure->message, c.message);
  }
}

// ---------------------------------------------------------------------------------------
// Runs against the fixture review services.

class ReviewRunTest : public ::testing::Test {
 protected:
  // The order matters: settingsFor supplies the settings for reaching the fixture server, and the
  // next line replaces just their ini part, leaving the rest in place.
  ReviewRunTest() {
    settings_ = server_.settingsFor(test::kReviewHosts);
    settings_.ini = settings().ini;  // the shipped hosts and the page cap
    test::serveReviews(server_);
  }

  // Prepares a job in the order the tool needs it: check the inputs, find the site, read the page
  // cap, then download. The address must be one the checks accept, since the site and the web
  // address are dereferenced without a test. The cap is read anew for each run, so a test can
  // change the setting between two runs.
  ReviewRun runFor(const std::string& address, bool all, const std::string& page = "",
                   ReviewContent content = ReviewContent::Both) {
    ReviewJob job;
    job.inputs.address = address;
    job.inputs.allPages = all;
    job.inputs.pageText = page;
    job.inputs.content = content;
    EXPECT_FALSE(checkReviewInputs(job.inputs, settings_));
    job.site = *reviewSiteFor(address, settings_);
    job.pageCap = reviewPageCap(settings_);
    job.folder = folder();
    ReviewProgress progress;
    // Both callbacks append to the fixture's lists, which are not emptied here. A test that runs
    // more than once and looks at the captions again has to clear them first.
    progress.entryWritten = [this](const std::string& caption) { captions_.push_back(caption); };
    progress.pageStarted = [this](int page, int total) { pages_.emplace_back(page, total); };
    return downloadReviews(Extraction(HttpClient(settings_), nullptr), *webAddress(address), job, progress);
  }

  fs::path folder() const { return temp_.path() / kReviewFolderName; }
  std::string file(const std::string& name) const { return readFile(folder() / name).value_or("<none>"); }
  // A folder that was never created gives an empty list, because the error code overload does not
  // throw. The names are sorted since the directory's own order is unspecified; by bytes, the
  // digits of the picture names come before the text file.
  std::vector<std::string> files() const {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder(), ec)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  // Requests whose target starts with `prefix`, in order.
  std::vector<std::string> targets(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const auto& r : server_.requests())
      if (r.target.rfind(prefix, 0) == 0) out.push_back(r.target);
    return out;
  }
  // Returns what follows "key=" up to the end of the target, which works because the page number
  // is the last parameter: "...&order=3&currentPage=4" gives "4". The key must occur in each
  // target of that path.
  std::vector<std::string> reviewPagesAsked(const std::string& path, const std::string& key) const {
    std::vector<std::string> out;
    for (const std::string& t : targets(path)) out.push_back(t.substr(t.find(key + "=") + key.size() + 1));
    return out;
  }

  // The test framework builds a new fixture for each test, so nothing carries over between tests.
  // Within one test the server's request log, the folder and the two lists keep growing until the
  // test clears them.
  FixtureServer server_;
  Settings settings_;
  TempFolder temp_;
  std::vector<std::string> captions_;
  std::vector<std::pair<int, int>> pages_;
};

// Item 600001 has three pages with two entries each. Item 500001 has two pages with content, and
// the third comes back without any.
const std::string kTmall3 = "http://detail.tmall.com/item.htm?id=600001";
const std::string kTaobao2 = "http://item.taobao.com/item.htm?id=500001";

// Tmall's first page is fetched once for the page count and again when the loop reads it, hence
// "1", "1", "2", "3". Picture numbers restart on each page, so the page label is needed to keep
// "1买家秀1.jpg" and "2买家秀1.jpg" from colliding. The last caption, 3/2, is the second entry of page
// 3.
TEST_F(ReviewRunTest, TmallAllPagesReadsPageOneTwiceAndNamesPicturesByPage) {
  const ReviewRun run = runFor(kTmall3, true);
  EXPECT_EQ(run.outcome.kind, Outcome::Kind::Info);
  EXPECT_EQ(run.outcome.message, kReviewDone);
  EXPECT_EQ(reviewPagesAsked("/list_detail_rate.htm", "currentPage"), (std::vector<std::string>{"1", "1", "2", "3"}));
  EXPECT_EQ(files(), (std::vector<std::string>{"1买家秀1.jpg", "2买家秀1.jpg", "2买家秀2.jpeg", "3买家秀1.jpg",
                                               "评价内容600001.txt"}));
  EXPECT_EQ(file("2买家秀2.jpeg"), test::fixtureFile("reviews/buyer_show.png"));
  EXPECT_EQ(run.entries, 6);
  EXPECT_EQ(captions_.front(), "共3页 下载中1/1");
  EXPECT_EQ(captions_.back(), "共3页 下载中3/2");
  EXPECT_EQ(pages_.back(), std::make_pair(3, 3));

  // GBK on disk, the escapes decoded, and the entries of all pages in order.
  const std::string text = toUtf8(file("评价内容600001.txt"));
  // Cuts out the first entry together with its three closing breaks, which are 6 bytes long. The
  // line break inside the review is a bare \n, so it cannot be taken for the end of the entry.
  EXPECT_EQ(text.substr(0, text.find("\r\n\r\n\r\n") + 6),
            "买家名称：t***11\r\n颜色分类:红色1\r\n评价时间：2026-01-01 10:01:00\r\n"
            "评价内容：第1页第1条\n质量很好\"赞\"\r\n\r\n\r\n");
  // Encoding the decoded text again must give the same bytes, which shows that nothing was lost in
  // either direction.
  EXPECT_EQ(fromUtf8(text), file("评价内容600001.txt"));
  EXPECT_NE(text.find("第3页第2条"), std::string::npos);
  EXPECT_LT(text.find("第1页第2条"), text.find("第2页第1条"));
}

// The platforms differ in how they notice a page that does not exist. Tmall asks page 1 for the
// count first, so page 4 of 3 is refused without being requested. Taobao has no count, so page 3
// is requested and refused once it comes back without content.
TEST_F(ReviewRunTest, SinglePages) {
  struct Case {
    const char* address;
    const char* page;
    Outcome::Kind kind;
    const char* message;
    std::vector<std::string> reviewPages;  // pages asked of the review service
    std::vector<std::string> files;
  } cases[] = {
      {"http://detail.tmall.com/item.htm?id=600001", "2", Outcome::Kind::Info, kReviewDone, {"1", "2"},
       {"2买家秀1.jpg", "2买家秀2.jpeg", "评价内容600001.txt"}},
      {"http://detail.tmall.com/item.htm?id=600001", "０２", Outcome::Kind::Info, kReviewDone, {"1", "2"},
       {"2买家秀1.jpg", "2买家秀2.jpeg", "评价内容600001.txt"}},
      // Beyond the last page: refused after the count, nothing more asked.
      {"http://detail.tmall.com/item.htm?id=600001", "4", Outcome::Kind::Invalid, kReviewPageAbsent, {"1"}, {}},
      {"http://item.taobao.com/item.htm?id=500001", "2", Outcome::Kind::Info, kReviewDone, {"2"},
       {"2买家秀1.jpg", "评价内容500001.txt"}},
      {"http://item.taobao.com/item.htm?id=500001", "3", Outcome::Kind::Invalid, kReviewPageAbsent, {"3"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.address) + " page " + c.page);
    // The cases share one fixture, so the request log, the saved files and the captions of the
    // case before have to go first, or they would be counted again.
    server_.clearRequests();
    fs::remove_all(folder());
    captions_.clear();
    const ReviewRun run = runFor(c.address, false, c.page);
    EXPECT_EQ(run.outcome.kind, c.kind);
    EXPECT_EQ(run.outcome.message, c.message);
    const bool tmall = std::string(c.address).find("tmall") != std::string::npos;
    // The two services differ in path and in the name of the page parameter, so the platform read
    // from the address decides where to look.
    EXPECT_EQ(tmall ? reviewPagesAsked("/list_detail_rate.htm", "currentPage")
                    : reviewPagesAsked("/feedRateList.htm", "currentPageNum"),
              c.reviewPages);
    EXPECT_EQ(files(), c.files);
    if (c.kind == Outcome::Kind::Info) {
      ASSERT_FALSE(captions_.empty());
      EXPECT_EQ(captions_.front(), tmall ? "共3页 下载中0/1" : "共0页 下载中0/1");
    }
  }
}

// Without a count the loop learns where the reviews end by asking for one page more than there
// are: pages 1 and 2 have content and page 3 stops it. That last page is still reported as
// started, but it adds no caption and no file.
TEST_F(ReviewRunTest, TaobaoAllPagesStopsAfterThePageWithoutContent) {
  const ReviewRun run = runFor(kTaobao2, true);
  EXPECT_EQ(run.outcome.message, kReviewDone);
  EXPECT_EQ(reviewPagesAsked("/feedRateList.htm", "currentPageNum"), (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(files(), (std::vector<std::string>{"1买家秀1.jpg", "2买家秀1.jpg", "评价内容500001.txt"}));
  EXPECT_EQ(captions_, (std::vector<std::string>{" 下载中1/1", " 下载中1/2", " 下载中2/1", " 下载中2/2"}));
  EXPECT_EQ(pages_.back(), std::make_pair(3, 0));  // Taobao's count is never known
  // The stock avatar was taken out before the page was read.
  EXPECT_TRUE(targets("/bao/uploaded/").empty());
  // A character outside GBK survives the GBK file (GB18030 holds every character).
  const std::string text = toUtf8(file("评价内容500001.txt"));
  EXPECT_NE(text.find("买家名称：b***11\r\n颜色:蓝1\r\n评价时间：2026年01月01日 11:00\r\n评价内容：淘宝第1页第1条 😀\r\n"),
            std::string::npos);
}

// A login page holds no entries, so it looks like a page past the end and stops the loop at page
// 1. No empty text file may be left behind.
TEST_F(ReviewRunTest, ALoginPageEndsTheLoopAndSaysNothingWasFound) {
  const ReviewRun run = runFor("http://item.taobao.com/item.htm?id=500002", true);
  EXPECT_EQ(reviewPagesAsked("/feedRateList.htm", "currentPageNum"), (std::vector<std::string>{"1"}));
  EXPECT_EQ(run.outcome.message, kReviewNoneFound);
  EXPECT_TRUE(files().empty());
}

// Leaving out the pictures must also save their requests, not just their files. Leaving out the
// reviews writes no entries, and because captions are reported per written entry, none appear
// either.
TEST_F(ReviewRunTest, ContentChoices) {
  runFor(kTmall3, true, "", ReviewContent::ReviewsOnly);
  EXPECT_TRUE(targets("/rv/").empty());
  EXPECT_EQ(files(), (std::vector<std::string>{"评价内容600001.txt"}));

  fs::remove_all(folder());
  server_.clearRequests();
  captions_.clear();
  const ReviewRun run = runFor(kTmall3, true, "", ReviewContent::PicturesOnly);
  EXPECT_EQ(run.outcome.message, kReviewDone);
  // One picture on page 1, two on page 2 and one on page 3 make the 4 requests.
  EXPECT_EQ(targets("/rv/").size(), 4u);
  EXPECT_EQ(files(), (std::vector<std::string>{"1买家秀1.jpg", "2买家秀1.jpg", "2买家秀2.jpeg", "3买家秀1.jpg"}));
  EXPECT_TRUE(captions_.empty());
}

// The two existing files bear the names that the failing pictures would get. A failure must
// neither empty nor replace them, and it still uses up its number: the one picture that arrives is
// saved as 3, not as 1. The run still counts as done, with the number of failures added to the
// message.
TEST_F(ReviewRunTest, FailedPicturesKeepExistingFilesAndAreCounted) {
  fs::create_directories(folder());
  ASSERT_TRUE(writeFileAtomic(folder() / "1买家秀1.jpg", "old picture"));
  ASSERT_TRUE(writeFileAtomic(folder() / "1买家秀2.jpg", "old picture 2"));
  const ReviewRun run = runFor("http://item.taobao.com/item.htm?id=500003", true);
  EXPECT_EQ(run.picturesFailed, 2);  // a 404 and an empty answer
  EXPECT_EQ(run.picturesSaved, 1);
  EXPECT_EQ(run.outcome.message, std::string(kReviewDone) + "（2张买家秀下载失败）");
  EXPECT_EQ(file("1买家秀1.jpg"), "old picture");
  EXPECT_EQ(file("1买家秀2.jpg"), "old picture 2");
  EXPECT_EQ(file("1买家秀3.jpg"), test::fixtureFile("reviews/buyer_show.png"));
}

// The second file must equal a single entry exactly, so text carried over from the first run would
// show up here.
TEST_F(ReviewRunTest, EachRunWritesOnlyItsOwnItem) {
  runFor(kTmall3, true, "", ReviewContent::ReviewsOnly);
  runFor("http://detail.tmall.com/item.htm?id=600002", true, "", ReviewContent::ReviewsOnly);
  const std::string second = toUtf8(file("评价内容600002.txt"));
  EXPECT_EQ(second, reviewEntry("t***11", "颜色分类:红色1", "2026-01-01 10:01:00", "第1页第1条\n质量很好\"赞\""));
  // The first file still opens with its own entry. The buyer's name is expected straight after the
  // label, whose five characters take 15 bytes in UTF-8.
  EXPECT_EQ(toUtf8(file("评价内容600001.txt")).find("t***11"), 0u + std::string("买家名称：").size());
}

// Without a page count, the records on page 1 decide. If there are some, the item counts as one
// page, which is then read as usual; if there are none, the run ends after that single request.
TEST_F(ReviewRunTest, ItemsWithoutCountOrRecordsOrIds) {
  // No page count but records on page 1: one page (fetched for the count, then read).
  ReviewRun run = runFor("http://detail.tmall.com/item.htm?id=600002", true);
  EXPECT_EQ(run.outcome.message, kReviewDone);
  EXPECT_EQ(reviewPagesAsked("/list_detail_rate.htm", "currentPage"), (std::vector<std::string>{"1", "1"}));
  EXPECT_EQ(captions_.front(), "共1页 下载中1/1");

  server_.clearRequests();
  run = runFor("http://detail.tmall.com/item.htm?id=600003", true);
  EXPECT_EQ(run.outcome.message, kReviewNoneFound);
  EXPECT_EQ(reviewPagesAsked("/list_detail_rate.htm", "currentPage"), (std::vector<std::string>{"1"}));

  // An item page without ids stops before any review address is built.
  for (const char* address : {"http://detail.tmall.com/item.htm?id=none", "http://item.taobao.com/item.htm?id=none",
                              "http://detail.tmall.com/missing.htm"}) {
    // The item before this loop did reach the Tmall review service, so its requests must be
    // cleared for the checks on empty lists to mean anything.
    server_.clearRequests();
    run = runFor(address, true);
    EXPECT_EQ(run.outcome.kind, Outcome::Kind::Invalid) << address;
    EXPECT_EQ(run.outcome.message, kReviewItemUnread) << address;
    EXPECT_TRUE(targets("/list_detail_rate.htm").empty());
    EXPECT_TRUE(targets("/feedRateList.htm").empty());
  }
  // This is the name the text file would have if it were built with an empty item id.
  EXPECT_FALSE(fs::exists(folder() / "评价内容.txt"));
}

// The cap holds for both kinds of run. With a cap of 2 the loop leaves out page 3, and asking for
// page 3 alone is refused although the item has it. For Taobao the cap ends the loop even though
// the page just read had content.
TEST_F(ReviewRunTest, PageCapFromTheSettings) {
  settings_.ini.setValue("reviews", "max_pages", "2");
  runFor(kTmall3, true, "", ReviewContent::ReviewsOnly);
  EXPECT_EQ(reviewPagesAsked("/list_detail_rate.htm", "currentPage"), (std::vector<std::string>{"1", "1", "2"}));
  server_.clearRequests();
  const ReviewRun run = runFor(kTmall3, false, "3", ReviewContent::ReviewsOnly);
  EXPECT_EQ(run.outcome.message, kReviewPageAbsent);

  server_.clearRequests();
  settings_.ini.setValue("reviews", "max_pages", "1");
  runFor(kTaobao2, true, "", ReviewContent::ReviewsOnly);
  EXPECT_EQ(reviewPagesAsked("/feedRateList.htm", "currentPageNum"), (std::vector<std::string>{"1"}));
}

// The job is put together by hand because runFor passes no cancel flag. The flag is already set
// when the run begins, so the run must stop before the first review request. It is handed over by
// address and therefore has to outlive the run.
TEST_F(ReviewRunTest, CancelledRunStopsAndReportsNothing) {
  std::atomic<bool> cancel{true};
  ReviewJob job;
  job.inputs.address = kTmall3;
  job.site = *reviewSiteFor(kTmall3, settings_);
  job.folder = folder();
  const ReviewRun run = downloadReviews(Extraction(HttpClient(settings_), &cancel), kTmall3, job);
  EXPECT_TRUE(run.cancelled);
  EXPECT_TRUE(targets("/list_detail_rate.htm").empty());
  EXPECT_TRUE(files().empty());
}

}  // namespace
