// velmora-cli's extractors, link extractors and downloaders against the loopback fixture
// server: what they print or save, a progress line per item, exit codes, the history, and
// a batch line of a downloader saving into the batch's folder.
#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>

#include "cli/cli.h"
#include "core/settings.h"
#include "history/history.h"
#include "tests/support/server/download_fixtures.h"
#include "tests/support/server/fixture_server.h"
#include "tests/support/server/link_fixtures.h"
#include "tests/support/server/review_fixtures.h"
#include "tests/support/server/shop_fixtures.h"
#include "tests/support/server/short_link_fixtures.h"

using namespace velmora;

namespace {

// The exit code and both streams of one call. Progress and closing messages are expected in err,
// which leaves out for the extracted text alone.
struct Result {
  int code;
  std::string out, err;
};

// A file that cannot be opened reads as an empty string, so a missing result shows up as a failed
// find in the caller. The {} is the end-of-stream iterator.
std::string readAll(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Counts line breaks, not rows of text: a last line without a break is not counted, and empty text
// gives 0.
std::size_t lines(const std::string& text) { return std::size_t(std::count(text.begin(), text.end(), '\n')); }

// There is no SetUp, because each test needs its own pages and hosts: it must call start before
// its first cli call. Commands then run in-process with the settings start installed, and TearDown
// puts the earlier ones back.
class CliFetchTest : public ::testing::Test {
 protected:
  // `serve` fills the server; `hosts` are sent to it, every other host refused.
  void start(void (*serve)(test::FixtureServer&), const std::vector<std::string>& hosts) {
    ASSERT_TRUE(dir_.isValid());
    qputenv("VELMORA_HISTORY_DIR", (dir_.path() + "/history").toUtf8());
    server_ = std::make_unique<test::FixtureServer>();
    serve(*server_);
    // Saved before setSettings replaces them. TearDown takes a non-null server_ as the sign that
    // this copy exists.
    previous_ = settings();
    Settings s = server_->settingsFor(hosts);
    // Only the routing should come from the server. The ini loaded earlier is carried over, so the
    // host names and texts that commands and tests look up stay the same.
    s.ini = previous_.ini;
    setSettings(std::move(s));
  }
  // Runs while server_ is still alive, so the settings stop referring to the fixture server before
  // it is destroyed with the fixture.
  void TearDown() override {
    if (server_) setSettings(previous_);
    qunsetenv("VELMORA_HISTORY_DIR");
  }

  Result cli(std::vector<std::string> args) {
    std::ostringstream out, err;
    const int code = runCli(args, out, err);
    return {code, out.str(), err.str()};
  }
  std::string path(const std::string& name) const { return (dir_.path() + "/").toStdString() + name; }
  // A run of `tool` per case, saving into the scratch folder "x": its exit code and message.
  struct Refusal {
    // Must not be empty: expectRefusals uses the last entry to label a failure. Put the key that
    // causes the refusal last where possible.
    std::vector<std::string> keys;
    int code;
    const char* err;
  };
  // Builds the whole command from the keys alone: "address=" for landing-page-split becomes run
  // landing-page-split address= --out followed by the folder x.
  void expectRefusals(const std::string& tool, const std::vector<Refusal>& cases) {
    for (const Refusal& c : cases) {
      std::vector<std::string> args = {"run", tool};
      args.insert(args.end(), c.keys.begin(), c.keys.end());
      // The folder is given so that a case fails for its own reason and not for a missing --out.
      args.insert(args.end(), {"--out", path("x")});
      const Result failed = cli(args);
      EXPECT_EQ(failed.code, c.code) << c.keys.back() << "\n" << failed.err;
      EXPECT_NE(failed.err.find(c.err), std::string::npos) << c.keys.back() << "\n" << failed.err;
    }
  }
  // Sorted by name, not in the order of saving, so expected lists must be sorted too. A folder
  // that does not exist gives an empty list, so isEmpty holds whether or not a refused run created
  // it.
  QStringList files(const std::string& folder) const {
    return QDir(QString::fromStdString(folder)).entryList(QDir::Files, QDir::Name);
  }

  QTemporaryDir dir_;
  std::unique_ptr<test::FixtureServer> server_;
  Settings previous_;
};

TEST_F(CliFetchTest, ExtractorsPrintWhatTheWindowsList) {
  start(test::serveShop, {"velmora.taobao.com", "item.jd.com", "img.alicdn.com"});
  // A page with nothing to find: no SKU, no stylesheet.
  server_->on("/plain", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("<html><body>店铺设计：<a href=\"#\">极简</a></body></html>", "text/html; charset=utf-8");
  });
  const Result anchors = cli({"run", "anchor-ids", "address=http://velmora.taobao.com/"});
  ASSERT_EQ(anchors.code, 0) << anchors.err;
  // One line per module, each with its label, a tab and its id. The counting messages go to
  // standard error, so this number is not disturbed by them.
  EXPECT_EQ(lines(anchors.out), 5u);
  EXPECT_NE(anchors.out.find("第4个模块\t"), std::string::npos) << anchors.out;
  EXPECT_NE(anchors.out.find("\tshop17346293\n"), std::string::npos) << anchors.out;
  EXPECT_NE(anchors.err.find("正在获取第5个模块ID\n"), std::string::npos) << anchors.err;
  EXPECT_NE(anchors.err.find("总共获取5个模块ID"), std::string::npos) << anchors.err;

  // A module whose answer carries nothing leaves a gap in the numbers, as in the window.
  const Result modules = cli({"run", "module-code", "address=http://velmora.taobao.com/"});
  ASSERT_EQ(modules.code, 0) << modules.err;
  EXPECT_NE(modules.out.find("<!-- 第3个模块\t双11主会场 -->\n<style>"), std::string::npos) << modules.out;
  EXPECT_NE(modules.out.find("店铺公告：全场满299包邮"), std::string::npos);
  EXPECT_EQ(modules.out.find("第2个模块"), std::string::npos);
  EXPECT_EQ(std::count(modules.err.begin(), modules.err.end(), '\n'), 4) << modules.err;  // 3 modules and the total

  const Result skus = cli({"run", "jd-sku"});  // the window's sample address
  ASSERT_EQ(skus.code, 0) << skus.err;
  // The SKU list keeps its comma after the last entry as well.
  EXPECT_EQ(skus.out.back(), ',');
  EXPECT_NE(skus.err.find("检测到有"), std::string::npos);

  const Result css = cli({"run", "shop-css", "address=http://velmora.taobao.com/"});
  ASSERT_EQ(css.code, 0) << css.err;
  EXPECT_NE(css.out.find('{'), std::string::npos);
  EXPECT_NE(css.err.find("旺铺版本："), std::string::npos) << css.err;

  // Code 2 marks an address refused as typed; code 1 marks a page that could not be fetched or
  // held nothing of use. The two /plain cases answer normally and still end with 1.
  struct Case {
    std::vector<std::string> args;
    int code;
    const char* err;
  } cases[] = {
      {{"run", "anchor-ids", "address="}, 2, "address: 请输入网址"},
      {{"run", "anchor-ids", "address=file:///etc/passwd"}, 2, "address: 请输入以http://或https://开头的网址"},
      {{"run", "module-code", "address=http://velmora.taobao.com/status/500"}, 1, "页面获取失败，请检查是否输入正确"},
      {{"run", "jd-sku", "address=https://item.jd.com/plain"}, 1, "检测到有0个SKU"},
      {{"run", "shop-css", "address=http://velmora.taobao.com/plain"}, 1, "没有找到店铺CSS代码！"},
      {{"run", "shop-css", "address=http://velmora.taobao.com/status/404"}, 1, "请检查是否输入正确"},
      {{"run", "coupon-links", "address=http://velmora.taobao.com/"}, 2, "address: " },
  };
  for (const Case& c : cases) {
    const Result r = cli(c.args);
    EXPECT_EQ(r.code, c.code) << c.args.back() << "\n" << r.err;
    EXPECT_NE(r.err.find(c.err), std::string::npos) << c.args.back() << "\n" << r.err;
    // Even when the page was read and only the search came up empty, nothing may reach standard
    // output.
    EXPECT_EQ(r.out, "") << c.args.back();
  }

  // What was printed is in the history; failures are not.
  const Result history = cli({"history"});
  // The four successful runs above, one per tool; the seven cases in the table add no row.
  EXPECT_EQ(lines(history.out), 4u) << history.out;
  EXPECT_NE(history.out.find("\tcli\tanchor-ids\t"), std::string::npos);
}

TEST_F(CliFetchTest, ShopAndItemLinksPrintWhatTheWindowsCopy) {
  start(test::serveLinkPages, {"velmora.taobao.com", "velmora.tmall.com", "pages.tmall.com", "pages.taobao.com",
                               "shop1.1688.com", "detail.tmall.com", "item.taobao.com"});
  // Must be read after start, which replaces the settings. Expected links are built from the same
  // host and text entries the commands use, so a changed entry needs no edit here.
  const Settings& s = settings();
  const std::string qr = "https://" + s.host("QRHOST") + "/img";
  // Rows that stop at err get an exact comparison, so an empty out there demands empty output,
  // while an empty err accepts any message. Among the sizes, full-width １２０ is read as 120 and
  // yields w=120&h=120; 301 is just past the upper limit of 300.
  struct Case {
    std::vector<std::string> args;
    int code;
    std::string out;  // the whole output; with `part`, a part of it
    const char* err;
    bool part = false;
  } cases[] = {
      // Items need no page; shops are read for their id.
      {{"favourite-link", "address=http://detail.tmall.com/item.htm?userid=123456&id=654321"}, 0,
       "http://" + s.host("FAVHOST") + "/popup/add_collection.htm?id=654321&itemtype=1&scjjc=1&_tb_token_=" +
           s.get("texts", "favourite_item_token"),
       "复制天猫宝贝收藏链接成功！"},
      {{"favourite-link", "address=http://velmora.tmall.com/link/shop_with_id.htm"}, 0,
       std::string("&id=") + test::kFixtureShopId + "&itemtype=0", "复制天猫店铺收藏链接成功！", true},
      {{"favourite-link", "address=http://velmora.taobao.com/link/shop_without_id.htm"}, 1, "", "没有找到店铺ID，请检查地址"},
      {{"favourite-link", "address=http://item.jd.com/1.html"}, 2, "", "address: 不是天猫或淘宝的店铺、宝贝地址"},
      {{"favourite-link", "address="}, 2, "", "address: 请输入店铺或宝贝地址"},
      {{"mobile-favourite-link", "address=http://item.taobao.com/item.htm?id=520000000001"}, 0,
       "itemtype%3d1%26scjjc%3d1%26id%3d520000000001", "复制淘宝宝贝无线收藏链接成功！", true},
      {{"qr-code-link", "address=http://item.taobao.com/item.htm?id=520000000001"}, 0,
       qr + "?type=ci&item_id=520000000001&v=1&w=90&h=90", "复制淘宝宝贝二维码链接成功！"},
      {{"qr-code-link", "address=http://detail.tmall.com/item.htm?id=520000000002", "size=１２０"}, 0,
       qr + "?v=1&type=bi&item_id=520000000002&w=120&h=120", "复制天猫宝贝二维码链接成功！"},
      {{"qr-code-link", "address=http://item.taobao.com/item.htm?id=520000000001", "size=301"}, 2, "",
       "size: 二维码大小为29~300之间"},
      // A shop's code has no size: a bad one is not asked about.
      {{"qr-code-link", "address=http://velmora.taobao.com/link/shop_with_id.htm", "size=1"}, 0,
       qr + "?type=cs&shop_id=" + test::kFixtureShopId, "复制淘宝店铺二维码链接成功！"},
      {{"mobile-link", "address=https://shop1.tmall.hk/"}, 0, "https://shop1.m.tmall.hk/", "提取天猫国际无线首页成功！"},
      {{"mobile-link", "address=http://shop1.1688.com/link/wholesale_shop.htm"}, 0,
       "http://" + s.host("wholesale_mobile_host") + "/winport/b2b-1688001.html", ""},
      {{"mobile-link", "address=http://item.jd.com/100012043978.html"}, 1, "", "无法转换"},
      {{"mobile-link", "address="}, 2, "", "address: 请输入链接"},
      {{"landing-page-link", "address=http://pages.taobao.com/dc/user.htm"}, 0,
       std::string("userId=") + test::kFixtureDcUserId, "转换并复制成功", true},
      {{"landing-page-link", "address=http://pages.taobao.com/dc/empty.htm"}, 1, "", ""},
  };
  // Counts the cases expected to succeed, nine of the sixteen, so that the history check at the
  // end follows the table when rows are added.
  int delivered = 0;
  for (const Case& c : cases) {
    // The table leaves out the verb, so it is put in front here; c.args[0] is the tool and
    // c.args[1] its address.
    std::vector<std::string> args = {"run"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const Result r = cli(args);
    const std::string what = c.args[0] + " " + c.args[1];
    EXPECT_EQ(r.code, c.code) << what << "\n" << r.err;
    if (c.part) EXPECT_NE(r.out.find(c.out), std::string::npos) << what << "\n" << r.out;
    else EXPECT_EQ(r.out, c.out) << what;
    EXPECT_NE(r.err.find(c.err), std::string::npos) << what << "\n" << r.err;
    delivered += c.code == 0;
  }
  // What was printed is in the history; refusals are not.
  EXPECT_EQ(lines(cli({"history", "--limit", "100"}).out), std::size_t(delivered));
}

TEST_F(CliFetchTest, ReviewsAndBuyerShowsSaveIntoTheFolder) {
  start(test::serveReviews, test::kReviewHosts);
  const std::string all = path("all");
  const Result r = cli({"run", "reviews", "address=https://detail.tmall.com/item.htm?id=600001", "--out", all});
  ASSERT_EQ(r.code, 0) << r.err;
  // A tool that saves files leaves standard output empty; its progress and closing message are
  // checked on standard error below.
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(files(all), QStringList({"1买家秀1.jpg", "2买家秀1.jpg", "2买家秀2.jpeg", "3买家秀1.jpg", "评价内容600001.txt"}));
  EXPECT_NE(r.err.find("共3页 下载中1/1\n"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("买家秀(2/2) 2买家秀2.jpeg\n"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("下载完毕！到桌面查看吧！"), std::string::npos) << r.err;

  // One page, pictures only; then the reviews of a Taobao item alone.
  const std::string one = path("one");
  const Result p = cli({"run", "reviews", "address=https://detail.tmall.com/item.htm?id=600001", "pages=page", "page=2",
                        "content=pictures", "--out", one});
  ASSERT_EQ(p.code, 0) << p.err;
  // Page 2 alone yields the same two names as in the full run: the leading number does not restart
  // at 1. No text file appears, because only pictures were asked for.
  EXPECT_EQ(files(one), QStringList({"2买家秀1.jpg", "2买家秀2.jpeg"}));
  const std::string texts = path("texts");
  const Result t =
      cli({"run", "reviews", "address=https://item.taobao.com/item.htm?id=500001", "content=reviews", "--out", texts});
  ASSERT_EQ(t.code, 0) << t.err;
  EXPECT_EQ(files(texts), QStringList({"评价内容500001.txt"}));

  // The first item has three pages, so page 4 is refused with code 2. pages=some ends with 1
  // instead, because a value outside the fixed choices is an error of the command line, not of the
  // tool's check.
  expectRefusals("reviews", {
      {{"address=https://detail.tmall.com/item.htm?id=600001", "pages=page", "page=4"}, 2, "page: 该页不存在，请重新输入！"},
      {{"address=https://detail.tmall.com/item.htm?id=600001", "pages=page"}, 2, "page: 请输入页数！"},
      {{"address=https://detail.tmall.com/item.htm?id=600001", "pages=some"}, 1, "key 'pages' takes one of: page, all"},
      {{"address=https://item.jd.com/1.html"}, 2, "address: 请输入天猫或淘宝宝贝地址"},
      {{"address=https://detail.tmall.com/item.htm?id=1"}, 2, "address: 获取宝贝信息失败，请检查宝贝地址！"},
      {{"address=https://detail.tmall.com/item.htm?id=600003"}, 1, "没有找到该宝贝的评价"},
      // A picture lost is a failed run, as with the downloaders.
      {{"address=https://item.taobao.com/item.htm?id=500003"}, 1, "张买家秀下载失败"},
  });

  History h(dir_.path() + "/history");
  const auto saved = h.list("提取宝贝评价和买家秀（天猫淘宝）");
  // The three successful runs only; the run that lost a picture is not recorded, nor are the
  // refusals.
  ASSERT_EQ(saved.size(), 3);
  // The newest entry comes first, so index 2 is the first run. The stored output names the text
  // file before the pictures, unlike the sorted folder listing above, and ends each name with a
  // line break.
  EXPECT_EQ(saved[2].output.toStdString(), "评价内容600001.txt\n1买家秀1.jpg\n2买家秀1.jpg\n2买家秀2.jpeg\n3买家秀1.jpg\n");
}

TEST_F(CliFetchTest, MobilePreviewWritesThePageIntoTheFolder) {
  start(test::serveLinkPages, {"pages.tmall.com", "pages.taobao.com"});
  const std::string out = path("preview");
  // The file name is fixed and equals the tool's title, the same text used for the history lookup
  // below.
  const std::string file = out + "/电脑PC端查看预览无线页面（天猫淘宝京东）.html";
  const Result r = cli({"run", "mobile-preview", "address=http://pages.tmall.com/campaign/a.htm?x=1&y=\"2\"", "--out", out});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find("http://pages.m.tmall.com/h5/campaign/a.htm?x=1&y=\"2\"\n"), std::string::npos) << r.err;
  // The message above shows the address raw, but inside the page it is an attribute value: &
  // becomes &amp; and the quote becomes &quot;. Left as it is, the quote would end src early.
  EXPECT_NE(readAll(file).find("src=\"http://pages.m.tmall.com/h5/campaign/a.htm?x=1&amp;y=&quot;2&quot;\""),
            std::string::npos);

  // A page read for the id, written over the first.
  const Result dc = cli({"run", "mobile-preview", "address=http://pages.taobao.com/dc/user.htm", "--out", out});
  ASSERT_EQ(dc.code, 0) << dc.err;
  EXPECT_NE(readAll(file).find(std::string("userId=") + test::kFixtureDcUserId), std::string::npos);
  // The second run replaced the first page instead of adding a numbered copy, as a batch does for
  // repeated names.
  EXPECT_EQ(files(out).size(), 1);

  const Result none = cli({"run", "mobile-preview", "address=http://item.jd.com/1.html", "--out", path("x")});
  EXPECT_EQ(none.code, 1);
  EXPECT_NE(none.err.find("无法转换"), std::string::npos) << none.err;
  const Result empty = cli({"run", "mobile-preview", "address=", "--out", path("x")});
  EXPECT_EQ(empty.code, 2);
  EXPECT_NE(empty.err.find("address: 请输入PC链接地址"), std::string::npos) << empty.err;
  // Neither the address that cannot be converted nor the empty one leaves a file behind.
  EXPECT_TRUE(files(path("x")).isEmpty());

  History h(dir_.path() + "/history");
  // Two entries for one file: the history keeps a record per run, even when the later run
  // overwrote the earlier result.
  EXPECT_EQ(h.list("电脑PC端查看预览无线页面（天猫淘宝京东）").size(), 2);
}

TEST_F(CliFetchTest, ImageMoveAsksTheServiceForEachAddress) {
  // start takes a plain function pointer, and serveShortLinks needs the host as a second argument.
  // The wrapping lambda must stay without captures, or it would not convert.
  start([](test::FixtureServer& server) { test::serveShortLinks(server, "www.dwz.test"); }, {"www.dwz.test"});
  Settings s = settings();
  // This has to follow start, which installs the earlier ini again. The change is made on a copy,
  // and TearDown restores previous_, so later tests do not see it.
  s.ini.setValue("hosts", "short_link_host", "www.dwz.test");
  setSettings(std::move(s));
  // Works out the expected short link with the fixture's own code function, so no code is written
  // out by hand.
  auto link = [](const std::string& address) { return "https://dwz.test/" + test::shortLinkCode(address); };

  // Both addresses are tidied before they are sent: the first loses its _.webp ending and goes
  // from https to http, and the second, which starts with //, gains http:. The markup around them
  // must come back unchanged.
  const Result r = cli({"run", "image-move", "code=<img src=\"https://img.test/a.jpg?x=1&y=2_.webp\"><img src=\"//img.test/b.jpg\">"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out, "<img src=\"" + link("http://img.test/a.jpg?x=1&y=2") + "\"><img src=\"" + link("http://img.test/b.jpg") + "\">");
  EXPECT_NE(r.err.find("1/2\n2/2\n"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("转换成功！"), std::string::npos) << r.err;

  // Addresses the service refuses stay as they were, and the message counts them.
  const std::string failing = "<img src=\"http://img.test/fail500.jpg\"><img src=\"http://img.test/nofield.jpg\">";
  const Result kept = cli({"run", "image-move", "code=" + failing});
  // Failed conversions do not fail the run: the code is still 0 although both addresses were
  // refused, and only the message tells of it.
  EXPECT_EQ(kept.code, 0) << kept.err;
  EXPECT_EQ(kept.out, failing);
  EXPECT_NE(kept.err.find("有2个图片地址转换失败"), std::string::npos) << kept.err;

  const Result empty = cli({"run", "image-move", "code="});
  EXPECT_EQ(empty.code, 2);
  EXPECT_NE(empty.err.find("code: 请输入源码内容"), std::string::npos) << empty.err;
  // Two addresses in each of the first two runs. So a refused address is not asked for again, and
  // the empty input is rejected before a request is made.
  EXPECT_EQ(server_->requests().size(), 4u);
}

TEST_F(CliFetchTest, LandingPageSplitLoadsAndCutsInOneRun) {
  // The page and the picture are registered here because no shared fixture offers them; the lambda
  // has no captures, so it fits start's function pointer.
  start([](test::FixtureServer& server) {
    // A picture whose pixels tell where they come from.
    QImage img(1920, 900, QImage::Format_RGB32);
    // Red and blue together encode the column: x = 626 gives red 626 - 2 * 256 = 114 and blue 2.
    // Green holds the row modulo 256.
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) img.setPixel(x, y, qRgb(x % 256, y % 256, x / 256));
    QByteArray png;
    QBuffer buffer(&png);
    // The buffer must be open for writing before save. PNG is lossless, so the colours arrive
    // exactly as painted.
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "PNG");
    // The handler outlives this function, so it holds its own copy of the bytes; a reference to
    // png would dangle by the time of the request.
    server.on("/wide.png", [bytes = png.toStdString()](const httplib::Request&, httplib::Response& res) {
      res.set_content(bytes, "image/png");
    });
    server.on("/page.html", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("<html></html>", "text/html");
    });
  }, {"img.test"});
  const std::string out = path("split");
  const Result r = cli({"run", "landing-page-split", "address=https://img.test/wide.png", "--out", out});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(files(out), QStringList({"大背景图.bmp", "头图.bmp", "自定义内容区.bmp"}));
  // Shows the order of saving, head before content area, which the sorted folder listing above
  // cannot show.
  EXPECT_NE(r.err.find("头图.bmp\n自定义内容区.bmp\n"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("截取成功！"), std::string::npos) << r.err;
  const QImage head(QString::fromStdString(out + "/头图.bmp"));
  EXPECT_EQ(head.size(), QSize(830, 300));
  // With no position given, the cut starts at column 626. BMP keeps the colours exact, so an
  // offset of a single pixel would fail here.
  EXPECT_EQ(head.pixel(0, 0), qRgb(626 % 256, 0, 2));
  // The picture is 900 high, so 580 rows that reach the bottom begin at row 320.
  EXPECT_EQ(QImage(QString::fromStdString(out + "/自定义内容区.bmp")).size(), QSize(990, 580));  // down to the bottom

  // The left edge of 5000 lies past the picture's 1920 columns, and page.html loads but is no
  // picture. Both are found out only after fetching, hence code 1; the empty address is refused
  // beforehand with 2.
  expectRefusals("landing-page-split", {
      {{"address=https://img.test/wide.png", "head-left=5000"}, 1, "超出图片范围"},
      {{"address=https://img.test/page.html"}, 1, "未载入"},
      {{"address="}, 2, "address: 请输入全屏图地址"},
  });
  EXPECT_FALSE(files(path("x")).contains("头图.bmp"));
}

TEST_F(CliFetchTest, DownloadersSaveIntoTheFolderWithAProgressLineEach) {
  start(test::serveDownloads, test::downloadHosts());
  const std::string main = path("main");
  const Result r = cli({"run", "download-main-images", "address=https://detail.tmall.com/item.htm?id=520000000002",
                        "--out", main});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out, "");
  // Colour pictures carry the colour's name before their number, which runs on from the main
  // pictures' style of two digits. File endings differ from picture to picture.
  EXPECT_EQ(files(main), QStringList({"天猫主图520000000002_01.jpg", "天猫主图520000000002_02.jpg",
                                      "天猫主图520000000002_03.png", "天猫主图520000000002_红色01.png",
                                      "天猫主图520000000002_蓝色02.jpg"}));
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 6) << r.err;  // five pictures and the end
  EXPECT_NE(r.err.find("正在下载宝贝主图(5/5) "), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("下载完毕！"), std::string::npos);

  const std::string described = path("described");
  const Result d = cli({"run", "download-description-images", "address=https://detail.tmall.com/item.htm?id=520000000003",
                        "rename=1", "name=abc", "--out", described});
  ASSERT_EQ(d.code, 0) << d.err;
  // All 25 pictures take the given name, with an underscore and a number, so the last one is
  // abc_25.jpg.
  EXPECT_EQ(files(described).size(), 25);
  EXPECT_TRUE(files(described).contains("abc_25.jpg"));

  const std::string wireless = path("wireless");
  const Result w = cli({"run", "download-wireless-detail", "address=http://detail.m.tmall.com/item.htm?id=520000000030",
                        "--out", wireless});
  ASSERT_EQ(w.code, 0) << w.err;
  // The picture number follows the item id without a separator: 520000000030 and 10 together make
  // 52000000003010.
  EXPECT_TRUE(files(wireless).contains("天猫无线52000000003010.jpg"));
  EXPECT_EQ(files(wireless).size(), 12);

  const std::string video = path("video");
  // The address may lack its scheme. The saved file takes the number at the end of the path, with
  // .mp4 in place of .swf.
  const Result v = cli({"run", "download-share-video",
                        "address=//cloud.video.taobao.com/play/u/2206000000001/p/1/e/1/t/1/1234567890.swf", "--out", video});
  ASSERT_EQ(v.code, 0) << v.err;
  EXPECT_EQ(files(video), QStringList({"淘宝视频1234567890.mp4"}));
  const Result item = cli({"run", "download-item-video", "address=http://item.taobao.com/item.htm?id=520000000020",
                           "--out", video});
  ASSERT_EQ(item.code, 0) << item.err;
  // Checks only that the name is present, because the folder already holds the video from the run
  // before.
  EXPECT_TRUE(files(video).contains("淘宝主图视频87654321.mp4"));

  // Each case but the last names a folder; the last leaves it out, and its address is a good one,
  // so only the missing --out can be the cause. The name ../up is refused because it would lead
  // out of the chosen folder.
  struct Case {
    std::vector<std::string> args;
    int code;
    const char* err;
  } cases[] = {
      {{"run", "download-main-images", "address=https://www.example.com/item.htm?id=1", "--out", path("x")}, 2,
       "address: 请输入宝贝地址哦！"},
      {{"run", "download-wireless-detail", "address=https://item.taobao.com/item.htm?id=520000000001", "--out", path("x")},
       2, "address: 暂时不支持淘宝哦~"},
      {{"run", "download-wireless-detail", "address=http://detail.m.tmall.com/item.htm?id=520000000031", "--out",
        path("x")}, 1, "没有找到图片！"},
      {{"run", "download-description-images", "address=https://detail.tmall.com/item.htm?id=520000000003", "rename=1",
        "name=../up", "--out", path("x")}, 2, "name: 文件名不能包含"},
      {{"run", "download-share-video", "address=https://www.example.com/v.mp4", "--out", path("x")}, 2,
       "address: 出错，请重新输入"},
      {{"run", "download-item-video", "address=http://detail.tmall.com/item.htm?id=520000000002", "--out", path("x")}, 1,
       "没有找到主图视频！"},
      {{"run", "download-main-images", "address=https://detail.tmall.com/item.htm?id=520000000002"}, 1, "--out FOLDER"},
  };
  for (const Case& c : cases) {
    const Result failed = cli(c.args);
    // Relies on the address being the third argument in each case.
    EXPECT_EQ(failed.code, c.code) << c.args[2] << "\n" << failed.err;
    EXPECT_NE(failed.err.find(c.err), std::string::npos) << c.args[2] << "\n" << failed.err;
  }
  // Holds for the searches that found nothing as well as for the refused values: no file is left
  // in the shared folder.
  EXPECT_TRUE(files(path("x")).isEmpty());

  // The history keeps what each saved run wrote.
  History h(dir_.path() + "/history");
  const auto saved = h.list("一键下载宝贝主图和颜色主图");
  // Two later calls of the same tool, one with a wrong address and one without --out, left no
  // entry.
  ASSERT_EQ(saved.size(), 1);
  EXPECT_TRUE(saved[0].output.contains("天猫主图520000000002_蓝色02.jpg"));
}

TEST_F(CliFetchTest, ABatchLineOfADownloaderSavesIntoTheBatchFolder) {
  start(test::serveDownloads, test::downloadHosts());
  {
    // The block around the stream closes it, so the lines are on disk before the batch opens the
    // file.
    std::ofstream jobs(path("jobs.jsonl"), std::ios::binary);
    jobs << "{\"tool\": \"download-main-images\", \"inputs\": {\"address\": "
            "\"https://detail.tmall.com/item.htm?id=520000000002\"}}\n"
            "{\"tool\": \"download-main-images\", \"inputs\": {\"address\": \"https://www.example.com/\"}}\n"
            "{\"tool\": \"download-share-video\", \"inputs\": {\"address\": "
            "\"http://cloud.video.taobao.com/play/u/2206000000001/p/1/e/1/t/1/12345678.swf\"}}\n";
  }
  const std::string out = path("out");
  const Result r = cli({"batch", path("jobs.jsonl"), "--out", out});
  EXPECT_EQ(r.code, 1);
  // The refused second line does not stop the third, but one failure is enough to make the exit
  // code 1.
  EXPECT_EQ(r.out, "done 2, failed 1 (lines 2)\n");
  EXPECT_NE(r.err.find("line 2: failed: address: 请输入宝贝地址哦！"), std::string::npos) << r.err;
  // Five pictures from the first line and one video from the third, all directly in the batch's
  // folder without a folder per line.
  EXPECT_EQ(files(out).size(), 6) << files(out).join(",").toStdString();
  EXPECT_TRUE(files(out).contains("淘宝视频12345678.mp4"));
}

}  // namespace
