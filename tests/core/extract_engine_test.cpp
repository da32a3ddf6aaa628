// The engine the extractors and downloaders share: addresses, page text, matches, the
// row and file loops, and the download writer.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "core/download.h"
#include "core/extraction.h"
#include "core/file_io.h"
#include "core/script_strings.h"
#include "core/text_util.h"
#include "core/web_address.h"
#include "tests/support/server/fixture_server.h"
#include "tests/support/server/shop_fixtures.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;
using namespace velmora;
using velmora::test::FixtureServer;

namespace {

// Adds a sorted listing of the folder's direct entries to the shared helper, so a test can compare
// the whole content with a literal list and notice leftovers as well as missing files.
class TempFolder : public velmora::test::TempFolder {
 public:
  // Every file under the folder's parent that appeared outside it would show up here too;
  // tests look at the folder itself and at its parent.
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(path())) out.push_back(e.path().filename().string());
    // directory_iterator gives entries in no specified order, so the listing is sorted before
    // tests compare it with fixed lists.
    std::sort(out.begin(), out.end());
    return out;
  }
};

std::string fixture(const std::string& rel) { return velmora::test::fixtureFile(rel); }

// A file that can't be read turns into the text "<missing>", so a comparison fails with a readable
// message instead of reading an empty optional.
std::string contents(const fs::path& p) { return readFile(p).value_or("<missing>"); }

}  // namespace

TEST(WebAddress, OnlyHttpAndHttpsAreFetched) {
  struct Case {
    const char* typed;
    const char* expected;  // nullptr: refused
  };
  const Case cases[] = {
      {"https://item.jd.com/100012043978.html", "https://item.jd.com/100012043978.html"},
      {"  HTTP://Shop.Taobao.com/  ", "HTTP://Shop.Taobao.com/"},
      {"item.jd.com/1.html", "http://item.jd.com/1.html"},
      {"localhost:8080/x", "http://localhost:8080/x"},
      {"", nullptr},
      {"   ", nullptr},
      {"javascript:alert(1)", nullptr},
      {"file:///etc/passwd", nullptr},
      {"ftp://example.com/a.jpg", nullptr},
      {"mailto:a@b.com", nullptr},
      {"http://", nullptr},
      {"http://a.com/x\r\nHost: b", nullptr},
  };
  for (const Case& c : cases) {
    const auto got = webAddress(c.typed);
    if (c.expected) {
      // ASSERT rather than EXPECT, because the next line dereferences the result and must not run
      // when it is empty.
      ASSERT_TRUE(got) << c.typed;
      EXPECT_EQ(*got, c.expected);
    } else {
      EXPECT_FALSE(got) << c.typed;
    }
  }
}

// Runs the same input through pastedAddress, webAddress and checkAddress, which must agree on
// refusing blanks, control characters and line breaks inside an address.
TEST(WebAddress, OneCheckForEveryPastedAddress) {
  struct Case {
    const char* typed;
    const char* expected;  // nullptr: refused
  };
  // Blanks at the ends are trimmed, but the same characters in the middle refuse the address.
  // Where a "b" follows a hex escape the literal is split in two, because b is itself a hex digit
  // and would be read as part of the escape.
  const Case cases[] = {
      {" \t https://x.tmall.com/?q=1 \r\n", "https://x.tmall.com/?q=1"},  // ends trimmed
      {"https://x.tmall.com/?q=1\r\nSet-Cookie: a=1", nullptr},
      {"https://x.tmall.com/?q=1\nX", nullptr},
      {"https://x.tmall.com/a b", nullptr},
      {"https://x.tmall.com/a\tb", nullptr},
      {"https://x.tmall.com/a\x7f", nullptr},
      {"https://x.tmall.com/\xc2\x85", nullptr},      // C1 line break
      {"https://x.tmall.com/a\xc2\xa0" "b", nullptr},  // no-break space
      {"https://x.tmall.com/a\xe3\x80\x80" "b", nullptr},  // full-width space
      {"https://x.tmall.com/\xe2\x80\xa8", nullptr},  // line separator
      {"https://x.tmall.com/店铺?q=春装", "https://x.tmall.com/店铺?q=春装"},
  };
  for (const Case& c : cases) {
    const auto got = pastedAddress(c.typed);
    if (c.expected) {
      ASSERT_TRUE(got) << c.typed;
      EXPECT_EQ(*got, c.expected);
    } else {
      EXPECT_FALSE(got) << c.typed;
      EXPECT_FALSE(webAddress(c.typed)) << c.typed;
      // checkAddress reports the other way round from the two functions above: a value means the
      // address is refused and carries the message and the control to point at, and no value means
      // it is accepted.
      const auto refused = checkAddress("地址框", c.typed, "请输入店铺地址");
      ASSERT_TRUE(refused);
      EXPECT_EQ(refused->message, kAddressWithBreaks);
      EXPECT_EQ(refused->control, "地址框");
    }
  }
}

TEST(WebAddress, CheckAsksForTheAddress) {
  auto empty = checkAddress("地址框", "", "请输入店铺地址");
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->kind, Outcome::Kind::Invalid);
  EXPECT_EQ(empty->control, "地址框");
  EXPECT_EQ(empty->message, "请输入店铺地址");
  auto foreign = checkAddress("地址框", "file:///etc/passwd", "请输入店铺地址");
  ASSERT_TRUE(foreign);
  EXPECT_EQ(foreign->message, "请输入以http://或https://开头的网址");
  EXPECT_FALSE(checkAddress("地址框", "https://item.jd.com/1.html", "请输入店铺地址"));
}

// Sorts addresses by platform and kind using host names read from the ini text, so a change of
// host needs only a change of settings.
TEST(WebAddress, PlatformAndKindComeFromTheHostsInTheSettings) {
  // Only the hosts that the cases below rely on are given, which keeps the test independent of the
  // shipped settings.
  const Settings s = Settings::fromIni(
      "[hosts]\ntaobao_domain=taobao.com\ntmall_domain=tmall.com\ntaobao_item_host=item.taobao.com\n"
      "tmall_item_host=detail.tmall.com\njd_item_host=item.jd.com\nMSHOPHOST=shop.m.taobao.com\n");
  struct Case {
    const char* typed;
    Platform platform;
    AddressKind kind;
    const char* itemId;
  };
  // The item id must be numeric and its parameter name may be in capitals, so ID=42 gives 42 while
  // id=4x2 leaves a Tmall address of kind Other. One label before the domain makes a shop, two as
  // in a.b.taobao.com do not. The domain must match at a dot and at the end of the host, which
  // keeps evil-taobao.com and taobao.com.evil.example Unknown.
  const Case cases[] = {
      {"https://item.taobao.com/item.htm?spm=a1&id=520813250866", Platform::Taobao, AddressKind::Item, "520813250866"},
      {"detail.tmall.com/item.htm?ID=42&skuId=7", Platform::Tmall, AddressKind::Item, "42"},
      {"https://detail.tmall.com/item.htm?id=4x2", Platform::Tmall, AddressKind::Other, ""},  // no usable id
      {"https://item.jd.com/100012043978.html", Platform::Jd, AddressKind::Item, "100012043978"},
      {"https://item.jd.com/list.html", Platform::Jd, AddressKind::Other, ""},
      {"https://velmora.taobao.com/", Platform::Taobao, AddressKind::Shop, ""},
      {"velmora.tmall.com/search.htm?q=1", Platform::Tmall, AddressKind::Shop, ""},
      {"https://shop.m.taobao.com/shop/shop_index.htm?shop_id=123", Platform::Taobao, AddressKind::Shop, ""},
      {"https://pages.tmall.com/wow/a/act/tmall/tmc/1", Platform::Tmall, AddressKind::Campaign, ""},
      {"https://www.taobao.com/markets/nvzhuang", Platform::Taobao, AddressKind::Campaign, ""},
      {"https://www.taobao.com/", Platform::Taobao, AddressKind::Other, ""},
      {"https://a.b.taobao.com/", Platform::Taobao, AddressKind::Other, ""},
      {"https://evil-taobao.com/item.htm?id=1", Platform::Unknown, AddressKind::Other, ""},
      {"https://taobao.com.evil.example/", Platform::Unknown, AddressKind::Other, ""},
      {"javascript:alert(1)", Platform::Unknown, AddressKind::Other, ""},
  };
  for (const Case& c : cases) {
    const AddressClass got = classifyAddress(c.typed, s);
    EXPECT_EQ(got.platform, c.platform) << c.typed;
    EXPECT_EQ(got.kind, c.kind) << c.typed;
    EXPECT_EQ(got.itemId, c.itemId) << c.typed;
  }
  // Without the hosts in the settings nothing is recognised.
  EXPECT_EQ(classifyAddress("https://item.taobao.com/item.htm?id=1", Settings{}).platform, Platform::Unknown);
}

// Feeds numbered rows to RowBlocks and records each block it hands on: blocks go out when full,
// when the waiting time is up, or on flush, with the number of their last row.
TEST(RowBlocks, RowsGoOnInFullBlocksThenTheRestInOrder) {
  std::vector<std::pair<std::size_t, int>> sent;  // block size, last number
  std::vector<std::string> order;
  // The waiting time of an hour can't run out during the test, so here only a full block of 200 or
  // a flush sends rows.
  RowBlocks blocks(
      [&](std::vector<Row> rows, int last) {
        sent.emplace_back(rows.size(), last);
        for (const Row& r : rows) order.push_back(r.at(0));
      },
      200, std::chrono::hours(1));
  // 450 rows fill two blocks, ending at rows 200 and 400, and leave 50 for the flush, which
  // reports 450 as its last number.
  for (int i = 1; i <= 450; ++i) blocks.add(i, Row{std::to_string(i)});
  blocks.flush();
  blocks.flush();  // nothing left: nothing sent
  const std::vector<std::pair<std::size_t, int>> want = {{200, 200}, {200, 400}, {50, 450}};
  EXPECT_EQ(sent, want);
  ASSERT_EQ(order.size(), 450u);
  EXPECT_EQ(order.front(), "1");
  EXPECT_EQ(order.back(), "450");

  // Rows that come slowly are not held back for a full block.
  sent.clear();
  // With a waiting time of zero each added row is already due, so add sends it at once without a
  // flush.
  RowBlocks slow([&](std::vector<Row> rows, int last) { sent.emplace_back(rows.size(), last); }, 200,
                 std::chrono::milliseconds(0));
  slow.add(1, Row{"a"});
  // The number jumps from 1 to 3 on purpose: the callback must get the row's own number, 3, and
  // not a count of rows sent, which would be 2.
  slow.add(3, Row{"b"});
  EXPECT_EQ(sent, (std::vector<std::pair<std::size_t, int>>{{1, 1}, {1, 3}}));
}

TEST(JsString, EscapesAreDecoded) {
  struct Case {
    const char* escaped;
    const char* decoded;
  };
  const Case cases[] = {
      {R"(\u003cdiv\u003e)", "<div>"},
      {R"(\"quoted\")", "\"quoted\""},
      {R"(https:\/\/img.alicdn.com\/a.jpg)", "https://img.alicdn.com/a.jpg"},
      {R"(a\nb\r\nc\td)", "a\nb\r\nc\td"},
      {R"(back\\slash)", "back\\slash"},
      {R"(\u65b0\u54c1)", "新品"},
      {R"(\ud83d\ude00)", "\xF0\x9F\x98\x80"},
      {R"(\ud83dx)", "\xEF\xBF\xBDx"},
      {R"(\x41\'b)", "A'b"},
      {R"(\uZZZZ)", "uZZZZ"},
      {R"(ends with \)", "ends with \\"},
      {"plain 中文", "plain 中文"},
  };
  for (const Case& c : cases) EXPECT_EQ(unescapeJsString(c.escaped), c.decoded) << c.escaped;
}

// Checks that a string field can be pulled out of a script answer without the callback wrapper
// around it being removed first, and that the value comes back already unescaped.
TEST(JsString, FieldOfAScriptCall) {
  EXPECT_EQ(jsonStringField(R"(cb({"1":{"content":"<p>\"a\"<\/p>","moduleId":"1"}}))", "content"),
            "<p>\"a\"</p>");
  // The first "content" is a value, followed by a comma and not a colon, so the search must go on
  // to the real key. Blanks around the colon are allowed.
  EXPECT_EQ(jsonStringField(R"({"x":"content","content" : "y"})", "content"), "y");
  // Escaped quotes belong to the value. Stopping at the first one would cut the result to a single
  // letter, and the escaped text that looks like a moduleId key must not end it either.
  EXPECT_EQ(jsonStringField(R"({"content":"a\",\"moduleId\":\"b","moduleId":"1"})", "content"),
            "a\",\"moduleId\":\"b");
  // No value comes back for a string that is never closed, for a number in place of a string, or
  // for a field that isn't there, so callers can tell these from an empty string.
  EXPECT_FALSE(jsonStringField(R"({"content":"never closed)", "content"));
  EXPECT_FALSE(jsonStringField(R"({"content":12})", "content"));
  EXPECT_FALSE(jsonStringField("callbackGetMods1({})", "content"));
}

// Shows the contract of findMatches: group(1) is the first capture, and asking for a group that
// isn't held gives an empty string instead of failing.
TEST(FindMatches, GroupsAndDefaults) {
  const auto m = findMatches("data-sku=\"(.+?)\" DATA-VALUE=", R"(<i data-sku="1" data-value="a"><i data-sku="2" data-value="b">)");
  ASSERT_EQ(m.size(), 2u);  // case-insensitive by default
  EXPECT_EQ(m[0].group(1), "1");
  EXPECT_EQ(m[1].group(1), "2");
  EXPECT_EQ(m[1].group(2), "");
  // Group 0 is empty as well: the text of the whole match is not kept, so a pattern has to capture
  // what its caller needs.
  EXPECT_EQ(m[1].group(0), "");
  // A pattern that doesn't compile yields no matches and doesn't throw.
  EXPECT_TRUE(findMatches("(unclosed", "anything").empty());

  // "ſ" and the Kelvin sign are no "s" or "k", as in the browsers the patterns were
  // written for.
  const auto signs = findMatches("data-sku=\"(.+?)\" data-value=",
                                 "<i data-\xC5\xBFku=\"1\" data-value=\"a\"><i data-s\xE2\x84\xAAu=\"2\" data-value=\"b\">"
                                 "<i data-sKU=\"3\" data-value=\"c\">");
  // Only the third tag counts. Its capital K and U are plain ASCII and match without regard to
  // case, whereas the first two tags would match only under Unicode case folding.
  ASSERT_EQ(signs.size(), 1u);
  EXPECT_EQ(signs[0].group(1), "3");
}

// Gives each test its own fixture server, settings that cover the listed host names, and a client
// made from those settings.
class ExtractionTest : public ::testing::Test {
 protected:
  ExtractionTest() : settings_(server_.settingsFor({"img.alicdn.com", "shop.fixture.test"})), client_(settings_) {}

  // Members are initialised in the order they are declared, and the constructor builds settings_
  // from server_ and client_ from settings_, so these three lines must keep their order.
  FixtureServer server_;
  Settings settings_;
  HttpClient client_;
};

// Follows a page from raw bytes to UTF-8 text, then checks that error statuses and unusable
// answers leave fetched false.
TEST_F(ExtractionTest, PagesAreDecodedByTheirCharsetAndFailuresAreNotPages) {
  server_.on("/utf8", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("<p>新品首发</p>", "text/html; charset=utf-8");
  });
  const Extraction ex(client_, nullptr);
  // BodyUse::Both keeps the raw bytes beside the decoded text, so both sides of the conversion can
  // be checked on one answer.
  const Page gbk = ex.page("http://shop.fixture.test/fixtures/shop/shop_home.html", BodyUse::Both);
  EXPECT_TRUE(gbk.fetched);
  // The literal is UTF-8, so it is found only if the page text was converted; the bytes compared
  // next must still equal the file on disk.
  EXPECT_NE(gbk.text.find("店铺设计：<a"), std::string::npos);
  EXPECT_EQ(gbk.bytes, fixture("shop/shop_home.html"));
  // Fetched for its text, a page is held once: as text.
  const Page textOnly = ex.page("http://shop.fixture.test/fixtures/shop/shop_home.html");
  EXPECT_TRUE(textOnly.fetched);
  EXPECT_EQ(textOnly.text, gbk.text.str());
  EXPECT_TRUE(textOnly.bytes.empty());
  EXPECT_EQ(ex.plainPage("http://shop.fixture.test/utf8").text, "<p>新品首发</p>");

  struct Case {
    const char* path;
    int status;
  };
  // The empty and cut answers must be reported as not fetched just like 404 and 500, so callers
  // need to test only one flag.
  for (const Case& c : {Case{"/status/404", 404}, Case{"/status/500", 500}, Case{"/empty", 200}, Case{"/cut?n=1000", 200}}) {
    const Page p = ex.page(std::string("http://shop.fixture.test") + c.path);
    EXPECT_FALSE(p.fetched) << c.path;
  }
  EXPECT_FALSE(ex.page("http://unknown.example.invalid/").fetched);
}

// Checks that downloadToFile touches its target only after a complete, successful answer, and that
// each way of failing has its own status.
TEST_F(ExtractionTest, DownloadWritesOnlyWholeSuccessfulAnswers) {
  TempFolder folder;
  const fs::path target = folder.path() / "kept.jpg";
  struct Case {
    const char* url;
    DownloadStatus status;
  };
  const Case failures[] = {
      {"http://img.alicdn.com/status/404", DownloadStatus::ErrorStatus},
      {"http://img.alicdn.com/status/503", DownloadStatus::ErrorStatus},
      {"http://img.alicdn.com/empty", DownloadStatus::Empty},
      {"http://img.alicdn.com/cut?n=4000", DownloadStatus::NoAnswer},
      {"http://nowhere.example.invalid/a.jpg", DownloadStatus::NoAnswer},
      {"file:///etc/passwd", DownloadStatus::NoAnswer},
  };
  for (const Case& c : failures) {
    // The old picture is written afresh for each case, so damage done by one failure can't hide or
    // cause a mismatch in the next.
    ASSERT_TRUE(writeFileAtomic(target, "old picture"));
    const DownloadResult r = downloadToFile(client_, c.url, target);
    EXPECT_EQ(r.status, c.status) << c.url;
    EXPECT_FALSE(r.saved());
    EXPECT_EQ(contents(target), "old picture") << c.url;
  }
  // The loop showed that an existing file is kept; with the target gone, the same kind of failure
  // must not create one.
  fs::remove(target);
  EXPECT_EQ(downloadToFile(client_, "http://img.alicdn.com/empty", target).status, DownloadStatus::Empty);
  EXPECT_FALSE(fs::exists(target));  // nothing created either

  const DownloadResult ok = downloadToFile(client_, "http://img.alicdn.com/fixtures/shop/page_bg.jpg", target);
  EXPECT_TRUE(ok.saved());
  EXPECT_EQ(ok.httpStatus, 200);
  EXPECT_EQ(contents(target), fixture("shop/page_bg.jpg"));
  EXPECT_EQ(folder.names(), std::vector<std::string>{"kept.jpg"});  // no temporary left behind

  // The flag is already set when the call starts, so the result must be Cancelled and no file may
  // appear, although the picture itself is available.
  std::atomic<bool> cancel{true};
  EXPECT_EQ(downloadToFile(client_, "http://img.alicdn.com/fixtures/shop/nav_bg.png", folder.path() / "n.png", &cancel).status,
            DownloadStatus::Cancelled);
  EXPECT_FALSE(fs::exists(folder.path() / "n.png"));
}

TEST_F(ExtractionTest, FilesLandInsideTheFolderAndFailuresAreCounted) {
  TempFolder outer;
  // The test doesn't create this folder, so downloadFiles has to do so before it saves the first
  // picture.
  const fs::path folder = outer.path() / "保存";
  const std::string pic = "http://img.alicdn.com/fixtures/shop/nav_bg.png";
  // Names come from page text and may hold path parts. By the list expected below, a ".." and a
  // slash of either kind each become one underscore, so "../../x.sh" turns into "____x". An
  // extension that is missing or not a picture's gives way to the default jpg, while .png stays.
  const std::vector<DownloadItem> items = {
      {pic, "O1CN01navbg.png"},
      {pic, "../../x.sh"},
      {pic, "/etc/x"},
      {"http://img.alicdn.com/status/404", "missing.jpg"},
      {pic, "..\\evil.png"},
  };
  std::vector<std::pair<int, DownloadStatus>> heard;
  // The callback hears of each item once, numbered from 1 and in list order, failures included;
  // one failed item doesn't stop those after it.
  const DownloadSummary s = downloadFiles(client_, items, folder, "jpg", [&](int j, int total, const DownloadResult& r) {
    EXPECT_EQ(total, 5);
    heard.emplace_back(j, r.status);
  });
  EXPECT_EQ(s.total, 5);
  EXPECT_EQ(s.saved, 4);
  EXPECT_EQ(s.failed, 1);
  EXPECT_FALSE(s.cancelled);
  const std::vector<std::pair<int, DownloadStatus>> expected = {
      {1, DownloadStatus::Saved}, {2, DownloadStatus::Saved}, {3, DownloadStatus::Saved},
      {4, DownloadStatus::ErrorStatus}, {5, DownloadStatus::Saved}};
  EXPECT_EQ(heard, expected);

  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
  // Sorting is by byte value: the capital O comes before the underscore, and the underscore before
  // small letters, which explains the order of the expected list.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"O1CN01navbg.png", "____x.jpg", "__evil.png", "_etc_x.jpg"}));
  // Nothing climbed out: the parent holds only the folder.
  std::vector<std::string> outside;
  for (const auto& e : fs::directory_iterator(outer.path())) outside.push_back(e.path().filename().string());
  EXPECT_EQ(outside, std::vector<std::string>{"保存"});
  // This is where "../../x.sh" would end up if it were joined to the save folder unchanged: two
  // levels up, beside the outer folder.
  EXPECT_FALSE(fs::exists(outer.path().parent_path() / "x.sh"));
}

// Drives the row loop with two callbacks, one that makes a row from a match and one that receives
// it, and checks both skipping and cancelling.
TEST_F(ExtractionTest, RowsKeepTheirMatchNumbersAndStopWhenCancelled) {
  std::vector<Match> matches(5);
  // The groups vector holds captures only, so its element 0 is what group(1) returns.
  for (int i = 0; i < 5; ++i) matches[static_cast<std::size_t>(i)].groups = {std::to_string(i + 1)};
  std::atomic<bool> cancel{false};
  const Extraction ex(client_, &cancel);
  std::vector<int> heard;
  const int made = ex.rows(
      matches,
      [&](int i, const Match& m) -> std::optional<Row> {
        EXPECT_EQ(m.group(1), std::to_string(i));
        // No row for a match means that nothing is delivered for it, but later rows keep their own
        // numbers, so 3 follows 1.
        if (i == 2) return std::nullopt;
        if (i == 4) cancel = true;  // the window closed while module 4 was fetched
        return Row{std::to_string(i)};
      },
      [&](int i, int total, Row row) {
        EXPECT_EQ(total, 5);
        EXPECT_EQ(row.at(0), std::to_string(i));
        heard.push_back(i);
      });
  // Row 4 was made but is not delivered, because the flag is looked at again between making a row
  // and handing it over. The returned count covers delivered rows only, hence 2.
  EXPECT_EQ(heard, (std::vector<int>{1, 3}));
  EXPECT_EQ(made, 2);
}
