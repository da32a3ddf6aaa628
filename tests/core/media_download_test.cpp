// The images-in-code, video and wireless-detail downloaders: cleaning, naming across
// passes, address checks, the video records of item pages, and failures that keep files.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "core/download.h"
#include "core/extraction.h"
#include "core/file_io.h"
#include "core/settings.h"
#include "tests/support/server/download_fixtures.h"
#include "tests/support/server/fixture_server.h"
#include "tests/support/temp_folder.h"
#include "tools/download/code_image.h"
#include "tools/download/item_video.h"
#include "tools/download/wireless_detail.h"

namespace fs = std::filesystem;
using namespace velmora;
using velmora::test::FixtureServer;

namespace {

// Sorted because directory_iterator gives no fixed order. The two-digit numbers make name order
// equal to number order, so callers can compare whole lists or pick a file by index. Everything in
// the folder is listed, so a leftover partial file would also fail an exact comparison.
std::vector<std::string> names(const fs::path& folder) {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(folder)) out.push_back(e.path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

std::string pathOf(const std::string& url) { return url.substr(url.find('/', 7)); }

// The path comes from a build-time macro, so the result doesn't depend on the folder the tests are
// started in.
Settings shippedSettings() { return Settings::load(fs::path(VELMORA_SOURCE_DIR) / "config" / "settings.ini"); }

// One server and one Settings object serve the whole suite, so a test must not change them: it
// takes a copy to vary a setting and a temp folder of its own for files. The request log is the
// shared state that does change, and it is emptied before each test.
class MediaDownloadTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    server_ = new FixtureServer();
    test::serveDownloads(*server_);
    settings_ = new Settings(server_->settingsFor(test::downloadHosts()));
    // Only the ini part is replaced by the shipped one; the other fields keep what settingsFor set
    // up for the fixture server. Assigning the whole object would lose that.
    settings_->ini = shippedSettings().ini;
  }
  static void TearDownTestSuite() {
    delete settings_;
    delete server_;
  }
  // The log outlives a test because the server does. Without this, request counts would include
  // the traffic of earlier tests.
  void SetUp() override { server_->clearRequests(); }

  // Runs the code-image downloader the way the tests need it: the code is cleaned first and handed
  // over as the text to search, so the page address stays empty. Each progress report adds its
  // total to totals, which makes the length of that list the number of reports. The list has no
  // lock, so reports must come one at a time even with several connections.
  DownloadRun codeRun(const std::string& code, const fs::path& folder, const std::string& stem = {},
                      std::vector<int>* totals = nullptr, int connections = 1) {
    return runDownloader(codeImageDownloader(*settings_, stem), Extraction(HttpClient(*settings_), nullptr), {}, folder,
                         connections,
                         [totals](int, int total, const DownloadResult&) {
                           if (totals) totals->push_back(total);
                         },
                         cleanImageCode(code));
  }
  // A missing file reads as "<missing>", so a comparison fails with a readable text instead of
  // reading an empty optional.
  std::string bytes(const fs::path& file) const { return readFile(file).value_or("<missing>"); }

  static FixtureServer* server_;
  static Settings* settings_;
};
FixtureServer* MediaDownloadTest::server_ = nullptr;
Settings* MediaDownloadTest::settings_ = nullptr;

std::string img(const std::string& url) { return "<img src=\"" + url + "\">"; }

}  // namespace

// ---------------------------------------------------------------------------------
// Images in code

TEST(CodeImageCleaning, RepairsAddressesAndDropsListedThumbnailSuffixes) {
  const struct {
    const char* code;
    const char* cleaned;
  } cases[] = {
      {"<img src=\"//img.alicdn.com/a.jpg_40x40q90.jpg\">", "<img src=\"http://img.alicdn.com/a.jpg\">"},
      {"<img src=\"https://img.alicdn.com/a.jpg_.webp\">", "<img src=\"http://img.alicdn.com/a.jpg\">"},
      {"background:url(//img.alicdn.com/b.png_130x130.jpg)", "background:url(http://img.alicdn.com/b.png)"},
      // Not on the list: stays as it is.
      {"http://img.alicdn.com/a.jpg_60x60q90.jpg", "http://img.alicdn.com/a.jpg_60x60q90.jpg"},
      {"x_160x160q90.jpg y_180x180.jpg z_240x240.jpg a220x220.b c120x120xz.d", "x y z ab cd"},
      // Case-sensitive, as the platforms write them.
      {"a.jpg_40X40Q90.jpg HTTPS://x", "a.jpg_40X40Q90.jpg HTTPS://x"},
  };
  for (const auto& c : cases) EXPECT_EQ(cleanImageCode(c.code), c.cleaned) << c.code;
}

TEST(CodeImageText, ProgressAndFinalTitles) {
  EXPECT_EQ(codeImageProgress(3, 12), "正在下载中（3/12）");
  // A default summary has a total of 0, so with fetched set this is a run that read its text and
  // found no picture.
  DownloadRun run;
  run.fetched = true;
  EXPECT_EQ(codeImageFinalTitle(run), "没有找到图片！（双击编辑框清空内容）");
  // The first three values are total, saved and failed. With no failure the title leaves the
  // counts out; a single failure is enough to bring both in, as 3, 1, 2 shows.
  run.summary = {3, 3, 0, false, false};
  EXPECT_EQ(codeImageFinalTitle(run), "下载完毕！（双击编辑框清空内容）");
  run.summary = {3, 1, 2, false, false};
  EXPECT_EQ(codeImageFinalTitle(run), "下载完毕！成功1张，失败2张（双击编辑框清空内容）");
}

TEST_F(MediaDownloadTest, TwelveImageSpacePicturesAreNumberedOneToTwelve) {
  test::TempFolder dir;
  std::string code;
  // The twelfth picture is a PNG, so the test also sees that the extension follows each address
  // and not the first one found.
  for (int i = 1; i <= 12; ++i) code += img(test::codeSpacePicture((i < 10 ? "0" : "") + std::to_string(i), i == 12 ? ".png" : ".jpg"));
  std::vector<int> totals;
  // Four connections can finish in any order, so this passes only if a number comes from the place
  // in the list and not from the moment of completion.
  const DownloadRun run = codeRun(code, dir.path(), {}, &totals, 4);
  EXPECT_EQ(run.summary.saved, 12);
  std::vector<std::string> expected;
  for (int i = 1; i <= 11; ++i) expected.push_back((i < 10 ? "0" : "") + std::to_string(i) + ".jpg");
  expected.push_back("12.png");
  EXPECT_EQ(names(dir.path()), expected);
  // The names alone would not show a swap. The fixture's picture is derived from its path, so
  // equal bytes tie 10.jpg to the tenth address.
  EXPECT_EQ(bytes(dir.path() / "10.jpg"), test::downloadPicture(pathOf(test::codeSpacePicture("10"))));
  // Twelve reports, each already carrying the full total of 12.
  EXPECT_EQ(totals, std::vector<int>(12, 12));
}

TEST_F(MediaDownloadTest, NumbersRunOnAcrossThePassesSoNoPictureReplacesAnother) {
  // Numbers follow the passes, not the order in the code: image-space addresses come first, then
  // bank ones, then zone ones. In "every pass" the code lists zone, bank, space, yet the space
  // picture becomes 01 and the zone picture 03. In the suffix case "_40x40q90.jpg" is cut before
  // fetching, while "_60x60q90.jpg" stays part of the requested address.
  const struct {
    const char* what;
    std::string code;
    std::vector<std::string> files;
    std::vector<std::string> sources;  // the address behind each file, in order
  } cases[] = {
      // Two image-space pictures and one JD picture: the JD one is 03, never over 01.
      {"two space, one JD",
       img(test::codeSpacePicture("01")) + img(test::codeZonePicture(1)) + img(test::codeSpacePicture("02")),
       {"01.jpg", "02.jpg", "03.jpg"},
       {test::codeSpacePicture("01"), test::codeSpacePicture("02"), test::codeZonePicture(1)}},
      {"every pass",
       img(test::codeZonePicture(2)) + img(test::codeBankPicture(1)) + img(test::codeSpacePicture("05")),
       {"01.jpg", "02.jpg", "03.jpg"},
       {test::codeSpacePicture("05"), test::codeBankPicture(1), test::codeZonePicture(2)}},
      // An address that occurs twice is saved twice, under two numbers.
      {"duplicate", img(test::codeSpacePicture("07")) + img(test::codeSpacePicture("07")),
       {"01.jpg", "02.jpg"},
       {test::codeSpacePicture("07"), test::codeSpacePicture("07")}},
      // Addresses side by side: each match ends at its own closing quote.
      {"adjacent", "<img src=\"" + test::codeSpacePicture("03") + "\"><img src=\"" + test::codeSpacePicture("04") + "\">",
       {"01.jpg", "02.jpg"},
       {test::codeSpacePicture("03"), test::codeSpacePicture("04")}},
      {"thumbnail suffixes",
       img(test::codeSpacePicture("thumb") + "_40x40q90.jpg") + img(test::codeSpacePicture("keep", ".jpg_60x60q90.jpg")),
       {"01.jpg", "02.jpg"},
       {test::codeSpacePicture("thumb"), test::codeSpacePicture("keep", ".jpg_60x60q90.jpg")}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh folder for each case, since all of them start at 01.jpg and would otherwise see each
    // other's files.
    test::TempFolder dir;
    std::vector<int> totals;
    const DownloadRun run = codeRun(c.code, dir.path(), {}, &totals);
    EXPECT_EQ(names(dir.path()), c.files);
    // Compares each file with the content of the address expected behind it, which catches a
    // picture saved under another one's number even when the list of names is right.
    for (std::size_t i = 0; i < c.files.size(); ++i)
      EXPECT_EQ(bytes(dir.path() / c.files[i]), test::downloadPicture(pathOf(c.sources[i]))) << c.files[i];
    EXPECT_EQ(totals, std::vector<int>(c.files.size(), int(c.files.size())));  // counted against all passes
    EXPECT_EQ(run.summary.failed, 0);
  }
}

// Nine image-space pictures and one zone picture put the step from one digit to two exactly where
// one pass hands over to the next. The stem is joined with "_" and the number keeps two digits, so
// the names run from abc_01 to abc_10.
TEST_F(MediaDownloadTest, RenameStemAcrossTheNineTenBoundary) {
  test::TempFolder dir;
  std::string code;
  for (int i = 1; i <= 9; ++i) code += img(test::codeSpacePicture("0" + std::to_string(i)));
  code += img(test::codeZonePicture(1));
  codeRun(code, dir.path(), "abc");
  const std::vector<std::string> got = names(dir.path());
  // Must hold before got[8] and got[9] are read; ASSERT leaves the test where EXPECT would go on
  // and index past the end.
  ASSERT_EQ(got.size(), 10u);
  EXPECT_EQ(got[8], "abc_09.jpg");
  EXPECT_EQ(got[9], "abc_10.jpg");
  EXPECT_EQ(bytes(dir.path() / "abc_10.jpg"), test::downloadPicture(pathOf(test::codeZonePicture(1))));
}

// The first address has a fitting path on a foreign host, the second a platform host with a
// foreign path. Neither counts as a picture, so host and path must both fit.
TEST_F(MediaDownloadTest, CodeWithoutPlatformAddressesFetchesNothing) {
  test::TempFolder dir;
  const DownloadRun run = codeRun("<img src=\"http://example.com/imgextra/i1/123456/TB1codepicture01_abcdef.jpg\">"
                                  "<img src=\"http://img.alicdn.com/other/a.jpg\">",
                                  dir.path());
  EXPECT_EQ(run.summary.total, 0);
  // The empty log shows that the addresses were turned down before any request, not fetched and
  // then discarded.
  EXPECT_TRUE(server_->requests().empty());
  EXPECT_EQ(codeImageFinalTitle(run), "没有找到图片！（双击编辑框清空内容）");
}

TEST_F(MediaDownloadTest, FailedPicturesKeepExistingFiles) {
  test::TempFolder dir;
  // These are the names the two failing pictures would get, so overwriting or deleting on failure
  // would show.
  ASSERT_TRUE(writeFileAtomic(dir.path() / "01.jpg", "old one"));
  ASSERT_TRUE(writeFileAtomic(dir.path() / "02.jpg", "old two"));
  const DownloadRun run = codeRun(img(test::codeSpacePicture("missing")) + img(test::codeSpacePicture("empty")) +
                                      img(test::codeSpacePicture("03")),
                                  dir.path());
  EXPECT_EQ(bytes(dir.path() / "01.jpg"), "old one");
  EXPECT_EQ(bytes(dir.path() / "02.jpg"), "old two");
  // A failed picture still uses up its number: the third address is saved as 03.jpg, not moved up
  // to 01.jpg.
  EXPECT_EQ(bytes(dir.path() / "03.jpg"), test::downloadPicture(pathOf(test::codeSpacePicture("03"))));
  EXPECT_EQ(codeImageFinalTitle(run), "下载完毕！成功1张，失败2张（双击编辑框清空内容）");
}

// ---------------------------------------------------------------------------------
// Videos

TEST(CloudVideo, IdsMustBeDigits) {
  // An id counts only if the whole path segment is digits. "12ab5678" is refused outright, not
  // shortened to "12", and the same goes for the owner. This matters beyond the address, because
  // the video id also becomes part of a file name. A query after the extension does no harm.
  const struct {
    const char* address;
    const char* owner;  // "" : refused
    const char* id;
  } cases[] = {
      {"http://cloud.video.taobao.com/play/u/2206000000001/p/1/e/1/t/1/12345678.swf", "2206000000001", "12345678"},
      {"http://cloud.video.taobao.com/play/u/1/p/1/e/6/t/1/1234567890.mp4?x=1", "1", "1234567890"},
      {"http://cloud.video.taobao.com/play/u/1/p/1/e/1/t/1/12ab5678.swf", "", ""},
      {"http://cloud.video.taobao.com/play/u/owner/p/1/e/1/t/1/12345678.swf", "", ""},
      {"http://cloud.video.taobao.com/play/u/1/p/1/e/1/t/1/..%2f..%2fx.swf", "", ""},
      {"http://cloud.video.taobao.com/watch/12345678.swf", "", ""},
  };
  for (const auto& c : cases) {
    const auto ids = cloudVideoIds(c.address);
    // *c.owner is the terminating zero for an empty string, so the comparison reads "ids are
    // expected". It is an ASSERT because a wrong answer here makes the later checks pointless.
    ASSERT_EQ(ids.has_value(), *c.owner != 0) << c.address;
    if (ids) {
      EXPECT_EQ(ids->owner, c.owner);
      EXPECT_EQ(ids->id, c.id);
    }
  }
}

TEST(ShareVideo, CompletesChecksTheParsedHostAndNamesByTheWholeId) {
  const Settings s = shippedSettings();
  // An accepted address is rebuilt for the MP4: "/e/1/" becomes "/e/6/" and ".swf" becomes ".mp4",
  // while owner, "/t/1/" and id stay. The ten-digit id checks that the file name takes the whole
  // id and not a fixed number of digits. The box text changes only by the added "http:"; a refused
  // address stays as typed, and empty input gives no plan.
  const struct {
    const char* typed;
    const char* shown;     // the box afterwards
    const char* url;       // "" : refused
    const char* fileName;
  } cases[] = {
      {"//cloud.video.taobao.com/play/u/2206000000001/p/1/e/1/t/1/12345678.swf",
       "http://cloud.video.taobao.com/play/u/2206000000001/p/1/e/1/t/1/12345678.swf",
       "http://cloud.video.taobao.com/play/u/2206000000001/p/1/e/6/t/1/12345678.mp4", "淘宝视频12345678.mp4"},
      {"http://cloud.video.taobao.com/play/u/2206000000001/p/1/e/1/t/1/1234567890.swf",
       "http://cloud.video.taobao.com/play/u/2206000000001/p/1/e/1/t/1/1234567890.swf",
       "http://cloud.video.taobao.com/play/u/2206000000001/p/1/e/6/t/1/1234567890.mp4", "淘宝视频1234567890.mp4"},
      // The host only in the query or the path, or as part of a longer host: refused.
      {"http://video.example.com/play/u/1/p/1/e/1/t/1/12345678.swf?from=cloud.video.taobao.com",
       "http://video.example.com/play/u/1/p/1/e/1/t/1/12345678.swf?from=cloud.video.taobao.com", "", ""},
      {"http://example.com/cloud.video.taobao.com/play/u/1/p/1/e/1/t/1/12345678.swf",
       "http://example.com/cloud.video.taobao.com/play/u/1/p/1/e/1/t/1/12345678.swf", "", ""},
      {"http://cloud.video.taobao.com.example.com/play/u/1/p/1/e/1/t/1/12345678.swf",
       "http://cloud.video.taobao.com.example.com/play/u/1/p/1/e/1/t/1/12345678.swf", "", ""},
      {"http://cloud.video.taobao.com/play/u/1/p/1/e/1/t/1/abc.swf", "http://cloud.video.taobao.com/play/u/1/p/1/e/1/t/1/abc.swf",
       "", ""},
      {"", "", "", ""},
  };
  for (const auto& c : cases) {
    const ShareVideoCheck check = shareVideoPlan(c.typed, s);
    EXPECT_EQ(check.address, c.shown) << c.typed;
    ASSERT_EQ(check.plan.has_value(), *c.url != 0) << c.typed;
    if (check.plan) {
      EXPECT_EQ(check.plan->url, c.url);
      EXPECT_EQ(check.plan->fileName, c.fileName);
    }
  }
}

TEST(ItemVideo, PlatformByHost) {
  const Settings s = shippedSettings();
  // The host decides, with or without a scheme in front of it. "detail.tmallx.com" must not pass
  // as a longer form of a known name, and "item.taobao.com" inside a query says nothing about the
  // platform.
  const struct {
    const char* address;
    VideoPlatform platform;
  } cases[] = {
      {"https://item.taobao.com/item.htm?id=520000000020", VideoPlatform::Taobao},
      {"https://detail.tmall.com/item.htm?id=520000000021", VideoPlatform::Tmall},
      {"detail.tmall.hk/item.htm?id=1", VideoPlatform::Tmall},
      {"https://item.jd.com/100000000123.html", VideoPlatform::Unknown},
      {"https://www.example.com/item.htm?u=item.taobao.com", VideoPlatform::Unknown},
      {"https://detail.tmallx.com/item.htm?id=1", VideoPlatform::Unknown},
  };
  for (const auto& c : cases) EXPECT_EQ(itemVideoPlatform(c.address, s), c.platform) << c.address;
}

TEST(ItemVideo, RecordsOfTheTwoPlatforms) {
  const Settings s = shippedSettings();
  // The two records lead to an address in different ways. Taobao pages give an owner and an id,
  // from which the address is built with "/e/6/t/6/". Tmall pages give a finished player address,
  // which is checked and rewritten, so "/e/1/" becomes "/e/6/" but its own "/t/1/" remains. An
  // empty id, one with a letter in it or a value without the video host gives no plan.
  const struct {
    VideoPlatform platform;
    const char* page;
    const char* url;  // "" : no video
    const char* fileName;
  } cases[] = {
      {VideoPlatform::Taobao, "x\"videoId\":\"87654321\",\"videoOwnerId\":\"2206000000002\"y",
       "http://cloud.video.taobao.com/play/u/2206000000002/p/1/e/6/t/6/87654321.mp4", "淘宝主图视频87654321.mp4"},
      {VideoPlatform::Taobao, "\"videoId\":\"8765x321\",\"videoOwnerId\":\"2206000000002\"", "", ""},
      {VideoPlatform::Taobao, "\"videoId\":\"\",\"videoOwnerId\":\"1\"", "", ""},
      {VideoPlatform::Tmall, "\"imgVedioUrl\":\"//cloud.video.taobao.com/play/u/3/p/1/e/1/t/1/12345679.swf\"",
       "http://cloud.video.taobao.com/play/u/3/p/1/e/6/t/1/12345679.mp4", "天猫主图视频12345679.mp4"},
      // An empty record never reaches into a later ".swf" of the page.
      {VideoPlatform::Tmall, "\"imgVedioUrl\":\"\",\"x\":\"//cloud.video.taobao.com/play/u/3/p/1/e/1/t/1/12345679.swf\"",
       "", ""},
      {VideoPlatform::Tmall, "\"imgVedioUrl\":\"javascript:alert(1)//play/u/3/p/1/e/1/t/1/1.swf\"", "", ""},
      {VideoPlatform::Tmall, "<html>no video</html>", "", ""},
  };
  for (const auto& c : cases) {
    const auto plan = itemVideoPlan(c.platform, c.page, s);
    ASSERT_EQ(plan.has_value(), *c.url != 0) << c.page;
    if (plan) {
      EXPECT_EQ(plan->url, c.url);
      EXPECT_EQ(plan->fileName, c.fileName);
    }
  }
}

TEST_F(MediaDownloadTest, ItemPagesGiveTheirVideos) {
  // Tells apart three ways a run can end: the page could not be fetched, the page holds no usable
  // record, or the video was saved. The run works in that order, so a stage also says how far it
  // got.
  const struct {
    const char* address;
    VideoPlatform platform;
    ItemVideoRun::Stage stage;
    const char* file;
    const char* videoPath;
  } cases[] = {
      {"http://item.taobao.com/item.htm?id=520000000020", VideoPlatform::Taobao, ItemVideoRun::Stage::Downloaded,
       "淘宝主图视频87654321.mp4", "/play/u/2206000000002/p/1/e/6/t/6/87654321.mp4"},
      {"http://detail.tmall.com/item.htm?id=520000000021", VideoPlatform::Tmall, ItemVideoRun::Stage::Downloaded,
       "天猫主图视频12345679.mp4", "/play/u/2206000000003/p/1/e/6/t/1/12345679.mp4"},
      {"http://detail.tmall.com/item.htm?id=520000000002", VideoPlatform::Tmall, ItemVideoRun::Stage::NoVideo, "", ""},
      {"http://item.taobao.com/item.htm?id=520000000001", VideoPlatform::Taobao, ItemVideoRun::Stage::NoVideo, "", ""},
      {"http://item.taobao.com/missing.htm", VideoPlatform::Taobao, ItemVideoRun::Stage::PageNotFetched, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.address);
    // SetUp runs once for the whole test, not once per case, so the log has to be emptied here for
    // the request count below to be about this page only.
    server_->clearRequests();
    test::TempFolder dir;
    const ItemVideoRun run = runItemVideo(Extraction(HttpClient(*settings_), nullptr), c.platform, c.address, dir.path(), *settings_);
    EXPECT_EQ(run.stage, c.stage);
    if (c.stage == ItemVideoRun::Stage::Downloaded) {
      EXPECT_TRUE(run.result.saved());
      EXPECT_EQ(names(dir.path()), std::vector<std::string>{c.file});
      const std::string body = bytes(dir.path() / c.file);
      // An MP4 file starts with a four-byte box size followed by the box type "ftyp", hence offset
      // 4. A missing file reads as "<missing>", which is long enough for substr and then simply
      // fails to match.
      EXPECT_EQ(body.substr(4, 4), "ftyp");
      EXPECT_EQ(body, test::videoBytes(c.videoPath));
      EXPECT_EQ(videoFinalText(run.result), "下载成功！请到桌面查看！");
    } else {
      EXPECT_TRUE(names(dir.path()).empty());
      EXPECT_EQ(server_->requests().size(), 1u);  // the page, nothing after it
    }
  }
}

TEST_F(MediaDownloadTest, FailedVideosWriteNothingAndKeepTheFile) {
  // A copy, because the shared settings serve the other tests and the last check of this one,
  // which need the larger limit.
  Settings capped = *settings_;
  capped.maxBodyBytes = 1024;
  // An error status and a body over the cap share one caption, so only the status tells them
  // apart; an empty body has a caption of its own.
  const struct {
    const char* id;
    DownloadStatus status;
    const char* caption;
  } cases[] = {
      {"40400000", DownloadStatus::ErrorStatus, "下载失败！视频获取失败"},
      {"20400000", DownloadStatus::Empty, "下载失败！视频内容为空"},
      {"99999999", DownloadStatus::NoAnswer, "下载失败！视频获取失败"},  // over the body cap
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    test::TempFolder dir;
    const std::string name = std::string("淘宝视频") + c.id + ".mp4";
    // Placed under the exact name the download would write, so a file opened or replaced too early
    // would destroy this text.
    ASSERT_TRUE(writeFileAtomic(dir.path() / name, "earlier video"));
    const VideoPlan plan{"http://cloud.video.taobao.com" + std::string(test::kShareVideoPath) + c.id + ".mp4", name};
    const DownloadResult r = downloadVideo(Extraction(HttpClient(capped), nullptr), plan, dir.path());
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(videoFinalText(r), c.caption);
    // One name and no other: a failed download must not leave a partial file beside the old one
    // either.
    EXPECT_EQ(names(dir.path()), std::vector<std::string>{name});
    EXPECT_EQ(bytes(dir.path() / name), "earlier video");
  }
  // The same large video fits under the shipped cap.
  test::TempFolder dir;
  const VideoPlan big{"http://cloud.video.taobao.com" + std::string(test::kShareVideoPath) + "99999999.mp4", "淘宝视频99999999.mp4"};
  EXPECT_TRUE(downloadVideo(Extraction(HttpClient(*settings_), nullptr), big, dir.path()).saved());
}

TEST_F(MediaDownloadTest, ShareVideoFlashFormIsFetchedAsMp4) {
  test::TempFolder dir;
  // Follows one typed address through both steps, from the check that turns it into a plan to the
  // download that uses the plan.
  const ShareVideoCheck check =
      shareVideoPlan("//cloud.video.taobao.com/play/u/2206000000001/p/1/e/1/t/1/12345678.swf", *settings_);
  ASSERT_TRUE(check.plan);
  EXPECT_TRUE(downloadVideo(Extraction(HttpClient(*settings_), nullptr), *check.plan, dir.path()).saved());
  EXPECT_EQ(bytes(dir.path() / "淘宝视频12345678.mp4"), test::videoBytes(std::string(test::kShareVideoPath) + "12345678.mp4"));
  // The target the server recorded proves which form was requested: the MP4 path, not the ".swf"
  // that was typed.
  EXPECT_EQ(server_->lastRequest().target, std::string(test::kShareVideoPath) + "12345678.mp4");
}

// ---------------------------------------------------------------------------------
// Wireless detail

TEST(WirelessDetail, TaobaoAddressesAreKnownByTheirHost) {
  // Subdomains count, so "h5.m.taobao.com" is Taobao even without a scheme. A "from=taobao.com" in
  // the query of a Tmall address does not make it one.
  const Settings s = shippedSettings();
  EXPECT_TRUE(isTaobaoAddress("https://item.taobao.com/item.htm?id=1", s));
  EXPECT_TRUE(isTaobaoAddress("h5.m.taobao.com/awp/core/detail.htm?id=1", s));
  EXPECT_FALSE(isTaobaoAddress("https://detail.m.tmall.com/item.htm?id=520000000030", s));
  EXPECT_FALSE(isTaobaoAddress("https://detail.m.tmall.com/item.htm?id=1&from=taobao.com", s));
  EXPECT_EQ(wirelessProgress(9, 12), "下载中(9/12)");
}

TEST_F(MediaDownloadTest, WirelessPicturesAreNumberedWithoutASeparator) {
  // Without a stem the name is the platform prefix, the item id and the two-digit number run
  // together: 520000000030 and 01 give "52000000003001". With a stem, "_" stands before the
  // number. The chosen files cover both extensions and the step from 9 to 10.
  const struct {
    const char* stem;
    std::vector<std::string> some;  // files 1, 3, 9 and 10
  } cases[] = {
      {"", {"天猫无线52000000003001.jpg", "天猫无线52000000003003.png", "天猫无线52000000003009.jpg", "天猫无线52000000003010.jpg"}},
      {"详情", {"详情_01.jpg", "详情_03.png", "详情_09.jpg", "详情_10.jpg"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stem);
    test::TempFolder dir;
    std::vector<int> done;
    const DownloadRun run =
        runDownloader(wirelessDetailDownloader(c.stem), Extraction(HttpClient(*settings_), nullptr),
                      "http://detail.m.tmall.com/item.htm?id=520000000030", dir.path(), 4,
                      [&done](int d, int, const DownloadResult&) { done.push_back(d); });
    EXPECT_EQ(run.summary.saved, 12);
    // With four connections the pictures may finish in any order, but the last report must have
    // counted all twelve.
    EXPECT_EQ(done.back(), 12);
    const std::vector<std::string> got = names(dir.path());
    EXPECT_EQ(got.size(), 12u);
    for (const std::string& f : c.some) EXPECT_TRUE(std::find(got.begin(), got.end(), f) != got.end()) << f;
    // A protocol-relative picture address is fetched with "http:".
    EXPECT_EQ(bytes(dir.path() / c.some[3]), test::downloadPicture("/dl/wireless/w10.jpg"));
    EXPECT_EQ(downloadFinalText(run, kWirelessDone), "下载完毕！");
  }
}

TEST_F(MediaDownloadTest, WirelessPageWithoutPicturesSaysSo) {
  test::TempFolder dir;
  const DownloadRun run = runDownloader(wirelessDetailDownloader(), Extraction(HttpClient(*settings_), nullptr),
                                        "http://detail.m.tmall.com/item.htm?id=520000000031", dir.path(), 1, {});
  // The page itself was read, so the text below means "nothing found" and is not the result of a
  // failed fetch.
  EXPECT_TRUE(run.fetched);
  EXPECT_EQ(run.summary.total, 0);
  EXPECT_EQ(downloadFinalText(run, kWirelessDone), "没有找到图片！");
  EXPECT_TRUE(names(dir.path()).empty());
}
