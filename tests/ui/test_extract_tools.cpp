// The six shop-page extractors driven through their real windows, with the platforms'
// hosts sent to the loopback fixture server.
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>
#include <fstream>
#include <memory>
#include <sstream>

#include "app/main_window.h"
#include "app/tool_catalogue.h"
#include "core/file_io.h"
#include "core/settings.h"
#include "core/text_util.h"
#include "core/ui/job.h"
#include "core/ui/long_line_edit.h"
#include "core/ui/tool_window.h"
#include "tests/support/recording_services.h"
#include "tests/support/server/fixture_server.h"
#include "tests/support/server/shop_fixtures.h"
#include "tests/support/test_templates.h"
#include "tests/support/window_driver.h"
#include "tools/extract/anchor_id_tool.h"
#include "tools/extract/background_image_tool.h"
#include "tools/extract/forbidden_word_tool.h"
#include "tools/extract/jd_sku_tool.h"
#include "tools/extract/module_code_tool.h"
#include "tools/extract/shop_css_tool.h"

using namespace velmora;
using velmora::test::FixtureServer;
using velmora::test::clipboard;
using velmora::test::column;
using velmora::test::control;
using velmora::test::run;
using velmora::test::setClipboard;

namespace {

// Drives the shop extractors as a user would: a test opens a window through its launcher button,
// fills in the fields, clicks the job button and compares widgets, clipboard and recorded messages
// with expected values. One fixture server answers the page requests for the whole run, and the
// process-wide settings are swapped so the shop hosts lead to it, then put back at the end. The
// request log is shared and emptied before each test function. Handlers added inside a test are
// not removed here, so each test registers paths of its own. The forbidden-word tests work from
// template files instead of pages.
std::string fixture(const std::string& rel) { return test::fixtureFile(rel); }

const char* const kStylesheet = test::kShopStylesheetPath;

// Both fields are -1 when the job outlasts the wait. Callers must check resultAfter >= 0 first,
// because a largestGap of -1 would pass an upper bound.
struct Answering {
  qint64 resultAfter = 0;  // click to the button enabled again, in ms
  qint64 largestGap = 0;   // the longest the event loop went without turning, in ms
};

// Clicks a job's button and waits for the job to end, then scrolls the result box halfway
// and lets it paint (those count too), while a 5 ms timer watches the event loop.
Answering clickAndWatch(QPushButton* button, QAbstractScrollArea* box) {
  Answering a;
  QElapsedTimer sinceTick;
  QTimer tick;
  tick.setInterval(5);
  // restart() returns the time since the previous tick and begins the next measurement in one
  // step. An idle loop gives about 5, and a handler that blocks for 400 ms shows up as a gap of
  // about 400. The lambda writes through references to locals declared before the timer, so they
  // outlive it on both return paths.
  QObject::connect(&tick, &QTimer::timeout, [&] { a.largestGap = std::max(a.largestGap, sinceTick.restart()); });
  // Has to run before the first tick, since restart() on a timer that was never started is
  // undefined.
  sinceTick.start();
  tick.start();
  // Needs its own clock, because sinceTick is reset at each tick.
  QElapsedTimer clickToResult;
  clickToResult.start();
  QTest::mouseClick(button, Qt::LeftButton);
  // qWaitFor keeps the event loop turning, so the 5 ms timer goes on ticking during the job. An
  // enabled button stands for a finished job, which relies on the click having disabled it before
  // mouseClick returned.
  if (!QTest::qWaitFor([&] { return button->isEnabled(); }, 30000)) return {-1, -1};  // never ended
  a.resultAfter = clickToResult.elapsed();
  // Moving to the middle makes the box paint text that was not on screen yet. resultAfter is
  // already taken, so this step can only add to largestGap, and the wait below gives the loop time
  // to do the painting and tick after it.
  box->verticalScrollBar()->setValue(box->verticalScrollBar()->maximum() / 2);
  QTest::qWait(200);
  tick.stop();
  return a;
}

}  // namespace

// Qt Test finds the private slots through the meta-object and runs them in declaration order,
// apart from initTestCase, init and cleanupTestCase, which it calls at their fixed points. A
// helper has to stay outside the slots section or it would run as a test.
class ExtractToolsTest : public QObject {
  Q_OBJECT

  test::WindowDriver driver_;

  // Counts the logged requests whose target starts with the prefix. rfind with position 0 can
  // match only at the start, so "/slow" counts "/slow?ms=20000" but not "/a/slow". The comparison
  // adds 1 or 0 to the count.
  int requestsFor(const std::string& prefix) const {
    int n = 0;
    for (const auto& r : server_->requests()) n += r.target.rfind(prefix, 0) == 0;
    return n;
  }

  // Held by pointer so that the server starts in initTestCase and stops in cleanupTestCase, not
  // with the test object.
  std::unique_ptr<FixtureServer> server_;
  // The settings in force before the run, kept both to restore them and to supply the ini value.
  Settings previous_;

 private slots:
  void initTestCase() {
    server_ = std::make_unique<FixtureServer>();
    test::serveShop(*server_);
    // Must be read before setSettings replaces the current value, or there would be nothing to go
    // back to.
    previous_ = settings();
    Settings s = server_->settingsFor({"velmora.taobao.com", "item.jd.com", "img.alicdn.com"});
    // settingsFor builds a separate Settings, so the ini value of the run is carried over by hand.
    s.ini = previous_.ini;
    setSettings(std::move(s));
  }

  void cleanupTestCase() {
    // The order matters: jobs still running may use the settings and the server, so they end
    // first. The old settings return before the server goes, which leaves no moment when the
    // current ones point at a server that is gone.
    ui::waitForJobs();
    setSettings(previous_);
    server_.reset();
  }

  // Makes request counts relative to one test function. A test that counts per case in a loop has
  // to clear the log again itself.
  void init() { server_->clearRequests(); }

  // Every launcher opens its window with the Part's controls and its own title.
  void catalogueOpensEveryExtractor() {
    test::ScopedRecorder rec;
    struct Case {
      const char* button;
      const char* title;
      bool restores;
      QStringList controls;
    };
    // Only the shop CSS window is expected to report that it restores the main window.
    const Case cases[] = {
        {"提取京东SKU按钮", "一键提取京东SKU", false,
         {"京东宝贝地址编辑框", "透明标签1", "提取京东SKU按钮", "京东SKU编辑框", "透明标签2", "透明标签3"}},
        {"提取模块代码按钮", "一键提取自定义模块代码（天猫淘宝）", false, {"店铺地址编辑框", "透明标签1", "提取按钮", "超级列表框1"}},
        {"获取店铺CSS按钮", "天猫淘宝获取店铺CSS代码", true,
         {"获取CSS店铺地址1", "轮播宽度2", "获取店铺CSS按钮1", "编辑框CSS代码", "模板或权限标签", "店铺设计标签",
          "旺铺版本", "旺铺版本标签", "分组框6"}},
        {"锚点定位ID按钮", "提取锚点定位ID（天猫淘宝）", false,
         {"编辑框_网址", "透明标签1", "按钮_提取锚点ID", "超级列表框1", "状态标签", "状态条1"}},
        {"一键提取背景图按钮", "提取店铺背景图片（天猫淘宝）", false,
         {"店铺地址编辑框", "透明标签1", "保存路径编辑框", "主图透明标签3", "保存描述路径按钮", "按钮1"}},
        {"违禁词查询按钮", "查找违禁词", false, {"编辑框_被查找词", "透明标签2", "按钮1", "分组框6"}},
    };
    for (const Case& c : cases) {
      ui::ToolWindow* w = driver_.open(c.button);
      QCOMPARE(w->windowTitle(), QString::fromUtf8(c.title));
      QCOMPARE(w->restoresMainWindow(), c.restores);
      // findChild looks through the whole widget tree by object name and gives null when nothing
      // matches, so the failure text names the missing control.
      for (const QString& name : c.controls) QVERIFY2(w->findChild<QWidget*>(name), qPrintable(name));
      w->close();
    }
  }

  void jdSkuListCountAndClipboard() {
    test::ScopedRecorder rec;
    auto* w = driver_.open<JdSkuTool>("提取京东SKU按钮");
    auto* address = control<QLineEdit>(w, "京东宝贝地址编辑框");
    auto* button = control<QPushButton>(w, "提取京东SKU按钮");
    QVERIFY(address->text().startsWith("https://"));  // the sample address
    address->setText("https://item.jd.com/100012043978.html");
    // A known value on the clipboard first, so the comparison at the end can hold only if the job
    // wrote there.
    setClipboard("kept");
    // A plain click instead of run(), because run() returns after the job and the busy state would
    // be gone. The disabled button and its caption are checked before the event loop turns again.
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(!button->isEnabled());
    QCOMPARE(button->text(), QStringLiteral("正在提取..."));
    QTRY_VERIFY_WITH_TIMEOUT(button->isEnabled(), 20000);
    QCOMPARE(button->text(), QStringLiteral("点击提取"));
    // 100012043978 appears first and fourth: repeats are kept and count towards the five. Each SKU
    // is followed by a comma, the last one too.
    const QString list = "100012043978,100012043980,100012043982,100012043978,100035295081,";
    QCOMPARE(control<QPlainTextEdit>(w, "京东SKU编辑框")->toPlainText(), list);
    QCOMPARE(control<QLabel>(w, "透明标签3")->text(), QStringLiteral("检测到有5个SKU"));
    QCOMPARE(clipboard(), list);
    QCOMPARE(rec->lastMessage(), QStringLiteral("提取并复制成功！"));
    w->close();
  }

  void jdSkuNeverReportsSuccessForNothing() {
    // Contains the word sku in a class name but no SKU number, so a loose match on the name would
    // show up as a count above 0.
    server_->on("/nosku.html", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("<html><body><div class=\"sku-name\">无SKU商品</div></body></html>", "text/html; charset=utf-8");
    });
    struct Case {
      const char* address;
      const char* message;  // "" for none
      const char* count;    // "" when the job never starts
    };
    // The first two cases start the job and end with a count of 0, the first without a message and
    // the second with one. The last two are refused before any request, so the count label stays
    // empty.
    const Case cases[] = {
        {"https://item.jd.com/nosku.html", "", "检测到有0个SKU"},
        {"https://item.jd.com/status/404", "页面获取失败，请检查是否输入正确", "检测到有0个SKU"},
        {"", "请输入京东宝贝地址", ""},
        {"file:///etc/passwd", "请输入以http://或https://开头的网址", ""},
    };
    for (const Case& c : cases) {
      test::ScopedRecorder rec;
      auto* w = driver_.open<JdSkuTool>("提取京东SKU按钮");
      auto* address = control<QLineEdit>(w, "京东宝贝地址编辑框");
      address->setText(QString::fromUtf8(c.address));
      // Old text in the box shows whether a started job clears it even when it finds nothing.
      control<QPlainTextEdit>(w, "京东SKU编辑框")->setPlainText("old");
      setClipboard("kept");
      // init() runs once per test function, so without this the requests of the earlier cases
      // would spoil the zero expected for a refused address.
      server_->clearRequests();
      run(control<QPushButton>(w, "提取京东SKU按钮"));
      QCOMPARE(clipboard(), QStringLiteral("kept"));
      QCOMPARE(rec->lastMessage(), QString::fromUtf8(c.message));
      QCOMPARE(control<QLabel>(w, "透明标签3")->text(), QString::fromUtf8(c.count));
      // A non-empty count marks a job that started. Otherwise the input was refused: the focus
      // must be back in the address field and the server must have seen nothing.
      if (*c.count) {
        QCOMPARE(control<QPlainTextEdit>(w, "京东SKU编辑框")->toPlainText(), QString());
      } else {
        QCOMPARE(QApplication::focusWidget(), address);
        QCOMPARE(server_->requests().size(), std::size_t(0));
      }
      w->close();
    }
  }

  // A 3 MB page of 40,000 SKUs: the window keeps answering throughout (a 5 ms timer never
  // waits long; the figure is printed, the bound is generous) and the whole one-line list
  // reaches the box, a copy from the box and the clipboard exactly.
  void jdSkuLongListKeepsTheWindowAnswering() {
    std::string page = "<html><head><meta charset=\"utf-8\"></head><body><ul>";
    QString expected;
    for (int i = 0; i < 40000; ++i) {
      // The base does not fit in 32 bits, hence the LL. Steps of 7 keep the numbers distinct, from
      // 100000000000 up to 100000279993 for i = 39999.
      const std::string sku = std::to_string(100000000000LL + i * 7);
      // Each number stands three times in its item, in data-sku, in data-value and in the image
      // address, while the expected list has it once. A match in more than one place would
      // therefore break the comparison.
      page += "<li data-sku=\"" + sku + "\" data-value=\"" + sku +
              "\" title=\"颜色分类\"><a href=\"#\" style=\"background:url(//img.example.test/sku/" + sku +
              ".jpg_40x40q90.jpg) center no-repeat;\"><span>雾霾蓝</span></a></li>\n";
      expected += QString::fromStdString(sku) + ",";
    }
    QVERIFY(page.size() > 3'000'000);
    // The page is captured by value because the handler stays with the server after this function
    // and its locals are gone.
    server_->on("/big.html", [page](const httplib::Request&, httplib::Response& res) {
      res.set_content(page, "text/html; charset=utf-8");
    });
    test::ScopedRecorder rec;
    auto* w = driver_.open<JdSkuTool>("提取京东SKU按钮");
    control<QLineEdit>(w, "京东宝贝地址编辑框")->setText("https://item.jd.com/big.html");
    auto* button = control<QPushButton>(w, "提取京东SKU按钮");
    // longText() and originalPosition() belong to LongLineEdit, so the cast also checks that the
    // window uses that box and not a plain one.
    auto* box = qobject_cast<LongLineEdit*>(control<QPlainTextEdit>(w, "京东SKU编辑框"));
    QVERIFY(box);

    const auto [resultAfter, largestGap] = clickAndWatch(button, box);
    QVERIFY2(resultAfter >= 0, "the job never ended");
    qInfo("JD SKU, 40,000 SKUs on a %zu-byte page: click to result %lld ms, largest event-loop gap %lld ms",
          page.size(), resultAfter, largestGap);
    QVERIFY2(largestGap < 1000, qPrintable(QString::number(largestGap)));

    // longText() gives the list without the row cuts. The text of the document itself contains
    // them and would not match.
    QCOMPARE(box->longText(), expected);
    QCOMPARE(clipboard(), expected);
    QCOMPARE(control<QLabel>(w, "透明标签3")->text(), QStringLiteral("检测到有40000个SKU"));
    // The job has already put the same list on the clipboard, so it is overwritten to show that
    // the copy from the box really delivers it.
    setClipboard("kept");
    box->selectAll();
    box->copy();
    QCOMPARE(clipboard(), expected);
    // A part of it: the cuts that make the rows never reach the copy.
    QTextCursor part = box->textCursor();
    // Cursor positions count characters of the shown document, cuts included. Position 10 lies
    // before any cut and is the same in both texts, while originalPosition(5000) takes off the
    // cuts before it. If there were 3 of them, the copy would be the 4987 characters from original
    // position 10.
    part.setPosition(10);
    part.setPosition(5000, QTextCursor::KeepAnchor);
    box->setTextCursor(part);
    box->copy();
    QCOMPARE(clipboard(), expected.mid(10, box->originalPosition(5000) - 10));
    // The selection spans 4990 shown characters, so more than 4900 left means that fewer than 90
    // of them were cuts.
    QVERIFY(clipboard().size() > 4900 && !clipboard().contains('\n'));
    w->close();
  }

  void moduleCodeRowsWithAGapAndRowCopy() {
    test::ScopedRecorder rec;
    auto* w = driver_.open<ModuleCodeTool>("提取模块代码按钮");
    auto* list = control<QTreeWidget>(w, "超级列表框1");
    QCOMPARE(list->headerItem()->text(2), QStringLiteral("模块代码(↓点击复制↓)"));
    control<QLineEdit>(w, "店铺地址编辑框")->setText("http://velmora.taobao.com/");
    run(control<QPushButton>(w, "提取按钮"));
    // Rows keep the number the module has on the page, so a module that gives no code leaves a
    // gap: 1, 3, 4, not 1, 2, 3.
    QCOMPARE(column(list, 0), QStringList({"第1个模块", "第3个模块", "第4个模块"}));
    QCOMPARE(column(list, 1), QStringList({"新品首发", "双11主会场", "店铺公告"}));
    QVERIFY(rec->messages.isEmpty());
    // Four requests for three rows: the module without a row was asked for as well.
    QCOMPARE(requestsFor("/widgetAsync.htm"), 4);

    setClipboard("kept");
    // Item views take mouse events on their viewport, and visualItemRect is in viewport
    // coordinates, so the click has to go there and not to the list itself.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->topLevelItem(0)).center());
    QCOMPARE(clipboard(), QStringLiteral("<div style=\"width:950px;height:500px;\">\n"
                                         "<a href=\"https://velmora.taobao.com/category.htm\" title=\"新品\">"
                                         "<img src=\"https://img.alicdn.com/imgextra/i1/1714128138/O1CN01banner.jpg\"></a>\n"
                                         "</div>"));
    // Row index 2 is the module numbered 4, which ties the copied code to the row and not to the
    // number shown in it.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->topLevelItem(2)).center());
    QCOMPARE(clipboard(), QStringLiteral("<p style=\"color:#c00;\">店铺公告：全场满299包邮，7天无理由退换</p>"));
    QCOMPARE(list->topLevelItem(1)->text(2), QString::fromUtf8(
        "<style>.vm-11{width:990px;margin:0 auto;}</style>\r\n<div class=\"vm-11\"><img src=\"//img.alicdn.com/imgextra/i3/"
        "1714128138/O1CN0111.jpg\" usemap=\"#vm11\"><map name=\"vm11\"><area shape=\"rect\" coords=\"0,0,495,300\" "
        "href=\"https://velmora.taobao.com/search.htm?q=沙发\"></map></div>"));  // the whole code, line breaks kept
    QVERIFY(rec->messages.isEmpty());  // row copies say nothing

    // A second run starts from an empty list.
    run(control<QPushButton>(w, "提取按钮"));
    QCOMPARE(list->topLevelItemCount(), 3);
    w->close();
  }

  void moduleCodeSaysWhenItFindsNothing() {
    server_->on("/plain", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("<html><body>没有模块</body></html>", "text/html; charset=utf-8");
    });
    struct Case {
      const char* address;
      const char* message;
    };
    // Three ways to end without rows, each with its own message: a page that loads but has no
    // modules, a page that fails to load, and no address at all.
    const Case cases[] = {
        {"http://velmora.taobao.com/plain", "没有提取到模块代码！"},
        {"http://velmora.taobao.com/status/500", "页面获取失败，请检查是否输入正确"},
        {"", "请输入店铺首页地址"},
    };
    for (const Case& c : cases) {
      test::ScopedRecorder rec;
      auto* w = driver_.open<ModuleCodeTool>("提取模块代码按钮");
      control<QLineEdit>(w, "店铺地址编辑框")->setText(QString::fromUtf8(c.address));
      run(control<QPushButton>(w, "提取按钮"));
      QCOMPARE(rec->lastMessage(), QString::fromUtf8(c.message));
      QCOMPARE(control<QTreeWidget>(w, "超级列表框1")->topLevelItemCount(), 0);
      w->close();
    }
  }

  void shopCssOfTheSampleShop() {
    test::ScopedRecorder rec;
    auto* w = driver_.open<ShopCssTool>("获取店铺CSS按钮");
    auto* address = control<QLineEdit>(w, "获取CSS店铺地址1");
    // The window opens ready for typing, so the focus is checked before anything touches the
    // field.
    QCOMPARE(QApplication::focusWidget(), address);
    address->setText("http://velmora.taobao.com/");
    run(control<QPushButton>(w, "获取店铺CSS按钮1"));
    QCOMPARE(control<QLabel>(w, "旺铺版本标签")->text(), QStringLiteral("专业版"));
    QCOMPARE(control<QLabel>(w, "模板或权限标签")->text(), QStringLiteral("有CSS权限"));
    QVERIFY(!control<QLabel>(w, "店铺设计标签")->isVisible());
    // The shown text must keep the indentation of the stylesheet and must not contain the "#page
    // #content" selector. The clipboard has to hold exactly what is shown.
    const QString css = control<QPlainTextEdit>(w, "编辑框CSS代码")->toPlainText();
    QVERIFY(css.contains("  .all-cats .link{background:url(//img.alicdn.com/imgextra/i4/1714128138/O1CN01navbg.png)"));
    QVERIFY(!css.contains("#page #content"));
    QCOMPARE(clipboard(), css);
    QCOMPARE(rec->lastMessage(), QStringLiteral("复制CSS代码成功"));
    QCOMPARE(rec->lastTitle(), QString());
    w->close();
  }

  void shopCssBadgesAndVerdicts() {
    const Settings& s = settings();
    // expandHosts puts the configured host in place of DESIGNCDN. The marks have to be built from
    // the current settings, because the tool compares against the substituted hosts too.
    const std::string pro = s.expandHosts("<img src=\"//DESIGNCDN/tps/i4/TB1sa.tGFXXXXc.XFXXW7_A_FXX-113-21.png\">");
    const std::string basic = s.expandHosts("<img src=\"//DESIGNCDN/tps/i2/TB15UWFGVXXXXcwXFXXW7_A_FXX-113-21.png\">");
    const std::string tmall = "<p>" + s.host("TMALLMARK") + ".com</p>";
    struct Case {
      std::string marks;
      // The two counts decide the caption: see how the cases below vary them.
      int content, navigation;  // rules in the stylesheet
      const char* edition;
      const char* caption;
      bool designShown;
      const char* design;
    };
    // Caption: 2 content against 1 navigation rule gives the CSS permission text and hides the
    // design label. Equal counts, 2 and 2 or 1 and 1, show the design caption with "无", and 0 and
    // 0 shows the design name taken from the page. Edition: the professional mark alone gives 专业版,
    // the Tmall mark added to it gives 天猫版, the basic mark wins over both, and no mark leaves the
    // label empty.
    const Case cases[] = {
        {pro, 2, 2, "专业版", "店铺设计：", true, "无"},
        {pro + tmall, 2, 1, "天猫版", "有CSS权限", false, ""},
        {tmall + pro + basic, 0, 0, "基础版", "店铺设计：", true, "简约北欧风"},
        {"", 1, 1, "", "店铺设计：", true, "无"},
    };
    // The handlers are registered once and read these strings at each request, so a case changes
    // the answers by assigning new text. Sharing ownership keeps the strings alive as long as the
    // handlers. Assigning is in order only between jobs, which holds because run() waits for the
    // job to end.
    auto stylesheet = std::make_shared<std::string>();
    auto page = std::make_shared<std::string>();
    server_->on("/variant", [page](const httplib::Request&, httplib::Response& res) {
      res.set_content(*page, "text/html; charset=utf-8");
    });
    server_->on("/bao/uploaded/variant.css", [stylesheet](const httplib::Request&, httplib::Response& res) {
      res.set_content(*stylesheet, "text/css");
    });
    for (const Case& c : cases) {
      test::ScopedRecorder rec;
      *page = "<html><head><link rel=\"stylesheet\" href=\"//" + s.host("DESIGNCDN") +
              "/bao/uploaded/variant.css\"></head><body>" + c.marks +
              "<li>店铺设计：<a href=\"#\">简约北欧风</a></li><li class=\"J_TShowForSeller\"></li></body></html>";
      *stylesheet = "body{margin:0}\n";
      // One line per rule, so the numbers in the case are exactly the occurrences the tool can
      // find.
      for (int i = 0; i < c.content; ++i) *stylesheet += "#page #content .x{}\n";
      for (int i = 0; i < c.navigation; ++i) *stylesheet += ".tshop-pbsm-shop-nav-ch .y{}\n";
      auto* w = driver_.open<ShopCssTool>("获取店铺CSS按钮");
      control<QLineEdit>(w, "获取CSS店铺地址1")->setText("http://velmora.taobao.com/variant");
      run(control<QPushButton>(w, "获取店铺CSS按钮1"));
      QCOMPARE(control<QLabel>(w, "旺铺版本标签")->text(), QString::fromUtf8(c.edition));
      QCOMPARE(control<QLabel>(w, "模板或权限标签")->text(), QString::fromUtf8(c.caption));
      // The label's text matters only while it can be seen, so it is compared below just for the
      // cases that show it.
      QCOMPARE(control<QLabel>(w, "店铺设计标签")->isVisible(), c.designShown);
      if (c.designShown) QCOMPARE(control<QLabel>(w, "店铺设计标签")->text(), QString::fromUtf8(c.design));
      QCOMPARE(rec->lastMessage(), QStringLiteral("复制CSS代码成功"));
      w->close();
    }
  }

  // A minified stylesheet is one long line; set into a wrapping text box as it is, 2 MB of
  // it held the GUI thread for a third of a second.
  void shopCssOfAHugeStylesheetKeepsTheWindowAnswering() {
    const Settings& s = settings();
    std::string css;
    // Grows to 2,000,000 characters without a single line break. The running number keeps the
    // rules distinct, so a lost or swapped piece would show in the exact comparison.
    for (int i = 0; css.size() < 2'000'000; ++i)
      css += ".m" + std::to_string(i) + " .bd{background:url(//img.alicdn.com/imgextra/i1/1714128138/O1CN01x" +
             std::to_string(i) + ".png) no-repeat;width:990px}";
    std::string page = "<html><head><link rel=\"stylesheet\" href=\"//" + s.host("DESIGNCDN") +
                       "/bao/uploaded/huge.css\"></head><body>";
    while (page.size() < 5'000'000) page += "<div class=\"J_TModule\"><p>店铺公告：全场满299包邮</p></div>\n";
    page += "</body></html>";
    server_->on("/huge", [page](const httplib::Request&, httplib::Response& res) {
      res.set_content(page, "text/html; charset=utf-8");
    });
    server_->on("/bao/uploaded/huge.css", [css](const httplib::Request&, httplib::Response& res) {
      res.set_content(css, "text/css");
    });
    test::ScopedRecorder rec;
    auto* w = driver_.open<ShopCssTool>("获取店铺CSS按钮");
    control<QLineEdit>(w, "获取CSS店铺地址1")->setText("http://velmora.taobao.com/huge");
    auto* button = control<QPushButton>(w, "获取店铺CSS按钮1");
    auto* box = qobject_cast<LongLineEdit*>(control<QPlainTextEdit>(w, "编辑框CSS代码"));
    QVERIFY(box);
    const auto [resultAfter, largestGap] = clickAndWatch(button, box);
    QVERIFY2(resultAfter >= 0, "the job never ended");
    qInfo("Shop CSS, a %zu-byte stylesheet on one line: click to result %lld ms, largest event-loop gap %lld ms",
          css.size(), resultAfter, largestGap);
    QVERIFY2(largestGap < 1000, qPrintable(QString::number(largestGap)));
    QCOMPARE(rec->lastMessage(), QStringLiteral("复制CSS代码成功"));
    // The clipboard gets the stylesheet as it came, on one line. The rows exist only in the box.
    QCOMPARE(clipboard(), QString::fromStdString(css));
    QCOMPARE(box->longText(), QString::fromStdString(css));
    // Shown in rows that end with a rule or a declaration.
    QVERIFY(box->document()->blockCount() > 1000);
    // More than 1,000 blocks for some 2,000,000 characters puts the average row below 2,000
    // characters. The first row stands for where the cuts fall.
    const QString firstRow = box->document()->firstBlock().text();
    QVERIFY2(firstRow.endsWith('}') || firstRow.endsWith(';'), qPrintable(firstRow));
    w->close();
  }

  void shopCssFailuresKeepTheClipboard() {
    // Has the design name and the seller mark but no stylesheet link, so the missing link alone
    // must lead to the message.
    server_->on("/nolink", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("<html><body>店铺设计：<a href=\"#\">极简</a>J_TShowForSeller</body></html>",
                      "text/html; charset=utf-8");
    });
    struct Case {
      const char* address;
      const char* message;
      // Whether the focus must be back in the address field. It is checked only when true, so
      // false makes no claim about where the focus is.
      bool focused;
    };
    // The focus returns for the two cases where the address is to blame. A page that loads without
    // a stylesheet only gives its message.
    const Case cases[] = {
        {"", "请输入店铺地址", true},
        {"http://velmora.taobao.com/status/404", "请检查是否输入正确", true},
        {"http://velmora.taobao.com/nolink", "没有找到店铺CSS代码！", false},
    };
    for (const Case& c : cases) {
      test::ScopedRecorder rec;
      auto* w = driver_.open<ShopCssTool>("获取店铺CSS按钮");
      auto* address = control<QLineEdit>(w, "获取CSS店铺地址1");
      address->setText(QString::fromUtf8(c.address));
      setClipboard("kept");
      run(control<QPushButton>(w, "获取店铺CSS按钮1"));
      QCOMPARE(rec->lastMessage(), QString::fromUtf8(c.message));
      QCOMPARE(clipboard(), QStringLiteral("kept"));
      QCOMPARE(control<QPlainTextEdit>(w, "编辑框CSS代码")->toPlainText(), QString());
      if (c.focused) QCOMPARE(QApplication::focusWidget(), address);
      w->close();
    }
  }

  void anchorIdsAndAnchorCopy() {
    test::ScopedRecorder rec;
    auto* w = driver_.open<AnchorIdTool>("锚点定位ID按钮");
    auto* list = control<QTreeWidget>(w, "超级列表框1");
    auto* status = control<QLabel>(w, "状态标签");
    control<QLineEdit>(w, "编辑框_网址")->setText("http://velmora.taobao.com/");
    auto* button = control<QPushButton>(w, "按钮_提取锚点ID");
    // As in the SKU test, a plain click lets the busy texts be read before the job can finish.
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(status->text(), QStringLiteral("正在提取中..."));
    QCOMPARE(button->text(), QStringLiteral("正在获取..."));
    QTRY_VERIFY_WITH_TIMEOUT(button->isEnabled(), 20000);
    QCOMPARE(button->text(), QStringLiteral("获取模块ID"));
    QCOMPARE(status->text(), QStringLiteral("总共获取5个模块ID"));
    QCOMPARE(column(list, 0), QStringList({"第1个模块", "第2个模块", "第3个模块", "第4个模块", "第5个模块"}));
    QCOMPARE(column(list, 2),
             QStringList({"shop17346290", "shop17346291", "shop17346292", "shop17346293", "shop17346294"}));
    QCOMPARE(column(list, 1)[0], QStringLiteral("店铺招牌"));

    // Index 3 is the fourth module, shop17346293. The copy puts a # in front, which makes it
    // usable as a link target, while the list shows the bare ID.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->topLevelItem(3)).center());
    QCOMPARE(clipboard(), QStringLiteral("#shop17346293"));
    QCOMPARE(status->text(), QStringLiteral("成功复制锚点定位ID：#shop17346293"));
    QVERIFY(rec->messages.isEmpty());
    // Progress and results go to the label, so the status bar must stay without a message.
    QCOMPARE(control<QStatusBar>(w, "状态条1")->currentMessage(), QString());

    // The same window runs again with the five rows still listed, so the empty list below shows
    // that a failed run clears them. The failure is reported in the label.
    control<QLineEdit>(w, "编辑框_网址")->setText("http://velmora.taobao.com/status/404");
    run(control<QPushButton>(w, "按钮_提取锚点ID"));
    QCOMPARE(status->text(), QStringLiteral("页面获取失败，请检查是否输入正确"));
    QCOMPARE(list->topLevelItemCount(), 0);
    w->close();
  }

  // Thousands of modules reach the list whole and in order, in a few list updates.
  void anchorIdsOfALongPageArriveInBlocks() {
    std::string page = "<html><body>";
    // IDs run from shop100001 to shop103000, so an index in the list tells which ID and title
    // belong there.
    for (int i = 1; i <= 3000; ++i)
      page += "<div class=\"J_TModule\" id=\"shop" + std::to_string(100000 + i) + "\" data-title=\"模块" +
              std::to_string(i) + "\"></div>\n";
    page += "</body></html>";
    server_->on("/long", [page](const httplib::Request&, httplib::Response& res) {
      res.set_content(page, "text/html; charset=utf-8");
    });
    test::ScopedRecorder rec;
    auto* w = driver_.open<AnchorIdTool>("锚点定位ID按钮");
    auto* list = control<QTreeWidget>(w, "超级列表框1");
    // rowsInserted fires once per insertion however many rows it brings, so the spy counts updates
    // and not rows. It has to exist before the job starts.
    QSignalSpy updates(list->model(), &QAbstractItemModel::rowsInserted);
    control<QLineEdit>(w, "编辑框_网址")->setText("http://velmora.taobao.com/long");
    run(w, "按钮_提取锚点ID");
    QCOMPARE(control<QLabel>(w, "状态标签")->text(), QStringLiteral("总共获取3000个模块ID"));
    QCOMPARE(list->topLevelItemCount(), 3000);
    QCOMPARE(list->topLevelItem(0)->text(2), QStringLiteral("shop100001"));
    QCOMPARE(list->topLevelItem(2999)->text(1), QStringLiteral("模块3000"));
    QCOMPARE(list->topLevelItem(2999)->text(0), QStringLiteral("第3000个模块"));
    // At most 30 updates for 3,000 rows, so an update carries 100 rows or more on average. Adding
    // rows one at a time would give 3,000.
    QVERIFY2(updates.count() <= 3000 / 100, qPrintable(QString::number(updates.count())));
    w->close();
  }

  void backgroundImagesSavedWithProgressInTheTitle() {
    test::ScopedRecorder rec;
    QTemporaryDir dir;
    auto* w = driver_.open<BackgroundImageTool>("一键提取背景图按钮");
    auto* folder = control<QLineEdit>(w, "保存路径编辑框");
    QVERIFY(!folder->isEnabled());
    QVERIFY(!folder->text().isEmpty());  // the desktop folder
    // The answer has to be queued before the click, because the prompt is answered while the click
    // is being handled.
    rec->folderAnswers.enqueue(dir.path());
    QTest::mouseClick(control<QPushButton>(w, "保存描述路径按钮"), Qt::LeftButton);
    QCOMPARE(rec->folderPrompts, QStringList({"选择保存图片路径"}));
    QCOMPARE(folder->text(), dir.path());

    control<QLineEdit>(w, "店铺地址编辑框")->setText("http://velmora.taobao.com/");
    // Attached after the setup, so it records only the titles that the run itself sets.
    QSignalSpy titles(w, &QWidget::windowTitleChanged);
    run(control<QPushButton>(w, "按钮1"));
    QStringList seen;
    for (const auto& args : titles) seen << args.at(0).toString();
    // The whole sequence is compared, so a skipped, repeated or late title fails as well as a
    // wrong one.
    QCOMPARE(seen, QStringList({"正在检测中。。。", "下载中(1/4)", "下载中(2/4)", "下载中(3/4)", "下载中(4/4)", "下载完毕！"}));
    // Name on disk, taken from the end of the image address, paired with the fixture that the
    // server sends for it.
    const std::pair<const char*, const char*> files[] = {{"O1CN01navbg.png", "shop/nav_bg.png"},
                                                         {"O1CN01bodybg.jpg", "shop/body_bg.jpg"},
                                                         {"O1CN01pagebg.jpg", "shop/page_bg.jpg"},
                                                         {"O1CN01hdbg.png", "shop/header_bg.png"}};
    // value_or turns a file that cannot be read into an empty string, which then fails the
    // comparison under that file's name.
    for (const auto& [name, source] : files)
      QVERIFY2(readFile((dir.path() + "/" + name).toStdString()).value_or("") == fixture(source), name);
    QVERIFY(rec->messages.isEmpty());
    w->close();
  }

  void backgroundNamesNeverLeaveTheFolder() {
    test::ScopedRecorder rec;
    // The save folder sits one level inside the temporary one, so a name that climbs out of it
    // would leave a visible entry beside it.
    QTemporaryDir outer;
    const QString folder = outer.path() + "/图片";
    QVERIFY(QDir().mkpath(folder));
    // Already there under the name of the picture whose download fails, to show that a failed
    // download leaves an existing file as it was.
    QVERIFY(writeFileAtomic((folder + "/gone.jpg").toStdString(), "old picture"));
    server_->on("/hostile", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("<style>"
                      "a{background:url(//img.alicdn.com/imgextra/i1/12345678/../../x.sh)}"
                      "b{background:url(//img.alicdn.com/imgextra/i1/12345678/a/../../../etc/x)}"
                      "c{background:url(//img.alicdn.com/imgextra/i1/12345678/gone.jpg)}"
                      "</style>",
                      "text/html; charset=utf-8");
    });
    // The addresses are asked for as written, dot segments and all; the answer is a script.
    for (const char* path : {"/imgextra/i1/12345678/../../x.sh", "/imgextra/i1/12345678/a/../../../etc/x"})
      server_->on(path, [](const httplib::Request&, httplib::Response& res) {
        res.set_content("#!/bin/sh\necho owned\n", "application/octet-stream");
      });
    auto* w = driver_.open<BackgroundImageTool>("一键提取背景图按钮");
    control<QLineEdit>(w, "保存路径编辑框")->setText(folder);
    control<QLineEdit>(w, "店铺地址编辑框")->setText("http://velmora.taobao.com/hostile");
    run(control<QPushButton>(w, "按钮1"));
    // The two addresses with dot segments count as saved, under altered names. gone.jpg has no
    // handler here and is the failure.
    QCOMPARE(w->windowTitle(), QStringLiteral("下载完毕！成功2张，失败1张"));
    QCOMPARE(QDir(outer.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList({"图片"}));
    // Each slash and each ".." in the part after the number becomes one underscore, and the name
    // ends in .jpg whatever the address had. "../../x.sh" has two of each, giving four underscores
    // and x.jpg. "a/../../../etc/x" has four slashes and three ".." between a and etc, giving
    // seven. Hidden entries are listed too, so a name starting with a dot would not go unnoticed.
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList({"____x.jpg", "a_______etc_x.jpg", "gone.jpg"}));
    QCOMPARE(QString::fromStdString(readFile((folder + "/gone.jpg").toStdString()).value_or("")), QStringLiteral("old picture"));
    w->close();
  }

  void backgroundAsksForAFolderAndAnAddress() {
    test::ScopedRecorder rec;
    auto* w = driver_.open<BackgroundImageTool>("一键提取背景图按钮");
    // Only the folder is emptied here and the address stays as the window opened with it, so the
    // message must come from the folder check. It also brings up the folder prompt, and no request
    // goes out.
    control<QLineEdit>(w, "保存路径编辑框")->clear();
    run(control<QPushButton>(w, "按钮1"));
    QCOMPARE(rec->lastMessage(), QStringLiteral("目录不能为空，请点击选择目录"));
    QCOMPARE(rec->folderPrompts, QStringList({"选择保存图片路径"}));
    QCOMPARE(server_->requests().size(), std::size_t(0));

    control<QLineEdit>(w, "店铺地址编辑框")->clear();
    run(control<QPushButton>(w, "按钮1"));
    QCOMPARE(rec->lastMessage(), QStringLiteral("请输入店铺地址"));
    QCOMPARE(QApplication::focusWidget(), control<QLineEdit>(w, "店铺地址编辑框"));
    w->close();
  }

  void closingAWindowCancelsItsJob() {
    test::ScopedRecorder rec;
    QTemporaryDir dir;
    auto* w = driver_.open<BackgroundImageTool>("一键提取背景图按钮");
    // Turns null when the window is destroyed. After close() the plain pointer w must not be used
    // again.
    QPointer<QWidget> guard(w);
    control<QLineEdit>(w, "保存路径编辑框")->setText(dir.path());
    control<QLineEdit>(w, "店铺地址编辑框")->setText("http://velmora.taobao.com/slow?ms=20000");
    auto* button = control<QPushButton>(w, "按钮1");
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(!button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);  // disabled: no second job
    // Waits until the request has reached the server, so that closing meets a transfer under way
    // and not a job that has yet to start.
    QTRY_COMPARE_WITH_TIMEOUT(requestsFor("/slow"), 1, 5000);
    QElapsedTimer clock;
    clock.start();
    w->close();
    // Destruction may be left to the event loop, so the check retries while the loop turns.
    QTRY_VERIFY(guard.isNull());
    ui::waitForJobs();
    // The transfer was aborted, not waited out.
    QVERIFY(clock.elapsed() < 10000);
    // Delivers whatever the job may still have posted to this thread, so that a late message or
    // request shows in the checks below.
    QCoreApplication::processEvents();
    QCOMPARE(requestsFor("/slow"), 1);
    QVERIFY(QDir(dir.path()).isEmpty());
    QVERIFY(rec->messages.isEmpty());
  }

  // A good run, then one that fails (a 404, a page without what is looked for, an empty
  // address): no view still shows what the good run showed, unless the window showed
  // that before any run.
  void aFailedRunLeavesNoOldResult() {
    // Loads without error but holds nothing for any of these extractors. Since all the hosts lead
    // to one server, the same path works for the JD address too.
    server_->on("/bare", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("<html><body>空白页</body></html>", "text/html; charset=utf-8");
    });
    struct Case {
      const char* launcher;
      const char* address;
      const char* button;
      const char* good;
      QStringList views;  // "" is the window's title
    };
    const Case cases[] = {
        {"提取京东SKU按钮", "京东宝贝地址编辑框", "提取京东SKU按钮", "https://item.jd.com/100012043978.html",
         {"京东SKU编辑框", "透明标签3"}},
        {"提取模块代码按钮", "店铺地址编辑框", "提取按钮", "http://velmora.taobao.com/", {"超级列表框1"}},
        {"获取店铺CSS按钮", "获取CSS店铺地址1", "获取店铺CSS按钮1", "http://velmora.taobao.com/",
         {"编辑框CSS代码", "旺铺版本标签", "模板或权限标签", "店铺设计标签"}},
        {"锚点定位ID按钮", "编辑框_网址", "按钮_提取锚点ID", "http://velmora.taobao.com/", {"超级列表框1", "状态标签"}},
        {"一键提取背景图按钮", "店铺地址编辑框", "按钮1", "http://velmora.taobao.com/", {""}},
    };
    const char* const failures[] = {"/status/404", "/bare", ""};
    // What a view shows: its text, rows or title, and whether it is in sight.
    auto shown = [](QWidget* w, const QString& name) -> QString {
      if (name.isEmpty()) return w->windowTitle();
      QWidget* v = control(w, name);
      QString text;
      if (auto* label = qobject_cast<QLabel*>(v)) text = label->text();
      else if (auto* box = qobject_cast<QPlainTextEdit*>(v)) text = box->toPlainText();
      else if (auto* list = qobject_cast<QTreeWidget*>(v)) text = column(list, 0).join('|') + column(list, 2).join('|');
      return text + (v->isVisible() ? "" : " (hidden)");
    };
    for (const Case& c : cases) {
      for (const char* failure : failures) {
        const QString where = QStringLiteral("%1 then %2").arg(QString::fromUtf8(c.launcher), QString::fromUtf8(failure));
        test::ScopedRecorder rec;
        QTemporaryDir folder;
        ui::ToolWindow* w = driver_.open(c.launcher);
        // Only the background image window has this field. It is pointed at a temporary folder so
        // that the good run does not save pictures to the desktop.
        if (auto* f = w->findChild<QLineEdit*>("保存路径编辑框")) f->setText(folder.path());
        QMap<QString, QString> before, good;
        for (const QString& v : c.views) before[v] = shown(w, v);
        auto* address = control<QLineEdit>(w, c.address);
        address->setText(QString::fromUtf8(c.good));
        run(control<QPushButton>(w, c.button));
        bool changed = false;
        // Stores the view after the good run and compares it with the start in one expression. |=
        // does not stop at the first true, so good is filled for each view.
        for (const QString& v : c.views) changed |= (good[v] = shown(w, v)) != before[v];
        // Without a visible change from the good run, the comparison after the failure would prove
        // nothing.
        QVERIFY2(changed, qPrintable(where));
        // The failing address is on the good one's host.
        const QString host = QString::fromUtf8(c.good).section('/', 0, 2);
        address->setText(*failure ? host + QString::fromUtf8(failure) : QString());
        run(control<QPushButton>(w, c.button));
        for (const QString& v : c.views) {
          const QString now = shown(w, v);
          // A view passes if it is back to its first state or shows something else than the good
          // result. The SKU count goes from 5 to 0 and passes by the second half, while a window
          // title that never changed passes by the first.
          QVERIFY2(now == before[v] || now != good[v], qPrintable(where + ": " + v + " still shows " + now));
        }
        w->close();
      }
    }
  }

  void forbiddenWordsInListOrderWithTheVerdict() {
    test::TemplateFolder templates;
    // The order of this list is the order of the result. The blank second line must not count as a
    // word.
    templates.write("违禁词.txt", "最\r\n\r\n第一\r\n唯一\r\n");
    struct Case {
      const char* copy;
      const char* box;
      const char* verdict;
      QColor colour;
    };
    // In the first text 唯一 comes before 第一, but the result reads "第一,唯一," as in the list, and the
    // count is 2. Without a hit the text stays in the box and the verdict is black.
    const Case cases[] = {
        {"唯一的选择，品质第一", "第一,唯一,", "您的内容包含以下2个违禁词！", QColor(255, 0, 0)},
        {"纯棉T恤，透气舒适", "纯棉T恤，透气舒适", "您的内容没有违禁词！", QColor(0, 0, 0)},
        {"亲睿智", "亲睿智", "您的内容没有违禁词！", QColor(0, 0, 0)},
    };
    for (const Case& c : cases) {
      test::ScopedRecorder rec;
      auto* w = driver_.open<ForbiddenWordTool>("违禁词查询按钮");
      auto* box = control<QPlainTextEdit>(w, "编辑框_被查找词");
      auto* verdict = control<QLabel>(w, "透明标签2");
      QCOMPARE(verdict->text(), QStringLiteral("输入您要查找的词/文案："));
      box->setPlainText(QString::fromUtf8(c.copy));
      // No waiting is needed: the check is done within the click, so the results are read right
      // after it.
      QTest::mouseClick(control<QPushButton>(w, "按钮1"), Qt::LeftButton);
      QCOMPARE(box->toPlainText(), QString::fromUtf8(c.box));
      QCOMPARE(verdict->text(), QString::fromUtf8(c.verdict));
      QCOMPARE(verdict->palette().color(QPalette::WindowText), c.colour);
      QVERIFY(rec->messages.isEmpty());
      w->close();
    }
  }

  void forbiddenWordsWithoutAUsableList() {
    // A list that is absent, unreadable or without a single word must all end the same way: with
    // the message and the window back to its first look.
    for (const char* damage : {"missing", "damaged", "empty"}) {
      test::TemplateFolder templates;
      if (QByteArray(damage) == "missing") templates.remove("违禁词.txt");
      if (QByteArray(damage) == "damaged") templates.writeRaw("违禁词.txt", "00FF00FF");
      if (QByteArray(damage) == "empty") templates.write("违禁词.txt", "\r\n");
      test::ScopedRecorder rec;
      auto* w = driver_.open<ForbiddenWordTool>("违禁词查询按钮");
      auto* verdict = control<QLabel>(w, "透明标签2");
      // Read before any check, because the first verdict recolours the label.
      const QColor pristine = verdict->palette().color(QPalette::WindowText);
      // A verdict from a check that worked goes when the next check cannot be made.
      {
        // Takes the place of the damaged folder only inside this block. When it goes out of scope
        // the damaged list is in force again, and the second check has to notice that, so the list
        // cannot be kept from the first one.
        test::TemplateFolder good;
        good.write("违禁词.txt", "最\r\n");
        control<QPlainTextEdit>(w, "编辑框_被查找词")->setPlainText("全网最低价");
        QTest::mouseClick(control<QPushButton>(w, "按钮1"), Qt::LeftButton);
        QCOMPARE(verdict->palette().color(QPalette::WindowText), QColor(255, 0, 0));
      }
      // Set again because the successful check replaced the text with the words it found.
      control<QPlainTextEdit>(w, "编辑框_被查找词")->setPlainText("全网最低价");
      QTest::mouseClick(control<QPushButton>(w, "按钮1"), Qt::LeftButton);
      QCOMPARE(rec->lastMessage(), QStringLiteral("违禁词数据缺失！"));
      QCOMPARE(verdict->text(), QStringLiteral("输入您要查找的词/文案："));
      QCOMPARE(verdict->palette().color(QPalette::WindowText), pristine);
      w->close();
    }
    // The shipped list, for real copy.
    test::ScopedRecorder rec;
    // The template folders of the loop are gone by now, so this window works with the regular
    // list.
    auto* w = driver_.open<ForbiddenWordTool>("违禁词查询按钮");
    control<QPlainTextEdit>(w, "编辑框_被查找词")->setPlainText("本店销量第一，全网最低价，100%纯棉");
    QTest::mouseClick(control<QPushButton>(w, "按钮1"), Qt::LeftButton);
    const QString found = control<QPlainTextEdit>(w, "编辑框_被查找词")->toPlainText();
    // The result is in list order, so 最, found inside 全网最低价, comes first although 第一 stands
    // earlier in the text.
    QVERIFY(found.startsWith("最,"));
    // Words that overlap are each reported: 第一 is listed as well as the 销量第一 that contains it.
    for (const char* word : {"第一,", "销量第一,", "全网最低价,", "100%,"}) QVERIFY2(found.contains(word), word);
    QVERIFY(control<QLabel>(w, "透明标签2")->text().startsWith("您的内容包含以下"));
    w->close();
  }
};

// Supplies main() with a QApplication, which the widgets need. The moc output is included below
// because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(ExtractToolsTest)
#include "test_extract_tools.moc"
