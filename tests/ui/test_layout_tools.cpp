// Fixed backgrounds, the light switch and the video posters through their real windows;
// posters are made here and served by the loopback fixture server.
#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QtTest>
#include <thread>

#include "core/settings.h"
#include "core/ui/job.h"
#include "core/ui/poster_designer.h"
#include "core/ui/tool_window.h"
#include "tests/support/recording_services.h"
#include "tests/support/server/fixture_server.h"
#include "tests/support/test_templates.h"
#include "tests/support/window_driver.h"

using namespace velmora;
using test::clipboard;
using test::control;
using test::FixtureServer;
using test::setClipboard;

namespace {

// Encodes a plain one-colour image in memory. QBuffer writes through to bytes, and toStdString
// keeps the full length, so zero bytes inside the image data survive. The size is what matters to
// the tests, since the locator window copies it into its width and height fields.
std::string picture(int w, int h, const char* format = "PNG") {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(QColor(200, 80, 40));
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  img.save(&buffer, format);
  return bytes.toStdString();
}

}  // namespace

// Qt Test runs the private slots in the order they are declared, with initTestCase before the
// tests, cleanupTestCase after them, and init and cleanup around each one. The tests share one
// server and one driver but open their own windows, so no test depends on fields filled in by
// another.
class LayoutToolsTest : public QObject {
  Q_OBJECT

  static QLineEdit* edit(QWidget* w, const char* name) { return control<QLineEdit>(w, name); }
  // Looks the widget up as a QPushButton, so it does not serve for radio buttons; those go through
  // test::mouseClick with the window and the name.
  static void click(QWidget* w, const char* name) { test::mouseClick(control<QPushButton>(w, name)); }
  ui::ToolWindow* open(const char* launcher) { return driver_->open(launcher); }

  // Counts exact matches of the request target, so a query string would make a request differ from
  // its bare path. The comparison yields 0 or 1, which is added to the count.
  int requestsFor(const std::string& path) const {
    int n = 0;
    for (const auto& r : server_->requests()) n += r.target == path;
    return n;
  }

  std::unique_ptr<FixtureServer> server_;
  // Made once the settings point at the fixture server.
  std::unique_ptr<test::WindowDriver> driver_;
  // The settings in force before this suite, put back in cleanupTestCase so that the loopback
  // values do not outlive it.
  Settings previous_;

 private slots:
  // Order matters here: the server must exist before settingsFor can describe it, the old settings
  // must be saved before they are replaced, and the driver comes last because it works with the
  // settings then in force.
  void initTestCase() {
    server_ = std::make_unique<FixtureServer>();
    const std::string wide = picture(1920, 600), narrow = picture(900, 400);
    // The handlers capture the image bytes by value because they run long after the local strings
    // of this method are gone.
    server_->on("/poster/wide.png", [wide](const httplib::Request&, httplib::Response& res) {
      res.set_content(wide, "image/png");
    });
    server_->on("/poster/narrow.png", [narrow](const httplib::Request&, httplib::Response& res) {
      res.set_content(narrow, "image/png");
    });
    // Answers after 1.5 seconds. The waits of 2500 and 2000 ms in locatorLoadsPosters are chosen
    // to outlast this delay, so a change here has to keep it below both.
    server_->on("/poster/slow.png", [wide](const httplib::Request&, httplib::Response& res) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1500));
      res.set_content(wide, "image/png");
    });
    // A valid 8-byte PNG signature followed by 20 bytes of text, 28 in total. Type and signature
    // both look right, so the failure comes from decoding the picture and not from the transfer.
    server_->on("/poster/corrupt.png", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string("\x89PNG\r\n\x1a\nnot really a picture", 28), "image/png");
    });
    previous_ = settings();
    Settings s = server_->settingsFor({});
    // Keeps the program's own ini values, so that only the rest of the settings comes from the
    // fixture server.
    s.ini = previous_.ini;
    setSettings(std::move(s));
    driver_ = std::make_unique<test::WindowDriver>();
  }

  // Windows close first so that they start no more work, then running jobs are waited for while
  // the server can still answer them. The server goes last, after the settings that point at it
  // have been replaced.
  void cleanupTestCase() {
    ui::ToolWindow::closeAll();
    ui::waitForJobs();
    driver_.reset();
    setSettings(previous_);
    server_.reset();
  }

  // Empties the request log before each test, so requestsFor and the size checks count from zero.
  void init() { server_->clearRequests(); }
  void cleanup() { test::WindowDriver::closeTools(); }

  void catalogueOpensEveryTool() {
    test::ScopedRecorder rec;
    // The restores column is the expected answer of restoresMainWindow, and control names one
    // widget that has to exist in the window, which tells a built window from an empty one with
    // the right title.
    struct Case { const char* button; const char* title; bool restores; const char* control; };
    const Case cases[] = {
        {"多层固定背景代码按钮", "多层固定背景代码生成(天猫版、专业版、基础版)", true, "第四屏内容编辑框"},
        {"固定背景按钮", "生成天猫淘宝固定背景代码", true, "固定背景图片编辑框1"},
        {"基础版店招全屏按钮1", "基础版店招全屏代码生成（不支持详情页）", true, "页头背景图片编辑框1"},
        {"开关灯效果按钮", "生成开关灯代码", true, "开关链接地址编辑框6"},
        {"海报视频定位按钮", "海报视频定位器", true, "视频图片框"},
        {"首页视频海报按钮", "首页视频海报", true, "视频地址编辑框"},
        {"全屏透明视频背景代码按钮", "全屏透明视频背景特效（天猫淘宝）", false, "消除间距组合框"},
    };
    for (const Case& c : cases) {
      ui::ToolWindow* w = open(c.button);
      QCOMPARE(w->windowTitle(), QString::fromUtf8(c.title));
      QCOMPARE(w->restoresMainWindow(), c.restores);
      // QVERIFY2 prints the control's name on failure; without it the loop would not show which
      // row went wrong.
      QVERIFY2(w->findChild<QWidget*>(QString::fromUtf8(c.control)), c.control);
      w->close();
    }
  }

  void layeredBackground() {
    test::ScopedRecorder rec;
    ui::ToolWindow* w = open("多层固定背景代码按钮");
    // The first width is every width.
    test::type(w, "第二屏宽度编辑框", "1000");
    // The second width already holds 1000, so finding 1440 there shows that typing the first width
    // overwrites the others and does not merely fill empty boxes.
    test::type(w, "第一屏宽度编辑框", "1440");
    for (const char* f : {"第二屏宽度编辑框", "第三屏宽度编辑框", "第四屏宽度编辑框"}) QCOMPARE(edit(w, f)->text(), QStringLiteral("1440"));
    // 1920 is the width the later offsets are worked out from: half of it gives the 960 in
    // left:-960px.
    test::type(w, "第一屏宽度编辑框", "1920");

    // Only a "<" in first place is refused.
    edit(w, "第一屏背景编辑框")->setText("<img src=\"a.jpg\">");
    // setText delivers its change signal before it returns, so the message, the emptied box and
    // the focus can be checked at once without waiting.
    QCOMPARE(rec->lastMessage(), QStringLiteral("请输入图片地址哦~"));
    QCOMPARE(rec->lastTitle(), QStringLiteral("内容出错！"));
    QVERIFY(edit(w, "第一屏背景编辑框")->text().isEmpty());
    QCOMPARE(QApplication::focusWidget(), edit(w, "第一屏背景编辑框"));
    // Comparing the number of messages before and after shows that the second address was accepted
    // silently; lastMessage alone would still return the earlier refusal.
    const int before = rec->messages.size();
    test::type(w, "第一屏背景编辑框", "http://a/1.jpg?x<y");
    QCOMPARE(rec->messages.size(), before);

    // The background is filled in but the height is not. The refusal names the missing field and
    // moves the focus to it.
    click(w, "点击生成多层固定背景按钮");
    QCOMPARE(rec->lastMessage(), QStringLiteral("请输入第一屏高度"));
    QCOMPARE(QApplication::focusWidget(), edit(w, "第一屏高度编辑框"));
    test::type(w, "第一屏高度编辑框", "600");
    // The text deliberately contains the words 第二屏内容, which also name another field. It has to
    // reach the output unchanged even when the second screen has its own content, so filling in
    // one value must not rewrite text inserted for another.
    control<QPlainTextEdit>(w, "第一屏内容编辑框")->setPlainText("<p>居中 第二屏内容</p>");
    test::type(w, "第二屏高度编辑框", "800");
    test::type(w, "第二屏背景编辑框", "http://a/2.jpg");
    // Two screens are in force at this point: the second is now asked for its content, while the
    // third and fourth stay empty without a complaint.
    click(w, "点击生成多层固定背景按钮");
    QCOMPARE(rec->lastMessage(), QStringLiteral("请输入第二屏内容"));
    control<QPlainTextEdit>(w, "第二屏内容编辑框")->setPlainText("<p>two</p>");
    click(w, "点击生成多层固定背景按钮");
    QCOMPARE(rec->lastTitle(), QStringLiteral("生成并复制成功！"));
    QCOMPARE(rec->lastMessage(), QStringLiteral("快复制到店铺看看效果吧！"));
    const QString code = clipboard();
    // 1920 / 2 = 960, found once for each of the two screens.
    QCOMPARE(code.count("left:-960px"), 2);
    QVERIFY(code.contains("<p>居中 第二屏内容</p>"));
    QVERIFY(code.contains("<p>two</p>"));
    // Generating again from the same fields must give the identical text, so a run leaves nothing
    // behind that changes the next one.
    click(w, "点击生成多层固定背景按钮");
    QCOMPARE(clipboard(), code);

    auto* edition = control<QComboBox>(w, "旺铺版本组合框");
    // The entry is found by its text, so the test does not depend on the order of the editions in
    // the list.
    edition->setCurrentIndex(edition->findText("基础版"));
    click(w, "点击生成多层固定背景按钮");
    // With this edition the offset lies 100 pixels further left, 960 + 100 = 1060, again once for
    // each screen.
    QCOMPARE(clipboard().count("left:-1060px"), 2);

    // One screen: the second is neither checked nor written; its box is greyed out.
    test::mouseClick(w, "一屏固定背景单选框");
    QVERIFY(!control<QGroupBox>(w, "分组框3")->isEnabled());
    // An empty second content was refused with a message in the two-screen mode above. Clearing it
    // here shows that the one-screen mode skips the check.
    control<QPlainTextEdit>(w, "第二屏内容编辑框")->clear();
    click(w, "点击生成多层固定背景按钮");
    QCOMPARE(clipboard().count("footer-more-trigger"), 2);

    // Clearing empties heights, backgrounds and contents, keeps the widths.
    click(w, "清空多层固定背景代码按钮");
    for (const char* f : {"第一屏高度编辑框", "第二屏背景编辑框", "第四屏高度编辑框"}) QVERIFY2(edit(w, f)->text().isEmpty(), f);
    QVERIFY(control<QPlainTextEdit>(w, "第一屏内容编辑框")->toPlainText().isEmpty());
    // The 1920 typed into the first width was copied here earlier and has to outlast the clearing.
    QCOMPARE(edit(w, "第三屏宽度编辑框")->text(), QStringLiteral("1920"));
    QCOMPARE(QApplication::focusWidget(), edit(w, "第一屏高度编辑框"));
  }

  void backgroundRules() {
    test::ScopedRecorder rec;
    ui::ToolWindow* w = open("固定背景按钮");
    QCOMPARE(QApplication::focusWidget(), edit(w, "固定背景图片编辑框1"));
    click(w, "生成固定背景代码按钮1");
    // With the box still empty, the button asks for the address and produces no code.
    QCOMPARE(rec->lastMessage(), QStringLiteral("请输入背景图片地址"));
    test::type(w, "固定背景图片编辑框1", "http://x/a.jpg");
    click(w, "生成固定背景代码按钮1");
    // The whole string is compared because this output is short and fixed: the address goes
    // between the brackets of url() and the rest stays constant.
    QCOMPARE(clipboard(), QStringLiteral("body{background:url(http://x/a.jpg) no-repeat center fixed;}"));
    QCOMPARE(rec->lastMessage(), QStringLiteral("生成并复制成功！快把代码CTRL+V粘贴到(导航-显示设置)里面吧！"));
    click(w, "生成固定背景清空代码按钮2");
    QVERIFY(edit(w, "固定背景图片编辑框1")->text().isEmpty());
    // Closed before w is pointed at the next window, so the two windows are not open together and
    // the focus checks below concern the new one.
    w->close();

    w = open("基础版店招全屏按钮1");
    test::type(w, "页头背景图片编辑框1", "http://x/s.jpg");
    click(w, "生成店招全屏按钮3");
    // This variant differs from the one above in placing the picture 114px from the top and in
    // leaving out fixed, so the two generators cannot be swapped unnoticed.
    QCOMPARE(clipboard(), QStringLiteral("body{background:url(http://x/s.jpg) center 114px no-repeat transparent;}"));
    click(w, "清空店招全屏按钮1");
    QVERIFY(edit(w, "页头背景图片编辑框1")->text().isEmpty());
    QCOMPARE(QApplication::focusWidget(), edit(w, "页头背景图片编辑框1"));
  }

  void lightSwitchWithTheBuiltTemplates() {
    test::ScopedRecorder rec;
    ui::ToolWindow* w = open("开关灯效果按钮");
    auto* hint = control<QLabel>(w, "图片尺寸标签");
    QCOMPARE(hint->text(), QStringLiteral("说明：图片尺寸为326x250"));
    // Fills six pairs but leaves out link 3, and picture 4 is emptied after the loop. With both
    // missing, the message names link 3, which shows that the pairs are checked in order and the
    // first gap is the one reported.
    for (int k = 1; k <= 6; ++k) {
      test::type(w, qPrintable(QStringLiteral("开关图片地址编辑框%1").arg(k)), QStringLiteral("http://i/%1.jpg").arg(k));
      if (k != 3) test::type(w, qPrintable(QStringLiteral("开关链接地址编辑框%1").arg(k)), QStringLiteral("http://l/%1").arg(k));
    }
    edit(w, "开关图片地址编辑框4")->clear();
    click(w, "点击生成开头灯按钮1");
    QCOMPARE(rec->lastMessage(), QStringLiteral("请输入链接地址3"));
    // Both gaps are filled before the size cases, so each of the generations below starts from six
    // complete pairs.
    test::type(w, "开关链接地址编辑框3", "http://l/3");
    test::type(w, "开关图片地址编辑框4", "http://i/4.jpg");

    // The same column picks the link target. It is true in one row and false in the others, so
    // both radio buttons are used, and the switch back to a new window is covered too.
    struct Case { const char* size; const char* hint; const char* width; bool same; };
    const Case cases[] = {
        {"淘宝店铺950单选框", "说明：图片尺寸为310x245", "width:310px;height:245px", false},
        {"天猫店铺990单选框", "说明：图片尺寸为326x250", "width:326px;height:250px", true},
        {"天猫店铺790单选框", "说明：图片尺寸为260x200", "width:260px;height:200px", false},
    };
    // Collects the class names of the earlier rounds, so that each new generation can be compared
    // with those before it.
    QStringList seen;
    for (const Case& c : cases) {
      test::mouseClick(w, c.size);
      // The hint follows the radio button straight away, before anything is generated. The first
      // row changes it from the starting 326x250 to 310x245, so the second row's text cannot be a
      // leftover.
      QCOMPARE(hint->text(), QString::fromUtf8(c.hint));
      test::mouseClick(w, c.same ? "本窗口单选框" : "新窗口单选框");
      click(w, "点击生成开头灯按钮1");
      const QString code = clipboard();
      QVERIFY2(code.contains(c.width), c.size);
      // The two checks together prove that exactly one kind of target is present: for same = true
      // there is _self and no _blank, and the reverse for false.
      QCOMPARE(code.contains("_blank"), !c.same);
      QCOMPARE(code.contains("_self"), c.same);
      for (int k = 1; k <= 6; ++k) {
        QVERIFY(code.contains(QStringLiteral("src=\"http://i/%1.jpg\"").arg(k)));
        QVERIFY(code.contains(QStringLiteral("href=\"http://l/%1\"").arg(k)));
      }
      QVERIFY(code.contains("background:#000000;"));
      QVERIFY(code.contains("{opacity:0.3;}"));
      // These words are the kind a template uses for its slots. None may be left once the values
      // are filled in.
      for (const char* word : {"开灯颜色", "透明度", "图片地址", "链接地址", "弹出CLASS"}) QVERIFY2(!code.contains(word), word);
      // A set, because a name may occur more than once in the code. What counts is how many
      // different names there are.
      QSet<QString> names;
      // The pattern is the fixed prefix, then a lower, an upper and a lower case letter, then
      // three digits, for example aBc123.
      for (auto it = QRegularExpression("velmora_guandeng_[a-z][A-Z][a-z][0-9]{3}").globalMatch(code); it.hasNext();)
        names.insert(it.next().captured());
      QCOMPARE(names.size(), 6);
      // A name used by an earlier generation must not come back, so blocks generated one after
      // another do not share class names.
      for (const QString& n : names) QVERIFY(!seen.contains(n));
      seen += names.values();
      // The size is wrapped in std::string so that the characters are compared; two char pointers
      // would be compared by address. The 950 size expects the short message, the two others the
      // one with the publishing note.
      QCOMPARE(rec->lastMessage(), QString::fromUtf8(std::string(c.size) == "淘宝店铺950单选框"
                                                         ? "生成并复制成功！"
                                                         : "生成并复制成功！\r\n注意：天猫店铺要发布后，开关灯才有效果哦！"));
    }
    w->close();

    // A missing file is reported before any field, and the clipboard keeps what it had.
    test::TemplateFolder folder;
    // The window is opened again after the removal and its fields stay empty. A message about a
    // field would therefore mean that the fields were checked before the file.
    folder.remove("开关灯950_tb.txt");
    w = open("开关灯效果按钮");
    // Known text on the clipboard makes an unwanted copy visible.
    setClipboard("kept");
    click(w, "点击生成开头灯按钮1");
    QCOMPARE(rec->lastMessage(), QStringLiteral("开关灯代码数据缺失！"));
    QCOMPARE(clipboard(), QStringLiteral("kept"));
  }

  void homeVideoPoster() {
    test::ScopedRecorder rec;
    ui::ToolWindow* w = open("首页视频海报按钮");
    QCOMPARE(QApplication::focusWidget(), edit(w, "视频海报宽度编辑框"));
    // The two arrays run in step: values[i] is typed into fields[i]. The video address is left out
    // on purpose, so that the first click below has exactly one thing to ask for.
    const char* fields[] = {"视频海报宽度编辑框", "视频海报高度编辑框", "视频宽度编辑框", "视频高度编辑框",
                            "视频顶部编辑框", "视频左边编辑框", "视频海报地址编辑框"};
    const char* values[] = {"1920", "600", "400", "300", "50", "700", "http://p/a.jpg"};
    for (int i = 0; i < 7; ++i) test::type(w, fields[i], values[i]);
    click(w, "生成视频代码按钮2");
    QCOMPARE(rec->lastMessage(), QStringLiteral("请输入视频地址"));
    // An .mp4 plays as an HTML5 video; the window says Flash no longer plays.
    QVERIFY(w->findChild<QLabel*>(QStringLiteral("Flash提示标签"))->text().contains(QStringLiteral("不再播放Flash")));
    edit(w, "视频地址编辑框")->setText("http://v/a.mp4");
    click(w, "生成视频代码按钮2");
    QCOMPARE(rec->lastMessage(), QStringLiteral("生成并复制成功！快CTRL+V粘贴到店铺吧！"));
    // 400 and 300 come from the video size fields and not from the poster's 1920 and 600.
    QVERIFY(clipboard().contains("<video src=\"http://v/a.mp4\" width=\"400\" height=\"300\" muted autoplay loop playsinline"));

    edit(w, "视频地址编辑框")->setText("http://v/a.swf");
    // A press inside the address box empties it, ready for a new address. This is why the .swf
    // address has to be set a second time below.
    QTest::mousePress(edit(w, "视频地址编辑框"), Qt::LeftButton);
    QTest::mouseRelease(edit(w, "视频地址编辑框"), Qt::LeftButton);
    QVERIFY(edit(w, "视频地址编辑框")->text().isEmpty());
    edit(w, "视频地址编辑框")->setText("http://v/a.swf");
    click(w, "生成视频代码按钮2");
    // The message is the same as for the .mp4, so only the clipboard checks below tell the two
    // outputs apart.
    QCOMPARE(rec->lastMessage(), QStringLiteral("生成并复制成功！快CTRL+V粘贴到店铺吧！"));
    // The fields list the top before the left, but the output has the left first: 700 belongs to
    // the left field and 50 to the top field. The different values would show a mix-up.
    QVERIFY(clipboard().contains("margin-left:700px;margin-top:50px;"));
    // Half the poster width, 1920 / 2 = 960, which centres the poster.
    QVERIFY(clipboard().contains("left:-960px"));
    QVERIFY(clipboard().contains("<embed src=\"http://v/a.swf\""));
    QVERIFY(!clipboard().contains("</embed>"));
    // Pins the line structure as well as the content: the .swf output holds nine CRLF breaks.
    QCOMPARE(clipboard().count("\r\n"), 9);

    click(w, "清除视频代码按钮1");
    for (const char* f : fields) QVERIFY(edit(w, f)->text().isEmpty());
    QCOMPARE(QApplication::focusWidget(), edit(w, "视频海报宽度编辑框"));
  }

  void videoBackground() {
    test::ScopedRecorder rec;
    ui::ToolWindow* w = open("全屏透明视频背景代码按钮");
    // The height the window starts with. The expected heights below depend on it, as the test does
    // not type one.
    QCOMPARE(edit(w, "高度编辑框")->text(), QStringLiteral("830"));
    test::type(w, "透明图片编辑框", "http://p/top.png");
    test::type(w, "视频地址编辑框", "http://v/bg.swf");
    test::type(w, "点击链接编辑框", "http://shop/");
    click(w, "生成按钮");
    QCOMPARE(rec->lastMessage(), QStringLiteral("生成成功！"));
    const QString code = clipboard();
    // The starting height less the spacing of 10: 830 - 10 = 820. The same 10 appears as top:-10px
    // further down.
    QVERIFY(code.contains("height:820px"));
    QVERIFY(code.contains("height:1130px"));
    QVERIFY(code.contains("left:-960px;top:-10px"));
    QVERIFY(code.contains("href=\"http://shop/\""));
    QVERIFY(code.contains("url(http://p/top.png)"));
    // No slot word of the template may remain after the values have been put in.
    for (const char* word : {"宽度", "高度", "间距", "视频高", "偏移值", "点击链接", "透明图片地址", "视频地址"})
      QVERIFY2(!code.contains(word), word);

    // The shared spacing box: "自定义" takes a typed value.
    auto* spacing = control<QComboBox>(w, "消除间距组合框");
    spacing->setCurrentIndex(2);
    // setCurrentIndex does not emit activated, which Qt reserves for a choice made by the user, so
    // the test emits it to run the handler that makes the box editable.
    emit spacing->activated(2);
    QVERIFY(spacing->isEditable());
    QTest::keyClicks(spacing, "30");
    click(w, "生成按钮");
    // The typed 30 replaces the 10 in both places: 830 - 30 = 800 for the height, and -30px for
    // the top.
    QVERIFY(clipboard().contains("height:800px"));
    QVERIFY(clipboard().contains("top:-30px"));

    test::TemplateFolder folder;
    // The window has already generated twice and stays open. The message on the next click shows
    // that the template is looked up when the button is pressed and not kept from an earlier use.
    folder.remove("全屏透明视频背景.txt");
    setClipboard("kept");
    click(w, "生成按钮");
    QCOMPARE(rec->lastMessage(), QStringLiteral("全屏透明视频背景代码数据缺失！"));
    QCOMPARE(clipboard(), QStringLiteral("kept"));
  }

  void locatorLoadsPosters() {
    test::ScopedRecorder rec;
    ui::ToolWindow* w = open("海报视频定位按钮");
    auto* designer = control<ui::PosterDesigner>(w, "海报设计器");
    auto* address = edit(w, "海报地址编辑框");
    auto* width = edit(w, "定位海报宽度编辑框");
    auto* height = edit(w, "定位海报高度编辑框");
    auto* hBar = control<QScrollBar>(w, "横向滚动条1");
    auto* vBar = control<QScrollBar>(w, "纵向滚动条2");
    QCOMPARE(hBar->toolTip(), QStringLiteral("左右拖动滚动条查看图片"));

    // Pasted at once: one fetch.
    address->setText(QString::fromStdString(server_->url("/poster/wide.png")));
    // The fetch runs in the background, so the test polls while the event loop turns. Once the
    // height has arrived, the remaining values can be compared directly.
    QTRY_COMPARE(height->text(), QStringLiteral("600"));
    QCOMPARE(width->text(), QStringLiteral("1920"));
    QCOMPARE(requestsFor("/poster/wide.png"), 1);
    // The poster is held in memory: nothing is written beside the program.
    QVERIFY(!QFile::exists(QCoreApplication::applicationDirPath() + QStringLiteral("/定位视频海报.jpg")));
    QCOMPARE(designer->canvasSize(), QSize(1920, 600));
    // The scroll range is the part of the picture that does not fit. The numbers agree with a
    // visible area of 984 by 484: 1920 - 984 = 936 across and 600 - 484 = 116 down.
    QCOMPARE(hBar->maximum(), 936);
    QVERIFY(hBar->isEnabled());
    QCOMPARE(vBar->maximum(), 116);
    hBar->setValue(300);
    // The canvas moves against the scroll bar: a value of 300 shifts it 300 pixels to the left.
    QCOMPARE(control<QLabel>(w, "海报画板")->x(), -300);

    // Failures keep the picture, the canvas and the sizes; the status line says why.
    for (const char* bad : {"/poster/missing.png", "/poster/corrupt.png", "/empty"}) {
      address->setText(QString::fromStdString(server_->url(bad)));
      // A failure leaves the size fields alone, so there is no new value to wait for. The end of
      // the load is read from the status line losing its 载入中 text.
      QTRY_VERIFY(!designer->statusLine()->text().contains(QStringLiteral("载入中")));
      QVERIFY2(!designer->statusLine()->text().isEmpty(), bad);
      QCOMPARE(width->text(), QStringLiteral("1920"));
      QCOMPARE(designer->canvasSize(), QSize(1920, 600));
      QVERIFY(!designer->poster().isNull());
      // The status number is expected just for the missing file; the corrupt one arrives as a
      // normal answer and fails later, in decoding.
      if (std::string(bad) == "/poster/missing.png") QVERIFY(designer->statusLine()->text().contains("404"));
    }
    // The refused address is judged at once from its scheme, and the unchanged request count shows
    // that nothing was asked of the server.
    const int before = int(server_->requests().size());
    address->setText("ftp://x/poster.png");
    QVERIFY(designer->statusLine()->text().contains(QStringLiteral("http")));
    QCOMPARE(int(server_->requests().size()), before);

    // A narrow poster: nothing to scroll across.
    address->setText(QString::fromStdString(server_->url("/poster/narrow.png")));
    QTRY_COMPARE(width->text(), QStringLiteral("900"));
    QCOMPARE(height->text(), QStringLiteral("400"));
    // 900 is less than the 984 visible, and 400 less than the 484. The range becomes 1 and not 0,
    // so the disabled state is what tells that there is nothing to scroll.
    QCOMPARE(hBar->maximum(), 1);
    QVERIFY(!hBar->isEnabled());
    QVERIFY(!vBar->isEnabled());

    // The newest load wins even when an older one answers later.
    address->setText(QString::fromStdString(server_->url("/poster/slow.png")));
    // Sent while the slow answer is still held back, so two loads are under way at once.
    address->setText(QString::fromStdString(server_->url("/poster/narrow.png")));
    // Longer than the 1500 ms delay, so the old answer has had time to arrive. Had it been used,
    // the width would read 1920 again.
    QTest::qWait(2500);
    QCOMPARE(width->text(), QStringLiteral("900"));
    QCOMPARE(designer->canvasSize(), QSize(900, 400));

    // Closing during a load: nothing arrives afterwards.
    address->setText(QString::fromStdString(server_->url("/poster/slow.png")));
    w->close();
    // Keeps the event loop running past the late answer. There is nothing to compare: a result
    // delivered to the closed window would show up as a failure or crash here.
    QTest::qWait(2000);
  }

  void locatorPlacesTheVideo() {
    test::ScopedRecorder rec;
    ui::ToolWindow* w = open("海报视频定位按钮");
    auto* box = control<QLabel>(w, "视频图片框");
    auto* left = edit(w, "视频距离海报左边编辑框");
    auto* top = edit(w, "视频距离海报顶边编辑框");
    // The starting place and size of the video box. The drag results below are reckoned from x =
    // 460 and y = 50.
    QCOMPARE(box->geometry(), QRect(460, 50, 350, 300));
    QCOMPARE(box->toolTip(), QStringLiteral("拖动我试试看！"));
    QCOMPARE(left->toolTip(), QStringLiteral("调节器可微调位置！"));
    QCOMPARE(control<QScrollBar>(w, "纵向滚动条2")->toolTip(), QStringLiteral("上下拖动滚动条查看图片"));
    test::type(w, "定位视频宽度编辑框", "200");
    QCOMPARE(box->width(), 200);

    // A drag writes the new place into the fields when it ends.
    QTest::mousePress(box, Qt::LeftButton, {}, QPoint(10, 10));
    // Built by hand so that it reports the left button as held down during the move. From (10,10)
    // to (50,30) the pointer goes 40 right and 20 down, so the box ends at 460 + 40 = 500 and 50 +
    // 20 = 70.
    QMouseEvent move(QEvent::MouseMove, QPointF(50, 30), box->mapToGlobal(QPointF(50, 30)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box, &move);
    // The box has followed the pointer, so the pointer is again at (10,10) inside it; releasing
    // elsewhere would describe a further movement.
    QTest::mouseRelease(box, Qt::LeftButton, {}, QPoint(10, 10));
    QCOMPARE(left->text(), QStringLiteral("500"));
    QCOMPARE(top->text(), QStringLiteral("70"));
    QCOMPARE(box->pos(), QPoint(500, 70));

    // Past the left edge: refused, back to 100.
    const int before = rec->messages.size();
    QTest::mousePress(box, Qt::LeftButton, {}, QPoint(10, 10));
    // From 10 to -510 is 520 to the left, and 500 - 520 = -20 lies outside the poster. The
    // vertical position does not change, so the top keeps its 70.
    QMouseEvent away(QEvent::MouseMove, QPointF(-510, 10), box->mapToGlobal(QPointF(-510, 10)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box, &away);
    QTest::mouseRelease(box, Qt::LeftButton, {}, QPoint(10, 10));
    // Exactly one message for the whole drag, so the range warning is not repeated for the
    // separate mouse events.
    QCOMPARE(rec->messages.size(), before + 1);
    QCOMPARE(rec->lastMessage(), QStringLiteral("视频不能超过海报范围哦！"));
    QCOMPARE(left->text(), QStringLiteral("100"));
    QCOMPARE(box->pos(), QPoint(100, 70));

    // Clearing the top to type anew is refused at once.
    top->clear();
    // An emptied top field goes back to 50, the box moves with it, and the focus stays in the
    // field so that typing can go on.
    QCOMPARE(top->text(), QStringLiteral("50"));
    QCOMPARE(box->y(), 50);
    QCOMPARE(QApplication::focusWidget(), top);
    // One step of the arrow key is one pixel: 299 becomes 300 and the box follows at once.
    left->setText("299");
    QTest::keyClick(left, Qt::Key_Up);  // the arrow keys nudge
    QCOMPARE(left->text(), QStringLiteral("300"));
    QCOMPARE(box->x(), 300);

    // Style and autoplay rewrite the video address.
    auto* video = edit(w, "视频地址编辑框");
    video->setText("http://v/play/u/1/p/2/e/6/t/7/50.swf");
    auto* style = control<QComboBox>(w, "视频样式组合框");
    style->setCurrentIndex(2);
    // Emitted by hand because setCurrentIndex alone does not count as a choice by the user.
    emit style->activated(2);
    // Only the value after t changes, from 7 to 8; the rest of the address stays as it was.
    QCOMPARE(video->text(), QStringLiteral("http://v/play/u/1/p/2/e/6/t/8/50.swf"));
    control<QCheckBox>(w, "自动播放视频选择框")->click();
    // Now the value after p goes from 2 to 1 while t keeps the 8 set just before, so each control
    // edits the current text and does not start again from the first address.
    QCOMPARE(video->text(), QStringLiteral("http://v/play/u/1/p/1/e/6/t/8/50.swf"));

    // Preview opens web addresses only.
    video->setText("javascript:alert(1)");
    click(w, "预览视频按钮");
    // The recorder logs addresses in place of a browser. An empty list after the click means that
    // the javascript: address was turned down.
    QVERIFY(rec->openedUrls.isEmpty());
    video->setText("http://v/play/u/1/p/1/e/6/t/8/50.swf");
    click(w, "预览视频按钮");
    QCOMPARE(rec->openedUrls.size(), 1);

    // Generation with the built template.
    test::type(w, "海报地址编辑框", "http://p/x.jpg");
    // Typed after the poster address, because a poster that loads writes its own width into this
    // field. The odd number is intended: 1921 / 2 = 960.5 shows that the half pixel is kept.
    test::type(w, "定位海报宽度编辑框", "1921");
    click(w, "点击生成定位视频海报按钮");
    QCOMPARE(rec->lastMessage(), QStringLiteral("生成并复制成功！"));
    const QString code = clipboard();
    QVERIFY(code.contains("left:-960.5px"));
    // Gathers the results of the earlier steps: 300 from the arrow key, 50 from the refused top,
    // 200 typed as the width and 300 as the starting height.
    QVERIFY(code.contains("left:300px;top:50px;width:200px;height:300px"));
    QVERIFY(code.contains("src=\"http://v/play/u/1/p/1/e/6/t/8/50.swf\""));

    // An empty height is accepted while typing and reported on generating, unlike the top field,
    // which is corrected immediately.
    edit(w, "定位视频高度编辑框")->clear();
    click(w, "点击生成定位视频海报按钮");
    QCOMPARE(rec->lastMessage(), QStringLiteral("请输入视频高度"));
    QCOMPARE(QApplication::focusWidget(), edit(w, "定位视频高度编辑框"));
  }
};

// Creates the QApplication that widgets need and runs the slots. The .moc include below is
// required because a class with Q_OBJECT is defined in this .cpp file.
QTEST_MAIN(LayoutToolsTest)
#include "test_layout_tools.moc"
