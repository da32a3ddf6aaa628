// The pop-up layer, countdown, group-buy and campaign-row generators through their windows.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGuiApplication>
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
#include "tests/support/test_templates.h"
#include "tests/support/window_driver.h"

using namespace velmora;
using test::clipboard;
using test::control;
using test::setClipboard;

// Drives four code generators by typing and clicking in their windows, then reads the generated
// code from the clipboard and the outcome from the recorded messages. Each test opens its own
// window, checks the starting state, generates, provokes a refusal and, where the window has a
// clear button, checks what clearing leaves. A ScopedRecorder stands at the top of each test to
// capture messages. Later checks often build on values typed earlier in the same test, so the
// order of steps matters.
class LayerToolsTest : public QObject {
  Q_OBJECT

  test::WindowDriver driver_;

  QWidget* open(const char* launcher) { return driver_.open(launcher); }
  static QLineEdit* line(QWidget* w, const QString& name) { return control<QLineEdit>(w, name); }
  static QLabel* label(QWidget* w, const QString& name) { return control<QLabel>(w, name); }
  static void click(QWidget* w, const char* name) { test::mouseClick(w, name); }

 private slots:
  // Runs after a failed test as well, so no window stays open to take the focus that the next test
  // checks.
  void cleanup() { test::WindowDriver::closeTools(); }

  void popupReadoutsChecksAndCode() {
    test::ScopedRecorder rec;
    QWidget* w = open("弹出层代码按钮");
    QCOMPARE(w->windowTitle(), QStringLiteral("天猫淘宝弹出层代码（不支持详情页）"));
    QCOMPARE(QApplication::focusWidget(), line(w, "弹出层宽度编辑框"));
    QCOMPARE(control<QComboBox>(w, "弹出方位组合框")->currentText(), QStringLiteral("中间"));

    // The sign picks the direction word and is dropped from the number, so -12.5 reads as 12.5 to
    // the left. An offset of 0.5 shows no text, and its row follows one that did, which proves
    // that the old readout is removed.
    const struct { const char* field; const char* readout; const char* typed; const char* want; } readouts[] = {
        {"弹出X轴编辑框", "左右偏移标签", "-12.5", "左偏移12.5PX"}, {"弹出X轴编辑框", "左右偏移标签", "0.5", ""},
        {"弹出X轴编辑框", "左右偏移标签", "40", "右偏移40PX"},     {"弹出Y轴编辑框", "上下偏移标签", "-3", "上偏移3PX"},
        {"弹出Y轴编辑框", "上下偏移标签", "20", "下偏移20PX"},
    };
    for (const auto& r : readouts) {
      line(w, r.field)->clear();
      // Typed key by key, so the readout also passes through unfinished text such as a lone minus
      // sign. The last rows leave 40 and 20 in the two fields, and the generated offset further
      // down relies on them.
      QTest::keyClicks(line(w, r.field), QString::fromUtf8(r.typed));
      QCOMPARE(label(w, r.readout)->text(), QString::fromUtf8(r.want));
    }

    // A marker that must survive: a refused generation shows its message and moves the focus but
    // leaves the clipboard alone.
    setClipboard(QStringLiteral("kept"));
    click(w, "生成弹出层按钮1");
    QCOMPARE(rec->lastMessage(), QStringLiteral("请输入宽度"));
    QCOMPARE(QApplication::focusWidget(), line(w, "弹出层宽度编辑框"));
    QCOMPARE(clipboard(), QStringLiteral("kept"));

    line(w, "弹出层宽度编辑框")->setText(QStringLiteral("100"));
    line(w, "弹出层高度编辑框")->setText(QStringLiteral("50"));
    line(w, "触点图片编辑框1")->setText(QStringLiteral("https://img.example/t.png"));
    control<QPlainTextEdit>(w, "弹出层内容编辑框1")->setPlainText(QStringLiteral("<p>弹出</p>"));
    control<QComboBox>(w, "弹出方位组合框")->setCurrentText(QStringLiteral("上方"));
    click(w, "生成弹出层按钮1");
    QCOMPARE(rec->lastMessage(), QStringLiteral("生成弹出层并复制成功！快CTRL+V粘贴到店铺吧！"));
    const QString first = clipboard();
    // The upper position chosen above becomes the pair tc and bc, and the offset is the 40 and 20
    // left by the readout loop.
    QVERIFY(first.contains(QStringLiteral("'points':['tc','bc'],'offset':[40,20]")));
    QVERIFY(first.contains(QStringLiteral("data-title=\"%1\"").arg(QString::fromStdString(settings().get("texts", "popup_attribution")))));
    // The generated class ends in lower, upper and lower case letters and three digits, for
    // example velmora_tanchu_aBc123. The name is captured so that it can be compared with the
    // trigger and with the next generation.
    const QRegularExpression cls(QStringLiteral("class=\"(velmora_tanchu_[a-z][A-Z][a-z][0-9]{3})\""));
    const auto m1 = cls.match(first);
    QVERIFY(m1.hasMatch());
    // The trigger selector has to carry the very class found in the markup, or the layer would not
    // be tied to the element that opens it.
    QVERIFY(first.contains(QStringLiteral("'trigger':'.%1'").arg(m1.captured(1))));

    // Two generations in the same second never share a class name.
    click(w, "生成弹出层按钮1");
    const auto m2 = cls.match(clipboard());
    QVERIFY(m2.hasMatch());
    QVERIFY(m1.captured(1) != m2.captured(1));

    click(w, "清空弹出层按钮2");
    for (const char* f : {"弹出层宽度编辑框", "弹出层高度编辑框", "触点图片编辑框1"}) QVERIFY(line(w, f)->text().isEmpty());
    QVERIFY(control<QPlainTextEdit>(w, "弹出层内容编辑框1")->toPlainText().isEmpty());
    // Clearing puts the offsets back to 0 instead of emptying them, and 0 has no readout text.
    QCOMPARE(line(w, "弹出X轴编辑框")->text(), QStringLiteral("0"));
    QCOMPARE(line(w, "弹出Y轴编辑框")->text(), QStringLiteral("0"));
    QVERIFY(label(w, "左右偏移标签")->text().isEmpty());
    QCOMPARE(QApplication::focusWidget(), line(w, "弹出层宽度编辑框"));
  }

  void countdownHintDatesAndClear() {
    test::ScopedRecorder rec;
    QWidget* w = open("添加倒计时按钮");
    QCOMPARE(w->windowTitle(), QStringLiteral("天猫淘宝添加倒计时"));
    QCOMPARE(QApplication::focusWidget(), line(w, "年编辑框"));
    auto* end = control<QPlainTextEdit>(w, "倒计时结束显示编辑框1");
    QVERIFY(end->toPlainText().isEmpty());
    // The hint is a placeholder and not content, which is why toPlainText() above is empty while
    // the hint is on screen.
    QCOMPARE(end->placeholderText(), QStringLiteral("倒计时结束显示的内容(没有则无需填写)"));
    QCOMPARE(end->palette().color(QPalette::PlaceholderText), QColor(59, 175, 101));

    // The untouched end field gives an empty line, not its hint.
    click(w, "生成倒计时代码按钮2");
    QCOMPARE(rec->lastMessage(), QStringLiteral("生成倒计时代码成功！快CTRL+V粘贴到店铺吧！"));
    QVERIFY(clipboard().contains(QStringLiteral("'endTime':'2015-11-11 23:59:59'")));
    // The empty content keeps its own line, with twelve spaces of indent and a CRLF, between the
    // opening and closing tags.
    QVERIFY(clipboard().contains(QStringLiteral("<div class=\"ks-countdown-end\">\r\n            \r\n            </div>")));
    QVERIFY(!clipboard().contains(QStringLiteral("没有则无需填写")));

    line(w, "月编辑框")->setText(QStringLiteral("1"));
    end->setFocus();
    QTest::keyClicks(end, QStringLiteral("<b>over</b>"));
    click(w, "生成倒计时代码按钮2");
    // The month goes into the code as typed, without a leading zero: 1 gives 2015-1-11.
    QVERIFY(clipboard().contains(QStringLiteral("'endTime':'2015-1-11 23:59:59'")));
    QVERIFY(clipboard().contains(QStringLiteral("            <b>over</b>\r\n")));

    click(w, "清除倒计时代码按钮1");
    for (const char* f : {"年编辑框", "月编辑框", "日编辑框", "时编辑框", "分编辑框", "秒编辑框", "倒计时背景图片编辑框1"})
      QVERIFY2(line(w, f)->text().isEmpty(), f);
    QVERIFY(end->toPlainText().isEmpty());
    QCOMPARE(QApplication::focusWidget(), line(w, "年编辑框"));
    click(w, "生成倒计时代码按钮2");
    // With the date fields empty, the year is the first one asked for.
    QCOMPARE(rec->lastMessage(), QStringLiteral("请输入年份"));
  }

  void groupBuyDatePanelsAndFiles() {
    test::ScopedRecorder rec;
    // Set up before the window opens and kept until the end of the test; the last part removes one
    // of its files.
    test::TemplateFolder folder;
    QWidget* w = open("倒计时团购代码按钮");
    QCOMPARE(w->windowTitle(), QStringLiteral("团购模块生成"));
    auto* picker = control<QDateTimeEdit>(w, "日期框1");
    QCOMPARE(picker->displayFormat(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    QVERIFY(picker->calendarPopup());
    // At opening the fields take the picker's present moment.
    QCOMPARE(line(w, "编辑框_年")->text(), QString::number(picker->date().year()));
    QCOMPARE(line(w, "编辑框_秒")->text().size(), 2);

    // Single-digit parts are chosen to show the padding: month 3 becomes 03 and second 3 becomes
    // 03.
    picker->setDateTime(QDateTime(QDate(2026, 3, 7), QTime(9, 5, 3)));
    QStringList fields;
    for (const char* f : {"编辑框_年", "编辑框_月", "编辑框_日", "编辑框_时", "编辑框_分", "编辑框_秒"}) fields << line(w, f)->text();
    QCOMPARE(fields.join(QLatin1Char(' ')), QStringLiteral("2026 03 07 09 05 03"));

    auto* datePanel = control<QWidget>(w, "真倒计时面板");
    auto* durationPanel = control<QWidget>(w, "伪倒计时面板");
    QVERIFY(datePanel->isVisible() && !durationPanel->isVisible());
    click(w, "单选框_伪倒计时");
    QVERIFY(!datePanel->isVisible() && durationPanel->isVisible());

    // The fixed countdown ignores the (now empty) date fields.
    line(w, "编辑框_年")->clear();
    click(w, "点击生成代码按钮");
    QCOMPARE(rec->lastMessage(), QStringLiteral("生成并复制成功！"));
    // The fixed countdown starts with 2 days and 2 hours, and the untouched width choice gives 990
    // pixels.
    QVERIFY(clipboard().contains(QStringLiteral(">2</span>天")));
    QVERIFY(clipboard().contains(QStringLiteral(">2</span>时")));
    QVERIFY(clipboard().contains(QStringLiteral("width:990px")));

    click(w, "单选框_真倒计时");
    click(w, "点击生成代码按钮");
    QCOMPARE(rec->lastMessage(), QStringLiteral("请输年份"));
    QCOMPARE(QApplication::focusWidget(), line(w, "编辑框_年"));
    line(w, "编辑框_年")->setText(QStringLiteral("2026"));
    line(w, "宝贝标题编辑框")->setText(QStringLiteral("24小时发货 原价清仓"));
    control<QComboBox>(w, "组合框1")->setCurrentText(QStringLiteral("淘宝950"));
    click(w, "点击生成代码按钮");
    // Only the year was typed again; month, day and time are still the padded values that the
    // picker wrote.
    QVERIFY(clipboard().contains(QStringLiteral("'endTime':'2026-03-07 09:05:03'")));
    QVERIFY(clipboard().contains(QStringLiteral("24小时发货 原价清仓")));
    QVERIFY(clipboard().contains(QStringLiteral("width:950px")));

    // Both files are needed, whichever countdown is chosen.
    folder.remove("团购倒计时z.txt");
    click(w, "单选框_伪倒计时");
    setClipboard(QStringLiteral("kept"));
    click(w, "点击生成代码按钮");
    QCOMPARE(rec->lastMessage(), QStringLiteral("团购倒计时代码数据缺失！"));
    QCOMPARE(clipboard(), QStringLiteral("kept"));
  }

  void campaignWidthsAndClear() {
    test::ScopedRecorder rec;
    QWidget* w = open("双11双12模块生成按钮");
    QCOMPARE(w->windowTitle(), QStringLiteral("天猫淘宝活动模块生成器（带购物车按钮/各种活动必备）"));
    QVERIFY(label(w, "淘宝950图片框")->isVisible() && !label(w, "天猫990图片框")->isVisible());
    // The picture size in the captions follows the chosen width: 230 for the 950 layout and 240
    // for the 990 one, where four cells take 4 * 240 = 960 pixels.
    QCOMPARE(label(w, "宝贝图片标签3")->text(), QStringLiteral("宝贝图片(230*230)"));
    click(w, "天猫990单选框");
    QVERIFY(!label(w, "淘宝950图片框")->isVisible() && label(w, "天猫990图片框")->isVisible());
    for (int k = 1; k <= 4; ++k) QCOMPARE(label(w, QStringLiteral("宝贝图片标签%1").arg(k))->text(), QStringLiteral("宝贝图片(240*240)"));

    // Changes the caption word of the third item only, so the code must hold the new word once and
    // the default word three times.
    line(w, "市场价编辑框3")->setText(QStringLiteral("专柜价"));
    click(w, "点击生成模块按钮1");
    QCOMPARE(rec->lastMessage(), QStringLiteral("生成模板代码并复制成功！快CTRL+V到店铺看看效果吧！"));
    const QString code = clipboard();
    QVERIFY(code.startsWith(QStringLiteral("<div style=\"width:990px;")));
    QCOMPARE(code.count(QStringLiteral("<div style=\"width:240px;height:auto;float:left;")), 4);
    QCOMPARE(code.count(QStringLiteral(" 专柜价：")), 1);
    QCOMPARE(code.count(QStringLiteral(" 市场价：")), 3);

    click(w, "清空全部内容模块按钮2");
    for (int k = 1; k <= 4; ++k) {
      // These stems are the value fields. The caption fields have nearly the same names, without
      // 格, and are checked separately below.
      for (const char* stem : {"市场价格编辑框", "狂欢价格编辑框", "宝贝图片编辑框", "宝贝地址编辑框", "宝贝标题编辑框"})
        QVERIFY(line(w, QString::fromUtf8(stem) + QString::number(k))->text().isEmpty());
    }
    // Caption fields hold their default words after clearing, so the user has only the values to
    // fill in again.
    QCOMPARE(line(w, "市场价编辑框1")->text(), QStringLiteral("市场价"));
    QCOMPARE(line(w, "狂欢价编辑框2")->text(), QStringLiteral("狂欢价"));
    QCOMPARE(QApplication::focusWidget(), line(w, "市场价格编辑框1"));
    click(w, "点击生成模块按钮1");
    // Generation stops at the first item's missing price, the field that clearing has just given
    // the focus.
    QCOMPARE(rec->lastMessage(), QStringLiteral("请输入宝贝1市场价"));
  }
};

QTEST_MAIN(LayerToolsTest)
#include "test_layer_tools.moc"
