// The download engine and the downloaders made of it: names, rewrites, one and several
// connections, failures that keep files, and every platform's sample item.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <set>
#include <thread>

#include "core/download.h"
#include "core/extraction.h"
#include "core/file_io.h"
#include "core/settings.h"
#include "core/text_util.h"
#include "tests/support/server/download_fixtures.h"
#include "tests/support/server/fixture_server.h"
#include "tests/support/temp_folder.h"
#include "tools/download/description_image.h"
#include "tools/download/item_main_image.h"

namespace fs = std::filesystem;
using namespace velmora;
using velmora::test::FixtureServer;

namespace {

// The order of a directory listing is unspecified, so the names are sorted before they are
// compared. Everything directly in the folder is listed, which lets a test notice leftover
// temporary files as well as missing pictures.
std::vector<std::string> names(const fs::path& folder) {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(folder)) out.push_back(e.path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

// Reads the configuration from the source tree, so that the tests exercise the rules the program
// ships with.
Settings shippedSettings() { return Settings::load(fs::path(VELMORA_SOURCE_DIR) / "config" / "settings.ini"); }

// One server and one settings object serve the whole suite. A route added by one test therefore
// stays for the tests after it, and a test that needs a special answer should use a path of its
// own.
class DownloadersTest : public ::testing::Test {
 protected:
  // The server has to exist first, because the settings are made from it. The ini part is then
  // replaced by the shipped one: the markers and rules are the real ones, while the remaining
  // settings still lead to the fixture server.
  static void SetUpTestSuite() {
    server_ = new FixtureServer();
    test::serveDownloads(*server_);
    settings_ = new Settings(server_->settingsFor(test::downloadHosts()));
    settings_->ini = shippedSettings().ini;
  }
  static void TearDownTestSuite() {
    delete settings_;
    delete server_;
  }
  // The request list is shared too; without this, requests of an earlier test would be counted in
  // the next one.
  void SetUp() override { server_->clearRequests(); }

  // Progress is packed into one number, done * 1000 + total, so 3 of 25 is recorded as 3025 and a
  // run can be compared as a plain list. This works for totals below 1000. The vector has no lock,
  // so the callback has to be called by one thread at a time even when several connections are
  // used.
  DownloadRun run(const Downloader& d, const std::string& url, const fs::path& folder, int connections = 1,
                  std::vector<int>* progress = nullptr) {
    return runDownloader(d, Extraction(HttpClient(*settings_), nullptr), url, folder, connections,
                         [progress](int done, int total, const DownloadResult&) {
                           if (progress) progress->push_back(done * 1000 + total);
                         });
  }
  // Counts the requests whose target starts with the prefix; rfind from position 0 can match only
  // at the very start. The query is part of the target.
  int requestsFor(const std::string& prefix) const {
    int n = 0;
    for (const auto& r : server_->requests()) n += r.target.rfind(prefix, 0) == 0;
    return n;
  }

  // These are static because googletest builds a new fixture object for each test.
  static FixtureServer* server_;
  static Settings* settings_;
};
FixtureServer* DownloadersTest::server_ = nullptr;
Settings* DownloadersTest::settings_ = nullptr;

}  // namespace

// The rules differ in how they write the number. UnderscoreZero puts "_0" before any number, so 9
// gives _09 but 10 gives _010. UnderscorePadded fills up to two digits, giving _09 and _10. Zero
// and Padded do the same without the underscore. The string before the number form separates the
// id from the colour, and the last flag says whether the extension comes from the address: without
// it, b.png is saved as .jpg.
TEST(DownloadNames, EveryFormOfTheNamingRule) {
  using N = NameRule::Number;
  NameRule main{"天猫主图", true, false, "", N::UnderscoreZero, true};
  NameRule colour{"天猫主图", true, true, "_", N::Zero, true};
  NameRule jdColour{"京东主图", true, true, "", N::UnderscoreZero, true};
  NameRule fixedJpg{"一号店主图", true, false, "", N::UnderscoreZero, false};
  NameRule stem{"abc", false, false, "", N::UnderscorePadded, true};
  NameRule wireless{"天猫无线", true, false, "", N::Padded, true};
  struct Case {
    NameRule rule;
    const char* colour;
    int n;
    const char* url;
    const char* expected;
  };
  const Case cases[] = {
      {main, "", 1, "http://img/a.jpg_q90.jpg", "天猫主图42_01.jpg"},
      {main, "", 9, "http://img/a.jpg", "天猫主图42_09.jpg"},
      {main, "", 10, "http://img/a.jpg", "天猫主图42_010.jpg"},
      {colour, "红色", 1, "http://img/r.png_q90.png", "天猫主图42_红色01.png"},
      {jdColour, "黑色", 2, "http://img/b.jpg", "京东主图42黑色_02.jpg"},
      {fixedJpg, "", 3, "http://img/b.png", "一号店主图42_03.jpg"},
      {stem, "", 1, "http://img/b.gif", "abc_01.gif"},
      {stem, "", 9, "http://img/b.gif", "abc_09.gif"},
      {stem, "", 10, "http://img/b.gif", "abc_10.gif"},
      {wireless, "", 9, "http://img/b.jpg", "天猫无线4209.jpg"},
      {wireless, "", 10, "http://img/b.jpg", "天猫无线4210.jpg"},
  };
  for (const Case& c : cases) EXPECT_EQ(pictureName(c.rule, "42", c.colour, c.n, c.url), c.expected) << c.expected;
}

TEST(DownloadNames, ExtensionFromTheAddressPathOnlyWhenAllowed) {
  const std::pair<const char*, const char*> cases[] = {
      {"http://img/a.jpeg", ".jpeg"},          {"http://img/a.PNG", ".PNG"},
      {"http://img/a.bat", ".jpg"},            {"http://img/a.png?x=1.bat", ".png"},
      {"http://img/a.bat?x=1.png", ".jpg"},    {"http://img/a", ".jpg"},
      {"http://img.png", ".jpg"},              {"//img/x/b.gif#c.exe", ".gif"},
      {"http://img/a.jpg_.webp", ".webp"},
  };
  for (const auto& [url, ext] : cases) EXPECT_EQ(pictureExtension(url), ext) << url;
}

// Names are settled in order, and a taken name gets the next free number. The third a.jpg finds
// a_2.jpg in use and becomes a_3.jpg. The last item really is called a_2.jpg, but the second one
// already holds that name, so it turns into a_2_2.jpg. Names with nothing usable in them become
// "file" plus the given extension. The results stay in the order of the items.
TEST(DownloadNames, NamesOfOneRunNeverCollide) {
  const std::vector<DownloadItem> items = {{"u1", "a.jpg"}, {"u2", "a.jpg"}, {"u3", "."},  {"u4", " "},
                                           {"u5", ""},      {"u6", "a.jpg"}, {"u7", "a_2.jpg"}};
  const std::vector<std::string> got = runFileNames(items, ".jpg");
  const std::vector<std::string> expected = {"a.jpg", "a_2.jpg", "file.jpg", "file_2.jpg", "file_3.jpg", "a_3.jpg", "a_2_2.jpg"};
  EXPECT_EQ(got, expected);
}

// An address that already has a scheme must stay as it is, although it contains two slashes as
// well. With a second argument only addresses that go on with that text are completed, so
// //static/y is left alone.
TEST(DownloadSteps, ProtocolRelativeAddressesOnly) {
  EXPECT_EQ(completeProtocolRelative("url(//a/b) 'https://c' \"//d\""), "url(http://a/b) 'https://c' \"http://d\"");
  EXPECT_EQ(completeProtocolRelative("//img10/x //static/y https://img9/z", "img"),
            "http://img10/x //static/y https://img9/z");
  // Line ends are dropped, not turned into blanks, in all three forms.
  EXPECT_EQ(applySteps("a\r\nb\nc\rd", {TextStep::oneLine()}), "abcd");
  EXPECT_EQ(applySteps("x var d='a\\'b\\u4e2d' y", {TextStep::scriptString("var d='")}), "a'b中");
  EXPECT_EQ(applySteps("no script here", {TextStep::scriptString("var d='")}), "no script here");
  // Steps apply in the order of the list, each to the result of the one before.
  EXPECT_EQ(applySteps("//d/x", {TextStep::completeAddress(), TextStep::append("&c=1")}), "http://d/x&c=1");
}

// The summary holds total, saved, failed, cancelled and folder not writable, in that order. The
// texts are chosen by priority: a page that was not fetched comes first, then a run without
// pictures. An unwritable folder hides the counts even when a failure was recorded. Counts are
// also shown after a cancel with no failures, as 3 of 14 does here.
TEST(DownloadFinalText, CountsOnlyWhenSomethingFailed) {
  DownloadRun r;
  EXPECT_EQ(downloadFinalText(r, "下载完毕！"), kPageNotFetched);
  r.fetched = true;
  EXPECT_EQ(downloadFinalText(r, "下载完毕！"), "没有找到图片！");
  r.summary = {14, 14, 0, false, false};
  EXPECT_EQ(downloadFinalText(r, "下载完毕！"), "下载完毕！");
  r.summary = {14, 12, 2, false, false};
  EXPECT_EQ(downloadFinalText(r, "下载完毕！"), "下载完毕！成功12张，失败2张");
  r.summary = {14, 3, 0, true, false};
  EXPECT_EQ(downloadFinalText(r, "已下载完毕！"), "已下载完毕！成功3张，失败0张");
  r.summary = {14, 0, 1, false, true};
  EXPECT_EQ(downloadFinalText(r, "下载完毕！"), kFolderNotWritable);
}

// A single dot is fine anywhere, even alone, but two in a row are refused even in the middle of a
// name such as a..b. Both kinds of slash are refused whatever the system, and so is the colon.
TEST(DownloadRenameStem, NoSeparatorColonOrParent) {
  for (const char* ok : {"abc", "宝贝 详情", "a.b", "."}) EXPECT_TRUE(safeRenameStem(ok)) << ok;
  for (const char* bad : {"a/b", "a\\b", "c:x", "..", "a..b", "../x"}) EXPECT_FALSE(safeRenameStem(bad)) << bad;

  // The box's check: an empty stem gets the window's own message, an unsafe one the
  // shared one, and both point at the box.
  EXPECT_FALSE(checkRenameStem("box", "宝贝", "请输入文件名"));
  // The result is empty when the stem is fine, so it must be checked before it is read.
  const auto empty = checkRenameStem("box", "", "请输入文件名");
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->control, "box");
  EXPECT_EQ(empty->message, "请输入文件名");
  const auto unsafe = checkRenameStem("box", "../x", "请输入文件名");
  ASSERT_TRUE(unsafe);
  EXPECT_EQ(unsafe->control, "box");
  EXPECT_NE(unsafe->message.find(".."), std::string::npos);
}

// A value out of range is not clamped: 99 gives the default of 4, not the highest number allowed,
// and so do 0, text and an empty entry. 16 is still accepted.
TEST(DownloadConnections, FromTheSettingsWithASoundDefault) {
  const std::pair<const char*, int> cases[] = {{"", 4}, {"1", 1}, {"8", 8}, {"0", 4}, {"abc", 4}, {"99", 4}, {"16", 16}};
  for (const auto& [text, n] : cases) {
    Settings s = Settings::fromIni(std::string("[network]\ndownload_connections=") + text + "\n");
    EXPECT_EQ(downloadConnections(s), n) << text;
  }
  EXPECT_EQ(downloadConnections(shippedSettings()), 4);
}

// The first address contains the markers of two platforms, and the two tools decide it
// differently: the main image tool tries Tmall first, the description tool Taobao. The orders are
// separate, so changing one must not be expected to change the other. A platform can also be known
// to one tool only, as Yihaodian is.
TEST(DownloadPlatforms, FirstMarkerInOrderWins) {
  const Settings s = shippedSettings();
  const std::pair<const char*, ItemPlatform> items[] = {
      {"https://detail.tmall.com/item.htm?id=1&from=item.taobao.com", ItemPlatform::Tmall},
      {"https://item.taobao.com/item.htm?id=1", ItemPlatform::Taobao},
      {"https://item.jd.com/1.html", ItemPlatform::Jd},
      {"https://item.jd.hk/1.html", ItemPlatform::Jd},
      {"http://item.yhd.com/1.html", ItemPlatform::Yihaodian},
      {"http://product.dangdang.com/1.html", ItemPlatform::Dangdang},
      {"https://detail.1688.com/offer/1.html", ItemPlatform::Alibaba},
      {"https://www.example.com/", ItemPlatform::Unknown},
  };
  for (const auto& [url, p] : items) EXPECT_EQ(itemMainImagePlatform(url, s), p) << url;
  const std::pair<const char*, DescriptionPlatform> descriptions[] = {
      {"https://detail.tmall.com/item.htm?id=1&from=item.taobao.com", DescriptionPlatform::Taobao},
      {"https://detail.tmall.com/item.htm?id=1", DescriptionPlatform::Tmall},
      {"https://detail.1688.com/offer/1.html", DescriptionPlatform::Alibaba},
      {"https://item.jd.com/1.html", DescriptionPlatform::Jd},
      {"https://item.yhd.com/1.html", DescriptionPlatform::Unknown},
  };
  for (const auto& [url, p] : descriptions) EXPECT_EQ(descriptionPlatform(url, s), p) << url;
}

TEST_F(DownloadersTest, EveryPlatformsMainAndColourPictures) {
  // Each file name stands with the path its picture must come from, and the expected bytes are
  // made from that path. Two pictures saved under each other's names would therefore fail,
  // although the listing looks right.
  struct Case {
    const char* url;
    std::vector<std::pair<std::string, std::string>> files;  // name, picture path
    std::string clipboard = {};
  };
  // Colour pictures are counted apart from the main ones. For Tmall the count starts at 1 again
  // after three main pictures and then runs on over the colours: red is 01 and blue 02. Only the
  // Yihaodian case expects text for the clipboard, the markup of its colour list; for the others
  // it must stay empty.
  const Case cases[] = {
      {"http://detail.tmall.com/item.htm?id=520000000002",
       {{"天猫主图520000000002_01.jpg", "/dl/tmall/main1.jpg_q90.jpg"},
        {"天猫主图520000000002_02.jpg", "/dl/tmall/main2.jpg_q90.jpg"},
        {"天猫主图520000000002_03.png", "/dl/tmall/main3.png_q90.png"},
        {"天猫主图520000000002_红色01.png", "/dl/tmall/red.png_q90.png"},
        {"天猫主图520000000002_蓝色02.jpg", "/dl/tmall/blue.jpg_q90.jpg"}}},
      {"http://item.jd.com/100000000123.html",
       {{"京东主图100000000123_01.jpg", "/n12/jfs/t1/dl/jd1.jpg"},
        {"京东主图100000000123_02.png", "/n12/jfs/t1/dl/jd2.png"},
        {"京东主图100000000123黑色_01.jpg", "/n12/jfs/t1/dl/jdblack.jpg"}}},
      // The cross-border form wins even with the main site's in the address.
      {"http://item.jd.hk/200000000456.html?from=jd.com/9.html",
       {{"京东主图200000000456_01.jpg", "/n12/jfs/t1/dl/jd1.jpg"},
        {"京东主图200000000456_02.png", "/n12/jfs/t1/dl/jd2.png"},
        {"京东主图200000000456黑色_01.jpg", "/n12/jfs/t1/dl/jdblack.jpg"}}},
      {"http://item.yhd.com/300000001.html",
       {{"一号店主图300000001_01.jpg", "/dl/yhd/m1.jpg"},
        {"一号店主图300000001_02.jpg", "/dl/yhd/m2.jpg"},
        {"一号店颜色主图300000001_01.jpg", "/dl/yhd/c1.jpg"},
        {"一号店颜色主图300000001_02.jpg", "/dl/yhd/c2.jpg"}},
       "><li><img src=\"http://d6.yihaodianimg.com/dl/yhd/c1.jpg\" width=\"30\" height=\"30\"></li><li><img "
       "src=\"http://d6.yihaodianimg.com/dl/yhd/c2.jpg\" width=\"30\" height=\"30\"></li></ul>\n<div class=\""},
      {"http://product.dangdang.com/400000001.html",
       {{"当当主图400000001_01.jpg", "/dl/dd/1-1_u_6.jpg"},
        {"当当主图400000001_02.jpg", "/dl/dd/1-2_u_6.jpg"},
        {"当当颜色主图400000001_01.jpg", "/dl/dd/c1_u_6.jpg"}}},
      {"http://detail.1688.com/offer/700000000001.html",
       {{"阿里主图700000000001_01.jpg", "/dl/ali/a1.jpg"},
        {"阿里主图700000000001_02.jpg", "/dl/ali/a2.jpg"},
        {"阿里颜色主图700000000001_01.jpg", "/dl/ali/c1.jpg"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    test::TempFolder folder;
    // The platform is found from the address, so the case covers that choice as well as the
    // downloader built for it.
    const Downloader d = itemMainImageDownloader(itemMainImagePlatform(c.url, *settings_), *settings_);
    std::vector<int> progress;
    const DownloadRun r = run(d, c.url, folder.path(), 1, &progress);
    EXPECT_EQ(downloadFinalText(r, d.doneText), "下载完毕！");
    std::vector<std::string> expected;
    for (const auto& [name, path] : c.files) {
      expected.push_back(name);
      EXPECT_EQ(readFile(folder.path() / name).value_or("<missing>"), test::downloadPicture(path)) << name;
    }
    std::sort(expected.begin(), expected.end());
    // Comparing the full listing also catches a file that should not have been saved.
    EXPECT_EQ(names(folder.path()), expected);
    const int n = static_cast<int>(c.files.size());
    ASSERT_EQ(progress.size(), c.files.size());
    EXPECT_EQ(progress.back(), n * 1000 + n);  // reaches total/total
    EXPECT_EQ(r.clipboard, c.clipboard);
  }
}

TEST_F(DownloadersTest, TenthPictureAndHostileNamesStayInTheFolder) {
  test::TempFolder outer;
  // The test does not create this folder, so the run has to. Its name also checks paths outside
  // ASCII.
  const fs::path folder = outer.path() / "图片";
  const Settings& s = *settings_;
  DownloadRun r = run(itemMainImageDownloader(ItemPlatform::Tmall, s), "http://detail.tmall.com/item.htm?id=520000000010", folder);
  EXPECT_EQ(r.summary.saved, 10);
  EXPECT_TRUE(fs::exists(folder / "天猫主图520000000010_09.jpg"));
  EXPECT_TRUE(fs::exists(folder / "天猫主图520000000010_010.jpg"));

  test::TempFolder other;
  r = run(itemMainImageDownloader(ItemPlatform::Taobao, s), "http://item.taobao.com/item.htm?id=600000000001", other.path());
  EXPECT_EQ(r.summary.saved, 5);
  // Five pictures were reported as saved and five names are in this folder, so the one called
  // "../../x" did not land somewhere above it.
  const std::vector<std::string> got = names(other.path());
  // ".jpeg" keeps its dot, ".bat" is saved as ".jpg", "黑色/白色" and "../../x" name files
  // inside the folder.
  for (const char* name : {"淘宝主图600000000001_01.jpg", "淘宝主图600000000001_02.jpeg", "淘宝主图600000000001_03.jpg",
                           "淘宝主图600000000001_黑色_白色01.jpg"})
    EXPECT_NE(std::find(got.begin(), got.end(), name), got.end()) << name;
  EXPECT_EQ(got.size(), 5u);
  for (const std::string& name : got) EXPECT_EQ(name.find('/'), std::string::npos);
  // Only the name changes for the .bat address; the bytes are still those the server sent for it.
  EXPECT_EQ(readFile(other.path() / "淘宝主图600000000001_03.jpg").value_or(""), test::downloadPicture("/dl/taobao/run.bat"));
}

// The text in the place of the id holds dots and slashes. Such an id is dropped whole rather than
// cleaned up, and the picture is still saved, with nothing between the prefix and the number.
TEST_F(DownloadersTest, NonDigitIdsAreLeftOut) {
  Downloader d = itemMainImageDownloader(ItemPlatform::Yihaodian, *settings_);
  test::TempFolder folder;
  // The route has no host, because the fixture server answers for all the shop hosts.
  server_->on("/300000002.html", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("YHD_DETAIL.../../1\"><div class=\"hideBox\"><img src=\"http://d6.yihaodianimg.com/dl/yhd/m1.jpg\" /></div>",
                    "text/html; charset=utf-8");
  });
  const DownloadRun r = run(d, "http://item.yhd.com/300000002.html", folder.path());
  EXPECT_EQ(r.id, "");
  EXPECT_EQ(names(folder.path()), std::vector<std::string>({"一号店主图_01.jpg"}));
}

// Descriptions use the padded number form, so the tenth picture is _10 here where a main picture
// would be _010. Four connections are used, so the numbers have to follow the order on the page
// and not the order in which pictures finish.
TEST_F(DownloadersTest, DescriptionsOfTheFourPlatforms) {
  struct Case {
    const char* url;
    std::vector<std::pair<std::string, std::string>> files;
  };
  // Twenty-five pictures cross the step from one digit to two and keep four connections busy for
  // several rounds.
  std::vector<std::pair<std::string, std::string>> tmall;
  for (int i = 1; i <= 25; ++i)
    tmall.emplace_back("天猫详情描述520000000003" + std::string(i < 10 ? "_0" : "_") + std::to_string(i) + ".jpg",
                       "/dl/tmdesc/p" + std::to_string(i) + ".jpg");
  const Case cases[] = {
      {"http://item.taobao.com/item.htm?id=600000000001",
       {{"淘宝详情描述600000000001_01.jpg", "/dl/tbdesc/d1.jpg"}, {"淘宝详情描述600000000001_02.png", "/dl/tbdesc/d2.png"}}},
      {"http://detail.tmall.com/item.htm?id=520000000003", tmall},
      {"http://detail.1688.com/offer/700000000001.html",
       {{"阿里详情描述700000000001_01.jpg", "/dl/alidesc/a1.jpg"}, {"阿里详情描述700000000001_02.jpg", "/dl/alidesc/a2.jpg"}}},
      {"http://item.jd.com/100000000123.html",
       {{"京东详情描述100000000123_01.jpg", "/dl/jddesc/j1.jpg"},
        {"京东详情描述100000000123_02.png", "/dl/jddesc/j2.png"},
        {"京东描述页面100000000123.html", ""}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    test::TempFolder folder;
    const Downloader d = descriptionDownloader(descriptionPlatform(c.url, *settings_), *settings_);
    const DownloadRun r = run(d, c.url, folder.path(), 4);
    EXPECT_EQ(downloadFinalText(r, d.doneText), "已下载完毕！");
    std::vector<std::string> expected;
    for (const auto& [name, path] : c.files) {
      expected.push_back(name);
      // An empty path marks the saved JD page, which is no picture; here only its name is checked.
      if (!path.empty()) {
        EXPECT_EQ(readFile(folder.path() / name).value_or(""), test::downloadPicture(path)) << name;
      }
    }
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names(folder.path()), expected);
  }
  EXPECT_EQ(requestsFor("/kissy"), 0);  // the lazy-load placeholder is not a picture
}

// The page arrives as an escaped string inside a script call. It must be saved decoded, so no
// backslash may remain, and the expected text is converted from UTF-8 before the search because
// the file is kept in another encoding.
TEST_F(DownloadersTest, JdDescriptionPageIsGbkAndDecoded) {
  test::TempFolder folder;
  const Downloader d = descriptionDownloader(DescriptionPlatform::Jd, *settings_);
  run(d, "http://item.jd.com/100000000123.html", folder.path());
  const std::string page = readFile(folder.path() / "京东描述页面100000000123.html").value_or("");
  EXPECT_NE(page.find(fromUtf8("<p>中文描述</p>")), std::string::npos);
  EXPECT_EQ(page.find("\\"), std::string::npos);
  // No description, no page file.
  server_->on("/desc/100000000999", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("showdesc({\"date\":1,\"content\":\"\"})", "application/javascript");
  });
  // The item page names a description address, but the answer there has empty content. The page
  // counts as fetched, so the final text says that no picture was found and not that the page
  // failed.
  server_->on("/100000000999.html", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("desc: '//d1.3.cn/desc/100000000999?cdn=2',", "text/html");
  });
  test::TempFolder empty;
  const DownloadRun r = run(d, "http://item.jd.com/100000000999.html", empty.path());
  EXPECT_TRUE(names(empty.path()).empty());
  EXPECT_EQ(downloadFinalText(r, d.doneText), "没有找到图片！");
}

// Three outcomes must stay apart: the page loads but names no description, the page does not load,
// and the normal run. The first is a flag on the result and has its own final text.
TEST_F(DownloadersTest, DescriptionSaysWhenThePageNamesNoDescription) {
  server_->on("/100000000777.html", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("<html><body>下架的宝贝</body></html>", "text/html");
  });
  const Downloader d = descriptionDownloader(DescriptionPlatform::Jd, *settings_);
  auto describe = [&](const std::string& url, const fs::path& folder) {
    return runDescriptionDownload(d, Extraction(HttpClient(*settings_), nullptr), url, folder, 1,
                                  [](int, int, const DownloadResult&) {});
  };
  test::TempFolder folder;
  const DescriptionRun none = describe("http://item.jd.com/100000000777.html", folder.path());
  EXPECT_TRUE(none.noDescriptionAddress);
  EXPECT_EQ(descriptionFinalText(none), kNoDescriptionAddress);
  // Looking for the description address must reuse the page already fetched; a second request
  // would show up here.
  EXPECT_EQ(requestsFor("/100000000777.html"), 1);
  // A page that does not load still says so; one that names a description goes on as before.
  EXPECT_EQ(descriptionFinalText(describe("http://item.jd.com/status/404", folder.path())), kPageNotFetched);
  const DescriptionRun found = describe("http://item.jd.com/100000000123.html", folder.path());
  EXPECT_EQ(descriptionFinalText(found), "已下载完毕！");
  EXPECT_EQ(requestsFor("/100000000123.html"), 1);  // the item page is fetched once
}

// The stem takes the place of both the platform's prefix and the id, while the numbers stay
// padded. The first, tenth and last pictures show that the order is kept over four connections.
TEST_F(DownloadersTest, RenameStemNamesThePictures) {
  test::TempFolder folder;
  const Downloader d = descriptionDownloader(DescriptionPlatform::Tmall, *settings_, "abc");
  const DownloadRun r = run(d, "http://detail.tmall.com/item.htm?id=520000000003", folder.path(), 4);
  EXPECT_EQ(r.summary.saved, 25);
  EXPECT_EQ(readFile(folder.path() / "abc_01.jpg").value_or(""), test::downloadPicture("/dl/tmdesc/p1.jpg"));
  EXPECT_EQ(readFile(folder.path() / "abc_10.jpg").value_or(""), test::downloadPicture("/dl/tmdesc/p10.jpg"));
  EXPECT_EQ(readFile(folder.path() / "abc_25.jpg").value_or(""), test::downloadPicture("/dl/tmdesc/p25.jpg"));
}

// The number of connections may change the speed but nothing that can be seen: same names, same
// bytes, same progress. The expected progress runs 1025, 2025 and so on up to 25025, which is 1 of
// 25 to 25 of 25.
TEST_F(DownloadersTest, OneAndFourConnectionsWriteTheSameFolder) {
  test::TempFolder one, four;
  const Downloader d = descriptionDownloader(DescriptionPlatform::Tmall, *settings_);
  std::vector<int> p1, p4;
  run(d, "http://detail.tmall.com/item.htm?id=520000000003", one.path(), 1, &p1);
  run(d, "http://detail.tmall.com/item.htm?id=520000000003", four.path(), 4, &p4);
  ASSERT_EQ(names(one.path()), names(four.path()));
  for (const std::string& name : names(one.path()))
    EXPECT_EQ(readFile(one.path() / name), readFile(four.path() / name)) << name;
  std::vector<int> expected;
  for (int i = 1; i <= 25; ++i) expected.push_back(i * 1000 + 25);
  EXPECT_EQ(p1, expected);
  EXPECT_EQ(p4, expected);  // finished pictures counted in order, whatever finished first
}

TEST_F(DownloadersTest, FailedPicturesKeepExistingFilesAndAreCounted) {
  // Three ways to fail and one success: no such picture, an empty body, a body that is cut short,
  // and a good one.
  for (const char* p : {"/dl/f/missing.jpg", "/dl/f/empty.jpg", "/dl/f/cut.jpg", "/dl/f/good.jpg"}) test::servePicture(*server_, p);
  for (int connections : {1, 4}) {
    SCOPED_TRACE(connections);
    test::TempFolder folder;
    // Files from an earlier run lie under the names of the three pictures that will fail. They
    // must survive, so a target may be replaced only once its new content is complete.
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg"}) ASSERT_TRUE(writeFileAtomic(folder.path() / name, "old"));
    const std::vector<DownloadItem> items = {{server_->url("/dl/f/missing.jpg"), "a.jpg"},
                                             {server_->url("/dl/f/empty.jpg"), "b.jpg"},
                                             {server_->url("/dl/f/cut.jpg"), "c.jpg"},
                                             {server_->url("/dl/f/good.jpg"), "d.jpg"}};
    const DownloadSummary s = downloadFiles(HttpClient(*settings_), items, folder.path(), ".jpg", {}, nullptr, connections);
    EXPECT_EQ(s.saved, 1);
    EXPECT_EQ(s.failed, 3);
    EXPECT_EQ(downloadFinalText(s, "下载完毕！"), "下载完毕！成功1张，失败3张");
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg"}) EXPECT_EQ(readFile(folder.path() / name).value_or(""), "old") << name;
    EXPECT_EQ(readFile(folder.path() / "d.jpg").value_or(""), test::downloadPicture("/dl/f/good.jpg"));
    // Exactly four names: the failed transfers have left no temporary file behind.
    EXPECT_EQ(names(folder.path()), std::vector<std::string>({"a.jpg", "b.jpg", "c.jpg", "d.jpg"}));
  }
}

TEST_F(DownloadersTest, PageNotFetchedOrFolderNotWritable) {
  test::TempFolder folder;
  const Downloader d = itemMainImageDownloader(ItemPlatform::Tmall, *settings_);
  server_->on("/gone.htm", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
  DownloadRun r = run(d, "http://detail.tmall.com/gone.htm?id=520000000002", folder.path());
  EXPECT_EQ(downloadFinalText(r, d.doneText), kPageNotFetched);

  // A file where the folder should be: nothing can be saved there.
  const fs::path notAFolder = folder.path() / "file";
  ASSERT_TRUE(writeFileAtomic(notAFolder, "x"));
  // Drops the requests of the first run, so that the count at the end belongs to the second one
  // alone.
  server_->clearRequests();
  r = run(d, "http://detail.tmall.com/item.htm?id=520000000002", notAFolder);
  EXPECT_EQ(downloadFinalText(r, d.doneText), kFolderNotWritable);
  EXPECT_EQ(readFile(notAFolder).value_or(""), "x");
  // The folder is tried before any picture is requested, which saves transfers that could not be
  // stored.
  EXPECT_EQ(requestsFor("/dl/"), 0);
}

TEST_F(DownloadersTest, CancelStopsEveryTransferAndLeavesNoTemporaryFile) {
  test::TempFolder folder;
  std::vector<DownloadItem> items;
  // Each answer takes eight seconds and the run must end within five, so it can pass only if
  // transfers under way are broken off. Waiting for them to finish would be too slow.
  for (int i = 0; i < 6; ++i) items.push_back({server_->url("/slow?ms=8000&n=" + std::to_string(i)), "p" + std::to_string(i) + ".jpg"});
  // Atomic because the other thread sets it while the download is reading it.
  std::atomic<bool> cancel{false};
  const auto start = std::chrono::steady_clock::now();
  std::thread canceller([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    cancel = true;
  });
  const DownloadSummary s = downloadFiles(HttpClient(*settings_), items, folder.path(), ".jpg", {}, &cancel, 4);
  // A thread must be joined before it is destroyed, or the program is terminated.
  canceller.join();
  EXPECT_TRUE(s.cancelled);
  // Interrupted transfers count neither as saved nor as failed.
  EXPECT_EQ(s.saved + s.failed, 0);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  EXPECT_TRUE(names(folder.path()).empty());
  EXPECT_EQ(requestsFor("/slow"), 4);  // four at once, none started after the cancel
}

// Bodies go to disk as they arrive: a file far larger than one read arrives whole, and a
// body that breaks off or outgrows the cap after megabytes were written leaves neither a
// partial file nor a temporary one, and keeps the file it would have replaced.
TEST_F(DownloadersTest, StreamedBodiesAreWholeOrNothing) {
  constexpr std::size_t kBig = 6 * 1024 * 1024;
  std::string big(kBig, '\0');
  // The bytes vary with their position, so a piece that is lost, repeated or out of place is
  // noticed, which a body of equal bytes would show only by its length.
  for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>((i * 7919) >> 5);
  server_->on("/stream/big.jpg", [&big](const httplib::Request&, httplib::Response& res) {
    res.set_content(big, "image/jpeg");
  });
  // Sent in pieces with no length announced, so only the running count can stop it.
  server_->on("/stream/unsized.jpg", [](const httplib::Request&, httplib::Response& res) {
    res.set_chunked_content_provider("image/jpeg", [](std::size_t offset, httplib::DataSink& sink) {
      // The provider is called again and again with the number of bytes sent so far. Twenty pieces
      // of 256 KiB make 5 MiB; sixteen of them just fill the 4 MiB cap, and the next one crosses
      // it.
      if (offset >= 5u * 1024 * 1024) {
        sink.done();
        return true;
      }
      const std::string piece(256 * 1024, 'u');
      return sink.write(piece.data(), piece.size());
    });
  });
  // A copy, because the suite's settings are shared and the other cases need the larger limit.
  Settings capped = *settings_;
  capped.maxBodyBytes = 4 * 1024 * 1024;
  struct Case {
    const char* path;
    const Settings* settings;
    bool saved;
  };
  const Case cases[] = {
      {"/stream/big.jpg", settings_, true},
      {"/stream/big.jpg", &capped, false},        // announced too long
      {"/stream/unsized.jpg", &capped, false},    // grows past the cap mid-way
      {"/stream/unsized.jpg", settings_, true},
      {"/cut?n=6000000", settings_, false},       // connection dropped after 3 MB
  };
  for (int connections : {1, 4}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.path) + " with " + std::to_string(connections));
      test::TempFolder folder;
      ASSERT_TRUE(writeFileAtomic(folder.path() / "p.jpg", "old"));
      // The small second picture is expected to succeed every time, so a failure of the first must
      // not end the run. That makes two saved, or one where the first fails.
      const std::vector<DownloadItem> items = {{server_->url(c.path), "p.jpg"}, {server_->url("/bytes?n=10"), "q.jpg"}};
      const DownloadSummary s = downloadFiles(HttpClient(*c.settings), items, folder.path(), ".jpg", {}, nullptr, connections);
      EXPECT_EQ(s.saved, c.saved ? 2 : 1);
      EXPECT_EQ(names(folder.path()), std::vector<std::string>({"p.jpg", "q.jpg"}));
      const std::string got = readFile(folder.path() / "p.jpg").value_or("");
      // The large body is compared with == inside EXPECT_TRUE, so that a mismatch does not print
      // megabytes of data.
      if (!c.saved) EXPECT_EQ(got, "old");
      else if (std::string(c.path) == "/stream/big.jpg") EXPECT_TRUE(got == big);
      else EXPECT_EQ(got, std::string(5u * 1024 * 1024, 'u'));
    }
  }
}

// A run keeps its connections: forty pictures over two connections come on at most two,
// over HTTPS as well, and an error answer does not cost its connection.
TEST_F(DownloadersTest, ARunReusesItsConnections) {
  for (const bool tls : {false, true}) {
    SCOPED_TRACE(tls ? "https" : "http");
    // The loop runs twice on one server, and the counts below must cover a single pass.
    server_->clearRequests();
    test::TempFolder folder;
    std::vector<DownloadItem> items;
    for (int i = 0; i < 40; ++i) {
      // The numbers 5, 15, 25 and 35 ask for an error page, which gives the 4 failed and 36 saved
      // below. The different queries keep all forty addresses distinct.
      const std::string path = i % 10 == 5 ? "/status/404?n=" + std::to_string(i) : "/bytes?n=" + std::to_string(1000 + i);
      items.push_back({tls ? server_->tlsUrl(path) : server_->url(path), "p" + std::to_string(i) + ".jpg"});
    }
    const DownloadSummary s = downloadFiles(HttpClient(*settings_), items, folder.path(), ".jpg", {}, nullptr, 2);
    EXPECT_EQ(s.saved, 36);
    EXPECT_EQ(s.failed, 4);
    std::set<int> connections;
    // The server notes which connection a request came on, so the size of the set is the number of
    // connections opened. One would do as well, hence "at most two".
    for (const auto& r : server_->requests()) connections.insert(r.connection);
    // Forty requests for forty pictures: an error answer is not tried again.
    EXPECT_EQ(server_->requests().size(), 40u);
    EXPECT_LE(connections.size(), 2u);
    EXPECT_EQ(server_->requests().front().header("Accept"), "*/*");
  }
}
