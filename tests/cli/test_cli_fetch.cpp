// velmora-cli's extractors and downloaders against the loopback fixture server: what they
// print or save, a progress line per item, exit codes, the history, and a batch line of a
// downloader saving into the batch's folder.
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>

#include "cli/cli.h"
#include "core/settings.h"
#include "history/history.h"
#include "tests/support/server/download_fixtures.h"
#include "tests/support/server/fixture_server.h"
#include "tests/support/server/shop_fixtures.h"

using namespace velmora;

namespace {

struct Result {
  int code;
  std::string out, err;
};

std::size_t lines(const std::string& text) { return std::size_t(std::count(text.begin(), text.end(), '\n')); }

class CliFetchTest : public ::testing::Test {
 protected:
  // `serve` fills the server; `hosts` are sent to it, every other host refused.
  void start(void (*serve)(test::FixtureServer&), const std::vector<std::string>& hosts) {
    ASSERT_TRUE(dir_.isValid());
    qputenv("VELMORA_HISTORY_DIR", (dir_.path() + "/history").toUtf8());
    server_ = std::make_unique<test::FixtureServer>();
    serve(*server_);
    previous_ = settings();
    Settings s = server_->settingsFor(hosts);
    s.ini = previous_.ini;
    setSettings(std::move(s));
  }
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
  EXPECT_EQ(skus.out.back(), ',');
  EXPECT_NE(skus.err.find("检测到有"), std::string::npos);

  const Result css = cli({"run", "shop-css", "address=http://velmora.taobao.com/"});
  ASSERT_EQ(css.code, 0) << css.err;
  EXPECT_NE(css.out.find('{'), std::string::npos);
  EXPECT_NE(css.err.find("旺铺版本："), std::string::npos) << css.err;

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
    EXPECT_EQ(r.out, "") << c.args.back();
  }

  // What was printed is in the history; failures are not.
  const Result history = cli({"history"});
  EXPECT_EQ(lines(history.out), 4u) << history.out;
  EXPECT_NE(history.out.find("\tcli\tanchor-ids\t"), std::string::npos);
}

TEST_F(CliFetchTest, DownloadersSaveIntoTheFolderWithAProgressLineEach) {
  start(test::serveDownloads, test::downloadHosts());
  const std::string main = path("main");
  const Result r = cli({"run", "download-main-images", "address=https://detail.tmall.com/item.htm?id=520000000002",
                        "--out", main});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out, "");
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
  EXPECT_EQ(files(described).size(), 25);
  EXPECT_TRUE(files(described).contains("abc_25.jpg"));

  const std::string wireless = path("wireless");
  const Result w = cli({"run", "download-wireless-detail", "address=http://detail.m.tmall.com/item.htm?id=520000000030",
                        "--out", wireless});
  ASSERT_EQ(w.code, 0) << w.err;
  EXPECT_TRUE(files(wireless).contains("天猫无线52000000003010.jpg"));
  EXPECT_EQ(files(wireless).size(), 12);

  const std::string video = path("video");
  const Result v = cli({"run", "download-share-video",
                        "address=//cloud.video.taobao.com/play/u/2206000000001/p/1/e/1/t/1/1234567890.swf", "--out", video});
  ASSERT_EQ(v.code, 0) << v.err;
  EXPECT_EQ(files(video), QStringList({"淘宝视频1234567890.mp4"}));
  const Result item = cli({"run", "download-item-video", "address=http://item.taobao.com/item.htm?id=520000000020",
                           "--out", video});
  ASSERT_EQ(item.code, 0) << item.err;
  EXPECT_TRUE(files(video).contains("淘宝主图视频87654321.mp4"));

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
    EXPECT_EQ(failed.code, c.code) << c.args[2] << "\n" << failed.err;
    EXPECT_NE(failed.err.find(c.err), std::string::npos) << c.args[2] << "\n" << failed.err;
  }
  EXPECT_TRUE(files(path("x")).isEmpty());

  // The history keeps what each saved run wrote.
  History h(dir_.path() + "/history");
  const auto saved = h.list("一键下载宝贝主图和颜色主图");
  ASSERT_EQ(saved.size(), 1);
  EXPECT_TRUE(saved[0].output.contains("天猫主图520000000002_蓝色02.jpg"));
}

TEST_F(CliFetchTest, ABatchLineOfADownloaderSavesIntoTheBatchFolder) {
  start(test::serveDownloads, test::downloadHosts());
  {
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
  EXPECT_EQ(r.out, "done 2, failed 1 (lines 2)\n");
  EXPECT_NE(r.err.find("line 2: failed: address: 请输入宝贝地址哦！"), std::string::npos) << r.err;
  EXPECT_EQ(files(out).size(), 6) << files(out).join(",").toStdString();
  EXPECT_TRUE(files(out).contains("淘宝视频12345678.mp4"));
}

}  // namespace
