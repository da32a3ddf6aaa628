// The three carousel generators driven through their real windows.
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <filesystem>

#include "app/tool_catalogue.h"
#include "core/file_io.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/text_util.h"
#include "tests/support/recording_services.h"
#include "tests/support/test_templates.h"
#include "tests/support/window_driver.h"
#include "core/ui/saved_form.h"
#include "tools/layout/carousel_tool_window.h"

using namespace velmora;

using test::click;
using test::clipboard;
using test::control;
using test::ScopedSettings;

// Each test opens a generator by its launcher's name, fills fields by objectName, presses the
// generate button, then reads the code from the clipboard and the messages from the recorder.
// QtTest runs init and cleanup around every test and every data row, so each starts with an empty
// data folder and known addresses. The driver and its main window are shared by all of them, and
// so is the clipboard, which nothing resets in between.
class CarouselToolsTest : public QObject {
  Q_OBJECT

  QTemporaryDir data_;
  // Must be empty before init fills it again. The new object is built before the old one is
  // destroyed, so a leftover would put its older snapshot back over the new settings.
  std::unique_ptr<ScopedSettings> settings_;

  test::WindowDriver driver_;

  QWidget* open(const char* launcher) { return driver_.open(launcher); }
  static QLineEdit* line(QWidget* w, const QString& name) { return control<QLineEdit>(w, name); }
  static QPushButton* button(QWidget* w, const char* name) { return control<QPushButton>(w, name); }
  // A real mouse click gives the button the focus first, so the later checks that a failure moved
  // the focus to a field mean something.
  static void generate(QWidget* w) { QTest::mouseClick(button(w, "点击生成轮播按钮1"), Qt::LeftButton); }

  static void fillCommon(QWidget* w, const QString& width, const QString& height) {
    line(w, "轮播宽度编辑框")->setText(width);
    line(w, "轮播高度编辑框")->setText(height);
  }
  // Slides are numbered from 1. Fields past n are left as they are, so a call with 3 after one
  // with 5 keeps slides 4 and 5 filled.
  static void fillSlides(QWidget* w, int n) {
    for (int k = 1; k <= n; ++k) {
      line(w, QStringLiteral("图片地址编辑框%1").arg(k))->setText(QStringLiteral("https://img.example/%1.jpg").arg(k));
      line(w, QStringLiteral("海报链接编辑框%1").arg(k))->setText(QStringLiteral("https://shop.example/%1").arg(k));
    }
  }
  std::filesystem::path dataFile(const char* name) const {
    return pathFromUtf8(data_.path().toStdString()) / pathFromUtf8(name);
  }

 private slots:
  void init() {
    QVERIFY(data_.isValid());
    // removeRecursively deletes the folder itself too, hence the mkpath after it. A lunbo1.ini
    // left by an earlier test would otherwise be found by loadWithoutFileKeepsTheFields.
    QDir(data_.path()).removeRecursively();
    QDir().mkpath(data_.path());
    settings_ = std::make_unique<ScopedSettings>(std::initializer_list<std::tuple<const char*, const char*, std::string>>{
        {"paths", "data_dir", data_.path().toStdString()},
        {"addresses", "carousel_left_arrow", "https://img.example/left.png"},
        {"addresses", "carousel_right_arrow", "https://img.example/right.png"},
        {"addresses", "sidebar_left_arrow", "https://img.example/l190.png"},
        {"addresses", "sidebar_right_arrow", "https://img.example/r190.png"},
        {"addresses", "sidebar_carousel_example", "https://img.example/sidebar.gif"},
    });
  }
  void cleanup() {
    // QtTest calls cleanup after a failed check as well, so a window left open by an early return
    // is closed here, while the test's settings still hold.
    test::WindowDriver::closeTools();
    settings_.reset();
  }

  void generalDefaults() {
    test::ScopedRecorder rec;
    QWidget* w = open("通用轮播代码按钮");
    QCOMPARE(w->windowTitle(), QStringLiteral("天猫淘宝通用轮播代码"));
    QCOMPARE(QApplication::focusWidget(), line(w, "轮播宽度编辑框"));
    QCOMPARE(control<QComboBox>(w, "旺铺版本组合框")->currentText(), QStringLiteral("专业版"));
    QCOMPARE(line(w, "正常颜色编辑框1")->text(), QStringLiteral("#ffffff"));
    QCOMPARE(line(w, "激活颜色编辑框1")->text(), QStringLiteral("#ff0000"));
    QCOMPARE(line(w, "轮播时间编辑框")->text(), QStringLiteral("5"));
    QCOMPARE(line(w, "轮播速度编辑框")->text(), QStringLiteral("0.5"));
    QCOMPARE(line(w, "左箭头编辑框")->text(), QStringLiteral("https://img.example/left.png"));
    QCOMPARE(line(w, "右箭头编辑框")->text(), QStringLiteral("https://img.example/right.png"));
    // One choice from each group of options; the later tests rely on these defaults, above all on
    // three slides and the thumbnail style.
    for (const char* on : {"三屏单选框", "左右轮播单选框", "控制柄显示单选框", "缩略图轮播单选框", "箭头显示单选框",
                           "固定层居左单选框"})
      QVERIFY2(control<QRadioButton>(w, QString::fromUtf8(on))->isChecked(), on);
    auto* layer = control<QCheckBox>(w, "固定层选择框1");
    QVERIFY(!layer->isChecked());
    QCOMPARE(layer->text(), QStringLiteral("固定层已关闭"));
    QVERIFY(!line(w, "固定层宽度编辑框")->isEnabled());
    QVERIFY(!line(w, "固定层高度编辑框")->isEnabled());
    QVERIFY(!control<QPlainTextEdit>(w, "固定层内容编辑框")->isEnabled());
    QCOMPARE(control<QTabWidget>(w, "高级选择夹1")->tabText(1), QStringLiteral("添加悬浮固定层"));
  }

  // Picture slides past the chosen count are greyed out, in both picture carousels; the
  // fields keep what they hold and a load fills them all.
  void unusedSlidesAreGreyedOut() {
    for (const char* launcher : {"通用轮播代码按钮", "侧边栏190轮播代码按钮"}) {
      QWidget* w = open(launcher);
      fillSlides(w, 5);
      // The order 2, 5, 4, 3 makes the count both grow and shrink, so enabling and disabling are
      // each tried. It ends on three slides, which leaves slide 5 greyed out for the save and load
      // below.
      const std::pair<const char*, int> counts[] = {{"两屏单选框", 2}, {"五屏单选框", 5}, {"四屏单选框", 4}, {"三屏单选框", 3}};
      for (const auto& [count, slides] : counts) {
        click(w, count);
        for (int k = 1; k <= 5; ++k)
          for (const QString& name : {QStringLiteral("图片地址编辑框%1"), QStringLiteral("海报链接编辑框%1"),
                                      QStringLiteral("图片地址标签%1"), QStringLiteral("链接标签%1")})
            QVERIFY2(control(w, name.arg(k))->isEnabled() == (k <= slides), qPrintable(launcher + name.arg(k)));
      }
      // Slide 5 is disabled by now but still holds its text, so the save has to write it and the
      // load has to fill it.
      QCOMPARE(line(w, "图片地址编辑框5")->text(), QStringLiteral("https://img.example/5.jpg"));
      QTest::mouseClick(button(w, "轮播保存数据按钮"), Qt::LeftButton);
      click(w, "清空轮播代码按钮");
      QTest::mouseClick(button(w, "轮播载入数据按钮"), Qt::LeftButton);
      QCOMPARE(line(w, "海报链接编辑框5")->text(), QStringLiteral("https://shop.example/5"));
      w->close();
    }
  }

  // The expected height keeps the carousel's proportions at a thumbnail width of 130: 500 * 130 /
  // 950 = 68.42, so 68. Each row is named after the unrounded value. 62.5 must become 63, which
  // rules out cutting off and rounding halves to even, and a width of 0 must give 0 instead of a
  // division by zero.
  void thumbnailHeights_data() {
    QTest::addColumn<QString>("width");
    QTest::addColumn<QString>("height");
    QTest::addColumn<QString>("thumbnail");
    QTest::newRow("68.42") << "950" << "500" << "68";
    QTest::newRow("65") << "990" << "495" << "65";
    QTest::newRow("65.13") << "1000" << "501" << "65";
    QTest::newRow("65.65") << "1000" << "505" << "66";
    QTest::newRow("62.5") << "1040" << "500" << "63";
    QTest::newRow("no width") << "0" << "500" << "0";
  }
  void thumbnailHeights() {
    QFETCH(QString, width);
    QFETCH(QString, height);
    QFETCH(QString, thumbnail);
    test::ScopedRecorder rec;
    QWidget* w = open("通用轮播代码按钮");
    fillCommon(w, width, height);
    fillSlides(w, 3);
    generate(w);
    QCOMPARE(rec->lastTitle(), QStringLiteral("生成轮播并复制成功！"));
    QCOMPARE(rec->lastMessage(), QStringLiteral("快放到店铺看看效果吧！"));
    const QString code = clipboard();
    QCOMPARE(code.count(QStringLiteral("width:130px;height:%1px;").arg(thumbnail)), 6);  // 3 handles, 3 pictures
    // The block is moved left by half its width, 475px for a width of 950, to centre it.
    QVERIFY(code.contains(QStringLiteral("left:-%1px").arg(int(width.toDouble() / 2))));
    QVERIFY(code.contains("https://img.example/3.jpg"));
    QVERIFY(!code.contains("https://img.example/4.jpg"));
  }

  void optionsChooseWords() {
    test::ScopedRecorder rec;
    QWidget* w = open("通用轮播代码按钮");
    fillCommon(w, "950", "500");
    fillSlides(w, 2);
    click(w, "两屏单选框");
    click(w, "圆点轮播单选框");
    click(w, "上下轮播单选框");
    click(w, "箭头不显示单选框");
    control<QComboBox>(w, "旺铺版本组合框")->setCurrentIndex(2);  // 基础版
    generate(w);
    QString code = clipboard();
    QVERIFY(code.contains("'effect':'scrolly'"));
    QVERIFY(code.contains("border-radius:50%"));
    QVERIFY(!code.contains("border-radius:0%"));
    // The third version adds 100 to the usual half width: 950 / 2 + 100 = 575. With the default
    // version thumbnailHeights expects 475 for the same width.
    QVERIFY(code.contains("left:-575px"));
    QCOMPARE(code.count("display:block;display:none;"), 2);  // the two arrows
    QCOMPARE(code.count("<li style=\"display:inline-block"), 2);

    // Hidden handles disable the style buttons, which still choose the file.
    click(w, "控制柄不显示单选框");
    // The dot style stays chosen while its button is disabled, which is why the next code still
    // has border-radius:50%.
    QVERIFY(!control<QRadioButton>(w, "圆点轮播单选框")->isEnabled());
    QVERIFY(!control<QRadioButton>(w, "缩略图轮播单选框")->isEnabled());
    click(w, "渐变轮播单选框");
    generate(w);
    code = clipboard();
    QVERIFY(code.contains("border-radius:50%"));
    QVERIFY(code.contains("'effect':'fade'"));
    // The hidden handles add a third match to the two arrows.
    QCOMPARE(code.count("display:block;display:none;"), 3);
    // The handles must be shown again before a style is picked, because click() on a disabled
    // button does nothing.
    click(w, "控制柄显示单选框");
    QVERIFY(control<QRadioButton>(w, "方块轮播单选框")->isEnabled());
    click(w, "方块轮播单选框");
    click(w, "无效果单选框");
    generate(w);
    QVERIFY(clipboard().contains("border-radius:0%"));
    QVERIFY(clipboard().contains("'effect':'none'"));
  }

  void fixedLayer() {
    test::ScopedRecorder rec;
    QWidget* w = open("通用轮播代码按钮");
    fillCommon(w, "950", "500");
    fillSlides(w, 3);
    auto* layer = control<QCheckBox>(w, "固定层选择框1");
    // The layer's page has to be in front, since a field on a hidden page cannot take the focus
    // that is checked below.
    control<QTabWidget>(w, "高级选择夹1")->setCurrentIndex(1);
    layer->click();
    QCOMPARE(layer->text(), QStringLiteral("固定层已开启"));
    // The layer's height is copied from the carousel and follows its later changes, 500 and then
    // 520, so its field stays disabled even while the layer is on.
    QCOMPARE(line(w, "固定层高度编辑框")->text(), QStringLiteral("500"));
    QVERIFY(!line(w, "固定层高度编辑框")->isEnabled());
    QVERIFY(line(w, "固定层宽度编辑框")->isEnabled());
    QCOMPARE(QApplication::focusWidget(), line(w, "固定层宽度编辑框"));
    line(w, "轮播高度编辑框")->setText("520");
    QCOMPARE(line(w, "固定层高度编辑框")->text(), QStringLiteral("520"));

    // A failure on the hidden layer page shows that page, then focuses the field.
    control<QTabWidget>(w, "高级选择夹1")->setCurrentIndex(0);
    generate(w);
    QCOMPARE(rec->lastMessage(), QStringLiteral("请输入固定层宽度"));
    QCOMPARE(control<QTabWidget>(w, "高级选择夹1")->currentIndex(), 1);
    QCOMPARE(QApplication::focusWidget(), line(w, "固定层宽度编辑框"));

    line(w, "固定层宽度编辑框")->setText("200");
    line(w, "固定层距离中间编辑框")->setText("400");
    control<QPlainTextEdit>(w, "固定层内容编辑框")->setPlainText("<a>活动时间</a>");
    // This failure lies on the other page: the layer page is in front after the last message, and
    // the window has to turn back to page 0 before it can focus the field.
    line(w, "图片地址编辑框2")->clear();
    generate(w);
    QCOMPARE(rec->lastMessage(), QStringLiteral("请输入图片地址2"));
    QCOMPARE(control<QTabWidget>(w, "高级选择夹1")->currentIndex(), 0);
    QCOMPARE(QApplication::focusWidget(), line(w, "图片地址编辑框2"));
    // The side changed after a stopped generation is the one used next.
    click(w, "固定层居右单选框");
    // Refills picture address 2, which was cleared to provoke the message.
    fillSlides(w, 3);
    generate(w);
    QString code = clipboard();
    // On the right side the layer hangs from the middle by its left edge, left:50% plus a
    // margin-left of 400px. The left side below mirrors this with right:50% and margin-right.
    QVERIFY(code.contains("width:200px; height:520px;border:0;padding:0;right:auto;z-index:99;top:0px;left:50%;"
                          "margin-left:400px;\"><a>活动时间</a></div>"));
    click(w, "固定层居左单选框");
    generate(w);
    code = clipboard();
    QVERIFY(code.contains("left:auto;z-index:99;top:0px;right:50%;margin-right:400px;\"><a>活动时间</a></div>"));

    layer->click();
    QCOMPARE(layer->text(), QStringLiteral("固定层已关闭"));
    for (const char* f : {"固定层宽度编辑框", "固定层高度编辑框", "固定层距离中间编辑框"})
      QVERIFY2(!line(w, QString::fromUtf8(f))->isEnabled(), f);
    generate(w);
    // With the layer off, its element must be missing from the code even though a width, a
    // distance and content were entered before.
    QVERIFY(!clipboard().contains("mallNav-others"));
  }

  void imageFieldRefusesCode() {
    test::ScopedRecorder rec;
    for (const char* tool : {"通用轮播代码按钮", "侧边栏190轮播代码按钮"}) {
      QWidget* w = open(tool);
      QLineEdit* image = line(w, "图片地址编辑框3");
      QTest::keyClicks(image, "a.jpg");
      QCOMPARE(image->text(), QStringLiteral("a.jpg"));
      // The cursor stands at the end, so the field would read "a.jpg<img src=x>". The refusal
      // empties all of it, the good part typed earlier included.
      image->insert("<img src=x>");  // a paste
      QCOMPARE(rec->lastMessage(), QStringLiteral("亲，请输入图片地址哦！不是图片代码！"));
      QVERIFY(image->text().isEmpty());
      QCOMPARE(QApplication::focusWidget(), image);
      w->close();
    }
  }

  void clearButton() {
    test::ScopedRecorder rec;
    QWidget* w = open("通用轮播代码按钮");
    fillCommon(w, "950", "500");
    fillSlides(w, 5);
    line(w, "轮播时间编辑框")->setText("3");
    click(w, "清空轮播代码按钮");
    for (const char* f : {"轮播宽度编辑框", "轮播高度编辑框", "正常颜色编辑框1", "激活颜色编辑框1", "图片地址编辑框5", "海报链接编辑框1"})
      QVERIFY2(line(w, QString::fromUtf8(f))->text().isEmpty(), f);
    // The button clears the size, the colours and the slides, but leaves the time and the arrow
    // addresses.
    QCOMPARE(line(w, "轮播时间编辑框")->text(), QStringLiteral("3"));
    QVERIFY(!line(w, "左箭头编辑框")->text().isEmpty());
    QCOMPARE(QApplication::focusWidget(), line(w, "轮播宽度编辑框"));
  }

  void saveAndLoadRoundTrip() {
    test::ScopedRecorder rec;
    QWidget* w = open("通用轮播代码按钮");
    fillCommon(w, "1920", "600");
    fillSlides(w, 5);
    // The value holds "=", "&" and Chinese text, so the reader must split a line at its first "="
    // only and the encoding must survive both ways.
    line(w, "海报链接编辑框2")->setText(QStringLiteral("https://shop.example/活动?a=1&b=中文"));
    line(w, "固定层距离中间编辑框")->setText("480");
    // The text mixes real line breaks with a backslash followed by n. The saved form has to keep
    // the two apart, or the load would turn the typed "\n" into a break.
    const QString html = QStringLiteral("<div class=\"x\">\n  <p>第一行 \\n 不是换行</p>\n</div>");
    control<QPlainTextEdit>(w, "固定层内容编辑框")->setPlainText(html);
    click(w, "五屏单选框");

    QPushButton* save = button(w, "轮播保存数据按钮");
    QTest::mouseClick(save, Qt::LeftButton);
    QCOMPARE(save->text(), QStringLiteral("保存成功"));
    const auto bytes = readFile(dataFile("lunbo1.ini"));
    QVERIFY(bytes);
    const QString text = QString::fromStdString(toUtf8(*bytes));
    // The section name, the order of the keys and the CRLF line ends are all compared literally,
    // so a change to any of them in the saved file shows up here. Content of several lines is
    // written on one line as @lines(…).
    QVERIFY(text.startsWith(QStringLiteral("[全屏轮播]\r\n宽度=1920\r\n高度=600\r\n正常颜色=#ffffff\r\n")));
    QVERIFY(text.contains(QStringLiteral("\r\n链接5=https://shop.example/5\r\n距离中间=480\r\n固定层内容=@lines(")));

    click(w, "清空轮播代码按钮");
    // These fields get other values by hand, so what is found after the load can only come from
    // the file.
    line(w, "固定层距离中间编辑框")->setText("1");
    control<QPlainTextEdit>(w, "固定层内容编辑框")->clear();
    click(w, "两屏单选框");
    QPushButton* load = button(w, "轮播载入数据按钮");
    QTest::mouseClick(load, Qt::LeftButton);
    QCOMPARE(load->text(), QStringLiteral("载入成功"));
    QCOMPARE(line(w, "轮播宽度编辑框")->text(), QStringLiteral("1920"));
    QCOMPARE(line(w, "激活颜色编辑框1")->text(), QStringLiteral("#ff0000"));
    // Slide 5 is filled although only two slides are chosen at this moment.
    QCOMPARE(line(w, "图片地址编辑框5")->text(), QStringLiteral("https://img.example/5.jpg"));
    QCOMPARE(line(w, "海报链接编辑框2")->text(), QStringLiteral("https://shop.example/活动?a=1&b=中文"));
    QCOMPARE(line(w, "固定层距离中间编辑框")->text(), QStringLiteral("480"));
    QCOMPARE(control<QPlainTextEdit>(w, "固定层内容编辑框")->toPlainText(), html);
    QVERIFY(control<QRadioButton>(w, "两屏单选框")->isChecked());  // options are not saved

    // The captions go back after three seconds.
    QTRY_COMPARE_WITH_TIMEOUT(save->text(), QStringLiteral("保存数据"), 5000);
    QTRY_COMPARE_WITH_TIMEOUT(load->text(), QStringLiteral("载入数据"), 5000);
  }

  void loadWithoutFileKeepsTheFields() {
    test::ScopedRecorder rec;
    QWidget* w = open("通用轮播代码按钮");
    fillCommon(w, "950", "500");
    fillSlides(w, 2);
    click(w, "四屏单选框");
    QTest::mouseClick(button(w, "轮播载入数据按钮"), Qt::LeftButton);
    QCOMPARE(button(w, "轮播载入数据按钮")->text(), QStringLiteral("载入数据"));
    // Exactly one message, and neither the fields nor the chosen slide count may change when there
    // is nothing to load.
    QCOMPARE(rec->messages.size(), 1);
    QVERIFY(rec->lastMessage().startsWith(QStringLiteral("还没有保存过数据")));
    QCOMPARE(line(w, "轮播宽度编辑框")->text(), QStringLiteral("950"));
    QVERIFY(!line(w, "图片地址编辑框1")->text().isEmpty());
    QVERIFY(control<QRadioButton>(w, "四屏单选框")->isChecked());
  }

  void failedSaveSaysSo() {
    test::ScopedRecorder rec;
    // A file where the saved-data folder should be.
    const QString blocked = data_.filePath("not-a-folder");
    // A plain file in the folder's place makes the save fail whatever rights the test runs with,
    // which a write-protected folder would not do for root.
    QVERIFY(writeFileAtomic(pathFromUtf8(blocked.toStdString()), "x"));
    // This object ends before the one held by settings_, so the data folder set by init is back
    // when cleanup runs.
    ScopedSettings s({{"paths", "data_dir", blocked.toStdString()}});
    QWidget* w = open("通用轮播代码按钮");
    QTest::mouseClick(button(w, "轮播保存数据按钮"), Qt::LeftButton);
    QVERIFY(rec->lastMessage().startsWith(QStringLiteral("保存失败！")));
    QVERIFY(rec->lastMessage().contains("lunbo1.ini"));
    QCOMPARE(button(w, "轮播保存数据按钮")->text(), QStringLiteral("保存数据"));
  }

  void closingWhileACaptionWaits() {
    test::ScopedRecorder rec;
    QPointer<QWidget> w = open("通用轮播代码按钮");
    QTest::mouseClick(button(w, "轮播保存数据按钮"), Qt::LeftButton);
    // The file was written a line earlier, so the load succeeds too and two captions are waiting
    // when the window closes.
    QTest::mouseClick(button(w, "轮播载入数据按钮"), Qt::LeftButton);
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(w.isNull());
    // Waits past the caption time, so that a timer still reaching for a deleted button would fire
    // inside this test and not in a later one.
    QTest::qWait(ui::SavedForm::kCaptionMs + 300);  // the timers died with the window
  }

  void missingOrDamagedTemplate() {
    test::ScopedRecorder rec;
    // Starts with copies of the built templates; the cases below spoil only those copies.
    test::TemplateFolder folder;
    struct Case {
      const char* tool;
      const char* file;
      bool damaged;
      const char* message;
    } cases[] = {
        {"通用轮播代码按钮", "通用轮播5F.txt", false, "通用轮播数据缺失！"},
        {"通用轮播代码按钮", "通用轮播3S.txt", true, "通用轮播数据缺失！"},
        {"自定义轮播代码按钮", "自定义轮播2S.txt", false, "自定义轮播数据缺失！"},
        {"侧边栏190轮播代码按钮", "190侧栏轮播3.txt", true, "190侧栏轮播数据缺失！"},
    };
    for (const Case& c : cases) {
      // writeRaw skips the encryption, so this file exists but does not hold a valid template. A
      // damaged file and a missing one must lead to the same message.
      if (c.damaged) folder.writeRaw(c.file, "00FF00FF");
      else folder.remove(c.file);
      QWidget* w = open(c.tool);
      fillCommon(w, "950", "500");
      // The custom tool has no picture address fields, and control() would end the program on a
      // missing one, so findChild asks first. That tool's slide contents stay empty here, yet the
      // message is about the template: it is checked before the contents.
      if (w->findChild<QLineEdit*>(QStringLiteral("图片地址编辑框1"))) fillSlides(w, 3);
      // A known text on the clipboard shows that a failed generation copies nothing over it.
      QGuiApplication::clipboard()->setText("kept");
      generate(w);
      QCOMPARE(rec->lastMessage(), QString::fromUtf8(c.message));
      QCOMPARE(clipboard(), QStringLiteral("kept"));
      w->close();
    }
  }

  void customSlidePages() {
    test::ScopedRecorder rec;
    QWidget* w = open("自定义轮播代码按钮");
    QCOMPARE(w->windowTitle(), QStringLiteral("天猫淘宝自定义轮播代码生成（切片、热点、嵌套）"));
    auto* list = control<QListWidget>(w, "自定义轮播列表框1");
    auto* pages = control<QTabWidget>(w, "高级选择夹2");
    QCOMPARE(list->count(), 5);
    QCOMPARE(list->currentRow(), 0);
    QCOMPARE(pages->currentIndex(), 0);
    QCOMPARE(pages->tabText(4), QStringLiteral("第五屏轮播"));
    QVERIFY(control<QRadioButton>(w, "缩略图轮播单选框")->isChecked());
    QVERIFY(!line(w, "缩略图地址编辑框1")->isVisible());  // hidden until a slide is chosen

    // Rows and pages count from 0, so row 2 is the third slide. Choosing it turns the page, shows
    // the thumbnail field and puts the focus into that slide's content.
    list->setCurrentRow(2);
    QCOMPARE(pages->currentIndex(), 2);
    QVERIFY(line(w, "缩略图地址编辑框3")->isVisible());
    QCOMPARE(QApplication::focusWidget(), control<QPlainTextEdit>(w, "自定义轮播内容编辑框3"));
    QCOMPARE(control<QLabel>(w, "缩略图大小标签3")->text(), QStringLiteral("（130x50）"));

    click(w, "方块轮播单选框");
    QVERIFY(!line(w, "缩略图地址编辑框3")->isVisible());
    // Choosing thumbnails again goes back to the first slide on both the list and the pages,
    // although the third was in view.
    click(w, "缩略图轮播单选框");
    QCOMPARE(pages->currentIndex(), 0);
    QCOMPARE(list->currentRow(), 0);
    QVERIFY(line(w, "缩略图地址编辑框1")->isVisible());

    // Plain text is refused at the first character; code is accepted.
    auto* content = control<QPlainTextEdit>(w, "自定义轮播内容编辑框1");
    content->setFocus();
    QTest::keyClicks(content, "a");
    QCOMPARE(rec->lastMessage(), QStringLiteral("亲，这里放代码形式内容哦！！"));
    QVERIFY(content->toPlainText().isEmpty());
    content->setPlainText("<p>a</p>");
    // A double click empties the content. It is sent to the viewport because that is the child of
    // a text box that receives the mouse.
    QTest::mouseDClick(content->viewport(), Qt::LeftButton);
    QVERIFY(content->toPlainText().isEmpty());
  }

  void customGenerates() {
    test::ScopedRecorder rec;
    QWidget* w = open("自定义轮播代码按钮");
    auto* list = control<QListWidget>(w, "自定义轮播列表框1");
    auto* pages = control<QTabWidget>(w, "高级选择夹2");
    fillCommon(w, "950", "400");
    control<QPlainTextEdit>(w, "自定义轮播内容编辑框1")->setPlainText("<img src=\"a.jpg\" usemap=\"#m\"><p>活动时间</p>");
    // Slide 2 is left out on purpose, so the message has to name the first gap and turn both the
    // list and the pages to it.
    control<QPlainTextEdit>(w, "自定义轮播内容编辑框3")->setPlainText("<p>三</p>");
    generate(w);
    QCOMPARE(rec->lastMessage(), QStringLiteral("请输入第二屏轮播内容"));
    QCOMPARE(pages->currentIndex(), 1);
    QCOMPARE(list->currentRow(), 1);
    QCOMPARE(QApplication::focusWidget(), control<QPlainTextEdit>(w, "自定义轮播内容编辑框2"));
    control<QPlainTextEdit>(w, "自定义轮播内容编辑框2")->setPlainText("<p>二</p>");

    // The thumbnail fields are hidden at first: a missing one is shown before it is focused.
    click(w, "缩略图轮播单选框");
    line(w, "缩略图地址编辑框1")->setText("t1.jpg");
    line(w, "缩略图地址编辑框2")->setText("t2.jpg");
    generate(w);
    QCOMPARE(rec->lastMessage(), QStringLiteral("请输入缩略图地址3"));
    QCOMPARE(pages->currentIndex(), 2);
    QCOMPARE(list->currentRow(), 2);
    QVERIFY(line(w, "缩略图地址编辑框3")->isVisible());
    QCOMPARE(QApplication::focusWidget(), line(w, "缩略图地址编辑框3"));
    line(w, "缩略图地址编辑框3")->setText("t3.jpg");

    click(w, "箭头不显示单选框");
    generate(w);
    QCOMPARE(rec->lastTitle(), QStringLiteral("生成轮播并复制成功！"));
    QString code = clipboard();
    QVERIFY(code.contains("<p>活动时间</p>"));
    QVERIFY(code.contains("<p>三</p>"));
    QVERIFY(code.contains("<img src=\"t3.jpg\""));
    // Custom thumbnails have a fixed height of 50. Scaled like those of the general tool they
    // would be 400 * 130 / 950 = 54.7, so 55.
    QCOMPARE(code.count("width:130px;height:50px;"), 6);
    QCOMPARE(code.count("display:block;display:none;"), 2);  // arrows hidden, handles shown
    QVERIFY(code.contains("display:block;display:black;"));

    // Squares with five slides: thumbnails are neither checked nor used.
    click(w, "方块轮播单选框");
    click(w, "五屏单选框");
    for (int k = 4; k <= 5; ++k)
      control<QPlainTextEdit>(w, QStringLiteral("自定义轮播内容编辑框%1").arg(k))->setPlainText("<br>");
    // With squares an empty thumbnail address must not stop the generation, while slides 4 and 5
    // needed content above because five slides are chosen.
    line(w, "缩略图地址编辑框1")->clear();
    generate(w);
    QCOMPARE(rec->lastTitle(), QStringLiteral("生成轮播并复制成功！"));
    code = clipboard();
    QVERIFY(!code.contains("t2.jpg"));
    QCOMPARE(code.count("border-radius:0%"), 5);

    click(w, "清空轮播代码按钮");
    QVERIFY(control<QPlainTextEdit>(w, "自定义轮播内容编辑框4")->toPlainText().isEmpty());
    // The clear button empties the slide contents but keeps the thumbnail addresses.
    QCOMPARE(line(w, "缩略图地址编辑框2")->text(), QStringLiteral("t2.jpg"));
    QCOMPARE(pages->currentIndex(), 0);
    QCOMPARE(list->currentRow(), 0);
    QCOMPARE(QApplication::focusWidget(), line(w, "轮播宽度编辑框"));
  }

  void customSaveAndLoad() {
    test::ScopedRecorder rec;
    QWidget* w = open("自定义轮播代码按钮");
    fillCommon(w, "990", "450");
    const QString slide = QStringLiteral("<map name=\"m\">\n<area href=\"https://shop.example/热卖\">\n</map>");
    control<QPlainTextEdit>(w, "自定义轮播内容编辑框2")->setPlainText(slide);
    line(w, "缩略图地址编辑框5")->setText("t5.jpg");
    QTest::mouseClick(button(w, "轮播保存数据按钮"), Qt::LeftButton);
    const QString text = QString::fromStdString(toUtf8(readFile(dataFile("lunbo2.ini")).value_or("")));
    QVERIFY(text.startsWith(QStringLiteral("[自定义轮播]\r\n宽度=990\r\n")));
    // Empty content is written as a bare key, and only content with line breaks takes the @lines(
    // form.
    QVERIFY(text.contains(QStringLiteral("缩略图地址5=t5.jpg\r\n第一屏内容=\r\n第二屏内容=@lines(")));
    click(w, "清空轮播代码按钮");
    // Cleared by hand, since the clear button leaves this field alone and the load would otherwise
    // prove nothing.
    line(w, "缩略图地址编辑框5")->clear();
    QTest::mouseClick(button(w, "轮播载入数据按钮"), Qt::LeftButton);
    QCOMPARE(control<QPlainTextEdit>(w, "自定义轮播内容编辑框2")->toPlainText(), slide);
    QCOMPARE(line(w, "缩略图地址编辑框5")->text(), QStringLiteral("t5.jpg"));
    QCOMPARE(line(w, "轮播高度编辑框")->text(), QStringLiteral("450"));
  }

  void sidebar() {
    test::ScopedRecorder rec;
    QWidget* w = open("侧边栏190轮播代码按钮");
    QCOMPARE(w->windowTitle(), QStringLiteral("天猫淘宝侧边栏190轮播（详情左侧栏190）"));
    QCOMPARE(line(w, "轮播宽度编辑框")->text(), QStringLiteral("190"));
    QCOMPARE(line(w, "正常颜色编辑框1")->text(), QStringLiteral("#484848"));
    QCOMPARE(line(w, "激活颜色编辑框1")->text(), QStringLiteral("#686868"));
    QCOMPARE(line(w, "左箭头编辑框")->text(), QStringLiteral("https://img.example/l190.png"));
    QVERIFY(control<QRadioButton>(w, "圆点轮播单选框")->isChecked());
    QVERIFY(control<QRadioButton>(w, "三屏单选框")->isChecked());
    // These controls do not exist in the sidebar tool, so they are looked up with findChild, which
    // returns null where control() would end the program.
    for (const char* absent : {"旺铺版本组合框", "缩略图轮播单选框", "控制柄显示单选框", "固定层选择框1", "查看使用教程标签"})
      QVERIFY2(!w->findChild<QWidget*>(QString::fromUtf8(absent)), absent);

    line(w, "轮播高度编辑框")->setText("300");
    fillSlides(w, 3);
    generate(w);
    QString code = clipboard();
    QVERIFY(code.contains("border-radius:50%"));
    QVERIFY(code.contains("width:190px;height:300px;"));
    QVERIFY(code.contains("https://img.example/l190.png"));

    click(w, "五屏单选框");
    click(w, "方块轮播单选框");
    fillSlides(w, 5);
    generate(w);
    code = clipboard();
    QVERIFY(code.contains("margin-left:0px;"));
    // The word 偏移值 must not be left over in the finished code, where margin-left now has its
    // number.
    QVERIFY(!code.contains(QStringLiteral("偏移值")));
    QVERIFY(code.contains("border-radius:0%"));

    // The width is saved but a load leaves it alone.
    line(w, "轮播宽度编辑框")->setText("200");
    QTest::mouseClick(button(w, "轮播保存数据按钮"), Qt::LeftButton);
    QVERIFY(QString::fromStdString(toUtf8(readFile(dataFile("190_lunbo1.ini")).value_or("")))
                .startsWith(QStringLiteral("[190轮播]\r\n宽度=200\r\n高度=300\r\n")));
    click(w, "清空轮播代码按钮");
    // The focus goes to the height here, not to the width as in the other two tools.
    QCOMPARE(QApplication::focusWidget(), line(w, "轮播高度编辑框"));
    QVERIFY(line(w, "轮播宽度编辑框")->text().isEmpty());
    // 180 differs from both the saved 200 and the preset 190, so finding it after the load shows
    // that the width was not touched, while the height comes back as 300.
    line(w, "轮播宽度编辑框")->setText("180");
    QTest::mouseClick(button(w, "轮播载入数据按钮"), Qt::LeftButton);
    QCOMPARE(line(w, "轮播宽度编辑框")->text(), QStringLiteral("180"));
    QCOMPARE(line(w, "轮播高度编辑框")->text(), QStringLiteral("300"));
    QCOMPARE(line(w, "激活颜色编辑框1")->text(), QStringLiteral("#686868"));
    QCOMPARE(line(w, "海报链接编辑框5")->text(), QStringLiteral("https://shop.example/5"));

    // The label opens the sidebar_carousel_example address set in init; the recorder lists it in
    // openedUrls.
    QTest::mouseClick(control<QLabel>(w, "透明标签1"), Qt::LeftButton);
    QCOMPARE(rec->openedUrls, QStringList{QStringLiteral("https://img.example/sidebar.gif")});
  }
};

// QTEST_MAIN supplies main with a QApplication. The moc file is included after it because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(CarouselToolsTest)
#include "test_carousel_tools.moc"
