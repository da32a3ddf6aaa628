// The nine effect generators driven through their real windows, opened from the catalogue.
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QtTest>

#include "core/settings.h"
#include "core/ui/tool_window.h"
#include "tests/support/recording_services.h"
#include "tests/support/server/effect_fixtures.h"
#include "tests/support/test_templates.h"
#include "tests/support/window_driver.h"

using namespace velmora;
using test::choose;
using test::click;
using test::clipboard;
using test::control;
using test::setClipboard;

// Fills in the generator windows, clicks their buttons and checks the markup left on the
// clipboard, along with the recorded message, its title and the keyboard focus. Some tools answer
// within the click and are checked at once. Others finish later, so the test notes the number of
// messages before the click and waits for it to grow. Where nothing may be copied, the clipboard
// is first set to "kept" and must still hold that afterwards. Windows are closed after each test.
class EffectToolsTest : public QObject {
  Q_OBJECT

  test::WindowDriver driver_;

  QWidget* open(const char* launcher) { return driver_.open(launcher); }
  static QLineEdit* line(QWidget* w, const QString& name) { return control<QLineEdit>(w, name); }
  static QComboBox* combo(QWidget* w, const QString& name) { return control<QComboBox>(w, name); }
  // The three worker-thread tools: wait for the job's message.
  static bool waitForMessage(test::ScopedRecorder& rec, int before) {
    // The caller must read before ahead of the click, or a quick message would already be included
    // and the wait would run out. qWaitFor keeps the event loop turning, so a worker's result can
    // reach the GUI thread; it returns false after ten seconds.
    return QTest::qWaitFor([&] { return rec->messages.size() > before; }, 10000);
  }

 private slots:
  void cleanup() { test::WindowDriver::closeTools(); }

  void frameSpeedIsCheckedOnChangeAndAtGeneration() {
    test::ScopedRecorder rec;
    QWidget* w = open("逐帧循环动画代码按钮");
    QLineEdit* speed = line(w, "速度编辑框");
    // Both neighbours of the range 1 to 9, a fraction and a letter. Each must give exactly one
    // message, so emptying the box afterwards, itself a text change, must not raise a second.
    for (const char* bad : {"0", "10", "1.5", "x"}) {
      const int before = rec->messages.size();
      speed->setText(QString::fromUtf8(bad));
      QCOMPARE(rec->messages.size(), before + 1);
      QCOMPARE(rec->lastMessage(), QStringLiteral("请输入1-9的整数！"));
      QCOMPARE(speed->text(), QString());
    }
    const int before = rec->messages.size();
    // This is a full-width seven, which is accepted like a plain 7 and raises no message.
    speed->setText(QStringLiteral("７"));
    speed->clear();  // empty is left alone while typing
    QCOMPARE(rec->messages.size(), before);

    setClipboard(QStringLiteral("kept"));
    // An empty speed is tolerated while typing but refused here, with the focus sent back to the
    // box.
    click(w, "生成按钮");
    QCOMPARE(rec->lastMessage(), QStringLiteral("请输入1-9的整数！"));
    QCOMPARE(QApplication::focusWidget(), speed);
    QCOMPARE(clipboard(), QStringLiteral("kept"));
  }

  void frameAnimationMakesThreeFramesOffTheGuiThread() {
    test::ScopedRecorder rec;
    QWidget* w = open("逐帧循环动画代码按钮");
    // Counts the parts between line breaks in the default list; a trailing line break would add
    // one empty part.
    QCOMPARE(control<QPlainTextEdit>(w, "图片列表编辑框")->toPlainText().split('\n').size(), 79);
    // "↓点击清空↓" empties the list.
    QTest::mousePress(control<QLabel>(w, "透明标签_图片数"), Qt::LeftButton);
    QVERIFY(control<QPlainTextEdit>(w, "图片列表编辑框")->toPlainText().isEmpty());
    // Splitting this gives five parts, two of them empty. Only the three names may become frames,
    // hence three "<li " below.
    control<QPlainTextEdit>(w, "图片列表编辑框")->setPlainText("a.jpg\n\nb.jpg\nc.jpg\n");
    line(w, "速度编辑框")->setText("3");
    control<QCheckBox>(w, "触动选择框")->setChecked(true);
    const int before = rec->messages.size();
    click(w, "生成按钮");
    QVERIFY(waitForMessage(rec, before));
    QCOMPARE(rec->lastMessage(), QStringLiteral("生成成功！"));
    const QString code = clipboard();
    QCOMPARE(code.count("<li "), 3);
    QVERIFY(code.contains("url(a.jpg)") && code.contains("url(c.jpg)"));
    QVERIFY(!code.contains(QStringLiteral("图片")));
    // Speed 3 comes out as 0.03, a hundredth of the number typed.
    QVERIFY(code.contains("'interval':'0.03'"));
    QVERIFY(code.contains("display:none;z-index:99"));
    // By the time the message has arrived, the button must be ready for another run.
    QVERIFY(control<QPushButton>(w, "生成按钮")->isEnabled());
  }

  void barrageMastersRandomsAndGeneration() {
    test::ScopedRecorder rec;
    QWidget* w = open("全屏弹幕海报代码按钮");
    QLineEdit* master = line(w, "颜色编辑框");
    master->setText("#00ff00");  // unticked: nothing changes
    QCOMPARE(line(w, "颜色编辑框16")->text(), QStringLiteral("#FF0000"));
    // Ticking the box moves the focus to the master field. From then on, its text is copied into
    // all sixteen colour fields.
    click(w, "颜色选择框1");
    QCOMPARE(QApplication::focusWidget(), master);
    master->setText("#123456");
    for (int k = 1; k <= 16; ++k) QCOMPARE(line(w, QStringLiteral("颜色编辑框%1").arg(k))->text(), QStringLiteral("#123456"));

    click(w, "生成随机大小按钮");
    click(w, "生成随机速度按钮");
    click(w, "生成随机颜色按钮");
    for (int k = 1; k <= 16; ++k) {
      const int size = line(w, QStringLiteral("字号编辑框%1").arg(k))->text().toInt();
      const int speed = line(w, QStringLiteral("速度编辑框%1").arg(k))->text().toInt();
      // Both ends are included. Text that is empty or not a number converts to 0 and fails as
      // well.
      QVERIFY(size >= 12 && size <= 22);
      QVERIFY(speed >= 8 && speed <= 25);
      // Random colours use lower-case hex digits, unlike the default #FF0000.
      QVERIFY(QRegularExpression("^#[a-f0-9]{6}$").match(line(w, QStringLiteral("颜色编辑框%1").arg(k))->text()).hasMatch());
    }
    click(w, "清空代码按钮");
    for (int k = 1; k <= 16; ++k) QVERIFY(line(w, QStringLiteral("文本编辑框%1").arg(k))->text().isEmpty());
    // Only the last field is filled, with two spaces in a row, to test both its position and the
    // spacing in the output.
    line(w, "文本编辑框16")->setText("last  one");
    choose(combo(w, "消除间距组合框"), QStringLiteral("自定义"));
    // setEditText has no effect on a combo box that is not editable, so the custom choice has to
    // come first.
    QVERIFY(combo(w, "消除间距组合框")->isEditable());
    combo(w, "消除间距组合框")->setEditText("15");
    choose(combo(w, "高度编辑框"), QStringLiteral("600"));
    choose(combo(w, "旺铺版本组合框"), QStringLiteral("基础版"));

    const int before = rec->messages.size();
    click(w, "点击生成全屏弹幕按钮");
    QVERIFY(waitForMessage(rec, before));
    QCOMPARE(rec->lastMessage(), QStringLiteral("生成并复制成功！"));
    const QString code = clipboard();
    // The gap is taken off the height, 600 - 15 = 585, and the same 15 appears as the negative top
    // offset below.
    QVERIFY(code.contains("height:585px"));
    QVERIFY(code.contains("left:-1060px;top:-15px"));
    QCOMPARE(code.count("<marquee "), 16);
    // Index 18 is the nineteenth line. The last text keeps its place although the fifteen before
    // it are empty, and each of its two spaces becomes &nbsp; because a browser would merge plain
    // ones.
    QVERIFY(code.trimmed().split('\n').at(18).contains(">last&nbsp;&nbsp;one</marquee>"));
  }

  void fullScreenScrollNewWindowOff() {
    test::ScopedRecorder rec;
    QWidget* w = open("全屏透明滚动按钮");
    QCOMPARE(QApplication::focusWidget(), line(w, "高度编辑框"));
    click(w, "点击生成全屏滚动按钮");
    // A missing height is refused within the click, so no wait is needed; accepted input is
    // awaited further down.
    QCOMPARE(rec->lastMessage(), QStringLiteral("请输入高度"));
    line(w, "高度编辑框")->setText("500");
    control<QCheckBox>(w, "选择框_新窗口")->setChecked(false);
    choose(combo(w, "旺铺版本组合框1"), QStringLiteral("从右到左"));
    const int before = rec->messages.size();
    click(w, "点击生成全屏滚动按钮");
    QVERIFY(waitForMessage(rec, before));
    QCOMPARE(rec->lastMessage(), QStringLiteral("生成并复制成功！"));
    QVERIFY(clipboard().contains("target=\"_self\""));
    QVERIFY(!clipboard().contains("_blank"));
    // The choice reads "from right to left", and the attribute names the side the content moves
    // towards, so it is "left".
    QVERIFY(clipboard().contains("direction=\"left\""));
    click(w, "清空代码按钮");
    QVERIFY(line(w, "点击链接地址编辑框")->text().isEmpty());
    QCOMPARE(QApplication::focusWidget(), line(w, "高度编辑框"));
  }

  void flashCarouselOnly() {
    test::ScopedRecorder rec;
    QWidget* w = open("全屏飘雪代码代码按钮1");
    line(w, "高度编辑框")->setText("600");
    click(w, "烟花单选框1");
    control<QCheckBox>(w, "选择框_自定义轮播")->setChecked(true);
    click(w, "全屏飘雪代码生成按钮1");
    QCOMPARE(rec->lastTitle(), QStringLiteral("复制成功！"));
    QCOMPARE(rec->lastMessage(), QStringLiteral("将代码粘贴到自定义轮播功能吧！"));
    // With the carousel box ticked the clipboard holds a bare link element, with no wrapper before
    // or after it.
    QVERIFY(clipboard().startsWith("<a href=\""));
    QVERIFY(clipboard().endsWith("</a>"));
    QVERIFY(clipboard().contains("/tfscom/T1CRkMFh0hXXXtxVjX.swf"));
  }

  void autoFloatAndRotateView() {
    test::ScopedRecorder rec;
    QWidget* f = open("自动上下浮动代码按钮");
    choose(combo(f, "浮动宽度组合框"), QStringLiteral("750"));
    line(f, "浮动高度编辑框")->setText("300");
    click(f, "点击生成自动浮动按钮");
    // This tool puts its success text in the title, while the rotating view below puts it in the
    // message.
    QCOMPARE(rec->lastTitle(), QStringLiteral("生成并复制成功！"));
    QVERIFY(clipboard().contains("calc(50% + auto)"));
    QVERIFY(clipboard().contains("'autoplay':true"));

    QWidget* v = open("鼠滑切换视图按钮");
    QCOMPARE(QApplication::focusWidget(), line(v, "视图高度编辑框"));
    choose(combo(v, "视图宽度组合框"), QStringLiteral("750"));
    line(v, "视图高度编辑框")->setText("400");
    click(v, "点击生成鼠滑旋转视图按钮");
    QCOMPARE(rec->lastMessage(), QStringLiteral("生成并复制成功！"));
    // The negative margin is half the chosen width: 750 / 2 = 375.
    QVERIFY(clipboard().contains("margin-left:-375px;width:750px"));
    // 750 / 7 is a little over 107 and is cut to whole pixels. Seven strips, each written twice,
    // give 14.
    QCOMPARE(clipboard().count("width:107px"), 14);  // seven strips, each with its link
  }

  void hoverCaptionsAndOneLayer() {
    test::ScopedRecorder rec;
    QWidget* h = open("鼠滑交互切换代码按钮");
    line(h, "高度编辑框")->setText("400");
    // Both titles follow the height as soon as it is set, before anything is generated; the width
    // stays 320.
    QCOMPARE(control<QGroupBox>(h, "分组框1")->title(), QStringLiteral("第一组 图片（320x400)"));
    QCOMPARE(control<QGroupBox>(h, "分组框2")->title(), QStringLiteral("第二组 图片（320x400)"));
    click(h, "生成按钮");
    QCOMPARE(rec->lastMessage(), QStringLiteral("生成并复制成功！按CTRL+V粘贴到店铺吧！"));

    QWidget* m = open("多层缓动特效代码按钮");
    line(m, "图片层一编辑框")->clear();
    line(m, "图片层二编辑框")->clear();
    line(m, "图片层三编辑框")->clear();
    // One layer out of three is enough, so the refusal needs all of them empty. The focus then
    // goes to the first.
    click(m, "生成按钮");
    QCOMPARE(rec->lastMessage(), QStringLiteral("至少输入一张图片层哦！"));
    QCOMPARE(QApplication::focusWidget(), line(m, "图片层一编辑框"));
    line(m, "图片层三编辑框")->setText("three.png");
    const int before = rec->messages.size();
    click(m, "生成按钮");
    QCOMPARE(rec->messages.size(), before + 1);
    QCOMPARE(rec->lastMessage(), QStringLiteral("生成并复制成功！"));
    // Each layer's picture is written five times: 5 for the filled layer and 2 x 5 = 10 empty
    // url() for the other two.
    QCOMPARE(clipboard().count("url(three.png)"), 5);
    QCOMPARE(clipboard().count("url()"), 10);
  }

  void qrPopupFetchesIdsAndDrawsFreshNames() {
    test::FixtureServer server;
    test::serveEffectItems(server);
    const Settings previous = settings();
    // No platform hosts are redirected, because the addresses typed below already point at this
    // server.
    Settings s = server.settingsFor({});
    s.ini = previous.ini;
    setSettings(s);
    test::ScopedRecorder rec;
    QWidget* w = open("鼠滑弹出二维码生成按钮");
    for (int k = 1; k <= 3; ++k)
      line(w, QStringLiteral("宝贝地址编辑框%1").arg(k))->setText(QString::fromStdString(server.url("/item.htm?id=" + std::to_string(k * 111))));
    QSet<QString> names;
    for (int round = 0; round < 3; ++round) {
      const int before = rec->messages.size();
      click(w, "鼠滑弹出二维码生成按钮");
      QVERIFY(waitForMessage(rec, before));
      QCOMPARE(rec->lastMessage(), QStringLiteral("复制成功"));
      QVERIFY(clipboard().contains("item_id=333&"));
      // The fixed prefix is followed by a lower-case, an upper-case and a lower-case letter and
      // three digits. Collecting the matches in a set counts a name once however often the markup
      // repeats it, leaving one per item.
      auto it = QRegularExpression("velmora_tanchu_[a-z][A-Z][a-z][0-9]{3}").globalMatch(clipboard());
      QSet<QString> run;
      while (it.hasNext()) run.insert(it.next().captured());
      QCOMPARE(run.size(), 3);
      names.unite(run);
    }
    // Three rounds of three names give 9 only if no name comes back in a later round.
    QCOMPARE(names.size(), 9);

    setClipboard(QStringLiteral("kept"));
    // Only the second page yields no id. The message must name that position, and nothing is
    // copied even though the other two addresses are good.
    line(w, "宝贝地址编辑框2")->setText(QString::fromStdString(server.url("/item.htm?id=none")));
    const int before = rec->messages.size();
    click(w, "鼠滑弹出二维码生成按钮");
    QVERIFY(waitForMessage(rec, before));
    QCOMPARE(rec->lastMessage(), QStringLiteral("第2个宝贝ID获取失败，请检查宝贝地址！"));
    QCOMPARE(clipboard(), QStringLiteral("kept"));

    line(w, "宝贝地址编辑框1")->setText("ftp://x.example/item");
    // An address with this scheme is turned down within the click, so the focus is checked without
    // waiting.
    click(w, "鼠滑弹出二维码生成按钮");
    QCOMPARE(QApplication::focusWidget(), line(w, "宝贝地址编辑框1"));
    QCOMPARE(clipboard(), QStringLiteral("kept"));
    click(w, "清除按钮");
    QVERIFY(line(w, "宝贝地址编辑框3")->text().isEmpty());
    setSettings(previous);
  }

  void damagedTemplateKeepsTheClipboard() {
    test::TemplateFolder folder;
    // Two kinds of damage: a file with unusable content here and an absent one below. Both must
    // end in a message naming the template, not in partial markup.
    folder.writeRaw("鼠滑旋转视图.txt", "not a template");
    folder.remove("自动上下浮动.txt");
    test::ScopedRecorder rec;
    setClipboard(QStringLiteral("kept"));
    QWidget* v = open("鼠滑切换视图按钮");
    line(v, "视图高度编辑框")->setText("400");
    click(v, "点击生成鼠滑旋转视图按钮");
    QCOMPARE(rec->lastMessage(), QStringLiteral("鼠滑旋转视图代码数据缺失！"));
    QWidget* f = open("自动上下浮动代码按钮");
    line(f, "浮动高度编辑框")->setText("300");
    click(f, "点击生成自动浮动按钮");
    QCOMPARE(rec->lastMessage(), QStringLiteral("自动上下浮动代码数据缺失！"));
    // Checked once at the end, so it covers both failed generations.
    QCOMPARE(clipboard(), QStringLiteral("kept"));
  }
};

// The test runs as its own program, with main supplied by this macro.
QTEST_MAIN(EffectToolsTest)
#include "test_effect_tools.moc"
