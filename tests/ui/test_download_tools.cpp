// The item main-image and description downloaders driven through their real windows,
// opened from the catalogue, with every platform host sent to the loopback server.
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "app/main_window.h"
#include "core/file_io.h"
#include "core/settings.h"
#include "core/ui/job.h"
#include "core/ui/tool_window.h"
#include "tests/support/recording_services.h"
#include "tests/support/server/download_fixtures.h"
#include "tests/support/server/fixture_server.h"
#include "tests/support/window_driver.h"
#include "tools/download/description_image_download_tool.h"
#include "tools/download/item_main_image_download_tool.h"

using namespace velmora;
using velmora::test::FixtureServer;
using velmora::test::bytesOf;
using velmora::test::clipboard;
using velmora::test::control;
using velmora::test::filesIn;
using velmora::test::run;

// Starts one loopback server for the whole run, points the application's settings at it, then
// drives two downloader windows by typing addresses and clicking buttons. Results are read back
// from captions, progress bars, recorded messages, the clipboard and the files on disk. The server
// and the settings are shared by the tests, so the request log is cleared before each test, and
// windows are closed and jobs awaited after it. A request count therefore belongs to one test
// only. Tests that save pictures do so in a temporary directory of their own.
class DownloadToolsTest : public QObject {
  Q_OBJECT

  test::WindowDriver driver_;
  // Lives from initTestCase to cleanupTestCase, because the settings in force in between refer to
  // it.
  std::unique_ptr<FixtureServer> server_;
  // Copy of the global settings taken before they are replaced; cleanupTestCase puts it back.
  Settings previous_;

  // Counts logged requests whose target begins with prefix. Searching backwards from position 0
  // can match only at the start, so "/slow" counts "/slow?ms=15000&p.jpg" but not
  // "/1688offer/slowdesc".
  int requestsFor(const std::string& prefix) const {
    int n = 0;
    for (const auto& r : server_->requests()) n += r.target.rfind(prefix, 0) == 0;
    return n;
  }

 private slots:
  void initTestCase() {
    server_ = std::make_unique<FixtureServer>();
    test::serveDownloads(*server_);
    previous_ = settings();
    Settings s = server_->settingsFor(test::downloadHosts());
    // The server's settings are a new object, so the ini already in use is carried over by hand.
    s.ini = previous_.ini;
    setSettings(std::move(s));
  }

  void cleanupTestCase() {
    // The order matters: windows close first, their jobs are then awaited, and only after that do
    // the settings and the server go, since a running job may still be talking to it.
    test::WindowDriver::closeTools();
    ui::waitForJobs();
    setSettings(previous_);
    server_.reset();
  }

  void init() { server_->clearRequests(); }
  void cleanup() {
    test::WindowDriver::closeTools();
    ui::waitForJobs();
  }

  void catalogueOpensBothDownloaders() {
    test::ScopedRecorder rec;
    auto* main = driver_.open<ItemMainImageDownloadTool>("一键下载主图按钮1");
    QCOMPARE(main->windowTitle(), QStringLiteral("一键下载宝贝主图和颜色主图"));
    for (const char* name : {"主图透明标签1", "主图宝贝地址编辑框", "主图透明标签2", "一键下载主图按钮", "清除一键下载主图按钮1",
                             "主图透明标签", "主图透明标签3", "保存路径编辑框", "保存主图路径按钮", "分组框6", "进度条"})
      control(main, name);
    // The path box is disabled for the user. Other tests fill it with setText, which still works
    // on a disabled widget and skips the folder prompt.
    QVERIFY(!control<QLineEdit>(main, "保存路径编辑框")->isEnabled());
    QTRY_COMPARE(QApplication::focusWidget(), control<QWidget>(main, "主图宝贝地址编辑框"));
    auto* desc = driver_.open<DescriptionImageDownloadTool>("一键下载描述图按钮");
    QCOMPARE(desc->windowTitle(), QStringLiteral("一键下载描述图片"));
    for (const char* name : {"透明标签1", "宝贝详情地址编辑框1", "一键下载详情图片按钮", "主图透明标签3", "保存路径编辑框",
                             "保存描述路径按钮", "选择框_重命名", "编辑框_重命名", "分组框3", "进度条"})
      control(desc, name);
    QCOMPARE(control<QPushButton>(desc, "一键下载详情图片按钮")->text(), QStringLiteral("下载详情图片"));
  }

  void tmallMainAndColourPictures() {
    test::ScopedRecorder rec;
    QTemporaryDir dir;
    auto* w = driver_.open<ItemMainImageDownloadTool>("一键下载主图按钮1");
    // The answer has to be queued before the click, because the prompt is raised and answered
    // while the click is being handled.
    rec->folderAnswers.enqueue(dir.path());
    QTest::mouseClick(control<QPushButton>(w, "保存主图路径按钮"), Qt::LeftButton);
    QCOMPARE(rec->folderPrompts, QStringList({"选择保存主图路径"}));
    test::type(w, "主图宝贝地址编辑框", "https://detail.tmall.com/item.htm?id=520000000002");
    auto* bar = control<QProgressBar>(w, "进度条");
    QSignalSpy values(bar, &QProgressBar::valueChanged);
    run(w, "一键下载主图按钮");
    QCOMPARE(control<QLabel>(w, "主图透明标签")->text(), QStringLiteral("下载完毕！"));
    // Three main pictures and two colour pictures make 5, which is both the final value and the
    // maximum.
    QCOMPARE(bar->value(), 5);
    QCOMPARE(bar->maximum(), 5);
    // Main pictures are numbered 01 to 03. Colour pictures put the colour name before the number
    // and count from 01 again.
    QCOMPARE(filesIn(dir.path()),
             QStringList({"天猫主图520000000002_01.jpg", "天猫主图520000000002_02.jpg", "天猫主图520000000002_03.png",
                          "天猫主图520000000002_红色01.png", "天猫主图520000000002_蓝色02.jpg"}));
    // Comparing the bytes shows that the right picture was stored under this name, which a list of
    // names alone cannot show.
    QCOMPARE(bytesOf(dir.path() + "/天猫主图520000000002_红色01.png"), test::downloadPicture("/dl/tmall/red.png_q90.png"));
    // Only Tmall empties the address box afterwards.
    QVERIFY(control<QLineEdit>(w, "主图宝贝地址编辑框")->text().isEmpty());
    QVERIFY(rec->messages.isEmpty());
    QCOMPARE(control<QPushButton>(w, "一键下载主图按钮")->text(), QStringLiteral("一键下载主图"));
  }

  void yihaodianPutsTheColourBlockOnTheClipboard() {
    test::ScopedRecorder rec;
    QTemporaryDir dir;
    auto* w = driver_.open<ItemMainImageDownloadTool>("一键下载主图按钮1");
    control<QLineEdit>(w, "保存路径编辑框")->setText(dir.path());
    test::type(w, "主图宝贝地址编辑框", "http://item.yhd.com/300000001.html");
    run(w, "一键下载主图按钮");
    QCOMPARE(rec->lastMessage(), QStringLiteral("已保存到指定目录！快去看看吧！"));
    QCOMPARE(rec->lastTitle(), QStringLiteral("一号店主图保存成功！"));
    QVERIFY(clipboard().contains("c2.jpg\" width=\"30\" height=\"30\""));
    QCOMPARE(filesIn(dir.path()).size(), 4);
    QCOMPARE(control<QLineEdit>(w, "主图宝贝地址编辑框")->text(), QStringLiteral("http://item.yhd.com/300000001.html"));
  }

  // The checks come in a fixed order: empty address, unknown host, empty save path. Each refusal
  // ends the start, so the request log is still empty after all three.
  void refusedStartsFetchNothing() {
    test::ScopedRecorder rec;
    auto* w = driver_.open<ItemMainImageDownloadTool>("一键下载主图按钮1");
    run(w, "一键下载主图按钮");
    QCOMPARE(rec->lastMessage(), QStringLiteral("请输入宝贝地址"));
    test::type(w, "主图宝贝地址编辑框", "https://www.example.com/item.htm?id=1");
    run(w, "一键下载主图按钮");
    QCOMPARE(rec->lastMessage(), QStringLiteral("请输入宝贝地址哦！"));
    QVERIFY(control<QLineEdit>(w, "主图宝贝地址编辑框")->text().isEmpty());
    QCOMPARE(QApplication::focusWidget(), control<QWidget>(w, "主图宝贝地址编辑框"));
    test::type(w, "主图宝贝地址编辑框", "https://detail.tmall.com/item.htm?id=520000000002");
    control<QLineEdit>(w, "保存路径编辑框")->clear();
    // An empty path makes the start ask for a folder. No answer is queued, so it gives up with the
    // message below.
    run(w, "一键下载主图按钮");
    QCOMPARE(rec->lastMessage(), QStringLiteral("目录不能为空，请点击选择目录"));
    QCOMPARE(rec->folderPrompts, QStringList({"选择保存主图路径"}));
    QCOMPARE(server_->requests().size(), std::size_t(0));
    test::click(w, "清除一键下载主图按钮1");
    QVERIFY(control<QLineEdit>(w, "主图宝贝地址编辑框")->text().isEmpty());
  }

  void descriptionOfTwentyFivePicturesCountsUpAndResets() {
    test::ScopedRecorder rec;
    QTemporaryDir dir;
    auto* w = driver_.open<DescriptionImageDownloadTool>("一键下载描述图按钮");
    control<QLineEdit>(w, "保存路径编辑框")->setText(dir.path());
    test::type(w, "宝贝详情地址编辑框1", "https://detail.tmall.com/item.htm?id=520000000003");
    auto* button = control<QPushButton>(w, "一键下载详情图片按钮");
    auto* bar = control<QProgressBar>(w, "进度条");
    QSignalSpy values(bar, &QProgressBar::valueChanged);
    run(button);
    QCOMPARE(button->text(), QStringLiteral("已下载完毕！"));
    QCOMPARE(bar->value(), 25);
    // The last signal also has to carry 25, so the bar was not moved again after the final
    // picture.
    QCOMPARE(values.last().at(0).toInt(), 25);
    QCOMPARE(filesIn(dir.path()).size(), 25);
    QVERIFY(QFile::exists(dir.path() + "/天猫详情描述520000000003_01.jpg"));
    QVERIFY(QFile::exists(dir.path() + "/天猫详情描述520000000003_25.jpg"));
    QCOMPARE(requestsFor("/kissy"), 0);
    // The caption returns by itself after a delay, hence the polling for up to five seconds.
    QTRY_COMPARE_WITH_TIMEOUT(button->text(), QStringLiteral("下载详情图片"), 5000);
    // Editing the address puts the caption back at once.
    run(button);
    QCOMPARE(button->text(), QStringLiteral("已下载完毕！"));
    // The item id is unchanged; the added "&x=1" alone is enough. The comparison below does not
    // wait, which tells this reset from the delayed one.
    test::type(w, "宝贝详情地址编辑框1", "https://detail.tmall.com/item.htm?id=520000000003&x=1");
    QCOMPARE(button->text(), QStringLiteral("下载详情图片"));
  }

  void renameStemIsCheckedBeforeAnyFetch() {
    test::ScopedRecorder rec;
    QTemporaryDir dir;
    auto* w = driver_.open<DescriptionImageDownloadTool>("一键下载描述图按钮");
    control<QLineEdit>(w, "保存路径编辑框")->setText(dir.path());
    test::type(w, "宝贝详情地址编辑框1", "https://detail.tmall.com/item.htm?id=520000000003");
    control<QCheckBox>(w, "选择框_重命名")->setChecked(true);
    run(w, "一键下载详情图片按钮");
    QCOMPARE(rec->lastMessage(), QStringLiteral("请输入文件名！"));
    QCOMPARE(QApplication::focusWidget(), control<QWidget>(w, "编辑框_重命名"));
    // The stem becomes part of a file path: "../x" would land outside the chosen directory and
    // "a/b" in a subdirectory.
    for (const char* bad : {"../x", "a/b", "c:d"}) {
      test::type(w, "编辑框_重命名", QString::fromUtf8(bad));
      run(w, "一键下载详情图片按钮");
      QVERIFY(rec->lastMessage().startsWith("文件名不能包含"));
      QCOMPARE(QApplication::focusWidget(), control<QWidget>(w, "编辑框_重命名"));
    }
    // Covers the four refused starts above, one with an empty stem and three with bad ones.
    QCOMPARE(server_->requests().size(), std::size_t(0));
    test::type(w, "编辑框_重命名", "abc");
    run(w, "一键下载详情图片按钮");
    QVERIFY(QFile::exists(dir.path() + "/abc_01.jpg"));
    // Number 10 shows that numbers are padded to two digits, not simply prefixed with a zero.
    QVERIFY(QFile::exists(dir.path() + "/abc_10.jpg"));
    // The main-image window accepts this platform, but the description window refuses it.
    test::type(w, "宝贝详情地址编辑框1", "https://item.yhd.com/300000001.html");
    run(w, "一键下载详情图片按钮");
    QCOMPARE(rec->lastMessage(), QStringLiteral("请输入宝贝地址哦！"));
  }

  void editingDuringARunLeavesTheProgressAndClosingCancels() {
    test::ScopedRecorder rec;
    QTemporaryDir dir;
    // The page only names its description script in data-tfs-url, so the tool needs a second
    // request to find the pictures.
    server_->on("/offer/700000000002.html", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("<div data-tfs-url=\"https://itemcdn.tmall.com/1688offer/slowdesc\" data-enable=\"true\"></div>",
                      "text/html; charset=utf-8");
    });
    server_->on("/1688offer/slowdesc", [](const httplib::Request&, httplib::Response& res) {
      // The quotes reach the client with a backslash before them, as inside a script string. The
      // first picture is quick; the second is held back so that the run can be caught halfway.
      res.set_content("var desc='<img src=\\\"http://cbu01.alicdn.com/dl/ali/a1.jpg\\\" /><img "
                      "src=\\\"http://cbu01.alicdn.com/slow?ms=15000&p.jpg\\\" />';",
                      "application/javascript");
    });
    auto* w = driver_.open<DescriptionImageDownloadTool>("一键下载描述图按钮");
    // Turns null when the window is deleted, which a hidden window would not do.
    QPointer<QWidget> guard(w);
    control<QLineEdit>(w, "保存路径编辑框")->setText(dir.path());
    test::type(w, "宝贝详情地址编辑框1", "https://detail.1688.com/offer/700000000002.html");
    auto* button = control<QPushButton>(w, "一键下载详情图片按钮");
    // A plain click instead of run, because the test has to act while the download is still going.
    QTest::mouseClick(button, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(requestsFor("/slow"), 1, 5000);
    // The request above shows that the second picture is under way; this caption shows that the
    // first one has been counted.
    QTRY_COMPARE_WITH_TIMEOUT(button->text(), QStringLiteral("下载中(1/2)"), 5000);
    test::type(w, "宝贝详情地址编辑框1", "https://detail.1688.com/offer/700000000003.html");
    QCOMPARE(button->text(), QStringLiteral("下载中(1/2)"));
    QElapsedTimer clock;
    // Started before the close, so it covers both the deletion of the window and the wait for the
    // job. Sitting out the slow picture's 15000 ms would break the limit of 10000.
    clock.start();
    w->close();
    QTRY_VERIFY(guard.isNull());
    ui::waitForJobs();
    QVERIFY(clock.elapsed() < 10000);
    QCOMPARE(filesIn(dir.path()), QStringList({"阿里详情描述700000000002_01.jpg"}));  // no temporary file
    // Cancelling by closing is silent: neither success nor failure is reported.
    QVERIFY(rec->messages.isEmpty());
  }
};

// Supplies main with the QApplication that widgets need. The moc include follows because the
// Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(DownloadToolsTest)
#include "test_download_tools.moc"
