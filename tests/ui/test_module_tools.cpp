// The six small module generators driven through their real windows.
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTimer>
#include <QtTest>

#include "core/markup_escape.h"
#include "core/ui/tool_window.h"
#include "tests/support/recording_services.h"
#include "tests/support/test_templates.h"
#include "tests/support/window_driver.h"

using namespace velmora;
using test::choose;
using test::clipboard;
using test::control;
using test::setClipboard;
using test::type;

// Each test opens its own window by launcher name and works it through object names. The static
// helpers fix the widget type, so the tests can read and set fields in one expression.
class ModuleToolsTest : public QObject {
  Q_OBJECT

  test::WindowDriver driver_;

  QWidget* open(const char* launcher) { return driver_.open(launcher); }
  static QLineEdit* line(QWidget* w, const QString& name) { return control<QLineEdit>(w, name); }
  static QPlainTextEdit* text(QWidget* w, const QString& name) { return control<QPlainTextEdit>(w, name); }
  // Sends a real mouse click, so that handlers tied to user action run as they do for a user.
  static void click(QWidget* w, const char* name) { test::mouseClick(w, name); }

 private slots:
  // Closing after each test keeps one test's field values and focus from reaching the next.
  void cleanup() { test::WindowDriver::closeTools(); }

  // ---- hover shadow border

  void hoverLayoutsShowTheirRowsAndCaptions() {
    // Follows the captions through the events that can set them: layout, width, height and
    // edition. The recorder shows which of these also raise a message.
    test::ScopedRecorder rec;
    QWidget* w = open("鼠滑阴影边框模块按钮");
    auto* three1 = control<QGroupBox>(w, "分组框1");
    auto* four1 = control<QGroupBox>(w, "分组框3");
    auto* four2 = control<QGroupBox>(w, "分组框4");
    // Boxes 1 and 2 are the rows of the three-column layout, 3 and 4 those of the four-column one;
    // one pair is visible at a time.
    QVERIFY(!three1->isVisible() && !control<QGroupBox>(w, "分组框2")->isVisible());
    QVERIFY(four1->isVisible() && four2->isVisible());
    QVERIFY(control<QRadioButton>(w, "单选框_四格")->isChecked());
    QCOMPARE(control<QComboBox>(w, "组合框1")->currentText(), QStringLiteral("天猫990"));
    QVERIFY(!line(w, "四格图片编辑框8")->text().isEmpty());
    // The three-column fields are filled too, although their rows are hidden at the start.
    QVERIFY(!line(w, "三格链接编辑框6")->text().isEmpty());

    // Without a height the layout and width choices ask for one and keep the captions.
    click(w, "单选框_三格");
    QCOMPARE(rec->lastMessage(), QStringLiteral("请输入高度！"));
    QCOMPARE(QApplication::focusWidget(), line(w, "高度编辑框"));
    QCOMPARE(three1->title(), QStringLiteral("第一排"));
    // The window height belongs to the layout: 436 for three columns here, 490 for four below.
    QCOMPARE(w->height(), 436);
    QVERIFY(three1->isVisible() && !four1->isVisible());

    // Typing the height sets the captions without a message.
    const int before = rec->messages.size();
    type(w, "高度编辑框", "300");
    QCOMPARE(rec->messages.size(), before);
    QCOMPARE(three1->title(), QStringLiteral("第一排 图片尺寸（328x300）"));
    QCOMPARE(control<QGroupBox>(w, "分组框2")->title(), QStringLiteral("第二排 图片尺寸（328x300）"));

    // Each event that can set them gives the same captions: 淘宝950, four columns.
    click(w, "单选框_四格");
    QCOMPARE(w->height(), 490);
    // 950 wide in four columns gives 236 a picture: 4 × 236 = 944, and the 6 left over make three
    // gaps of 2.
    choose(control<QComboBox>(w, "组合框1"), "淘宝950");
    QCOMPARE(four1->title(), QStringLiteral("第一排 图片尺寸（236x300）"));
    QCOMPARE(four2->title(), QStringLiteral("第二排 图片尺寸（236x300）"));
    // Back to the wide setting, where 4 × 246 = 984 and the same three gaps make 990.
    choose(control<QComboBox>(w, "组合框1"), "天猫990");
    type(w, "高度编辑框", "300");
    QCOMPARE(four1->title(), QStringLiteral("第一排 图片尺寸（246x300）"));
    // The basic edition moves the width to 淘宝950 and the captions follow, silently.
    click(w, "选择框_基础版");
    QCOMPARE(control<QComboBox>(w, "组合框1")->currentText(), QStringLiteral("淘宝950"));
    QCOMPARE(four1->title(), QStringLiteral("第一排 图片尺寸（236x300）"));
    QCOMPARE(four2->title(), QStringLiteral("第二排 图片尺寸（236x300）"));
    QCOMPARE(rec->messages.size(), before);
    // Unticking changes nothing; 天猫990 clears the box.
    click(w, "选择框_基础版");
    QCOMPARE(control<QComboBox>(w, "组合框1")->currentText(), QStringLiteral("淘宝950"));
    // The basic edition and 天猫990 exclude each other: ticking the box moves the width to 淘宝950,
    // and choosing 天猫990 takes the tick away.
    click(w, "选择框_基础版");
    choose(control<QComboBox>(w, "组合框1"), "天猫990");
    QVERIFY(!control<QCheckBox>(w, "选择框_基础版")->isChecked());
    // With no height the width choice asks for it again.
    line(w, "高度编辑框")->clear();
    // The height was emptied in code a line earlier, so this choice finds none and has to ask.
    choose(control<QComboBox>(w, "组合框1"), "淘宝950");
    QCOMPARE(rec->lastMessage(), QStringLiteral("请输入高度！"));
  }

  // Generates three times from one window: shadow with four columns, border with four columns, and
  // shadow with three columns in the basic edition.
  void hoverGeneratesEachStyle() {
    test::ScopedRecorder rec;
    QWidget* w = open("鼠滑阴影边框模块按钮");
    click(w, "生成按钮1");
    QCOMPARE(rec->lastMessage(), QStringLiteral("请输入高度！"));
    type(w, "高度编辑框", "300");
    for (int i = 1; i <= 8; ++i) {
      // Each of the eight places gets its own picture and link, so finding number 8 shows that the
      // last tile took its own fields.
      line(w, QStringLiteral("四格图片编辑框%1").arg(i))->setText(QStringLiteral("https://img.example/%1.jpg").arg(i));
      line(w, QStringLiteral("四格链接编辑框%1").arg(i))->setText(QStringLiteral("https://shop.example/%1").arg(i));
    }
    click(w, "生成按钮1");
    QCOMPARE(rec->lastMessage(), QStringLiteral("生成并复制成功！"));
    QString code = clipboard();
    // Two rows of 300 plus 10 make 610.
    QVERIFY(code.contains("height:610px"));
    QVERIFY(code.contains("width:246px"));
    QVERIFY(code.contains("margin:0 2px 0 0"));
    // Half of the 990 width, as a negative offset.
    QVERIFY(code.contains("left:-495px"));
    // In the shadow style the size and colour fields go into box-shadow, while the border is
    // written as 0px #ccc.
    QVERIFY(code.contains("box-shadow:0 0 10px #777777"));
    QVERIFY(code.contains("border:0px solid #ccc"));
    QVERIFY(code.contains("https://img.example/8.jpg") && code.contains("https://shop.example/8"));
    // A set drops repeated names, so a size of eight means that eight different class names are in
    // the code.
    QSet<QString> names;
    auto it = QRegularExpression("class=\"(velmora_tanchu_[a-z][A-Z][a-z][0-9]{3})\"").globalMatch(code);
    while (it.hasNext()) names.insert(it.next().captured(1));
    QCOMPARE(names.size(), 8);

    // The border style: captions, size and the swapped words.
    click(w, "单选框_边框");
    QCOMPARE(control<QLabel>(w, "大小标签")->text(), QStringLiteral("边框大小"));
    QCOMPARE(control<QLabel>(w, "颜色标签")->text(), QStringLiteral("边框颜色"));
    // The style switch puts its own size in the field but leaves the colour as it was.
    QCOMPARE(line(w, "大小编辑框")->text(), QStringLiteral("1"));
    QCOMPARE(line(w, "颜色编辑框")->text(), QStringLiteral("#777777"));
    click(w, "生成按钮1");
    code = clipboard();
    // The two rules have changed places: the fields now feed the border, and the shadow gets 0px
    // #ccc.
    QVERIFY(code.contains("border:1px solid #777777"));
    QVERIFY(code.contains("box-shadow:0 0 0px #ccc"));
    QSet<QString> again;
    it = QRegularExpression("class=\"(velmora_tanchu_[a-z][A-Z][a-z][0-9]{3})\"").globalMatch(code);
    while (it.hasNext()) again.insert(it.next().captured(1));
    // Names are made anew for each generation, so that two modules on one page do not share a
    // class. Three letters and three digits give 17,576,000 possible endings, which makes a chance
    // match very unlikely.
    QVERIFY(!again.intersects(names));
    click(w, "单选框_阴影");
    QCOMPARE(control<QLabel>(w, "大小标签")->text(), QStringLiteral("阴影大小"));
    QCOMPARE(line(w, "大小编辑框")->text(), QStringLiteral("10"));

    // Three columns on 淘宝950 with the basic edition.
    click(w, "单选框_三格");
    // Ticking the edition also moves the width to 淘宝950, so the next code is for three columns in
    // 950.
    click(w, "选择框_基础版");
    click(w, "生成按钮1");
    code = clipboard();
    // 3 × 314 = 942, and two gaps of 4 make up the 950.
    QVERIFY(code.contains("width:314px"));
    QVERIFY(code.contains("margin:0 4px 0 0"));
    QVERIFY(code.contains("left:-575px"));
    // One pop-up for each tile: two rows of three.
    QCOMPARE(code.count("data-widget-type=\"Popup\""), 6);
  }

  // Both rounds use the default window, four columns on 天猫990. In the first the removed file is
  // that of three columns on 950, so a template missing for another layout stops the generation as
  // well.
  void hoverMissingOrDamagedTemplate() {
    for (bool damaged : {false, true}) {
      test::ScopedRecorder rec;
      test::TemplateFolder folder;
      if (damaged) folder.writeRaw("鼠滑阴影边框四990.txt", "00FF00FF");
      else folder.remove("鼠滑阴影边框三950.txt");
      QWidget* w = open("鼠滑阴影边框模块按钮");
      type(w, "高度编辑框", "300");
      // A known text on the clipboard shows afterwards that the failed run copied nothing.
      setClipboard("kept");
      click(w, "生成按钮1");
      QCOMPARE(rec->lastMessage(), QStringLiteral("鼠滑阴影边框代码数据缺失！"));
      QCOMPARE(clipboard(), QStringLiteral("kept"));
      // Closes the window while this round's template folder still exists; the folder goes at the
      // end of the loop body.
      w->close();
    }
  }

  // ---- marquee

  void marqueeGeneratesAndChecksTheSpeed() {
    test::ScopedRecorder rec;
    QWidget* w = open("图文滚动代码生成按钮");
    QCOMPARE(QApplication::focusWidget(), line(w, "滚动宽度编辑框"));
    QVERIFY(control<QRadioButton>(w, "从右到左单选框")->isChecked());
    QVERIFY(control<QRadioButton>(w, "重复滚动单选框")->isChecked());
    type(w, "滚动宽度编辑框", "600");
    type(w, "滚动高度编辑框", "40");
    // 0.5 is a number but lies under the lowest speed of 1, so the run stops, empties the field
    // and puts the focus there.
    type(w, "滚动速度编辑框", "0.5");
    text(w, "滚动代码内容编辑框")->setPlainText("<b>公告</b>");
    click(w, "点击生成图文滚动按钮");
    QCOMPARE(rec->lastMessage(), QStringLiteral("滚动速度不能小于1"));
    QVERIFY(line(w, "滚动速度编辑框")->text().isEmpty());
    QCOMPARE(QApplication::focusWidget(), line(w, "滚动速度编辑框"));

    type(w, "滚动速度编辑框", "3");
    // The two choices are independent groups: back and forth becomes "alternate", and from below
    // to above becomes "up".
    click(w, "来回滚动单选框");
    click(w, "从下到上单选框");
    click(w, "点击生成图文滚动按钮");
    QCOMPARE(rec->lastTitle(), QStringLiteral("生成并复制成功！"));
    QCOMPARE(rec->lastMessage(), QStringLiteral("快复制到店铺看看效果吧！"));
    QString code = clipboard();
    QVERIFY(code.contains("scrollamount=\"3\"   direction=\"up\" behavior=\"alternate\""));
    QVERIFY(code.contains("<DIV style=\"width:600px; height:40px;\">\r\n"));

    // A second run starts from the unfilled template.
    type(w, "滚动宽度编辑框", "300");
    click(w, "不重复滚动单选框");
    click(w, "从左到右单选框");
    click(w, "点击生成图文滚动按钮");
    code = clipboard();
    QVERIFY(code.contains("width:300px"));
    // 600 was the width of the first run; finding it now would mean that the filled text had been
    // filled a second time.
    QVERIFY(!code.contains("600"));
    QVERIFY(code.contains("direction=\"right\" behavior=\"slide\""));

    click(w, "清空图文滚动代码按钮");
    for (const char* f : {"滚动宽度编辑框", "滚动高度编辑框", "滚动速度编辑框"})
      QVERIFY(line(w, QString::fromUtf8(f))->text().isEmpty());
    QVERIFY(text(w, "滚动代码内容编辑框")->toPlainText().isEmpty());
    QCOMPARE(QApplication::focusWidget(), line(w, "滚动宽度编辑框"));
  }

  // Watches the moving label at the top of the window, which a 20 ms timer drives.
  void marqueeDemoScrollsUntilClosed() {
    QWidget* w = open("图文滚动代码生成按钮");
    // Closing may delete the timer with its window; the guarded pointer then reads null instead of
    // dangling.
    QPointer<QTimer> timer = control<QTimer>(w, "滚动时钟1");
    QLabel* demo = control<QLabel>(w, "滚动透明标签1");
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), 20);
    const int x = demo->x();
    // The label moves when the event loop runs, so the test waits for a smaller x and does not
    // count steps.
    QTRY_VERIFY(demo->x() < x);
    // Past the left edge it comes back in from the right.
    demo->move(-demo->width(), demo->y());
    QTRY_VERIFY(demo->x() > 0);
    w->close();
    // Both outcomes are accepted, a deleted timer or a stopped one.
    QVERIFY(!timer || !timer->isActive());
  }

  // ---- scroll box

  void scrollBoxInsertsEmptySizes() {
    test::ScopedRecorder rec;
    QWidget* w = open("滚动条代码生成按钮");
    // Content is the one field this tool insists on. The width stays empty through the test and is
    // written as it is, which gives "width:px" below.
    click(w, "点击生成滚动条代码按钮");
    QCOMPARE(rec->lastMessage(), QStringLiteral("请输入内容"));
    QCOMPARE(QApplication::focusWidget(), text(w, "滚动条内容编辑框"));
    text(w, "滚动条内容编辑框")->setPlainText("<p>长</p>");
    type(w, "滚动条高度编辑框", "200");
    click(w, "点击生成滚动条代码按钮");
    QCOMPARE(rec->lastMessage(), QStringLiteral("生成成功！"));
    QCOMPARE(clipboard(), QStringLiteral("<div style=\"width:px; height:200px; overflow:auto\">\r\n<p>长</p></div>"));
    // The hint tells of the double click once the mouse is over the content box.
    QTest::mouseMove(text(w, "滚动条内容编辑框")->viewport(), QPoint(10, 10));
    // The hint changes in response to the mouse event, so the comparison waits for it.
    QTRY_COMPARE(control<QLabel>(w, "标签")->text(), QStringLiteral("代码内容放这里↓（双击清空）"));
  }

  // ---- module gap

  void moduleGapGenerates() {
    test::ScopedRecorder rec;
    QWidget* w = open("消除模块间隙按钮");
    QCOMPARE(QApplication::focusWidget(), line(w, "宽度编辑框1"));
    QCOMPARE(line(w, "消除上间距")->text(), QStringLiteral("0"));
    type(w, "宽度编辑框1", "950");
    type(w, "高度编辑框2", "500");
    type(w, "消除下间距", "10");
    // The content holds several words of the tool's own vocabulary. It must come out letter for
    // letter, so filling in the template may not replace words inside the user's text.
    text(w, "内容编辑框1")->setPlainText("<p>间距 偏移 下间隙 顶底部</p>");
    type(w, "消除上间距", "-5");
    click(w, "点击生成按钮1");
    QCOMPARE(rec->lastMessage(), QStringLiteral("上间距不能为负值"));
    QCOMPARE(QApplication::focusWidget(), line(w, "消除上间距"));
    // An empty top gap gets the same refusal as a negative one; 0 is the lowest value that passes.
    line(w, "消除上间距")->clear();
    click(w, "点击生成按钮1");
    QCOMPARE(rec->lastMessage(), QStringLiteral("上间距不能为负值"));
    type(w, "消除上间距", "0");
    click(w, "点击生成按钮1");
    QCOMPARE(rec->lastMessage(), QStringLiteral("生成代码并复制成功！快CTRL+V粘贴到店铺吧！"));
    const QString code = clipboard();
    // Half of the 950 width, negative.
    QVERIFY(code.contains("left:-475px"));
    // The height of 500 less the bottom gap of 10.
    QVERIFY(code.contains("height:490px"));
    QVERIFY(code.contains("<p>间距 偏移 下间隙 顶底部</p>"));

    click(w, "清除代码按钮2");
    QVERIFY(line(w, "宽度编辑框1")->text().isEmpty() && line(w, "高度编辑框2")->text().isEmpty());
    // Clearing sets the gap back to 0 and not to empty.
    QCOMPARE(line(w, "消除下间距")->text(), QStringLiteral("0"));
    QVERIFY(text(w, "内容编辑框1")->toPlainText().isEmpty());
  }

  void moduleGapDamagedTemplate() {
    test::ScopedRecorder rec;
    test::TemplateFolder folder;
    folder.writeRaw("消除模块间隙.txt", "00FF00FF");
    QWidget* w = open("消除模块间隙按钮");
    type(w, "宽度编辑框1", "950");
    type(w, "高度编辑框2", "500");
    text(w, "内容编辑框1")->setPlainText("<p>x</p>");
    // Put there so that the last line can show that the failed run left the clipboard alone.
    setClipboard("kept");
    click(w, "点击生成按钮1");
    QCOMPARE(rec->lastMessage(), QStringLiteral("消除模块间隙代码数据缺失！"));
    QCOMPARE(clipboard(), QStringLiteral("kept"));
  }

  // ---- favourite coupon

  void favouriteCouponStartsWithASample() {
    // The window opens with a complete sample, so the first click generates without any typing.
    test::ScopedRecorder rec;
    QWidget* w = open("点击收藏领券代码按钮");
    QCOMPARE(line(w, "模块宽度编辑框")->text(), QStringLiteral("990"));
    QCOMPARE(line(w, "模块高度编辑框")->text(), QStringLiteral("115"));
    QVERIFY(line(w, "点击地址编辑框")->text().startsWith("https://"));
    // FAVHOST is a marker in the sample address and must have been replaced before the address is
    // shown.
    QVERIFY(!line(w, "点击地址编辑框")->text().contains("FAVHOST"));
    QVERIFY(text(w, "被显示代码编辑框")->toPlainText().contains("<area"));
    click(w, "生成按钮");
    QCOMPARE(rec->lastMessage(), QStringLiteral("生成代码并复制成功！快CTRL+V粘贴到店铺吧！"));
    // The address sits in an attribute, escaped for it ("&" as "&amp;").
    QVERIFY(clipboard().contains(
        QString::fromStdString(escapeAttribute(line(w, "点击地址编辑框")->text().toStdString()))));
    QVERIFY(clipboard().contains("usemap="));
    // One required field is emptied after the successful run; the next click has to name it and
    // move the focus to it.
    line(w, "图片地址编辑框")->clear();
    click(w, "生成按钮");
    QCOMPARE(rec->lastMessage(), QStringLiteral("请输入点击图片地址"));
    QCOMPARE(QApplication::focusWidget(), line(w, "图片地址编辑框"));
  }

  // ---- JD float

  void jdFloatSides() {
    test::ScopedRecorder rec;
    QWidget* w = open("京东万能悬浮按钮");
    QLineEdit* side = line(w, "悬浮距离屏幕左右编辑框");
    // The side distance starts at 500 and returns in the code below once a side is chosen.
    QCOMPARE(side->text(), QStringLiteral("500"));
    QVERIFY(!control<QLabel>(w, "中部悬浮宽度最好1")->isVisible());
    type(w, "悬浮宽度", "990");
    type(w, "悬浮高度", "80");
    text(w, "悬浮内容")->setPlainText("<img src=\"a.jpg\"/>");

    // The middle needs no distance: the side field is disabled, two width hints appear, and the
    // focus goes to the width.
    click(w, "中单选框");
    QVERIFY(!side->isEnabled());
    QVERIFY(control<QLabel>(w, "中部悬浮宽度最好2")->isVisible());
    QCOMPARE(QApplication::focusWidget(), line(w, "悬浮宽度"));
    click(w, "悬浮点击生成按钮");
    QCOMPARE(rec->lastMessage(), QStringLiteral("生成京东悬浮并复制成功"));
    // For the middle the code says 50%, and the 500 still standing in the disabled field is
    // ignored.
    QVERIFY(clipboard().contains("horizontal:'middle',horizontalValue:50%"));
    QVERIFY(clipboard().contains("vertical:'top',verticalValue:100"));

    click(w, "底部单选框");
    click(w, "右单选框");
    QVERIFY(side->isEnabled());
    QVERIFY(!control<QLabel>(w, "中部悬浮宽度最好1")->isVisible());
    click(w, "悬浮点击生成按钮");
    QVERIFY(clipboard().contains("vertical:'bottom'"));
    QVERIFY(clipboard().contains("bottom:100px!important"));
    // Choosing a side enables the field again with its value kept.
    QVERIFY(clipboard().contains("horizontal:'right',horizontalValue:500"));

    // Cleared with the middle chosen: the disabled side field is not asked for.
    click(w, "中单选框");
    click(w, "悬浮清空代码按钮");
    QCOMPARE(QApplication::focusWidget(), line(w, "悬浮宽度"));
    type(w, "悬浮宽度", "990");
    type(w, "悬浮高度", "80");
    // The clear button emptied this distance as well, and it is needed for the middle too, so it
    // is typed again.
    type(w, "悬浮顶底部编辑框", "20");
    text(w, "悬浮内容")->setPlainText("<p>顶底部</p>");
    click(w, "悬浮点击生成按钮");
    QCOMPARE(rec->lastMessage(), QStringLiteral("生成京东悬浮并复制成功"));
    QVERIFY(clipboard().contains("<p>顶底部</p>"));
    // On a side, the emptied distance is asked for.
    click(w, "左单选框");
    click(w, "悬浮点击生成按钮");
    QCOMPARE(rec->lastMessage(), QStringLiteral("请输入悬浮中间距离"));
    // Enabling the field does not refill it, so the side chosen last finds it empty and sends the
    // focus there.
    QCOMPARE(QApplication::focusWidget(), side);
  }
};

// QTEST_MAIN builds a QApplication, which the windows, the focus checks and the clipboard need.
QTEST_MAIN(ModuleToolsTest)
#include "test_module_tools.moc"
