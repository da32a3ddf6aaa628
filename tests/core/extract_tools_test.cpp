// The six shop-page extractors' logic, against sample pages served by the fixture server
// under the platforms' host names.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "core/extraction.h"
#include "core/file_io.h"
#include "core/settings.h"
#include "core/template_store.h"
#include "core/text_util.h"
#include "tests/support/server/fixture_server.h"
#include "tests/support/server/shop_fixtures.h"
#include "tools/extract/anchor_id.h"
#include "tools/extract/background_image.h"
#include "tools/extract/forbidden_word.h"
#include "tools/extract/jd_sku.h"
#include "tools/extract/module_code.h"
#include "tools/extract/shop_css.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;
using namespace velmora;
using velmora::test::FixtureServer;

namespace {

std::string fixture(const std::string& rel) { return test::fixtureFile(rel); }

using velmora::test::TempFolder;

const char* const kShop = "http://velmora.taobao.com/";
// The path under which the fixture server offers the shop's stylesheet; a test below registers its
// own handler there to make that one request fail.
const char* const kStylesheet = test::kShopStylesheetPath;


// Puts a sample shop on a fixture server under the platforms' host names, so the extractors run
// with real-looking addresses and answers the tests control.
class ShopExtractorTest : public ::testing::Test {
 protected:
  ShopExtractorTest() {
    settings_ = server_.settingsFor({"velmora.taobao.com", "item.jd.com", "img.alicdn.com"});
    // Replaces only the ini part. What settingsFor set up elsewhere in settings_ has to stay, so
    // this line must come after that call.
    settings_.ini = settings().ini;  // the shipped hosts (DESIGNCDN, ASSETDOMAIN, ...)
    test::serveShop(server_);
  }
  // Makes a new Extraction and client from settings_ on each call. The null pointer means there is
  // no cancel flag, so these runs can't be interrupted.
  Extraction extraction() const { return Extraction(HttpClient(settings_), nullptr); }

  FixtureServer server_;
  Settings settings_;
};

}  // namespace

// ---------------------------------------------------------------------------------------
// JD SKU

TEST(JdSku, ListWithTrailingCommaAndCount) {
  struct Case {
    const char* page;
    const char* list;
    std::size_t count;
  };
  // Each id is followed by a comma, the last one too, and an id that occurs twice is listed and
  // counted twice.
  const Case cases[] = {
      {"<div class=\"item\">无</div>", "", 0},
      {R"(<i data-sku="a" data-value="x"><i data-sku="b" data-value="y"><i data-sku="c" data-value="z">)", "a,b,c,", 3},
      {R"(<i data-sku="7" data-value="x"><i data-sku="7" data-value="y">)", "7,7,", 2},
      {"<i data-sku=\"1\"\n data-value=\"x\">", "", 0},  // the attributes must share a line
  };
  for (const Case& c : cases) {
    const auto skus = skusIn(c.page);
    EXPECT_EQ(skuList(skus), c.list) << c.page;
    EXPECT_EQ(skus.size(), c.count);
  }
  EXPECT_EQ(skuCountText(0), "检测到有0个SKU");
  EXPECT_EQ(skuCountText(3), "检测到有3个SKU");
}

// Runs the JD extractor against an https address, from fetching the page to the finished list.
TEST_F(ShopExtractorTest, JdItemPageOverHttps) {
  const JdSkuResult r = extractJdSkus(extraction(), "https://item.jd.com/100012043978.html");
  EXPECT_TRUE(r.fetched);
  // The first id comes back in fourth place: ids stay in page order and repeats are not removed.
  EXPECT_EQ(skuList(r.skus), "100012043978,100012043980,100012043982,100012043978,100035295081,");
  // The fetched flag separates a page that failed to load from one that loaded but has no SKU,
  // since both give an empty list.
  EXPECT_FALSE(extractJdSkus(extraction(), "https://item.jd.com/status/404").fetched);
}

// ---------------------------------------------------------------------------------------
// Module code

TEST(ModuleCode, WidgetAddressOnTheShopsOwnHost) {
  struct Case {
    const char* shop;
    const char* expected;
  };
  // The part that is the same for each shop. The module id appears twice, in ids and in the
  // callback name, and the slashes and dot-separated path stay percent-encoded as the server gets
  // them.
  const std::string query = "/widgetAsync.htm?ids=17346291&path=%2Fshop%2Fview_shop.htm&callback=callbackGetMods17346291&site_instance_id=150420117";
  const Case cases[] = {
      {"https://velmora.taobao.com/", "https://velmora.taobao.com"},
      {"https://velmora.taobao.com", "https://velmora.taobao.com"},
      {"https://velmora.tmall.com/shop/view_shop.htm?spm=a1z10.1-b.w5001.1", "https://velmora.tmall.com"},
      {"velmora.taobao.com", "http://velmora.taobao.com"},
      {"http://127.0.0.1:8080/", "http://127.0.0.1:8080"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(moduleAddress(c.shop, "17346291", "150420117"), c.expected + query) << c.shop;
  // An address that webAddress would refuse gives an empty string, not a request built on a
  // foreign scheme.
  EXPECT_EQ(moduleAddress("javascript:alert(1)", "1", "2"), "");
}

// Checks the quick length test that sorts out answers too short to hold a module before they are
// decoded.
TEST(ModuleCode, AnswersOf40BytesOrLessCarryNothing) {
  struct Case {
    std::string answer;
    bool carries;
  };
  // The limit lies between 40 and 41. The third answer is 44 characters as written, but only 38
  // are left once its escaped line break and backslashes are discounted, so it carries nothing.
  // The bare callback at the end has 28.
  const Case cases[] = {
      {std::string(40, 'x'), false},
      {std::string(41, 'x'), true},
      {std::string(38, 'x') + "\\r\\n" + "\\\\", false},  // escapes do not count
      {std::string(41, 'x') + "\\r\\n", true},
      {"callbackGetMods17346292({});", false},
  };
  for (const Case& c : cases) EXPECT_EQ(answerCarriesModule(c.answer), c.carries) << c.answer;
}

// Checks the way from a raw widget answer to the code shown to the user: the content field is
// found, unescaped, and freed of the frame around it.
TEST(ModuleCode, CodeIsDecodedAndTheFrameStripped) {
  // Every "<" escaped as \u003c, links with \/, quotes with \", line breaks with \n.
  EXPECT_EQ(moduleCodeFrom(toUtf8(fixture("shop/widget_17346291.js"))),
            "<div style=\"width:950px;height:500px;\">\n"
            "<a href=\"https://velmora.taobao.com/category.htm\" title=\"新品\">"
            "<img src=\"https://img.alicdn.com/imgextra/i1/1714128138/O1CN01banner.jpg\"></a>\n"
            "</div>");
  EXPECT_EQ(moduleCodeFrom(toUtf8(fixture("shop/widget_17346294.js"))),
            "<p style=\"color:#c00;\">店铺公告：全场满299包邮，7天无理由退换</p>");
  // Without the frame the content comes back whole.
  EXPECT_EQ(moduleCodeFrom(R"(cb({"1":{"content":"<p>a<\/p>","moduleId":"1"}}))"), "<p>a</p>");
  // At 68 characters this answer is longer than the 40 the length test asks for, so the lack of a
  // content field has to be noticed here and give no value.
  EXPECT_FALSE(moduleCodeFrom("callbackGetMods17346292({\"error\":\"module not found, please retry\"});"));
}

// Follows the extractor over the whole sample shop: one page, four modules, one widget request per
// module, and a row for each answer that carries code.
TEST_F(ShopExtractorTest, ModuleRowsLeaveAGapForAnEmptyAnswer) {
  std::vector<Row> rows;
  const ModuleCodeResult r = extractModuleCode(extraction(), kShop, [&](int i, int total, Row row) {
    EXPECT_EQ(total, 4);
    rows.push_back(std::move(row));
  });
  EXPECT_TRUE(r.fetched);
  // modules counts what the page lists and rows what was delivered; the difference of one is the
  // module whose answer is empty.
  EXPECT_EQ(r.modules, 4);
  EXPECT_EQ(r.rows, 3);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0][0], "第1个模块");
  EXPECT_EQ(rows[0][1], "新品首发");
  // The label keeps the module's place on the page, so the second row is called number 3 and the
  // gap shows which module had nothing to give.
  EXPECT_EQ(rows[1][0], "第3个模块");
  EXPECT_EQ(rows[1][1], "双11主会场");
  EXPECT_EQ(rows[1][2],
            "<style>.vm-11{width:990px;margin:0 auto;}</style>\r\n"
            "<div class=\"vm-11\"><img src=\"//img.alicdn.com/imgextra/i3/1714128138/O1CN0111.jpg\" usemap=\"#vm11\">"
            "<map name=\"vm11\"><area shape=\"rect\" coords=\"0,0,495,300\" "
            "href=\"https://velmora.taobao.com/search.htm?q=沙发\"></map></div>");
  EXPECT_EQ(rows[2][0], "第4个模块");
  EXPECT_EQ(rows[2][1], "店铺公告");

  std::vector<std::string> asked;
  for (const auto& req : server_.requests())
    if (req.target.rfind("/widgetAsync.htm", 0) == 0) asked.push_back(req.target.substr(21, 8));
  // "/widgetAsync.htm" is 16 characters and "?ids=" another 5, so the eight-digit id starts at 21.
  // The list shows that the module without a row was asked for too, and that requests follow page
  // order.
  EXPECT_EQ(asked, (std::vector<std::string>{"17346291", "17346292", "17346293", "17346294"}));
}

// When the shop page itself fails, the row callback is never called and fetched stays false, so
// the caller can show an error instead of an empty result.
TEST_F(ShopExtractorTest, ModuleCodeOfAPageThatCannotBeFetched) {
  int rows = 0;
  const ModuleCodeResult r = extractModuleCode(extraction(), "http://velmora.taobao.com/status/404", [&](int, int, Row) { ++rows; });
  EXPECT_FALSE(r.fetched);
  EXPECT_EQ(rows, 0);
}

// ---------------------------------------------------------------------------------------
// Shop stylesheet

TEST(ShopStylesheet, EditionBadgesLaterMarksWin) {
  const Settings& s = settings();
  // DESIGNCDN stands for a host kept in the settings; expandHosts fills it in, so the sample
  // markup matches what the code under test searches for.
  const std::string pro = s.expandHosts("<img src=\"//DESIGNCDN/tps/i4/TB1sa.tGFXXXXc.XFXXW7_A_FXX-113-21.png\">");
  const std::string basic = s.expandHosts("<img src=\"//DESIGNCDN/tps/i2/TB15UWFGVXXXXcwXFXXW7_A_FXX-113-21.png\">");
  const std::string tmall = "<p>" + s.host("TMALLMARK") + ".com 版权所有</p>";
  struct Case {
    std::string page;
    const char* edition;
  };
  // The marks are ranked 专业版, then 天猫版, then 基础版, and the highest one present wins. A page with
  // all three is therefore 基础版, and a page with none gets an empty edition.
  const Case cases[] = {
      {"<p>无标记</p>", ""},
      {pro, "专业版"},
      {tmall, "天猫版"},
      {basic, "基础版"},
      {pro + tmall, "天猫版"},
      {tmall + pro, "天猫版"},  // precedence is by mark, not by place on the page
      {pro + tmall + basic, "基础版"},
      {pro + basic, "基础版"},
      {"<p>tmall.com</p>", ""},  // the mark is searched case-sensitively
  };
  for (const Case& c : cases) EXPECT_EQ(shopEditionOf(c.page, s), c.edition) << c.page;
}

// The verdict rests on how often two selectors occur in the stylesheet, so the test builds
// stylesheets with chosen counts of each.
TEST(ShopStylesheet, PermissionVerdicts) {
  struct Case {
    int content;
    int navigation;
    CssPermission verdict;
  };
  // Equal counts such as 2 and 2 mean no permission, and different counts mean it is granted,
  // whichever is larger. Without any content selector nothing is judged, even when the navigation
  // selector occurs twice.
  const Case cases[] = {
      {2, 2, CssPermission::None},
      {2, 1, CssPermission::Granted},
      {1, 3, CssPermission::Granted},
      {0, 2, CssPermission::NotJudged},
      {0, 0, CssPermission::NotJudged},
  };
  for (const Case& c : cases) {
    std::string css;
    for (int i = 0; i < c.content; ++i) css += "#page #content .a{}\n";
    for (int i = 0; i < c.navigation; ++i) css += ".tshop-pbsm-shop-nav-ch .b{}\n";
    EXPECT_EQ(cssPermissionOf(css), c.verdict) << css;
  }
  EXPECT_EQ(cssPermissionOf(fixture("shop/shop.css")), CssPermission::Granted);
  // The platform's selectors are cut out but the blanks between them stay, which is why two spaces
  // are left in front of .menu.
  EXPECT_EQ(cleanStylesheet("#page #content .tshop-pbsm-shop-nav-ch .menu{float:left;}"), "  .menu{float:left;}");
}

TEST(ShopStylesheet, DesignNameAndStylesheetLink) {
  const std::string page = toUtf8(fixture("shop/shop_home.html"));
  EXPECT_EQ(designNameOf(page), "简约北欧风");
  // A page without a design name gives the word 无 and not an empty string, so the result can be
  // shown as it is.
  EXPECT_EQ(designNameOf("<p>没有设计</p>"), "无");
  EXPECT_EQ(stylesheetAddressOf(page, settings()), "http://img.alicdn.com/bao/uploaded/TB1vMa4LXXXXXaBXpXXSutbFXXX.css");
  EXPECT_EQ(stylesheetAddressOf("<link rel=\"stylesheet\" href=\"//g.alicdn.com/x.css\">", settings()), "");
}

// Walks through the four outcomes of the stylesheet extractor: copied, no link on the page, link
// found but not fetched, and shop page not fetched.
TEST_F(ShopExtractorTest, StylesheetOutcomes) {
  using Kind = ShopStylesheetResult::Kind;
  const ShopStylesheetResult ok = extractShopStylesheet(extraction(), kShop, settings_);
  EXPECT_EQ(ok.kind, Kind::Copied);
  EXPECT_EQ(ok.edition, "专业版");
  EXPECT_EQ(ok.design, "简约北欧风");
  EXPECT_EQ(ok.permission, CssPermission::Granted);
  // The expected text goes through the same cleaning as the result, so this compares fetching and
  // decoding; the next line checks separately that the selectors are really gone.
  EXPECT_EQ(ok.css, cleanStylesheet(toUtf8(fixture("shop/shop.css"))));
  EXPECT_EQ(ok.css.find("#page #content"), std::string::npos);
  // The shop page is read with the plain HTTP/1.0 request.
  EXPECT_EQ(server_.requests().front().version, "HTTP/1.0");

  // This page has a design name and an edition mark but no stylesheet link, so the extractor must
  // report NoStylesheet and still fill in what it found before that.
  server_.on("/nolink", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("<html><body>店铺设计：<a href=\"#\">极简</a>J_TShowForSeller</body></html>", "text/html; charset=utf-8");
  });
  const ShopStylesheetResult none = extractShopStylesheet(extraction(), "http://velmora.taobao.com/nolink", settings_);
  EXPECT_EQ(none.kind, Kind::NoStylesheet);
  EXPECT_EQ(none.design, "极简");

  // From here on the stylesheet request answers 404 while the shop page still loads. The
  // successful run above needs the original answer and so has to come first.
  server_.on(kStylesheet, [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
  EXPECT_EQ(extractShopStylesheet(extraction(), kShop, settings_).kind, Kind::StylesheetNotFetched);
  // An empty shop page ends the work before any link is looked for, hence NotFetched and not
  // NoStylesheet.
  EXPECT_EQ(extractShopStylesheet(extraction(), "http://velmora.taobao.com/empty", settings_).kind, Kind::NotFetched);
}

// ---------------------------------------------------------------------------------------
// Anchor ids

TEST(AnchorIds, EveryModuleOfTheSamplePage) {
  // Group 1 is the anchor id and group 2 the module's title. Five modules are found here, while
  // the module code extractor asks for four: the shop sign 店铺招牌 has an anchor id but is not among
  // those requested.
  const auto m = anchorModulesIn(toUtf8(fixture("shop/shop_home.html")));
  std::vector<std::string> got;
  for (const Match& x : m) got.push_back(x.group(1) + " " + x.group(2));
  EXPECT_EQ(got, (std::vector<std::string>{"shop17346290 店铺招牌", "shop17346291 新品首发", "shop17346292 已删除的活动",
                                           "shop17346293 双11主会场", "shop17346294 店铺公告"}));
  EXPECT_EQ(anchorProgressText(2), "正在获取第2个模块ID");
  EXPECT_EQ(anchorTotalText(0), "总共获取0个模块ID");
  // The number sign is added only to the message here; the id passed in has none.
  EXPECT_EQ(anchorCopiedText("shop123"), "成功复制锚点定位ID：#shop123");
}

// ---------------------------------------------------------------------------------------
// Background images

TEST(BackgroundImages, PicturesNamedInStylesheets) {
  // withHttpSlashes runs first, so that addresses starting with // get a scheme before pictures
  // are looked for; backgroundImagesIn is given its result.
  const std::string text = withHttpSlashes(
      "a{background:url(//img.alicdn.com/imgextra/i4/1714128138/O1CN01a.png)}"
      "b{background:url(https://img.alicdn.com/imgextra/i4/1714128138/O1CN01b.png)}"
      "c{background:url(//img.alicdn.com/imgextra/i4/1714128138/../../x.sh)}"
      "d{background:url(//img.alicdn.com/imgextra/i4/1234/short-id.png)}"
      "e{background:url(\"//img.alicdn.com/imgextra/i4/1714128138/quoted.png\")}");
  const auto items = backgroundImagesIn(text);
  // Three of the five are taken. The address with the short number 1234 and the one in quotation
  // marks don't fit the pattern.
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].url, "http://img.alicdn.com/imgextra/i4/1714128138/O1CN01a.png");
  EXPECT_EQ(items[0].name, "O1CN01a.png");
  EXPECT_EQ(items[1].url, "http://img.alicdn.com/imgextra/i4/1714128138/O1CN01b.png");  // written with its scheme
  EXPECT_EQ(items[2].name, "../../x.sh");   // outside text: made safe only when saved
}

// Checks the closing title for each way a run can end; the page fetch is judged first, then
// whether there were pictures at all.
TEST(BackgroundImages, FinalTitleSaysHowItWent) {
  struct Case {
    bool fetched;
    int total, saved, failed;
    const char* title;
  };
  // The counts appear only when something failed: 4 of 4 gives the plain text, 3 of 4 names both
  // figures.
  const Case cases[] = {
      {false, 0, 0, 0, "页面获取失败，请检查是否输入正确"},
      {true, 0, 0, 0, "没有找到背景图片！"},
      {true, 4, 4, 0, "下载完毕！"},
      {true, 4, 3, 1, "下载完毕！成功3张，失败1张"},
  };
  for (const Case& c : cases) {
    BackgroundResult r;
    r.fetched = c.fetched;
    r.summary.total = c.total;
    r.summary.saved = c.saved;
    r.summary.failed = c.failed;
    EXPECT_EQ(backgroundFinalTitle(r), c.title);
  }
  EXPECT_EQ(backgroundProgressTitle(2, 4), "下载中(2/4)");
}

// Runs the whole path, from shop page through stylesheets to saved files, and compares the files
// on disk with their sources.
TEST_F(ShopExtractorTest, BackgroundPicturesOfTheShopAreSaved) {
  TempFolder folder;
  std::vector<int> progress;
  const BackgroundResult r = downloadBackgroundImages(extraction(), kShop, folder.path(), settings_,
                                                      [&](int j, int total, const DownloadResult& d) {
                                                        EXPECT_EQ(total, 4);
                                                        EXPECT_TRUE(d.saved());
                                                        progress.push_back(j);
                                                      });
  EXPECT_TRUE(r.fetched);
  // Progress arrives once per picture, in order and starting at 1, which is what the "2/4" style
  // title relies on.
  EXPECT_EQ(progress, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(backgroundFinalTitle(r), "下载完毕！");
  // Left is the name taken from the picture's address and used for saving, right the fixture the
  // server answers with, so a mix-up between pictures would show.
  const std::pair<const char*, const char*> files[] = {{"O1CN01navbg.png", "shop/nav_bg.png"},
                                                       {"O1CN01bodybg.jpg", "shop/body_bg.jpg"},
                                                       {"O1CN01pagebg.jpg", "shop/page_bg.jpg"},
                                                       {"O1CN01hdbg.png", "shop/header_bg.png"}};
  for (const auto& [name, source] : files) EXPECT_EQ(readFile(folder.path() / name).value_or(""), fixture(source)) << name;
}

// ---------------------------------------------------------------------------------------
// Forbidden words

TEST(ForbiddenWords, ListLinesAndMatching) {
  // Both kinds of line ending are accepted, blanks around a word are trimmed and empty lines
  // dropped. An empty entry would be harmful, since an empty string is found in any text.
  EXPECT_EQ(parseWordList("最\r\n第一\r\n\r\n  唯一 \n100%\r\n"), (std::vector<std::string>{"最", "第一", "唯一", "100%"}));
  EXPECT_TRUE(parseWordList("\r\n\r\n").empty());

  const std::vector<std::string> list = {"第一", "最", "顶级", "100%"};
  struct Case {
    const char* copy;
    std::vector<std::string> found;
  };
  // Each listed word is reported once if it occurs anywhere in the copy, and the results follow
  // the list, so 第一 comes first although it stands last in the sentence.
  const Case cases[] = {
      {"全网最好的顶级面料，销量第一", {"第一", "最", "顶级"}},  // list order, not text order
      {"纯棉材质，舒适透气", {}},
      {"100%纯棉", {"100%"}},
      {"亲睿智", {}},  // its GBK bytes hold those of 最 across the two characters
  };
  for (const Case& c : cases) EXPECT_EQ(forbiddenWordsIn(c.copy, list), c.found) << c.copy;
  // Proves that the last case tests something: in GBK the bytes of 最 do occur inside 亲睿智, so a
  // search on bytes would report a word that isn't there.
  ASSERT_NE(fromUtf8("亲睿智").find(fromUtf8("最")), std::string::npos);
}

// Takes one store through the states of its list file, from absent to usable. The file is
// rewritten between the checks, so their order matters.
TEST(ForbiddenWords, ListFileMissingDamagedOrEmpty) {
  TempFolder folder;
  const Settings& s = settings();
  const TemplateStore store(folder.path(), s.templateKey, s.maskByte);
  using Kind = ForbiddenWordsResult::Kind;

  EXPECT_EQ(checkForbiddenWords("最好", store).kind, Kind::ListMissing);
  // The file now exists but its content is no valid template, and the user gets the same outcome
  // as for a missing file.
  writeFileAtomic(folder.path() / "违禁词.txt", "00FF00FF");
  EXPECT_EQ(checkForbiddenWords("最好", store).kind, Kind::ListMissing);
  // This one decrypts properly but holds only blank lines. A list without words must not pass as
  // Clean, because then any text would be approved unchecked.
  writeFileAtomic(folder.path() / "违禁词.txt", encryptTemplate(fromUtf8("\r\n\r\n"), s.templateKey, s.maskByte));
  const ForbiddenWordsResult empty = checkForbiddenWords("最好", store);
  EXPECT_EQ(empty.kind, Kind::ListMissing);
  EXPECT_EQ(empty.verdict, "违禁词数据缺失！");

  // The word list is converted from UTF-8 before it is encrypted, matching the encoding the store
  // expects in its files.
  writeFileAtomic(folder.path() / "违禁词.txt", encryptTemplate(fromUtf8("最\r\n第一\r\n唯一\r\n"), s.templateKey, s.maskByte));
  const ForbiddenWordsResult found = checkForbiddenWords("唯一的选择，第一品牌", store);
  EXPECT_EQ(found.kind, Kind::Found);
  // The copy names 唯一 before 第一, but the result keeps the list's order and, like the SKU list,
  // ends with a comma.
  EXPECT_EQ(found.found, "第一,唯一,");
  EXPECT_EQ(found.count, 2);
  EXPECT_EQ(found.verdict, "您的内容包含以下2个违禁词！");
  const ForbiddenWordsResult clean = checkForbiddenWords("纯棉T恤", store);
  EXPECT_EQ(clean.kind, Kind::Clean);
  EXPECT_EQ(clean.verdict, "您的内容没有违禁词！");
}

// Loads the real list through the shipped settings, so a wrong key, a damaged file or a lost entry
// is noticed here and not by a user.
TEST(ForbiddenWords, ShippedListIsReadable) {
  const auto text = TemplateStore::fromSettings().load(kForbiddenWordFile);
  ASSERT_TRUE(text);
  const auto words = parseWordList(*text);
  for (const char* w : {"最", "最佳", "第一", "唯一", "顶级", "极品", "国家级", "全网最低", "100%", "绝对"})
    EXPECT_NE(std::find(words.begin(), words.end(), w), words.end()) << w;
  // adjacent_find sees only equal neighbours, so the words are sorted first; a copy is used
  // because the order of the list itself decides the order of results.
  auto sorted = words;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << "a word is listed twice";
}
