// The eight small widget generators driven through their real windows, with the
// platforms' hosts sent to the loopback fixture server.
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QToolTip>
#include <QtTest>
#include <memory>

#include "core/settings.h"
#include "core/ui/job.h"
#include "core/ui/tool_window.h"
#include "tests/support/recording_services.h"
#include "tests/support/server/fixture_server.h"
#include "tests/support/server/widget_fixtures.h"
#include "tests/support/window_driver.h"

using namespace velmora;
using test::clipboard;
using test::control;
using test::FixtureServer;
using test::run;
using test::setClipboard;
using test::type;

namespace {

// Decodes a literal as UTF-8, so the Chinese object names and messages below compare correctly
// with what the windows hold.
QString str(const char* s) { return QString::fromUtf8(s); }

}  // namespace

// Each test opens a tool through its launcher's object name, fills and presses controls by name,
// then judges the outcome from the recorded messages, the clipboard and the server's request list.
// The server, the redirected settings and the driver are shared by the whole run, while the
// requests and the clipboard start afresh for each test.
class WidgetToolsTest : public QObject {
  Q_OBJECT

  std::unique_ptr<FixtureServer> server_;
  // Made once the settings send the platforms' hosts to the fixture server.
  std::unique_ptr<test::WindowDriver> driver_;
  // The settings in force before the run, put back at the end so nothing keeps pointing at the
  // loopback server.
  Settings previous_;

  QWidget* open(const char* launcher) { return driver_->open(launcher); }
  static QLineEdit* line(QWidget* w, const char* name) { return control<QLineEdit>(w, name); }
  // Asks the application for its focus widget, so the answer depends on which window is active and
  // not just on the one passed in.
  static bool focused(QWidget* w, const char* name) { return QApplication::focusWidget() == w->findChild<QWidget*>(str(name)); }

  // Fills the form with valid values apart from the shop, which the caller chooses. The overall
  // width goes in before the input width because the button width is worked out from both: 750 -
  // 600 = 150.
  void fillSearchBox(QWidget* w, const char* shop) {
    type(w, "搜索框整体宽度编辑框", "750");
    type(w, "搜索框整体高度编辑框", "40");
    type(w, "搜索店铺地址编辑框", str(shop));
    line(w, "搜索框图片编辑框")->setText(QString::fromStdString(test::kWidgetSearchBar));
    type(w, "输入框宽度编辑框", "600");
    type(w, "预设关键词编辑框", str("大小码"));
  }

 private slots:
  // The order matters: the server must exist before it can produce settings that point at it, and
  // those must be in place before the driver is made. The old settings are copied first because
  // setSettings replaces them.
  void initTestCase() {
    server_ = std::make_unique<FixtureServer>();
    test::serveWidgets(*server_);
    previous_ = settings();
    Settings s = server_->settingsFor(test::widgetHosts());
    // Keeps the ini in use before the run; the other settings come from the fixture server.
    s.ini = previous_.ini;
    setSettings(std::move(s));
    driver_ = std::make_unique<test::WindowDriver>();
  }

  // Undoes the setup from the far end. Jobs are waited for first because a running one may still
  // be using the server, which is therefore destroyed last, after the old settings are back.
  void cleanupTestCase() {
    ui::waitForJobs();
    driver_.reset();
    setSettings(previous_);
    server_.reset();
  }

  // "before" is a marker: a test that finds it still on the clipboard knows the generator copied
  // nothing. Emptying the request list lets tests count fetches from zero.
  void init() {
    server_->clearRequests();
    setClipboard("before");
  }
  // A failed check returns from its test early and skips the closing w->close(), so leftover
  // windows are closed here before the next test opens its own.
  void cleanup() { test::WindowDriver::closeTools(); }

  void catalogueOpensEveryWidgetTool() {
    test::ScopedRecorder rec;
    struct Case {
      const char* launcher;
      const char* title;
      // The field expected to hold the focus once the window is open, or null to skip the window
      // activation and focus checks, as for the back-to-top tool.
      const char* focus;
      QStringList controls;
    } cases[] = {
        {"店铺搜索框按钮1", "生成天猫淘宝通用搜索框代码", "搜索框整体宽度编辑框",
         {"分组框2", "分组框1", "分组框3", "分组框6", "搜索条图片框1", "选择字体组合框1", "按钮宽度编辑框",
          "按钮高度编辑框", "生成搜索框按钮", "生成搜索框按钮1"}},
        {"添加购物车按钮", "天猫淘宝添加购物车", "购物车宝贝编辑框1",
         {"购物车图片编辑框2", "购物车代码生成按钮1", "清除购物车代码生成按钮2", "批量添加购物车编辑框1",
          "批量购物车链接框", "购物车代码生成按钮2", "清除购物车代码生成按钮1"}},
        {"淘宝分享功能按钮1", "淘宝分享代码生成", "分享按钮宽度编辑框",
         {"分享按钮高度编辑框", "分享按钮图片编辑框", "分享地址编辑框", "分享文案编辑框", "点击生成分享代码按钮",
          "清空分享代码按钮"}},
        {"旺旺代码生成按钮", "旺旺代码生成（PC端）", "阿里旺旺账号编辑框1",
         {"在线旺旺风格单选框1", "在线旺旺风格单选框2", "生成在线旺旺按钮1", "提取旺旺链接按钮"}},
        {"天猫品牌关注按钮", "天猫品牌关注", "关注天猫店铺链接1",
         {"关注按钮图片链接2", "关注按钮图片框4", "标签16", "生成关注代码按钮3", "清空关注代码按钮1"}},
        {"淘宝留言板按钮", "淘宝留言板（不支持天猫）", "留言宽度编辑框",
         {"留言高度编辑框", "留言板店铺链接编辑框6", "留言板代码编辑框1", "复制留言版按钮9"}},
        {"返回顶部代码按钮", "返回顶部代码（天猫淘宝通用）", nullptr, {"点击复制返回顶部按钮1"}},
        {"生成无线优惠劵链接按钮", "生成无线端优惠劵链接", "PC端优惠劵链接编辑框1", {"生成无线端优惠劵按钮1"}},
    };
    for (const Case& c : cases) {
      QWidget* w = open(c.launcher);
      QCOMPARE(w->windowTitle(), str(c.title));
      for (const QString& name : c.controls) QVERIFY2(w->findChild<QWidget*>(name), qPrintable(name));
      if (c.focus) {
        QVERIFY(w->isActiveWindow());
        // Polled because focus may settle only after the event loop has handled the window's
        // activation.
        QTRY_VERIFY2(focused(w, c.focus), c.focus);
      }
      w->close();
    }
  }

  // Checks the fields that fill each other in: the button width is the overall width less the
  // input width, and the overall height is copied to the input and button heights. Then checks
  // what the clear button resets.
  void searchBoxLinkedFields() {
    test::ScopedRecorder rec;
    QWidget* w = open("店铺搜索框按钮1");
    type(w, "搜索框整体宽度编辑框", "750");
    QCOMPARE(line(w, "按钮宽度编辑框")->text(), QString());  // no input width yet
    type(w, "输入框宽度编辑框", "600");
    QCOMPARE(line(w, "按钮宽度编辑框")->text(), "150");
    // A wrong value on purpose, so that the 150 seen after the indent changes can only come from a
    // fresh calculation.
    line(w, "按钮宽度编辑框")->setText("1");
    type(w, "字体缩进编辑框", "8");  // the indent recomputes it
    QCOMPARE(line(w, "按钮宽度编辑框")->text(), "150");
    line(w, "输入框宽度编辑框")->clear();
    QCOMPARE(line(w, "按钮宽度编辑框")->text(), "150");  // kept

    type(w, "搜索框整体高度编辑框", "42");
    QCOMPARE(line(w, "输入框高度编辑框")->text(), "42");
    QCOMPARE(line(w, "按钮高度编辑框")->text(), "42");

    // Font, colour and size are moved off their starting values so the reset to #000000 and 13
    // below is visible.
    control<QComboBox>(w, "选择字体组合框1")->setCurrentIndex(1);
    line(w, "字体颜色编辑框")->setText("#ff0000");
    line(w, "字体大小编辑框")->setText("20");
    // The input width was emptied above. With 600 back in it, clearing the overall width first
    // could trigger the calculation 0 - 600, which is the leftover the loop below looks for.
    type(w, "输入框宽度编辑框", "600");
    // This is the clear button. Its name differs from the generate button's only by the final 1.
    test::mouseClick(w, "生成搜索框按钮1");
    for (const char* field : {"搜索框整体宽度编辑框", "搜索框整体高度编辑框", "搜索店铺地址编辑框", "搜索框图片编辑框",
                              "输入框宽度编辑框", "预设关键词编辑框", "输入框高度编辑框", "按钮宽度编辑框", "按钮高度编辑框"})
      QVERIFY2(line(w, field)->text().isEmpty(), field);  // no "-600" left behind
    QCOMPARE(line(w, "字体颜色编辑框")->text(), "#000000");
    QCOMPARE(line(w, "字体大小编辑框")->text(), "13");
    QCOMPARE(line(w, "字体缩进编辑框")->text(), "5");
    QVERIFY(focused(w, "搜索框整体宽度编辑框"));
    w->close();
  }

  void searchBoxChecksBeforeItFetches() {
    test::ScopedRecorder rec;
    QWidget* w = open("店铺搜索框按钮1");
    run(w, "生成搜索框按钮");
    QCOMPARE(rec->lastMessage(), str("请输入整体宽度"));
    QVERIFY(focused(w, "搜索框整体宽度编辑框"));

    fillSearchBox(w, "https://shop.jd.com/");
    QTest::qWait(50);
    server_->clearRequests();  // the picture preview may have fetched
    run(w, "生成搜索框按钮");
    QCOMPARE(rec->lastMessage(), str("请输入有效的天猫或淘宝店铺地址"));
    QVERIFY(focused(w, "搜索店铺地址编辑框"));
    QCOMPARE(clipboard(), "before");
    // Only a request for the root page counts as a failure, since a late picture preview may still
    // turn up in the list after it was cleared.
    for (const auto& r : server_->requests()) QVERIFY2(r.target != "/", r.target.c_str());
    w->close();
  }

  // Follows the id from the fetched shop page into the generated form, and shows that a missing id
  // is accepted for a Tmall shop but is a failure for a Taobao one.
  void searchBoxReadsTheShopId() {
    test::ScopedRecorder rec;
    QWidget* w = open("店铺搜索框按钮1");
    fillSearchBox(w, test::kWidgetTaobaoShop);
    control<QComboBox>(w, "选择字体组合框1")->setCurrentIndex(1);
    run(w, "生成搜索框按钮");
    QCOMPARE(rec->lastMessage(), str("店铺搜索代码生成并复制成功！"));
    QString code = clipboard();
    QVERIFY2(code.contains("action=\"https://shop123456.taobao.com/search.htm?v=1\""), qPrintable(code));
    QVERIFY(code.contains("<input value=\"123456\" type=\"hidden\" name=\"shopId\">"));
    QVERIFY(code.contains(str("font-family:微软雅黑;")));
    QVERIFY(code.contains(str("value=\"大小码\"")));
    // 750 overall less 600 for the input.
    QVERIFY(code.contains("width:150px"));

    // Tmall: its own address, with the slash the user typed doubled.
    type(w, "搜索店铺地址编辑框", str(test::kWidgetTmallShop) + "/");
    run(w, "生成搜索框按钮");
    code = clipboard();
    QVERIFY2(code.contains("action=\"http://widgetshop.tmall.com//search.htm?v=1\""), qPrintable(code));
    QVERIFY(code.contains("<input value=\"654321\" type=\"hidden\" name=\"shopId\">"));

    // Without an id the Tmall code is still copied, with an empty shopId value, and the text 店铺ID
    // must not appear in it.
    type(w, "搜索店铺地址编辑框", str(test::kWidgetTmallShopWithoutIds));
    run(w, "生成搜索框按钮");
    QVERIFY(clipboard().contains("<input value=\"\" type=\"hidden\" name=\"shopId\">"));
    QVERIFY(!clipboard().contains(str("店铺ID")));

    // A Taobao shop without an id, or none at all: not a success, nothing copied.
    for (const char* shop : {test::kWidgetTaobaoShopWithoutIds, test::kWidgetMissingShop}) {
      // Earlier passes left generated code on the clipboard, so the marker is set again for each
      // failing shop.
      setClipboard("before");
      type(w, "搜索店铺地址编辑框", str(shop));
      run(w, "生成搜索框按钮");
      QCOMPARE(rec->lastMessage(), str("获取失败！请重新试试！"));
      QCOMPARE(rec->lastTitle(), str("提示！"));
      QCOMPARE(clipboard(), "before");
    }
    w->close();
  }

  void searchBoxPreviewsThePicture() {
    test::ScopedRecorder rec;
    QWidget* w = open("店铺搜索框按钮1");
    auto* box = control<QLabel>(w, "搜索条图片框1");
    QLineEdit* field = line(w, "搜索框图片编辑框");
    // Real key presses need the focus, and they change the text one character at a time, which is
    // what the single-fetch count below depends on.
    field->setFocus();
    QTest::keyClicks(field, QString::fromStdString(test::kWidgetSearchBar));
    // One fetch once typing pauses, not one per keystroke.
    QTRY_VERIFY_WITH_TIMEOUT(!box->pixmap().isNull(), 10000);
    QCOMPARE(box->pixmap().size(), QSize(120, 30));
    int fetches = 0;
    for (const auto& r : server_->requests()) fetches += r.target == "/widgets/search_bar.png";
    QCOMPARE(fetches, 1);

    field->setText(QString::fromStdString(test::kWidgetNotAPicture));
    // Checked without running the event loop: the old picture goes as soon as the text changes,
    // not when the new load ends.
    QVERIFY(box->pixmap().isNull());
    // Long enough for the typing pause to pass and the load to be tried, so the second check
    // covers the result of a failed load too.
    QTest::qWait(800);
    QVERIFY(box->pixmap().isNull());
    QVERIFY(!control<QLabel>(w, "图片状态标签")->text().isEmpty());

    // Leaving the field loads at once.
    field->setText(QString::fromStdString(test::kWidgetSearchBar));
    // A precondition for the next step: moving the focus elsewhere only counts as leaving the
    // field if the field had it.
    QVERIFY(field->hasFocus());
    line(w, "预设关键词编辑框")->setFocus();
    // Read straight after the focus moves, with no wait, so the load must have been started by
    // leaving the field and not by the typing pause.
    QCOMPARE(control<QLabel>(w, "图片状态标签")->text(), str("图片载入中..."));
    QTRY_VERIFY_WITH_TIMEOUT(!box->pixmap().isNull(), 10000);
    w->close();
  }

  void cartButtons() {
    test::ScopedRecorder rec;
    QWidget* w = open("添加购物车按钮");
    test::mouseClick(w, "购物车代码生成按钮1");
    QCOMPARE(rec->lastMessage(), str("请输入宝贝链接"));
    type(w, "购物车宝贝编辑框1", "https://item.taobao.com/item.htm?id=1");
    type(w, "购物车图片编辑框2", "https://img.alicdn.com/cart.png");
    test::mouseClick(w, "购物车代码生成按钮1");
    QCOMPARE(rec->lastMessage(), str("生成购物车代码并复制成功"));
    QVERIFY(clipboard().startsWith("<a class=\"J_CartPluginTrigger\" href=\"https://item.taobao.com/item.htm?id=1\""));
    // The numbers cross over: clear button 2 belongs to generate button 1, and clear button 1 to
    // the batch generator, button 2.
    test::mouseClick(w, "清除购物车代码生成按钮2");
    QVERIFY(line(w, "购物车宝贝编辑框1")->text().isEmpty() && line(w, "购物车图片编辑框2")->text().isEmpty());
    QVERIFY(focused(w, "购物车宝贝编辑框1"));

    auto* batch = control<QPlainTextEdit>(w, "批量添加购物车编辑框1");
    test::mouseClick(w, "购物车代码生成按钮2");
    QCOMPARE(rec->lastMessage(), str("请输入添加购物车的内容"));
    // Only the first tag should gain the class. The area tag also begins with "<a" and must be
    // left alone, and so must the upper-case A. The expected text has two spaces before href.
    batch->setPlainText("<a href=\"1\"><img usemap=\"#m\"></a><map name=\"m\"><area href=\"2\"></map><A HREF=\"3\">");
    test::mouseClick(w, "购物车代码生成按钮2");
    const QString expected = "<a class=\"J_CartPluginTrigger\"  href=\"1\"><img usemap=\"#m\"></a><map name=\"m\">"
                             "<area href=\"2\"></map><A HREF=\"3\">";
    QCOMPARE(batch->toPlainText(), expected);
    QCOMPARE(clipboard(), expected);
    QCOMPARE(rec->lastMessage(), str("批量添加购物车成功并复制！"));
    test::mouseClick(w, "清除购物车代码生成按钮1");
    QVERIFY(batch->toPlainText().isEmpty());
    w->close();
  }

  void shareButton() {
    test::ScopedRecorder rec;
    QWidget* w = open("淘宝分享功能按钮1");
    QCOMPARE(line(w, "分享文案编辑框")->text(), str("很喜欢这个宝贝，超赞的！"));
    type(w, "分享按钮宽度编辑框", "80");
    type(w, "分享按钮高度编辑框", "30");
    test::mouseClick(w, "点击生成分享代码按钮");
    QCOMPARE(rec->lastMessage(), str("请输入分享按钮图片"));
    QVERIFY(focused(w, "分享按钮图片编辑框"));
    type(w, "分享按钮图片编辑框", "https://img.alicdn.com/share.png");
    type(w, "分享地址编辑框", "https://shop.taobao.com/");
    test::mouseClick(w, "点击生成分享代码按钮");
    QCOMPARE(rec->lastMessage(), str("生成并复制成功！"));
    QVERIFY(clipboard().contains(str("'key':'https://shop.taobao.com/','comment':'很喜欢这个宝贝，超赞的！'")));
    test::mouseClick(w, "清空分享代码按钮");
    // Clearing empties the comment too; it does not bring back the default text the window opened
    // with.
    QVERIFY(line(w, "分享文案编辑框")->text().isEmpty());
    QVERIFY(focused(w, "分享按钮宽度编辑框"));
    w->close();
  }

  void wangwangStylesAndLink() {
    test::ScopedRecorder rec;
    QWidget* w = open("旺旺代码生成按钮");
    for (const char* box : {"风格一在线图片框", "风格一离线图片框", "风格一手机图片框", "风格二在线图片框",
                            "风格二离线图片框", "风格二手机图片框"})
      QVERIFY2(!control<QLabel>(w, box)->pixmap().isNull(), box);
    test::mouseClick(w, "提取旺旺链接按钮");
    QCOMPARE(rec->lastMessage(), str("请输入阿里旺旺账号"));

    // Even plain ASCII letters come out percent-encoded: a is byte 61 and b is byte 62 in hex,
    // giving %61%62.
    type(w, "阿里旺旺账号编辑框1", "ab");
    test::mouseClick(w, "提取旺旺链接按钮");
    QCOMPARE(rec->lastMessage(), str("提取旺旺链接成功！"));
    QCOMPARE(clipboard(), "https://www.taobao.com/webww/ww.php?ver=3&touid=%61%62&siteid=cntaobao&status=1&charset=utf-8");

    test::mouseClick(w, "在线旺旺风格单选框2");
    QVERIFY(focused(w, "阿里旺旺账号编辑框1"));
    // One character of three UTF-8 bytes, E5 BA 97, so the encoding is per byte and not per
    // character. The generated code also carries the second style as status=2 and s=2.
    type(w, "阿里旺旺账号编辑框1", str("店"));
    test::mouseClick(w, "生成在线旺旺按钮1");
    QCOMPARE(rec->lastMessage(), str("生成旺旺代码并复制成功！"));
    const QString code = clipboard();
    QVERIFY2(code.contains("touid=%E5%BA%97&siteid=cntaobao&status=2&"), qPrintable(code));
    QVERIFY(code.contains("uid=%E5%BA%97&site=cntaobao&s=2&"));
    w->close();
  }

  // A generator that fetches first stops its fetch when its window closes, as every job
  // does: nothing waits out the transfer and nothing is said afterwards.
  void closingAFetchingGeneratorStopsItsFetch() {
    test::ScopedRecorder rec;
    QWidget* w = open("天猫品牌关注按钮");
    // Turns null when the window is destroyed, so its deletion can be observed without touching a
    // dangling pointer.
    QPointer<QWidget> guard(w);
    // Asks for an answer held back 20000 ms, twice the limit checked below, so a close that waited
    // for the transfer would fail the test.
    line(w, "关注天猫店铺链接1")->setText("http://detail.tmall.com/slow?ms=20000");
    auto* button = control<QPushButton>(w, "生成关注代码按钮3");
    // Clicked directly because the test has to carry on while the fetch is still running.
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(!button->isEnabled());
    // Waits until the request has reached the server, so that closing interrupts a transfer really
    // under way.
    QTRY_VERIFY_WITH_TIMEOUT(!server_->requests().empty(), 5000);
    QElapsedTimer clock;
    clock.start();
    w->close();
    QTRY_VERIFY(guard.isNull());
    ui::waitForJobs();
    QVERIFY2(clock.elapsed() < 10000, qPrintable(QString::number(clock.elapsed())));
    // Gives any message queued by the stopped job its chance to appear before the recorder is
    // checked.
    QCoreApplication::processEvents();
    QVERIFY(rec->messages.isEmpty());
  }

  void brandFollow() {
    test::ScopedRecorder rec;
    QWidget* w = open("天猫品牌关注按钮");
    QVERIFY(!control<QLabel>(w, "关注按钮图片框4")->pixmap().isNull());
    QLineEdit* link = line(w, "关注天猫店铺链接1");

    // A shop address on a Tmall host is not enough; the tool wants an item link.
    link->setText("https://velmora.tmall.com/");
    run(w, "生成关注代码按钮3");
    QCOMPARE(rec->lastMessage(), str("请输入正确天猫宝贝链接"));
    QCOMPARE(rec->lastTitle(), str("警告！"));
    QCOMPARE(rec->messages.last().icon, ui::MessageIcon::Critical);
    QVERIFY(link->text().isEmpty());
    QVERIFY(server_->requests().empty());  // refused before any fetch

    // Both an item page without a brand and a missing page end in the same failure, which empties
    // the link but leaves the clipboard alone.
    for (const char* item : {test::kWidgetItemWithoutBrand, test::kWidgetMissingItem}) {
      link->setText(str(item));
      run(w, "生成关注代码按钮3");
      QCOMPARE(rec->lastMessage(), str("获取失败！请重新试试！"));
      QCOMPARE(rec->lastTitle(), str("提示！"));
      QVERIFY(link->text().isEmpty());
      QCOMPARE(clipboard(), "before");
    }

    link->setText(str(test::kWidgetBrandItem));
    type(w, "关注按钮图片链接2", "https://img.alicdn.com/follow.png");
    run(w, "生成关注代码按钮3");
    QCOMPARE(rec->lastTitle(), str("生成天猫关注并复制成功！"));
    QCOMPARE(rec->lastMessage(), str("快CTRL+V粘贴到店铺吧！"));
    QCOMPARE(clipboard(), "<a target=\"_blank\" href=\"https://brand.tmall.com/brandInfo.htm?spm=J&brandId=30111\">"
                          "<img src=\"https://img.alicdn.com/follow.png\" /></a>");

    // A left press empties the link field.
    QTest::mousePress(link, Qt::LeftButton);
    QVERIFY(link->text().isEmpty());
    QTest::mouseRelease(link, Qt::LeftButton);

    auto* tip = control<QLabel>(w, "标签16");
    // Emits the signal directly, which spares the test from finding where the link is drawn inside
    // the label.
    emit tip->linkActivated("#");
    QTRY_COMPARE(QToolTip::text(), str("天猫旗舰店、专营店和专卖店通用"));
    w->close();
  }

  void messageBoard() {
    test::ScopedRecorder rec;
    QWidget* w = open("淘宝留言板按钮");
    auto* code = control<QPlainTextEdit>(w, "留言板代码编辑框1");
    type(w, "留言宽度编辑框", "750");
    type(w, "留言高度编辑框", "300");
    // An item link and a Tmall shop are refused for different reasons. The loop checks what they
    // share, and the two texts are read from the last two recorded messages afterwards.
    for (const char* refused : {"https://item.taobao.com/item.htm?id=1", "https://velmora.tmall.com/"}) {
      type(w, "留言板店铺链接编辑框6", str(refused));
      run(w, "复制留言版按钮9");
      QCOMPARE(rec->lastTitle(), str("警告！"));
      QCOMPARE(rec->messages.last().icon, ui::MessageIcon::Critical);
      QVERIFY(line(w, "留言板店铺链接编辑框6")->text().isEmpty());
      QVERIFY(focused(w, "留言板店铺链接编辑框6"));
    }
    QCOMPARE(rec->messages[rec->messages.size() - 2].text, str("不能输入宝贝链接"));
    QCOMPARE(rec->lastMessage(), str("请输入有效的淘宝店铺地址"));
    QVERIFY(server_->requests().empty());

    type(w, "留言板店铺链接编辑框6", str(test::kWidgetTaobaoShopWithoutIds));
    run(w, "复制留言版按钮9");
    QCOMPARE(rec->lastMessage(), str("获取失败！请重新试试！"));
    QCOMPARE(clipboard(), "before");
    QVERIFY(code->toPlainText().isEmpty());

    type(w, "留言板店铺链接编辑框6", str(test::kWidgetTaobaoShop));
    run(w, "复制留言版按钮9");
    QCOMPARE(rec->lastMessage(), str("生成留言板代码并复制成功！快CTRL+V粘贴到店铺吧！"));
    QVERIFY(clipboard().contains("\r\n"));  // the template's line ends; the box shows plain lines
    QCOMPARE(code->toPlainText(), QString(clipboard()).replace("\r\n", "\n"));
    QVERIFY(clipboard().contains("'target_key':'123456',"));
    QVERIFY(clipboard().contains("'rec_user_id':'2200704459',"));
    QVERIFY(clipboard().contains("'moreurl':'https://shop123456.taobao.com' },"));
    w->close();
  }

  void backToTopAndCouponLink() {
    test::ScopedRecorder rec;
    QWidget* w = open("返回顶部代码按钮");
    test::mouseClick(w, "点击复制返回顶部按钮1");
    QCOMPARE(clipboard(), "#hd");
    QCOMPARE(rec->lastMessage(), str("获取返回顶部链接成功！快CTRL+V粘贴到链接的地方！"));
    w->close();

    // The first half left #hd on the clipboard, so the marker is needed again to show that a
    // refused link copies nothing.
    setClipboard("before");
    w = open("生成无线优惠劵链接按钮");
    QLineEdit* field = line(w, "PC端优惠劵链接编辑框1");
    field->setText("https://www.taobao.com/");
    test::mouseClick(w, "生成无线端优惠劵按钮1");
    QCOMPARE(rec->lastMessage(), str("不是PC端优惠劵链接，请检查后再转换"));
    // A refused link stays in the field for correction, unlike in the brand and message board
    // tools, which empty theirs.
    QCOMPARE(field->text(), "https://www.taobao.com/");
    QCOMPARE(clipboard(), "before");

    // The conversion swaps the address for the mobile page and keeps the query,
    // sellerId=1&activityId=x, unchanged.
    field->setText("https://taoquan.taobao.com/coupon/unify_apply_result_tmall.htm?sellerId=1&activityId=x");
    test::mouseClick(w, "生成无线端优惠劵按钮1");
    QCOMPARE(rec->lastMessage(), str("转换并复制成功！快CTRL+V到手机店铺吧！"));
    QCOMPARE(field->text(), "https://h5.m.taobao.com/mcm/coupon.html?sellerId=1&activityId=x");
    QCOMPARE(clipboard(), field->text());
    w->close();
  }
};

// Supplies main() with an application object and runs the private slots. The moc include after it
// is needed because a Q_OBJECT class is defined in this source file.
QTEST_MAIN(WidgetToolsTest)
#include "test_widget_tools.moc"
