// The landing-page cutter through its real window, opened from the catalogue; the
// platform's picture server is played by the fixture server.
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGroupBox>
#include <QImageWriter>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <memory>
#include <thread>

#include "core/settings.h"
#include "core/ui/job.h"
#include "core/ui/picture_view.h"
#include "tests/support/recording_services.h"
#include "tests/support/server/fixture_server.h"
#include "tests/support/temp_folder.h"
#include "tests/support/user_folders.h"
#include "tests/support/window_driver.h"
#include "tools/image/landing_page_split_tool.h"

using namespace velmora;
using test::control;
using test::FixtureServer;

namespace {

// Cuts pictures through the landing-page window and compares the saved files with pixels whose
// colours encode their own coordinates. The fixture server hands out the picture bytes, and the
// settings route the picture host to it for the whole run. A typical test opens the window on a
// temporary folder, loads an address, presses cut and reads the files back. Windows are closed
// after each test, while the server, its request log and the settings are shared.
const char* kLauncher = "提取无线旺旺链接按钮3";

// Red and green hold x and y modulo 256, and blue holds which 256-pixel block the point lies in.
// For (626, 320) that gives red 114, green 64 and blue 2 + 8 * 1 = 10. Colours are unique while x
// is below 2048 and y below 8192, so a cut shifted by even one pixel is noticed.
QRgb coded(int x, int y) { return qRgb(x % 256, y % 256, (x / 256 + 8 * (y / 256)) % 256); }

QImage codedPicture(int W, int H) {
  QImage img(W, H, QImage::Format_RGB32);
  for (int y = 0; y < H; ++y) {
    // Format_RGB32 stores one 32-bit QRgb per pixel, which is what makes this cast valid. Another
    // format would need a different pixel type.
    auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = 0; x < W; ++x) line[x] = coded(x, y);
  }
  return img;
}

std::string encoded(const QImage& img, const char* format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter(&buffer, format).write(img);
  return bytes.toStdString();
}

// A missing or unreadable file gives an empty array, so a comparison with the served bytes fails
// instead of stopping the run.
QByteArray readAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

class LandingPageToolTest : public QObject {
  Q_OBJECT

  test::WindowDriver driver_;
  std::unique_ptr<FixtureServer> server_;
  // The settings as they were before the run: restored at the end, and the source of the expected
  // sample address and example link.
  Settings previous_;
  // Served by pointer, so these strings must stay in place and unchanged while the server can
  // still answer. The HTML text stands for a picture server that answers with a page instead of an
  // image.
  std::string wide_, narrow_, tall_, html_ = "<html><body>图片不存在</body></html>";

  // The window is a plain pointer that the struct does not own; cleanup() closes it. The folder is
  // owned and goes with the struct at the end of the test.
  struct Opened {
    LandingPageSplitTool* w;
    std::unique_ptr<test::TempFolder> folder;
    // Reads the folder from the window's field at each call, so the path follows later edits. An
    // empty name gives the folder itself.
    QString path(const char* name) const { return QDir(w->findChild<QLineEdit*>("编辑框保存目录")->text()).filePath(name); }
  };

  // The field is overwritten right after opening, before anything can be saved to the window's
  // default folder.
  Opened openInTempFolder() {
    Opened o{driver_.open<LandingPageSplitTool>(kLauncher), std::make_unique<test::TempFolder>()};
    control<QLineEdit>(o.w, "编辑框保存目录")->setText(QString::fromStdString(o.folder->path().string()));
    return o;
  }

  static void load(QWidget* w, const char* path) {
    control<QLineEdit>(w, "编辑框图片")->setText(QStringLiteral("https://img.test") + QString::fromUtf8(path));
    test::run(w, "按钮1");
  }

  // The file holds region (x, y, w, h) of the coded picture, checked at its corners and
  // at a spread of pixels.
  static bool holdsRegion(const QString& file, int x, int y, int w, int h) {
    // A missing or undecodable file yields a null image of size 0 x 0, which the size check
    // reports and rejects before any pixel is read.
    const QImage img(file);
    if (img.size() != QSize(w, h)) {
      qWarning() << file << img.size();
      return false;
    }
    // The steps are at least 1, since a region under 23 rows or 29 columns would otherwise give a
    // step of 0 and never finish. For 830 x 300 they are 13 rows and 28 columns.
    for (int j = 0; j < h; j += std::max(1, h / 23))
      for (int i = 0; i < w; i += std::max(1, w / 29))
        if ((img.pixel(i, j) & 0xFFFFFF) != (coded(x + i, y + j) & 0xFFFFFF)) return false;
    // The sampled columns can stop short of the edge: with width 830 the last one is 812, not 829.
    // The far corner is therefore checked on its own. The mask drops the alpha byte here as above.
    return (img.pixel(w - 1, h - 1) & 0xFFFFFF) == (coded(x + w - 1, y + h - 1) & 0xFFFFFF);
  }

 private slots:
  void initTestCase() {
    server_ = std::make_unique<FixtureServer>();
    wide_ = encoded(codedPicture(1920, 900), "png");
    narrow_ = encoded(codedPicture(1440, 900), "png");
    auto serve = [this](const std::string& path, const std::string* bytes, const char* type, int delayMs = 0) {
      // Pointer, type and delay are captured by value because the handler runs long after serve()
      // has returned.
      server_->on(path, [bytes, type, delayMs](const httplib::Request&, httplib::Response& res) {
        if (delayMs) std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        res.set_content(*bytes, type);
      });
    };
    serve("/wide.png", &wide_, "image/png");
    // The 400 ms delay keeps the load running long enough for a test to see both buttons disabled.
    serve("/slow.png", &wide_, "image/png", 400);
    serve("/narrow.png", &narrow_, "image/png");
    serve("/page.html", &html_, "text/html");
    // Saved before the replacement below. The configured ini is carried over, so the window still
    // finds its usual texts and addresses while img.test goes to the fixture server.
    previous_ = settings();
    Settings s = server_->settingsFor({"img.test"});
    s.ini = previous_.ini;
    s.totalTimeoutMs = 60000;
    setSettings(std::move(s));
  }

  void cleanupTestCase() {
    // Jobs must end first, as one still running could need the settings or the server that the
    // next two lines take away.
    ui::waitForJobs();
    setSettings(previous_);
    server_.reset();
  }

  // Qt Test calls this after a failed test too, so the next one never finds a leftover window.
  void cleanup() { test::WindowDriver::closeTools(); }

  void opensOnScreenWithItsControls() {
    test::ScopedRecorder rec;
    auto* w = driver_.open<LandingPageSplitTool>(kLauncher);
    // Fitted to a laptop screen instead of maximised: the picture pane scrolls.
    QVERIFY(!(w->windowState() & Qt::WindowMaximized));
    QVERIFY(w->frameGeometry().width() <= 1366 && w->frameGeometry().height() <= 700);
    QVERIFY(!w->restoresMainWindow());
    QCOMPARE(control<QLineEdit>(w, "编辑框图片")->text(),
             QString::fromStdString(previous_.get("samples", "landing_page_picture")));
    // Fields 1 to 4 are x, y, width and height of the head picture, and 5 to 8 the same for the
    // custom region. A height of 0 means down to the bottom edge: on the 900-pixel picture, 900 -
    // 320 = 580 rows.
    const std::pair<const char*, const char*> fields[] = {{"编辑框1", "626"}, {"编辑框2", "0"},   {"编辑框3", "830"},
                                                          {"编辑框4", "300"}, {"编辑框5", "466"}, {"编辑框6", "320"},
                                                          {"编辑框7", "990"}, {"编辑框8", "0"}};
    for (auto [name, value] : fields) QCOMPARE(control<QLineEdit>(w, name)->text(), QString::fromUtf8(value));
    QCOMPARE(control<QPushButton>(w, "按钮1")->text(), QStringLiteral("载入图片"));
    QCOMPARE(control<QPushButton>(w, "按钮2")->text(), QStringLiteral("截取"));
    QCOMPARE(control<QGroupBox>(w, "分组框1")->title(), QStringLiteral("店铺活动图"));
    QCOMPARE(control<QGroupBox>(w, "分组框2")->title(), QStringLiteral("自定义区域图"));
    QCOMPARE(control<QGroupBox>(w, "分组框3")->title(), QStringLiteral("使用说明"));
    QVERIFY(control<QLabel>(w, "透明标签10")->text().contains("载入图片，再点击截取"));
    QVERIFY(control<QLineEdit>(w, "编辑框9")->isHidden());
    QVERIFY(!control<QLineEdit>(w, "编辑框保存目录")->text().isEmpty());
    control<ui::PictureView>(w, "图片框海报");

    QTest::mouseClick(control<QLabel>(w, "透明标签11"), Qt::LeftButton);
    // value(0) gives an empty string if no link was opened, so the comparison fails without
    // reading past the list.
    QCOMPARE(rec->openedUrls.value(0), QString::fromStdString(previous_.address("landing_page_example")));

  }

  void badInputBeforeAnyLoad() {
    test::ScopedRecorder rec;
    // The server is shared by the tests, so earlier requests are dropped before checking that bad
    // input sends none.
    server_->clearRequests();
    Opened o = openInTempFolder();
    test::click(o.w, "按钮2");
    QCOMPARE(rec->lastMessage(), QStringLiteral("亲，请先载入图片再截取哦！"));
    control<QLineEdit>(o.w, "编辑框图片")->clear();
    test::click(o.w, "按钮1");
    QCOMPARE(rec->lastMessage(), QStringLiteral("请输入全屏图地址"));
    control<QLineEdit>(o.w, "编辑框图片")->setText("ftp://img.test/wide.png");
    test::click(o.w, "按钮1");
    QVERIFY(rec->messages.size() == 3 && !rec->lastMessage().isEmpty());
    QVERIFY(server_->requests().empty());
    QVERIFY(QDir(o.path("")).isEmpty());
  }

  // Both buttons wait for the load; the fetched bytes are kept unchanged, the cuts are
  // pixel-exact and the message names the chosen folder.
  void loadAndCutWithTheDefaults() {
    test::ScopedRecorder rec;
    Opened o = openInTempFolder();
    server_->clearRequests();
    control<QLineEdit>(o.w, "编辑框图片")->setText("https://img.test/slow.png");
    // A plain click instead of test::run, because the buttons have to be looked at while the load
    // is still under way.
    QTest::mouseClick(control<QPushButton>(o.w, "按钮1"), Qt::LeftButton);
    QVERIFY(!control<QPushButton>(o.w, "按钮1")->isEnabled());
    QVERIFY(!control<QPushButton>(o.w, "按钮2")->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(control<QPushButton>(o.w, "按钮1")->isEnabled(), 20000);
    QVERIFY(control<QPushButton>(o.w, "按钮2")->isEnabled());
    QCOMPARE(control<QPushButton>(o.w, "按钮1")->text(), QStringLiteral("载入图片"));
    QCOMPARE(server_->requests().size(), size_t(1));  // fetched once, decoded from those bytes
    // The file holds the PNG bytes exactly as served, despite its bmp name; nothing is converted
    // on the way to disk.
    QCOMPARE(readAll(o.path("大背景图.bmp")), QByteArray::fromStdString(wide_));
    QCOMPARE(control<QLineEdit>(o.w, "编辑框9")->text(), QStringLiteral("有内容"));
    QCOMPARE(o.w->picture().size(), QSize(1920, 900));
    QVERIFY(rec->messages.isEmpty());

    test::run(o.w, "按钮2");
    QVERIFY(holdsRegion(o.path("头图.bmp"), 626, 0, 830, 300));
    QVERIFY(holdsRegion(o.path("自定义内容区.bmp"), 466, 320, 990, 580));
    QCOMPARE(rec->lastMessage(),
             QStringLiteral("截取成功！请到%1查看哦！").arg(QDir::toNativeSeparators(QDir::cleanPath(o.path("")))));
  }

  // Without a desktop the folder is the pictures folder, and the message names it; the
  // desktop itself is called so.
  void messageNamesTheFolderUsed() {
    test::ScopedRecorder rec;
    test::ScopedUserFolders home;
    QVERIFY(home.ok());
    // Made before the window opens, because the default folder is already in the field at that
    // point. With no desktop folder present, the pictures folder is the one expected.
    QVERIFY(home.make(QStringLiteral("图片")));
    const QString pictures = home.home() + QStringLiteral("/图片");

    auto* w = driver_.open<LandingPageSplitTool>(kLauncher);
    auto* folder = control<QLineEdit>(w, "编辑框保存目录");
    QCOMPARE(QDir::cleanPath(folder->text()), pictures);
    load(w, "/wide.png");
    test::run(w, "按钮2");
    QCOMPARE(rec->lastMessage(), QStringLiteral("截取成功！请到%1查看哦！").arg(QDir::toNativeSeparators(pictures)));

    QVERIFY(home.make(QStringLiteral("桌面")));
    // Only the folder changes and nothing is loaded again, so the cut must read the folder when it
    // runs. The trailing slash must not hide that this is the desktop.
    folder->setText(home.home() + QStringLiteral("/桌面/"));
    test::run(w, "按钮2");
    QCOMPARE(rec->lastMessage(), QStringLiteral("截取成功！请到桌面查看哦！"));

  }

  // Edits wait for the next load; a narrower picture clamps the head.
  void regionNumbersAreReadAtLoad() {
    test::ScopedRecorder rec;
    Opened o = openInTempFolder();
    load(o.w, "/wide.png");
    // Typed after the load, so the next cut still uses 830.
    control<QLineEdit>(o.w, "编辑框3")->setText("100");
    test::run(o.w, "按钮2");
    QVERIFY(holdsRegion(o.path("头图.bmp"), 626, 0, 830, 300));
    load(o.w, "/narrow.png");
    // The second load has already taken 100, so putting 830 back changes nothing until the third
    // load.
    control<QLineEdit>(o.w, "编辑框3")->setText("830");
    test::run(o.w, "按钮2");
    QVERIFY(holdsRegion(o.path("头图.bmp"), 626, 0, 100, 300));
    // 466 + 990 = 1456 passes the right edge at 1440, so the width becomes 1440 - 466 = 974.
    QVERIFY(holdsRegion(o.path("自定义内容区.bmp"), 466, 320, 974, 580));
    load(o.w, "/narrow.png");
    test::run(o.w, "按钮2");
    // The reload has now read 830, and 626 + 830 also passes 1440, leaving 1440 - 626 = 814.
    QVERIFY(holdsRegion(o.path("头图.bmp"), 626, 0, 814, 300));
  }

  // A 404, an empty answer and an HTML page: nothing written, the earlier picture and
  // its file kept, and the user told.
  void failedLoadsKeepEverything() {
    test::ScopedRecorder rec;
    Opened o = openInTempFolder();
    load(o.w, "/wide.png");
    const QByteArray before = readAll(o.path("大背景图.bmp"));
    QCOMPARE(before, QByteArray::fromStdString(wide_));
    control<QLineEdit>(o.w, "编辑框1")->setText("0");  // would move the head if a load took it
    for (const char* path : {"/status/404", "/empty", "/page.html"}) {
      const qsizetype messages = rec->messages.size();
      load(o.w, path);
      // One message for each failure; the path tells which of the three answers broke the rule.
      QVERIFY2(rec->messages.size() == messages + 1, path);
      QVERIFY2(rec->lastMessage().contains("未载入"), qPrintable(rec->lastMessage()));
      QCOMPARE(readAll(o.path("大背景图.bmp")), before);
      QCOMPARE(o.w->picture().size(), QSize(1920, 900));
    }
    test::run(o.w, "按钮2");
    QVERIFY(holdsRegion(o.path("头图.bmp"), 626, 0, 830, 300));

    // A failed first load leaves the window unloaded.
    test::WindowDriver::closeTools();
    Opened fresh = openInTempFolder();
    load(fresh.w, "/status/404");
    test::click(fresh.w, "按钮2");
    QCOMPARE(rec->lastMessage(), QStringLiteral("亲，请先载入图片再截取哦！"));
    QVERIFY(!QFile::exists(fresh.path("头图.bmp")));
  }

  // 990 × 30,000: loaded and cut while the window keeps handling events, and shown
  // below the window system's 32,767-pixel limit too.
  void tallPictureStaysResponsive() {
    test::ScopedRecorder rec;
    const QImage tall = codedPicture(990, 30000);
    tall_ = encoded(tall, "jpg");
    // The handler reads the member on each request and stays registered after this test, so the
    // bytes cannot be a local variable.
    server_->on("/tall.jpg", [this](const httplib::Request&, httplib::Response& res) { res.set_content(tall_, "image/jpeg"); });
    Opened o = openInTempFolder();
    // With the default x of 466 the cut would be clamped to 990 - 466 = 524 columns; starting at 0
    // keeps the full width.
    control<QLineEdit>(o.w, "编辑框5")->setText("0");

    int ticks = 0;
    qint64 longestGap = 0;
    QElapsedTimer sinceTick;
    QTimer timer;
    // The timer fires on the window's own thread, so a long gap between two ticks means the event
    // loop was held up. restart() returns the milliseconds since the previous tick and starts the
    // next measurement.
    connect(&timer, &QTimer::timeout, [&] {
      ++ticks;
      longestGap = std::max(longestGap, sinceTick.restart());
    });
    sinceTick.start();
    timer.start(10);
    QElapsedTimer elapsed;
    elapsed.start();
    load(o.w, "/tall.jpg");
    test::run(o.w, "按钮2", 60000);
    timer.stop();
    qInfo() << "tall load and cut" << elapsed.elapsed() << "ms, longest event gap" << longestGap << "ms";
    QVERIFY2(longestGap < 1000, qPrintable(QString::number(longestGap)));
    QCOMPARE(o.w->picture().size(), QSize(990, 30000));
    QCOMPARE(QImage(o.path("自定义内容区.bmp")).size(), QSize(990, 30000 - 320));
    QCOMPARE(rec->lastMessage().left(5), QStringLiteral("截取成功！"));

    auto* view = control<ui::PictureView>(o.w, "图片框海报");
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
    // At the end of the scroll range the last picture row sits on the last viewport row, so the
    // offset is the picture height less the viewport height.
    QCOMPARE(view->scrollOffset().y(), 30000 - view->viewport()->height());
    const QImage shown = view->viewport()->grab().toImage();
    const QPoint at(500, view->viewport()->height() - 3);
    // The point is three rows above the viewport's bottom, which is picture row 30000 - 3 = 29997.
    // The expected colour comes from the decoded picture, not from coded(), because JPEG does not
    // keep exact values.
    const QRgb want = o.w->picture().pixel(at + view->scrollOffset());
    QCOMPARE(shown.pixel(at) & 0xFFFFFF, want & 0xFFFFFF);
    // VELMORA_SHOT_DIR=<folder> keeps a picture of the window for a look by eye.
    if (qEnvironmentVariableIsSet("VELMORA_SHOT_DIR")) {
      view->verticalScrollBar()->setValue(31000);
      o.w->grab().save(qEnvironmentVariable("VELMORA_SHOT_DIR") + "/landing_page_tool.png");
    }
  }
};

QTEST_MAIN(LandingPageToolTest)
#include "test_landing_page_tool.moc"
