// The images-in-code, video and wireless-detail downloaders driven through their real
// windows, opened from the catalogue, with every platform host sent to the loopback
// server and the desktop in a folder of this test.
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QElapsedTimer>
#include <QPointer>
#include <QtTest>
#include <chrono>
#include <memory>
#include <thread>

#include "app/main_window.h"
#include "core/file_io.h"
#include "core/settings.h"
#include "core/ui/job.h"
#include "core/ui/operations.h"
#include "core/ui/tool_window.h"
#include "tests/support/recording_services.h"
#include "tests/support/server/download_fixtures.h"
#include "tests/support/server/fixture_server.h"
#include "tests/support/temp_folder.h"
#include "tests/support/window_driver.h"
#include "tools/download/code_image_download_tool.h"
#include "tools/download/video_download_tool.h"
#include "tools/download/wireless_detail_download_tool.h"

using namespace velmora;
using velmora::test::FixtureServer;
using velmora::test::bytesOf;
using velmora::test::control;
using velmora::test::filesIn;
using velmora::test::run;

namespace {

std::string pathOf(const std::string& url) { return url.substr(url.find('/', 7)); }

// The address goes between the quotes unescaped. Input and expected text are both built here, so
// comparing them turns on the address alone.
QString img(const std::string& url) { return QString::fromStdString("<img src=\"" + url + "\">"); }

}  // namespace

// One loopback server and one temporary home serve the whole run, while init empties the desktop
// and the request log before each test. A test can therefore expect exact file lists and exact
// request counts, whatever ran before it.
class MediaDownloadToolsTest : public QObject {
  Q_OBJECT

  test::WindowDriver driver_;
  std::unique_ptr<FixtureServer> server_;
  std::unique_ptr<test::TempFolder> home_;
  QByteArray previousHome_, previousConfig_;
  Settings previous_;

  // Asks for the folder on each call, so the answer follows HOME once initTestCase has changed it.
  // Callers append a file name without a separator and so rely on the path ending in one.
  QString desktop() const { return ui::defaultSaveFolder(); }
  void clearDesktop() {
    QDir d(desktop());
    for (const QString& f : filesIn(desktop())) d.remove(f);
  }

 private slots:
  // The environment has to change before desktop() is first asked, and the server has to exist
  // before its settings can be built and installed.
  void initTestCase() {
    home_ = std::make_unique<test::TempFolder>("velmora-media-home-");
    previousHome_ = qgetenv("HOME");
    previousConfig_ = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", QByteArray::fromStdString(home_->path().string()));
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString((home_->path() / ".config").string()));
    // A failure here ends the run before init can call clearDesktop, which would otherwise delete
    // files from a real desktop.
    QVERIFY(desktop().startsWith(QString::fromStdString(home_->path().string())));
    QDir().mkpath(desktop());

    server_ = std::make_unique<FixtureServer>();
    test::serveDownloads(*server_);
    // Taken before setSettings replaces the current values, because cleanupTestCase puts this copy
    // back.
    previous_ = settings();
    Settings s = server_->settingsFor(test::downloadHosts());
    // The ini part is carried over from the settings in force, so the replacement differs from
    // them in what settingsFor supplies.
    s.ini = previous_.ini;
    setSettings(std::move(s));
  }

  // The order matters: windows close, their jobs end, and then the server and the home folder go.
  // A job still running could otherwise ask a stopped server or write into a removed folder.
  void cleanupTestCase() {
    test::WindowDriver::closeTools();
    ui::waitForJobs();
    setSettings(previous_);
    server_.reset();
    qputenv("HOME", previousHome_);
    qputenv("XDG_CONFIG_HOME", previousConfig_);
    home_.reset();
  }

  // Several tests expect exactly zero or one request, so what earlier windows fetched must not be
  // counted.
  void init() {
    server_->clearRequests();
    clearDesktop();
  }
  // Closing comes first because it cancels a running download; the wait then lets the job finish
  // before the next init empties the desktop.
  void cleanup() {
    test::WindowDriver::closeTools();
    ui::waitForJobs();
  }

  // Drives a table of launcher, title and control names, then checks a few starting values in the
  // two windows opened again below.
  void catalogueOpensTheFourWindows() {
    test::ScopedRecorder rec;
    struct Tool {
      const char* launcher;
      const char* title;
      QStringList controls;
    };
    const Tool tools[] = {
        {"一键下载代码图片按钮", "一键下载代码中的图片到电脑本地（天猫淘宝阿里京东）",
         {"透明标签1", "代码源码编辑框", "代码内容放这里透明标签", "下载图片按钮", "主图透明标签3", "保存路径编辑框",
          "保存代码图片路径按钮", "选择框_重命名", "编辑框_重命名", "分组框6", "进度条"}},
        {"下载淘宝视频按钮", "下载淘宝视频（主图视频）", {"视频地址编辑框1", "透明标签1", "下载视频按钮1", "分组框6", "进度条"}},
        {"无线详情下载按钮", "无线详情下载（仅限天猫，暂不支持淘宝）",
         {"宝贝地址编辑框", "透明标签1", "下载无线详情按钮", "主图透明标签3", "保存路径编辑框", "保存描述路径按钮",
          "选择框_重命名", "编辑框_重命名", "进度条"}},
        {"png按钮1", "下载主图视频", {"宝贝地址编辑框1", "透明标签1", "下载视频按钮1", "进度条"}},
    };
    for (const Tool& t : tools) {
      ui::ToolWindow* w = driver_.open(t.launcher);
      QCOMPARE(w->windowTitle(), QString::fromUtf8(t.title));
      // The returned pointer is dropped: the lookup by object name is itself the check.
      for (const QString& c : t.controls) control(w, c);
    }
    // This launcher and "png按钮1" open the same class in two forms; the sample address is checked
    // on this form, whose field is "视频地址编辑框1".
    auto* share = driver_.open<VideoDownloadTool>("下载淘宝视频按钮");
    QCOMPARE(control<QLineEdit>(share, "视频地址编辑框1")->text(),
             QString::fromStdString(settings().get("samples", "share_video")));
    auto* wireless = driver_.open<WirelessDetailDownloadTool>("无线详情下载按钮");
    QVERIFY(!control<QLineEdit>(wireless, "宝贝地址编辑框")->text().isEmpty());
    // The path field is disabled, so a user sets it through the folder button, as
    // wirelessDetailSavesNumberedPictures does.
    QVERIFY(!control<QLineEdit>(wireless, "保存路径编辑框")->isEnabled());
    QCOMPARE(control<QPushButton>(wireless, "下载无线详情按钮")->text(), QStringLiteral("下载详情图片"));
  }

  void titleStripShowsTheMainImageVideoButton() {
    MainWindow& main = driver_.main();
    auto* png = control<QAbstractButton>(&main, "png按钮1");
    // isHidden is true only for a widget hidden explicitly, whereas isVisible would also need its
    // parents to be on screen.
    QVERIFY(!png->isHidden());
    QCOMPARE(png->toolTip(), QStringLiteral("下载主图视频"));
    png->click();
    ui::ToolWindow* opened = nullptr;
    // The click hands back no pointer, so the new window is looked for among the top-level ones.
    // Testing isVisible passes over a window that is closed but not yet deleted.
    for (QWidget* top : QApplication::topLevelWidgets())
      if (auto* t = qobject_cast<VideoDownloadTool*>(top); t && t->isVisible()) opened = t;
    QVERIFY(opened);
    QCOMPARE(opened->windowTitle(), QStringLiteral("下载主图视频"));
    // The item-page form of the video window, not the share-address one.
    QCOMPARE(opened->objectName(), QStringLiteral("MainImageVideoDownloadTool"));
    QVERIFY(opened->findChild<QLineEdit*>(QStringLiteral("宝贝地址编辑框1")));
  }

  // Runs the tool with an empty box first, then with three addresses in different forms, and
  // follows the cleaned text, the file numbers and the title.
  void codeImagesCleanedNumberedAndTitled() {
    test::ScopedRecorder rec;
    QTemporaryDir dir;
    auto* w = driver_.open<CodeImageDownloadTool>("一键下载代码图片按钮");
    run(w, "下载图片按钮");
    QCOMPARE(rec->lastMessage(), QStringLiteral("内容不能为空"));
    QCOMPARE(rec->lastTitle(), QStringLiteral("警告！"));
    QCOMPARE(QApplication::focusWidget(), control<QWidget>(w, "代码源码编辑框"));

    // The folder prompt takes its answer from this queue, so the answer must be there before the
    // click.
    rec->folderAnswers.enqueue(dir.path());
    test::click(w, "保存代码图片路径按钮");
    QCOMPARE(rec->folderPrompts, QStringList({"选择保存图片路径"}));
    const std::string space1 = test::codeSpacePicture("01"), space2 = test::codeSpacePicture("02");
    // Three forms to clean: the first address gets "https" for its four-letter "http" and a size
    // suffix, the second is left as it is, and the third loses the five characters "http:" and
    // starts with "//". After the run the box must show the plain form of each.
    const QString code = img("https" + space1.substr(4) + "_40x40q90.jpg") + img(test::codeZonePicture(1)) +
                         img(space2.substr(5) /* "//img..." */);
    test::type(w, "代码源码编辑框", code);
    auto* bar = control<QProgressBar>(w, "进度条");
    run(w, "下载图片按钮");
    QCOMPARE(control<QPlainTextEdit>(w, "代码源码编辑框")->toPlainText(),
             img(space1) + img(test::codeZonePicture(1)) + img(space2));
    QCOMPARE(w->windowTitle(), QStringLiteral("下载完毕！（双击编辑框清空内容）"));
    QCOMPARE(control<QPushButton>(w, "下载图片按钮")->text(), QStringLiteral("一键下载图片"));
    QCOMPARE(bar->value(), 3);
    QCOMPARE(filesIn(dir.path()), QStringList({"01.jpg", "02.jpg", "03.jpg"}));
    // Numbering does not follow the order in the code: the zone picture stands second in the text
    // but is saved as 03, which leaves 01 and 02 to the two space pictures.
    QCOMPARE(bytesOf(dir.path() + "/03.jpg"), test::downloadPicture(pathOf(test::codeZonePicture(1))));
    // The single message is the one for the empty box; a finished run reports through the window
    // title instead.
    QVERIFY(rec->messages.size() == 1);

    // Double-click: the box empties, the title comes back with its leading blank.
    auto* box = control<QPlainTextEdit>(w, "代码源码编辑框");
    // A text edit is a scroll area and takes mouse events through its viewport, so the double
    // click is sent there.
    QTest::mouseDClick(box->viewport(), Qt::LeftButton);
    QVERIFY(box->toPlainText().isEmpty());
    QCOMPARE(w->windowTitle(), QStringLiteral(" 一键下载代码中的图片到电脑本地（天猫淘宝阿里京东）"));
  }

  void codeImagesRefuseBadStemsAndFindNothingWithoutFetching() {
    test::ScopedRecorder rec;
    QTemporaryDir dir;
    auto* w = driver_.open<CodeImageDownloadTool>("一键下载代码图片按钮");
    // setText works on a disabled field too, so this skips the folder prompt.
    control<QLineEdit>(w, "保存路径编辑框")->setText(dir.path());
    test::type(w, "代码源码编辑框", img(test::codeSpacePicture("01")));
    control<QCheckBox>(w, "选择框_重命名")->setChecked(true);
    run(w, "下载图片按钮");
    QCOMPARE(rec->lastMessage(), QStringLiteral("请输入文件名！"));
    // Covers the slash, the backslash and the colon. The message has to be about the name, and the
    // focus has to return to the name field.
    for (const char* bad : {"../x", "a\\b", "c:d"}) {
      test::type(w, "编辑框_重命名", QString::fromUtf8(bad));
      run(w, "下载图片按钮");
      QVERIFY(rec->lastMessage().startsWith("文件名不能包含"));
      QCOMPARE(QApplication::focusWidget(), control<QWidget>(w, "编辑框_重命名"));
    }
    // Without the tick the name is no longer checked, so the next run gets as far as searching the
    // code for pictures.
    control<QCheckBox>(w, "选择框_重命名")->setChecked(false);
    test::type(w, "代码源码编辑框", "<img src=\"http://example.com/a.jpg\">");
    run(w, "下载图片按钮");
    QCOMPARE(w->windowTitle(), QStringLiteral("没有找到图片！（双击编辑框清空内容）"));
    // The count covers the five runs above, as init cleared it: neither a refused name nor an
    // unknown picture host may lead to a request.
    QCOMPARE(server_->requests().size(), std::size_t(0));
    QVERIFY(filesIn(dir.path()).isEmpty());
  }

  void shareVideoCompletesTheAddressAndSavesOnTheDesktop() {
    test::ScopedRecorder rec;
    auto* w = driver_.open<VideoDownloadTool>("下载淘宝视频按钮");
    auto* button = control<QPushButton>(w, "下载视频按钮1");
    // The address lacks its scheme and ends in .swf. The tool puts "http:" in front, then fetches
    // 1234567890.mp4 and uses the same number in the saved name.
    test::type(w, "视频地址编辑框1", "//cloud.video.taobao.com/play/u/2206000000001/p/1/e/1/t/1/1234567890.swf");
    run(button);
    QCOMPARE(control<QLineEdit>(w, "视频地址编辑框1")->text(),
             QStringLiteral("http://cloud.video.taobao.com/play/u/2206000000001/p/1/e/1/t/1/1234567890.swf"));
    QCOMPARE(button->text(), QStringLiteral("下载成功！请到桌面查看！"));
    QCOMPARE(filesIn(desktop()), QStringList({"淘宝视频1234567890.mp4"}));
    QCOMPARE(bytesOf(desktop() + "淘宝视频1234567890.mp4"),
             test::videoBytes(std::string(test::kShareVideoPath) + "1234567890.mp4"));
    // The success caption is temporary, so the wait lets the button return to its usual text by
    // itself.
    QTRY_COMPARE_WITH_TIMEOUT(button->text(), QStringLiteral("下载视频"), 5000);
    QVERIFY(rec->messages.isEmpty());

    // A failure keeps the file and never says "下载成功！".
    QFile::remove(desktop() + "淘宝视频1234567890.mp4");
    // This file has the very name the next download would use, so its old content shows whether a
    // failed download touched it.
    writeFileAtomic((desktop() + "淘宝视频20400000.mp4").toStdString(), "earlier");
    test::type(w, "视频地址编辑框1", "http://cloud.video.taobao.com/play/u/2206000000001/p/1/e/1/t/1/20400000.swf");
    run(button);
    QCOMPARE(button->text(), QStringLiteral("下载失败！视频内容为空"));
    QCOMPARE(bytesOf(desktop() + "淘宝视频20400000.mp4"), std::string("earlier"));
  }

  // Closes the window during a slow transfer and checks that the window goes, the job ends early
  // and nothing is left on the desktop.
  void closingTheWindowCancelsTheVideo() {
    test::ScopedRecorder rec;
    const std::string path = std::string(test::kShareVideoPath) + "55555555.mp4";
    // A video that trickles in for ten seconds.
    server_->on(path, [](const httplib::Request&, httplib::Response& res) {
      // offset is the number of bytes already sent. Each call waits 50 ms and sends 1000 bytes, so
      // 200000 bytes take 200 calls, or about ten seconds.
      res.set_chunked_content_provider("video/mp4", [](std::size_t offset, httplib::DataSink& sink) {
        if (offset >= 200000) {
          sink.done();
          return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        const std::string chunk(1000, 'v');
        return sink.write(chunk.data(), chunk.size());
      });
    });
    auto* w = driver_.open<VideoDownloadTool>("下载淘宝视频按钮");
    // w dangles once the window is destroyed; the guarded pointer turns null instead and so can be
    // tested after close().
    QPointer<QWidget> guard(w);
    test::type(w, "视频地址编辑框1", "http://cloud.video.taobao.com/play/u/2206000000001/p/1/e/1/t/1/55555555.swf");
    auto* button = control<QPushButton>(w, "下载视频按钮1");
    // A bare click in place of run, since the next lines look at the window while the download is
    // still going.
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(button->text(), QStringLiteral("正在下载中,请稍候..."));
    QCOMPARE(control<QProgressBar>(w, "进度条")->maximum(), 0);  // busy
    // Waits for the request to reach the server, so that close() interrupts a transfer in progress
    // and not a job that has yet to start.
    QTRY_VERIFY_WITH_TIMEOUT(!server_->requests().empty(), 5000);
    QElapsedTimer clock;
    clock.start();
    w->close();
    QTRY_VERIFY(guard.isNull());
    // The window can be gone before its job has ended, and the folder may be judged only after
    // both.
    ui::waitForJobs();
    // The limit lies under the ten seconds of a full transfer, so a job that ran to its end would
    // fail here.
    QVERIFY(clock.elapsed() < 8000);
    QVERIFY(filesIn(desktop()).isEmpty());  // neither the video nor a temporary file
    QVERIFY(rec->messages.isEmpty());
  }

  void shareVideoRefusesAnotherHostWithoutFetching() {
    test::ScopedRecorder rec;
    auto* w = driver_.open<VideoDownloadTool>("下载淘宝视频按钮");
    // The first address has the expected host merely in its query; the second has the right host
    // but letters where the number belongs.
    for (const char* address : {"http://video.example.com/play/u/1/p/1/e/1/t/1/12345678.swf?h=cloud.video.taobao.com",
                                "http://cloud.video.taobao.com/play/u/1/p/1/e/1/t/1/abcdefgh.swf"}) {
      test::type(w, "视频地址编辑框1", QString::fromUtf8(address));
      run(w, "下载视频按钮1");
      QCOMPARE(rec->lastMessage(), QStringLiteral("出错，请重新输入"));
      QVERIFY(control<QLineEdit>(w, "视频地址编辑框1")->text().isEmpty());
      QCOMPARE(QApplication::focusWidget(), control<QWidget>(w, "视频地址编辑框1"));
    }
    QCOMPARE(control<QPushButton>(w, "下载视频按钮1")->text(), QStringLiteral("下载视频"));
    QCOMPARE(server_->requests().size(), std::size_t(0));
  }

  void mainImageVideoOfTheTwoPlatforms() {
    test::ScopedRecorder rec;
    auto* w = driver_.open<VideoDownloadTool>("png按钮1");
    auto* button = control<QPushButton>(w, "下载视频按钮1");
    test::type(w, "宝贝地址编辑框1", "https://www.example.com/item.htm?id=1");
    run(button);
    QCOMPARE(rec->lastMessage(), QStringLiteral("请输入宝贝地址哦！"));
    QCOMPARE(server_->requests().size(), std::size_t(0));

    // One item page from each platform, fetched with the same window; the platform decides the
    // prefix of the file name.
    test::type(w, "宝贝地址编辑框1", "http://detail.tmall.com/item.htm?id=520000000021");
    run(button);
    QCOMPARE(button->text(), QStringLiteral("下载成功！请到桌面查看！"));
    test::type(w, "宝贝地址编辑框1", "http://item.taobao.com/item.htm?id=520000000020");
    run(button);
    QCOMPARE(filesIn(desktop()), QStringList({"天猫主图视频12345679.mp4", "淘宝主图视频87654321.mp4"}));

    // A page without the video record: a message, and nothing fetched after the page.
    server_->clearRequests();
    test::type(w, "宝贝地址编辑框1", "http://detail.tmall.com/item.htm?id=520000000002");
    run(button);
    QCOMPARE(rec->lastMessage(), QStringLiteral("没有找到主图视频！"));
    // The one request is for the item page itself.
    QCOMPARE(server_->requests().size(), std::size_t(1));
    QCOMPARE(button->text(), QStringLiteral("下载视频"));
  }

  void wirelessDetailSavesNumberedPictures() {
    test::ScopedRecorder rec;
    QTemporaryDir dir;
    auto* w = driver_.open<WirelessDetailDownloadTool>("无线详情下载按钮");
    // The focus can arrive some time after the window opens, hence the waiting form of the
    // comparison.
    QTRY_COMPARE(QApplication::focusWidget(), control<QWidget>(w, "宝贝地址编辑框"));
    rec->folderAnswers.enqueue(dir.path());
    test::click(w, "保存描述路径按钮");
    QCOMPARE(rec->folderPrompts, QStringList({"选择保存图片路径"}));
    QCOMPARE(control<QLineEdit>(w, "保存路径编辑框")->text(), dir.path());

    // Three refusals follow in turn: an address of the wrong platform, an empty address, and a
    // ticked rename without a name. None of them may reach the server.
    test::type(w, "宝贝地址编辑框", "https://item.taobao.com/item.htm?id=520000000001");
    run(w, "下载无线详情按钮");
    QCOMPARE(rec->lastMessage(), QStringLiteral("暂时不支持淘宝哦~"));
    QVERIFY(control<QLineEdit>(w, "宝贝地址编辑框")->text().isEmpty());
    test::type(w, "宝贝地址编辑框", "");
    run(w, "下载无线详情按钮");
    QCOMPARE(rec->lastMessage(), QStringLiteral("请输入宝贝地址"));
    test::type(w, "宝贝地址编辑框", "http://detail.m.tmall.com/item.htm?id=520000000030");
    control<QCheckBox>(w, "选择框_重命名")->setChecked(true);
    run(w, "下载无线详情按钮");
    QCOMPARE(rec->lastMessage(), QStringLiteral("请输入文件名"));
    QCOMPARE(QApplication::focusWidget(), control<QWidget>(w, "编辑框_重命名"));
    QCOMPARE(server_->requests().size(), std::size_t(0));

    control<QCheckBox>(w, "选择框_重命名")->setChecked(false);
    auto* button = control<QPushButton>(w, "下载无线详情按钮");
    run(button);
    QCOMPARE(rec->lastMessage(), QStringLiteral("下载完毕！"));
    // The bar counts pictures, so its final value equals the number of files.
    QCOMPARE(control<QProgressBar>(w, "进度条")->value(), 12);
    const QStringList files = filesIn(dir.path());
    QCOMPARE(files.size(), 12);
    // The name is the prefix, the item id and a two-digit number: 520000000030 followed by 09
    // gives 52000000003009, and the tenth picture ends in 10.
    QVERIFY(files.contains("天猫无线52000000003009.jpg"));
    QVERIFY(files.contains("天猫无线52000000003010.jpg"));
    QTRY_COMPARE_WITH_TIMEOUT(button->text(), QStringLiteral("下载详情图片"), 3000);

    // A different item whose page yields no pictures: the run ends with a message.
    test::type(w, "宝贝地址编辑框", "http://detail.m.tmall.com/item.htm?id=520000000031");
    run(button);
    QCOMPARE(rec->lastMessage(), QStringLiteral("没有找到图片！"));
  }
};

// The macro supplies main() with a QApplication. The .moc include below is needed because a class
// with Q_OBJECT is declared in a .cpp file.
QTEST_MAIN(MediaDownloadToolsTest)
#include "test_media_download_tools.moc"
