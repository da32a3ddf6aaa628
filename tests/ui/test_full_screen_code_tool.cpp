// The full-screen code generator driven through its real window.
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

#include "app/main_window.h"
#include "tests/support/recording_services.h"
#include "tests/support/test_templates.h"
#include "tests/support/window_driver.h"
#include "tools/layout/full_screen_code_tool.h"

using namespace velmora;
using test::choose;
using test::clipboard;
using test::control;

// Drives the full-screen code window by typing, clicking and choosing as a user would, then judges
// it by the recorded messages, the widget states and the clipboard. Qt Test runs the private slots
// in order on one instance, so they share the window driver and the system clipboard. Each form
// test installs a message recorder, opens the window, fills the fields, clicks generate and closes
// the window again. Tests of refused input first put a marker text on the clipboard, which must
// still be there afterwards.
class FullScreenCodeToolTest : public QObject {
  Q_OBJECT

  test::WindowDriver driver_;

  // Plain pointers to the window and its controls. The struct owns nothing, so they are good only
  // while that window exists.
  struct Form {
    QWidget* w;
    QComboBox* edition;
    QCheckBox* footer;
    QLineEdit* width;
    QLineEdit* height;
    QComboBox* spacing;
    QPlainTextEdit* content;
    QPushButton* generate;
    QPushButton* clear;
  };

  // Looks the controls up by object name on each call, so a test that reopens the window has to
  // call this again rather than keep an old Form.
  Form open() {
    auto* w = driver_.open<FullScreenCodeTool>("通用全屏代码按钮");
    return {w,
            control<QComboBox>(w, "旺铺版本组合框"),
            control<QCheckBox>(w, "页尾全屏选择框"),
            control<QLineEdit>(w, "宽度编辑框"),
            control<QLineEdit>(w, "高度编辑框"),
            control<QComboBox>(w, "消除间距组合框"),
            control<QPlainTextEdit>(w, "全屏代码内容编辑框"),
            control<QPushButton>(w, "点击生成按钮1"),
            control<QPushButton>(w, "清除代码按钮2")};
  }

 private slots:
  void generatesWithTheBuiltTemplate() {
    test::ScopedRecorder rec;
    Form f = open();
    QTest::keyClicks(f.width, "950");
    QTest::keyClicks(f.height, "500");
    f.content->setPlainText("<img src=\"a.jpg\">");
    QTest::mouseClick(f.generate, Qt::LeftButton);
    QCOMPARE(rec->lastMessage(), QStringLiteral("生成代码并复制成功！快CTRL+V粘贴到店铺吧！"));
    // Success is reported with an empty title, unlike the missing-field messages, which carry one.
    QCOMPARE(rec->lastTitle(), QString());
    const QString code = clipboard();
    QVERIFY(code.contains("<img src=\"a.jpg\">"));
    QVERIFY(code.contains("width:950px"));
    // The spacing is left at its initial choice, and the expected values put it at 10: the height
    // becomes 500 - 10 = 490 and the block moves up by 10. The left offset is half the width, 950
    // / 2 = 475, made negative.
    QVERIFY(code.contains("height:490px"));
    QVERIFY(code.contains("left:-475px"));
    QVERIFY(code.contains("top:-10px"));
    QVERIFY(code.contains("footer-more-trigger sn-simple-logo"));
    // None of these words may be left in the output, which shows that each was replaced by a
    // value. The word itself is passed as the failure text, so a failure names the one that
    // stayed.
    for (const char* word : {"宽度", "高度", "全屏内容", "上间距", "下间距", "偏移值"})
      QVERIFY2(!code.contains(QString::fromUtf8(word)), word);
    f.w->close();
  }

  void validationFocusesTheField() {
    test::ScopedRecorder rec;
    Form f = open();
    // Fields are filled one at a time between clicks, which pins the order of the checks: width,
    // then height, then content, with the first failure reported.
    QTest::mouseClick(f.generate, Qt::LeftButton);
    QCOMPARE(rec->lastMessage(), QStringLiteral("请输入宽度"));
    QCOMPARE(rec->lastTitle(), QStringLiteral("信息："));
    QCOMPARE(QApplication::focusWidget(), f.width);
    QTest::keyClicks(f.width, "950");
    QTest::mouseClick(f.generate, Qt::LeftButton);
    QCOMPARE(rec->lastMessage(), QStringLiteral("请输入高度"));
    QTest::keyClicks(f.height, "500");
    QTest::mouseClick(f.generate, Qt::LeftButton);
    QCOMPARE(rec->lastMessage(), QStringLiteral("请输入您的内容"));
    QCOMPARE(QApplication::focusWidget(), f.content);
    f.content->setPlainText("plain words");
    // A marker, so that a refused generation which still wrote to the clipboard would be noticed.
    QGuiApplication::clipboard()->setText("kept");
    QTest::mouseClick(f.generate, Qt::LeftButton);
    QCOMPARE(rec->lastMessage(), QStringLiteral("内容为代码形式哦！"));
    QCOMPARE(rec->lastTitle(), QStringLiteral("内容出错！"));
    // Content without markup is not only refused but also emptied from the field.
    QVERIFY(f.content->toPlainText().isEmpty());
    QCOMPARE(clipboard(), QStringLiteral("kept"));
    f.w->close();
  }

  void fieldsThatHoldNoNumberAreRefused() {
    test::ScopedRecorder rec;
    Form f = open();
    f.content->setPlainText("<img src=\"a.jpg\">");
    QGuiApplication::clipboard()->setText("kept");
    struct Case { const char* width; const char* height; const char* message; QLineEdit* focus; };
    const Case cases[] = {{"abc", "500", "请输入有效的数字：宽度", f.width},
                          {"950", "500px", "请输入有效的数字：高度", f.height}};
    // Both fields are set anew in each round, so just one of them is bad at a time: "abc" fails as
    // a width, and "500px" fails although it starts with digits.
    for (const Case& c : cases) {
      f.width->setText(QString::fromUtf8(c.width));
      f.height->setText(QString::fromUtf8(c.height));
      QTest::mouseClick(f.generate, Qt::LeftButton);
      QCOMPARE(rec->lastMessage(), QString::fromUtf8(c.message));
      QCOMPARE(QApplication::focusWidget(), c.focus);
      QCOMPARE(clipboard(), QStringLiteral("kept"));
    }
    // A custom spacing is a number too.
    f.width->setText("950");
    f.height->setText("500");
    // The custom choice has to come first, because it is what makes the combo box editable.
    choose(f.spacing, "自定义");
    f.spacing->setEditText("ten");
    QTest::mouseClick(f.generate, Qt::LeftButton);
    QCOMPARE(rec->lastMessage(), QStringLiteral("请输入有效的数字：消除间距"));
    QCOMPARE(clipboard(), QStringLiteral("kept"));
    // Full-width digits go in as typed.
    f.spacing->setEditText("10");
    f.width->setText("９５０");
    QTest::mouseClick(f.generate, Qt::LeftButton);
    QVERIFY(clipboard().contains("width:９５０px"));
    f.w->close();
  }

  void editionAndFooterStates() {
    test::ScopedRecorder rec;
    Form f = open();
    choose(f.edition, "天猫版");
    // Ticking the footer box fills in 1920 and locks the width, so only the height is typed below.
    // The left offset then follows from the fixed width: 1920 / 2 = 960.
    QTest::mouseClick(f.footer, Qt::LeftButton);
    QCOMPARE(f.width->text(), QStringLiteral("1920"));
    QVERIFY(!f.width->isEnabled());
    QTest::keyClicks(f.height, "600");
    f.content->setPlainText("<p>x</p>");
    QTest::mouseClick(f.generate, Qt::LeftButton);
    QVERIFY(clipboard().contains("left:-960px"));
    // Clearing keeps the fixed width: it could not be typed again.
    QTest::mouseClick(f.clear, Qt::LeftButton);
    QCOMPARE(f.width->text(), QStringLiteral("1920"));
    QVERIFY(f.height->text().isEmpty());
    QVERIFY(f.content->toPlainText().isEmpty());
    // Unticking frees and empties the width.
    QTest::mouseClick(f.footer, Qt::LeftButton);
    QVERIFY(f.width->isEnabled());
    QVERIFY(f.width->text().isEmpty());

    choose(f.edition, "专业版");
    // Counting from here proves that the tick itself raises exactly one message, whatever was
    // recorded earlier in the test.
    const int before = rec->messages.size();
    QTest::mouseClick(f.footer, Qt::LeftButton);
    QCOMPARE(rec->messages.size(), before + 1);
    QCOMPARE(rec->lastTitle(), QStringLiteral("专业版页尾全屏使用重要提示！！！"));
    QCOMPARE(rec->lastMessage(),
             QStringLiteral("专业版页尾全屏需要用系统第二套模板\r\n\r\n在模板管理里面切换，第二套系统模板哦~"));
    QCOMPARE(rec->messages.last().icon, ui::MessageIcon::Warning);

    // Gives the width a value, so that the check for an empty field after the switch of edition
    // means something.
    QTest::keyClicks(f.width, "950");
    choose(f.edition, "基础版");
    QVERIFY(!f.footer->isEnabled());
    QVERIFY(!f.footer->isChecked());
    QVERIFY(f.width->text().isEmpty());
    f.w->close();
  }

  void customSpacing() {
    test::ScopedRecorder rec;
    Form f = open();
    choose(f.spacing, "自定义");
    QVERIFY(f.spacing->isEditable());
    QVERIFY(f.spacing->currentText().isEmpty());
    QTest::keyClicks(f.spacing, "7.5");
    QTest::keyClicks(f.width, "950");
    // The fraction of the height is dropped but that of the spacing is kept: 300.9 counts as 300,
    // and 300 - 7.5 = 292.5. Keeping both would give 293.4.
    QTest::keyClicks(f.height, "300.9");
    // The content holds one of the words that the first test wants gone from the output. Here it
    // must survive, so replacement may not reach into the user's own content.
    f.content->setPlainText("<p>上间距</p>");
    QTest::mouseClick(f.generate, Qt::LeftButton);
    QVERIFY(clipboard().contains("height:292.5px"));
    QVERIFY(clipboard().contains("top:-7.5px"));
    QVERIFY(clipboard().contains("<p>上间距</p>"));
    // Going back to a listed value must also end the editable state.
    choose(f.spacing, "20");
    QVERIFY(!f.spacing->isEditable());
    QCOMPARE(f.spacing->currentText(), QStringLiteral("20"));
    f.w->close();
  }

  void damagedTemplateKeepsTheClipboard() {
    test::ScopedRecorder rec;
    test::TemplateFolder folder;
    folder.writeRaw("全屏代码tm.txt", "00FF00FF");
    // The first pass meets a template with unusable data, the second a template that does not
    // exist. Both must end in the same message with the clipboard untouched.
    for (bool missing : {false, true}) {
      if (missing) folder.remove("全屏代码tb.txt");
      Form f = open();
      QTest::keyClicks(f.width, "950");
      QTest::keyClicks(f.height, "500");
      f.content->setPlainText("<p>x</p>");
      QGuiApplication::clipboard()->setText("kept");
      if (!missing) {
        // The Tmall edition with the footer ticked leads to the damaged file. The second pass
        // skips this and keeps the initial edition, which needs the removed one. The tick also
        // replaces the typed 950 with 1920.
        choose(f.edition, "天猫版");
        QTest::mouseClick(f.footer, Qt::LeftButton);
      }
      QTest::mouseClick(f.generate, Qt::LeftButton);
      QCOMPARE(rec->lastMessage(), QStringLiteral("全屏代码数据缺失！"));
      QCOMPARE(clipboard(), QStringLiteral("kept"));
      f.w->close();
    }
  }

  void contentFieldConventions() {
    test::ScopedRecorder rec;
    Form f = open();
    auto* hint = control<QLabel>(f.w, "代码内容放这里透明标签");
    QCOMPARE(f.content->toolTip(), QStringLiteral("双击清空！"));
    QVERIFY(hint->isVisible());
    QTest::mouseClick(hint, Qt::LeftButton);
    QVERIFY(!hint->isVisible());
    QCOMPARE(QApplication::focusWidget(), f.content);
    f.content->setPlainText("<p>abc</p>");
    // A plain text edit receives its mouse events through the viewport, so the double click is
    // sent there.
    QTest::mouseDClick(f.content->viewport(), Qt::LeftButton);
    QVERIFY(f.content->toPlainText().isEmpty());
    // The field is empty but still has the focus, so the hint stays hidden. It returns only once
    // the focus moves away.
    QVERIFY(!hint->isVisible());
    f.width->setFocus();
    QVERIFY(hint->isVisible());

    f.width->setText("123456");
    QTest::mouseClick(f.width, Qt::LeftButton, {}, QPoint(20, 5));
    // Lets queued events run before the selection is read, so a select-all that follows the click
    // is counted.
    QCoreApplication::processEvents();
    QCOMPARE(f.width->selectedText(), QStringLiteral("123456"));
    f.w->close();
  }

  void closingRestoresTheMainWindow() {
    test::ScopedRecorder rec;
    MainWindow& main = driver_.main();
    main.show();
    // Starts from a minimized main window, otherwise the checks at the end would pass without the
    // tool restoring anything.
    main.showMinimized();
    auto* tool = driver_.open("通用全屏代码按钮");
    QCOMPARE(tool->windowTitle(), QStringLiteral("天猫淘宝京东通用全屏代码（京东不用选择旺铺版本）"));
    QCOMPARE(driver_.open("通用全屏代码按钮"), tool);  // brought forward, not doubled
    tool->close();
    QCoreApplication::processEvents();
    QVERIFY(!main.isMinimized());
    QVERIFY(main.isVisible());
  }
};

// Supplies main() with a QApplication, which widgets need. The moc include has to follow because
// the Q_OBJECT class is defined in this source file.
QTEST_MAIN(FullScreenCodeToolTest)
#include "test_full_screen_code_tool.moc"
