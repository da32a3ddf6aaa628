// The reviews and buyer-show tool through its real window, opened from the catalogue,
// with the platforms' hosts sent to the fixture review services and the desktop in a
// temporary folder.
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <filesystem>
#include <memory>

#include "core/file_io.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/text_util.h"
#include "core/ui/job.h"
#include "core/ui/operations.h"
#include "core/ui/tool_window.h"
#include "tests/support/recording_services.h"
#include "tests/support/server/fixture_server.h"
#include "tests/support/server/review_fixtures.h"
#include "tests/support/server/shop_fixtures.h"
#include "tests/support/temp_folder.h"
#include "tests/support/window_driver.h"
#include "tools/extract/review_buyer_show.h"
#include "tools/extract/review_buyer_show_tool.h"

namespace fs = std::filesystem;
using namespace velmora;
using velmora::test::control;
using velmora::test::FixtureServer;

namespace {

// Object name of the catalogue button that opens the tool. open() hands it to the driver, so each
// test starts from the launcher and does not build the window itself.
const char* const kLauncher = "提取评价及买家秀按钮";

QString u(const char* s) { return QString::fromUtf8(s); }

}  // namespace

// Each test opens its own window and ends in cleanup(), while the fixture server, the temporary
// home and the redirected settings are shared by the whole run. The tests judge the tool from
// outside: the messages recorded, the requests the server saw and the files left in folder().
class ReviewToolTest : public QObject {
  Q_OBJECT

  test::WindowDriver driver_;
  // Held by pointer so that initTestCase() and cleanupTestCase() decide when the server and the
  // temporary home begin and end, rather than the life of the test object.
  std::unique_ptr<FixtureServer> server_;
  std::unique_ptr<test::TempFolder> home_;
  // What the process had before the run, put back by cleanupTestCase().
  Settings previous_;
  QByteArray previousHome_, previousConfig_;

  // Worked out afresh on each call from the current save folder, so it follows HOME. init()
  // deletes this folder with everything in it, which is why initTestCase() must have moved HOME
  // first.
  fs::path folder() const { return pathFromUtf8(ui::utf8(ui::defaultSaveFolder())) / kReviewFolderName; }
  // Names of what lies in the save folder. A missing folder sets ec and yields an empty list
  // instead of throwing. Directory order is unspecified, so the names are sorted to allow
  // comparison with a fixed list; by bytes, names starting with a digit come before Chinese ones.
  std::vector<std::string> files() const {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder(), ec)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  // rfind(prefix, 0) can match only at position 0, so this is a "starts with" test, and each true
  // result adds 1 to the count.
  int requestsFor(const std::string& prefix) const {
    int n = 0;
    for (const auto& r : server_->requests()) n += r.target.rfind(prefix, 0) == 0;
    return n;
  }
  // Collects, in the order the server lists its requests, whatever follows "key=" up to the end of
  // the target. A target ending in currentPage=2 gives "2". The exact comparisons in the tests
  // therefore need the key to be the last parameter; one appended after it would show up in the
  // result. Repeated requests are kept, as the tests count them.
  std::vector<std::string> pagesAsked(const std::string& path, const std::string& key) const {
    std::vector<std::string> out;
    for (const auto& r : server_->requests())
      if (r.target.rfind(path, 0) == 0) out.push_back(r.target.substr(r.target.find(key + "=") + key.size() + 1));
    return out;
  }

  ReviewBuyerShowTool* open() { return driver_.open<ReviewBuyerShowTool>(kLauncher); }

 private slots:
  // The environment is changed before the save folder is first asked for, and the QVERIFY proves
  // that the change took effect. If it fails, Qt Test runs none of the tests, so init() never
  // deletes anything outside the temporary home.
  void initTestCase() {
    // The desktop the tool saves to lies in a folder of this test.
    home_ = std::make_unique<test::TempFolder>("velmora-review-home-");
    // Kept for cleanupTestCase(), since later code in this process reads the same environment.
    previousHome_ = qgetenv("HOME");
    previousConfig_ = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", QByteArray::fromStdString(home_->path().string()));
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString((home_->path() / ".config").string()));
    QVERIFY(ui::defaultSaveFolder().startsWith(QString::fromStdString(home_->path().string())));

    server_ = std::make_unique<FixtureServer>();
    test::serveReviews(*server_);
    // Saved before setSettings() replaces it. The test settings take their hosts from the fixture
    // server but keep the ini of the previous ones.
    previous_ = settings();
    Settings s = server_->settingsFor(test::kReviewHosts);
    s.ini = previous_.ini;
    setSettings(std::move(s));
  }
  // The order matters: jobs may still use the server, the settings and the folder, so they are
  // waited for first. The settings stop pointing at the fixture server before it is destroyed, and
  // the temporary home goes last, once HOME no longer names it.
  void cleanupTestCase() {
    ui::waitForJobs();
    test::WindowDriver::closeTools();
    setSettings(previous_);
    server_.reset();
    qputenv("HOME", previousHome_);
    qputenv("XDG_CONFIG_HOME", previousConfig_);
    home_.reset();
  }
  // Gives each test an empty request log and no save folder, so the counts and file lists below
  // are exact. The error code is ignored because the folder may well not exist yet.
  void init() {
    server_->clearRequests();
    std::error_code ec;
    fs::remove_all(folder(), ec);
  }
  // Qt Test calls this after a failed test too, so a run broken off by a QVERIFY leaves no job or
  // window to the next test.
  void cleanup() {
    ui::waitForJobs();
    test::WindowDriver::closeTools();
  }

  // Checks the captions and the starting state, all pages with both kinds of content, then that
  // the page box follows the page mode: enabled and focused for a single page, disabled again for
  // all pages.
  void windowControlsAndPageModes() {
    ReviewBuyerShowTool* w = open();
    QCOMPARE(w->windowTitle(), u("提取宝贝评价和买家秀（天猫淘宝）"));
    QCOMPARE(control<QLabel>(w, "透明标签1")->text(), u("输入宝贝链接地址↓↓↓"));
    QCOMPARE(control<QLineEdit>(w, "宝贝地址编辑框")->text(), QString());
    auto* pageBox = control<QLineEdit>(w, "页数编辑框");
    auto* one = control<QRadioButton>(w, "指定单选框");
    auto* all = control<QRadioButton>(w, "全部单选框");
    QCOMPARE(one->text(), u("指定页数"));
    QCOMPARE(all->text(), u("下载全部"));
    QVERIFY(all->isChecked());
    QVERIFY(!pageBox->isEnabled());
    QCOMPARE(control<QGroupBox>(w, "分组框1")->title(), u("下载"));
    QCOMPARE(control<QRadioButton>(w, "买家秀单选框")->text(), u("仅下载买家秀"));
    QCOMPARE(control<QRadioButton>(w, "评价单选框")->text(), u("仅下载评价"));
    QVERIFY(control<QRadioButton>(w, "评价买家秀单选框")->isChecked());
    QCOMPARE(control<QPushButton>(w, "提取按钮")->text(), u("点击下载评价"));
    QVERIFY(control<QProgressBar>(w, "进度条")->isVisible());

    test::click(w, "指定单选框");
    QVERIFY(pageBox->isEnabled());
    QVERIFY(pageBox->hasFocus());
    // The content choices are a group of their own.
    QVERIFY(one->isChecked());
    test::click(w, "全部单选框");
    QVERIFY(!pageBox->isEnabled());
    QVERIFY(control<QRadioButton>(w, "评价买家秀单选框")->isChecked());
  }

  // One window goes through every case, so each refusal must also leave the tool ready for the
  // next attempt. Input is refused with one message and the focus on the field to correct.
  void refusedBeforeAnyFetch() {
    test::ScopedRecorder rec;
    ReviewBuyerShowTool* w = open();
    struct Case {
      const char* address;
      // A null page and an empty one are different cases: null selects all pages, while "" selects
      // a single page with nothing typed, which has a message of its own.
      const char* page;  // nullptr: all pages
      const char* message;
      const char* focus;
    } cases[] = {
        {"", nullptr, "请输入宝贝地址", "宝贝地址编辑框"},
        {"https://detail.tmall.com/item.htm?id=600001", "", "请输入页数！", "页数编辑框"},
        {"https://detail.tmall.com/item.htm?id=600001", "..\\..\\x", "该页不存在，请重新输入！", "页数编辑框"},
        {"https://detail.tmall.com/item.htm?id=600001", "1&itemId=2", "该页不存在，请重新输入！", "页数编辑框"},
        {"https://detail.tmall.com/item.htm?id=600001", "0", "该页不存在，请重新输入！", "页数编辑框"},
        {"https://item.taobao.com/item.htm?id=500001", "-1", "该页不存在，请重新输入！", "页数编辑框"},
        {"https://item.taobao.com/item.htm?id=500001", "1.5", "该页不存在，请重新输入！", "页数编辑框"},
        {"https://item.jd.com/1.html", nullptr, "请输入天猫或淘宝宝贝地址", "宝贝地址编辑框"},
    };
    for (const Case& c : cases) {
      test::type(w, "宝贝地址编辑框", u(c.address));
      const char* mode = c.page ? "指定单选框" : "全部单选框";
      // The mode carries over from the case before, so it is clicked only when it has to change.
      if (!control<QRadioButton>(w, mode)->isChecked()) test::click(w, mode);
      if (c.page) control<QLineEdit>(w, "页数编辑框")->setText(u(c.page));
      // The recorder gathers messages over all cases; comparing with before + 1 shows that this
      // case added exactly one.
      const int before = rec->messages.size();
      test::run(w, "提取按钮");
      QCOMPARE(rec->messages.size(), before + 1);
      QVERIFY2(rec->lastMessage() == u(c.message), c.page ? c.page : c.address);
      QCOMPARE(QApplication::focusWidget()->objectName(), u(c.focus));
    }
    // init() emptied the log, so zero here covers the whole table: no refused input reached the
    // server.
    QCOMPARE(server_->requests().size(), std::size_t(0));
  }

  void tmallAllPagesThroughTheWindow() {
    test::ScopedRecorder rec;
    ReviewBuyerShowTool* w = open();
    test::type(w, "宝贝地址编辑框", u("https://detail.tmall.com/item.htm?id=600001"));
    test::run(w, "提取按钮");
    QCOMPARE(rec->lastMessage(), u("下载完毕！到桌面查看吧！"));
    // Page 1 is asked for twice: once to learn how many pages there are, then again as the first
    // of pages 1 to 3.
    QCOMPARE(pagesAsked("/list_detail_rate.htm", "currentPage"), (std::vector<std::string>{"1", "1", "2", "3"}));
    QCOMPARE(files(), (std::vector<std::string>{"1买家秀1.jpg", "2买家秀1.jpg", "2买家秀2.jpeg", "3买家秀1.jpg",
                                                "评价内容600001.txt"}));
    // The file is converted to UTF-8 before it is compared with the literals here. If it is
    // missing, value_or gives an empty text and the next check fails.
    const std::string text = toUtf8(readFile(folder() / "评价内容600001.txt").value_or(""));
    // Only the start of the file is compared, up to the label before the review time. Lines end in
    // CR LF.
    QVERIFY(text.rfind("买家名称：t***11\r\n颜色分类:红色1\r\n评价时间：", 0) == 0);
    // The caption doubles as the progress line during a run, so it has to return to its first
    // text, with the button enabled for another run.
    QCOMPARE(control<QPushButton>(w, "提取按钮")->text(), u("点击下载评价"));
    QVERIFY(control<QPushButton>(w, "提取按钮")->isEnabled());
    auto* bar = control<QProgressBar>(w, "进度条");
    QCOMPARE(bar->value(), bar->maximum());
  }

  // Three runs in one window, each changing the choices the last one left. Files stay between the
  // runs, which lets the last one show that it leaves the review file alone.
  void singlePagesAndContentChoices() {
    test::ScopedRecorder rec;
    ReviewBuyerShowTool* w = open();
    // Beyond the last Tmall page: refused once the count is read, nothing more fetched.
    test::type(w, "宝贝地址编辑框", u("https://detail.tmall.com/item.htm?id=600001"));
    test::click(w, "指定单选框");
    test::type(w, "页数编辑框", u("4"));
    test::run(w, "提取按钮");
    QCOMPARE(rec->lastMessage(), u("该页不存在，请重新输入！"));
    QCOMPARE(QApplication::focusWidget()->objectName(), u("页数编辑框"));
    // The single request is the one that reads the page count; with 3 pages, page 4 is turned down
    // before it is asked for.
    QCOMPARE(pagesAsked("/list_detail_rate.htm", "currentPage"), (std::vector<std::string>{"1"}));

    // Reviews only: no picture asked for.
    server_->clearRequests();
    control<QLineEdit>(w, "页数编辑框")->setText(u("２"));  // full-width, as an input method gives it
    test::click(w, "评价单选框");
    test::run(w, "提取按钮");
    QCOMPARE(rec->lastMessage(), u("下载完毕！到桌面查看吧！"));
    QCOMPARE(requestsFor("/rv/"), 0);
    QCOMPARE(files(), (std::vector<std::string>{"评价内容600001.txt"}));

    // Pictures only: the review file is left as it was.
    const auto before = readFile(folder() / "评价内容600001.txt");
    test::click(w, "买家秀单选框");
    test::type(w, "宝贝地址编辑框", u("https://item.taobao.com/item.htm?id=500001"));
    test::click(w, "全部单选框");
    test::run(w, "提取按钮");
    // The log still holds the Tmall requests of the run before, but their path differs and the
    // prefix leaves them out. Here page 1 is asked for once, unlike on Tmall.
    QCOMPARE(pagesAsked("/feedRateList.htm", "currentPageNum"), (std::vector<std::string>{"1", "2", "3"}));
    QCOMPARE(files(), (std::vector<std::string>{"1买家秀1.jpg", "2买家秀1.jpg", "评价内容600001.txt"}));
    // Two missing files would also compare equal; the file list just above has already shown that
    // this one exists.
    QCOMPARE(readFile(folder() / "评价内容600001.txt"), before);
  }

  // The second file must equal one single entry, so any text carried over from the first item's
  // run in the same window would fail the comparison.
  void twoRunsForTwoItems() {
    test::ScopedRecorder rec;
    ReviewBuyerShowTool* w = open();
    test::click(w, "评价单选框");
    test::type(w, "宝贝地址编辑框", u("https://detail.tmall.com/item.htm?id=600001"));
    test::run(w, "提取按钮");
    test::type(w, "宝贝地址编辑框", u("https://detail.tmall.com/item.htm?id=600002"));
    test::run(w, "提取按钮");
    const std::string second = readFile(folder() / "评价内容600002.txt").value_or("");
    QCOMPARE(second, fromUtf8(reviewEntry("t***11", "颜色分类:红色1", "2026-01-01 10:01:00", "第1页第1条\n质量很好\"赞\"")));
  }

  // A file is placed under a name the run will want to use. The run still finishes with its usual
  // message, adds the number of failed pictures, and leaves the old content in place.
  void existingPictureKeptWhenItsDownloadFails() {
    test::ScopedRecorder rec;
    fs::create_directories(folder());
    QVERIFY(writeFileAtomic(folder() / "1买家秀1.jpg", "kept"));
    ReviewBuyerShowTool* w = open();
    test::type(w, "宝贝地址编辑框", u("https://item.taobao.com/item.htm?id=500003"));
    test::run(w, "提取按钮");
    QCOMPARE(rec->lastMessage(), u("下载完毕！到桌面查看吧！（2张买家秀下载失败）"));
    QCOMPARE(readFile(folder() / "1买家秀1.jpg").value_or(""), std::string("kept"));
  }

  // The caption is the progress line while the run goes; closing the window cancels it
  // and leaves only whole files behind.
  void progressAndClosingMidRun() {
    test::ScopedRecorder rec;
    ReviewBuyerShowTool* w = open();
    // Turns null when the window is destroyed, which is how the end of the test sees that closing
    // deleted it.
    QPointer<ReviewBuyerShowTool> guard(w);
    auto* button = control<QPushButton>(w, "提取按钮");
    auto* bar = control<QProgressBar>(w, "进度条");
    test::type(w, "宝贝地址编辑框", u("https://detail.tmall.com/item.htm?id=600004"));
    test::click(w, "提取按钮");
    // Page 2 answers slowly: the line shows page 1's last entry meanwhile.
    QVERIFY(QTest::qWaitFor([&] { return button->text() == u("共3页 下载中1/2"); }, 10000));
    // While disabled, the button cannot start a second run on top of this one.
    QVERIFY(!button->isEnabled());
    QVERIFY(QTest::qWaitFor([&] { return bar->maximum() == 3; }, 5000));
    // The third request, after the count and page 1, is the one for page 2. Waiting for it makes
    // sure the window closes while that answer is still outstanding.
    QVERIFY(QTest::qWaitFor([&] { return requestsFor("/list_detail_rate.htm") == 3; }, 5000));
    const int messages = rec->messages.size();
    w->close();
    ui::waitForJobs();
    // The test function has not returned to an event loop that would carry out a deferred
    // deletion, so it is forced here; the guard would otherwise still point to the window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!guard);
    // A run cancelled by closing ends silently, with neither a success nor a failure message.
    QCOMPARE(rec->messages.size(), messages);
    // Page 3 was never asked for, page 2 wrote nothing, and no temporary file is left.
    QCOMPARE(pagesAsked("/list_detail_rate.htm", "currentPage"), (std::vector<std::string>{"1", "1", "2"}));
    QCOMPARE(files(), (std::vector<std::string>{"1买家秀1.jpg", "评价内容600004.txt"}));
    const std::string text = toUtf8(readFile(folder() / "评价内容600004.txt").value_or(""));
    QVERIFY(text.find("第1页第2条") != std::string::npos);
    QVERIFY(text.find("第2页") == std::string::npos);
  }
};

// The class with Q_OBJECT is defined in this .cpp, so its generated moc code has to be included
// below it.
QTEST_MAIN(ReviewToolTest)
#include "test_review_tool.moc"
