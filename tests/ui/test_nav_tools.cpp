// The two navigation generators driven through their real windows.
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <filesystem>
#include <regex>

#include "core/file_io.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/text_util.h"
#include "core/ui/tool_window.h"
#include "tests/support/recording_services.h"
#include "tests/support/test_templates.h"
#include "tests/support/window_driver.h"

using namespace velmora;
using test::clipboard;
using test::control;
using test::ScopedSettings;

namespace {

// Builds the names of numbered controls, counted from 1 without padding: n("背景颜色编辑框", 3) gives
// "背景颜色编辑框3".
QString n(const char* name, int k) { return QString::fromUtf8(name) + QString::number(k); }

}  // namespace

// Tests for two windows share the helpers below. The data folder is emptied before each test, so a
// saved file from one cannot be loaded by another.
class NavToolsTest : public QObject {
  Q_OBJECT

  QTemporaryDir data_;
  // Held by pointer so that the override begins in init and ends in cleanup, not with the life of
  // the test object.
  std::unique_ptr<ScopedSettings> settings_;

  test::WindowDriver driver_;

  QWidget* openNav() { return driver_.open("自定义下拉导航按钮"); }
  QWidget* openCss() { return driver_.open("系统导航CSS按钮"); }

  static QLineEdit* line(QWidget* w, const QString& name) { return control<QLineEdit>(w, name); }
  static QPlainTextEdit* text(QWidget* w, const QString& name) { return control<QPlainTextEdit>(w, name); }
  static QCheckBox* box(QWidget* w, const QString& name) { return control<QCheckBox>(w, name); }
  static QPushButton* button(QWidget* w, const char* name) { return control<QPushButton>(w, name); }
  // Looks for a QPushButton; check boxes, lists and combo boxes are therefore worked through their
  // own methods in the tests.
  static void click(QWidget* w, const char* name) { test::mouseClick(button(w, name)); }

  // The result dialog the last generation opened, or null.
  static QDialog* resultDialog(QWidget* w) {
    // Closed dialogs can remain children of the window until they are deleted, so only a visible
    // one counts.
    for (QDialog* d : w->findChildren<QDialog*>())
      if (d->isVisible()) return d;
    return nullptr;
  }
  // close() alone may leave the dialog waiting for deletion. Sending the deferred deletes at once
  // removes it before the next search, without a return to the event loop. With no dialog open
  // this does no harm.
  static void closeResult(QWidget* w) {
    if (QDialog* d = resultDialog(w)) d->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // Generates, copies both results and gives them back (the pop-up one empty when its
  // button is disabled).
  static std::pair<QString, QString> results(QWidget* w) {
    // A generation that is refused opens no dialog; the pair returned is then empty, so callers
    // check for that.
    click(w, "生成下拉按钮");
    QDialog* d = resultDialog(w);
    if (!d) return {};
    // Emptied first, so that the text read below can have come only from the copy button.
    QGuiApplication::clipboard()->clear();
    QTest::mouseClick(control<QPushButton>(d, QStringLiteral("复制店招导航代码按钮")), Qt::LeftButton);
    const QString nav = clipboard();
    QString pop;
    auto* popButton = control<QPushButton>(d, QStringLiteral("复制导航下拉弹出代码按钮"));
    if (popButton->isEnabled()) {
      QTest::mouseClick(popButton, Qt::LeftButton);
      pop = clipboard();
    }
    // Closed before returning, or the next call could find this dialog in place of its own.
    closeResult(w);
    return {nav, pop};
  }

 private slots:
  // The temporary folder keeps its path for the whole run while its contents are thrown away here.
  // That includes the directory which navUnreadableFileIsKept leaves in place of the data file.
  void init() {
    QVERIFY(data_.isValid());
    QDir(data_.path()).removeRecursively();
    QDir().mkpath(data_.path());
    // Sends the tool's saved data into the temporary folder. It must be in force before a window
    // is opened or a button pressed.
    settings_ = std::make_unique<ScopedSettings>(
        std::initializer_list<std::tuple<const char*, const char*, std::string>>{{"paths", "data_dir", data_.path().toStdString()}});
  }
  // Windows close while the override still holds, so whatever they do on closing sees the test's
  // folder.
  void cleanup() {
    test::WindowDriver::closeTools();
    settings_.reset();
  }

  // ---------- custom drop-down navigation ----------

  void navDefaults() {
    test::ScopedRecorder rec;
    QWidget* w = openNav();
    QCOMPARE(w->windowTitle(), QStringLiteral("[天猫淘宝通用]自定义下拉导航（不支持详情）"));
    // The samples are spread over the ten items and include the last one, so a series that stops
    // short would be noticed.
    const std::pair<const char*, const char*> fields[] = {
        {"店招宽度编辑框", "990"}, {"店招高度编辑框", "120"}, {"字体大小编辑框", "13"}, {"导航高度编辑框", "30"},
        {"一键填充背景颜色编辑框", "#333333"}, {"一键填充字体颜色编辑框", "#ffffff"}, {"导航名称编辑框1", "店铺首页"},
        {"导航名称编辑框3", "连衣裙"}, {"导航名称编辑框10", "收藏店铺"}, {"分类链接编辑框7", "#"}, {"背景颜色编辑框2", ""},
        {"弹出X轴编辑框10", "0"}, {"弹出Y轴编辑框4", "0"}};
    for (const auto& [name, value] : fields) QCOMPARE(line(w, QString::fromUtf8(name))->text(), QString::fromUtf8(value));
    QCOMPARE(control<QComboBox>(w, "旺铺版本组合框1")->currentText(), QStringLiteral("天猫版"));
    QCOMPARE(control<QComboBox>(w, "选择字体组合框")->currentText(), QStringLiteral("宋体"));
    auto* list = control<QListWidget>(w, "弹出下拉列表框");
    QCOMPARE(list->count(), 10);
    QCOMPARE(list->item(9)->text(), QStringLiteral("分类十"));
    QCOMPARE(list->currentRow(), 0);
    QCOMPARE(control<QTabWidget>(w, "高级选择夹2")->currentIndex(), 0);
    // A second tab widget with ten pages, one for each category; the list above works together
    // with "高级选择夹2" instead.
    auto* pages = control<QTabWidget>(w, "高级选择夹1");
    QCOMPARE(pages->count(), 10);
    QCOMPARE(pages->tabText(9), QStringLiteral("分类十"));
    QVERIFY(!box(w, "是否加粗选择框3")->isChecked());
    QCOMPARE(box(w, "开启选择框10")->text(), QStringLiteral("开启10"));
    QCOMPARE(button(w, "生成下拉按钮")->text(), QStringLiteral("点击生成代码"));

    auto* edition = control<QComboBox>(w, "旺铺版本组合框1");
    // findText gives -1 for an unknown edition, which would clear the choice and leave the width
    // check to fail.
    edition->setCurrentIndex(edition->findText(QStringLiteral("基础版")));
    QCOMPARE(line(w, "店招宽度编辑框")->text(), QStringLiteral("950"));
    // Going back to 990 in between makes the last 950 a real change and not a value left over from
    // 基础版.
    edition->setCurrentIndex(edition->findText(QStringLiteral("天猫版")));
    QCOMPARE(line(w, "店招宽度编辑框")->text(), QStringLiteral("990"));
    edition->setCurrentIndex(edition->findText(QStringLiteral("专业版")));
    QCOMPARE(line(w, "店招宽度编辑框")->text(), QStringLiteral("950"));
  }

  void navFieldHandlers() {
    test::ScopedRecorder rec;
    QWidget* w = openNav();
    // The first name selects all its text when it takes the focus.
    QLineEdit* first = line(w, "导航名称编辑框1");
    // The focus is moved elsewhere first: setting it on a field that already has it would send no
    // focus event.
    line(w, "字体大小编辑框")->setFocus();
    first->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(first->selectedText(), QStringLiteral("店铺首页"));

    line(w, "一键填充背景颜色编辑框")->setText("#123456");
    click(w, "一键填充背景颜色按钮");
    line(w, "一键填充字体颜色编辑框")->setText("#abcdef");
    click(w, "一键填充字体颜色按钮");
    // One button fills ten fields, so each of the ten is looked at, for both colours.
    for (int k = 1; k <= 10; ++k) {
      QCOMPARE(line(w, n("背景颜色编辑框", k))->text(), QStringLiteral("#123456"));
      QCOMPARE(line(w, n("字体颜色编辑框", k))->text(), QStringLiteral("#abcdef"));
    }

    // The list chooses the pop-up page and focuses its content.
    auto* list = control<QListWidget>(w, "弹出下拉列表框");
    // Rows and pages count from 0, the names of the content boxes from 1: row 6 shows page 6 and
    // focuses box 7.
    list->setCurrentRow(6);
    QCOMPARE(control<QTabWidget>(w, "高级选择夹2")->currentIndex(), 6);
    QTRY_COMPARE(QApplication::focusWidget(), text(w, "下拉弹出内容编辑框7"));

    // "清空重写" empties the header and the pop-ups only.
    text(w, "店招内容编辑框")->setPlainText("<img>");
    // Fills each pop-up, then sets an offset and a link that the clear button must leave as they
    // are.
    for (int k = 1; k <= 10; ++k) text(w, n("下拉弹出内容编辑框", k))->setPlainText("<p>x</p>");
    line(w, "弹出X轴编辑框4")->setText("12");
    line(w, "分类链接编辑框2")->setText("https://shop.example/2");
    click(w, "清空下拉内容按钮");
    QVERIFY(text(w, "店招内容编辑框")->toPlainText().isEmpty());
    for (int k = 1; k <= 10; ++k) QVERIFY(text(w, n("下拉弹出内容编辑框", k))->toPlainText().isEmpty());
    QCOMPARE(line(w, "弹出X轴编辑框4")->text(), QStringLiteral("12"));
    QCOMPARE(line(w, "分类链接编辑框2")->text(), QStringLiteral("https://shop.example/2"));
    // Names and colours survive as well, so a user can rewrite the contents without setting up the
    // bar again.
    QCOMPARE(line(w, "导航名称编辑框5")->text(), QStringLiteral("羽绒服"));
    QCOMPARE(line(w, "背景颜色编辑框5")->text(), QStringLiteral("#123456"));
    QVERIFY(rec->messages.isEmpty());
  }

  void navResultDialog() {
    test::ScopedRecorder rec;
    QWidget* w = openNav();
    // A known text, so that the check after generating can show that the copying waits for the
    // buttons.
    test::setClipboard("before");
    click(w, "生成下拉按钮");
    QDialog* d = resultDialog(w);
    QVERIFY(d);
    QCOMPARE(d->windowTitle(), QStringLiteral("代码生成成功！"));
    // The dialog blocks its own window but not the code that opened it, so the click returns and
    // the test can go on.
    QCOMPARE(d->windowModality(), Qt::WindowModal);
    QCOMPARE(clipboard(), QStringLiteral("before"));  // nothing copied yet
    QVERIFY(rec->messages.isEmpty());
    // No pop-up ticked: nothing to copy for the footer module.
    QVERIFY(!control<QPushButton>(d, QStringLiteral("复制导航下拉弹出代码按钮"))->isEnabled());
    QTest::mouseClick(control<QPushButton>(d, QStringLiteral("复制店招导航代码按钮")), Qt::LeftButton);
    QCOMPARE(rec->lastMessage(), QStringLiteral("复制成功！将代码复制到店招模块里哦！"));
    const QString nav = clipboard();
    QVERIFY(nav.startsWith(QStringLiteral("<!--以下导航内容是放店招模块-->\r\n<!--这是导航条内容开始部分-->\r\n")));
    QVERIFY(nav.endsWith(QStringLiteral("<!--这是导航条内容结束部分-->\r\n\r\n")));
    // The header field is empty in this run, so the markers around the header part have to be
    // missing along with it.
    QVERIFY(!nav.contains(QStringLiteral("店招部分开始")));
    QVERIFY(!nav.contains(QStringLiteral("以上店招部分")));
    // Ten items share the 990 width: 99 each.
    QVERIFY(nav.contains(QStringLiteral("width:99px")));
    QVERIFY(nav.contains(QStringLiteral("font-family:宋体")));
    QVERIFY(nav.contains(QStringLiteral(">收藏店铺</a>")));
    QVERIFY(!nav.contains(QStringLiteral("【")));
  }

  // Three editions but two destinations: 基础版 and 专业版 get the same advice.
  void navPopupsAndEditions_data() {
    QTest::addColumn<QString>("edition");
    QTest::addColumn<QString>("destination");
    QTest::newRow("tmall") << "天猫版" << "将代码复制到天猫页尾模块里哦！";
    QTest::newRow("basic") << "基础版" << "将代码复制到淘宝导航下的第一个自定义模块里哦！";
    QTest::newRow("pro") << "专业版" << "将代码复制到淘宝导航下的第一个自定义模块里哦！";
  }
  void navPopupsAndEditions() {
    QFETCH(QString, edition);
    QFETCH(QString, destination);
    test::ScopedRecorder rec;
    QWidget* w = openNav();
    auto* editionBox = control<QComboBox>(w, "旺铺版本组合框1");
    editionBox->setCurrentIndex(editionBox->findText(edition));
    // The second entry is 微软雅黑, as the generated font-family below shows.
    control<QComboBox>(w, "选择字体组合框")->setCurrentIndex(1);
    box(w, "开启选择框10")->setChecked(true);
    text(w, "下拉弹出内容编辑框10")->setPlainText("X");
    // An empty X offset counts as 0, so with 8 for Y the pop-up is placed at [0,8].
    line(w, "弹出X轴编辑框10")->setText("");
    line(w, "弹出Y轴编辑框10")->setText("8");
    box(w, "是否加粗选择框3")->setChecked(true);
    // The header contains a font name and a width much like those the tool writes for the bar. If
    // values were replaced across the finished text, the user's header would be changed as well.
    text(w, "店招内容编辑框")->setPlainText(QStringLiteral("<p style=\"font-family:微软雅黑\">99px</p>"));

    click(w, "生成下拉按钮");
    QDialog* d = resultDialog(w);
    QVERIFY(d);
    // The destination follows the edition the code was made for, not the box's later state.
    editionBox->setCurrentIndex(editionBox->findText(edition == QStringLiteral("天猫版") ? QStringLiteral("基础版")
                                                                                         : QStringLiteral("天猫版")));
    auto* popButton = control<QPushButton>(d, QStringLiteral("复制导航下拉弹出代码按钮"));
    QVERIFY(popButton->isEnabled());
    QTest::mouseClick(popButton, Qt::LeftButton);
    QCOMPARE(rec->lastTitle(), QStringLiteral("复制成功！"));
    QCOMPARE(rec->lastMessage(), destination);
    // Kept in a named variable because the match m below points into this string and is read again
    // further down.
    const std::string pop = clipboard().toStdString();
    std::smatch m;
    // Captures the class that triggers the pop-up: the fixed prefix, then lower, upper and lower
    // case letters and three digits. The leading dot is the CSS selector's and stays outside the
    // capture.
    QVERIFY(std::regex_search(pop, m, std::regex("'trigger':'\\.(velmora1_tanchu_[a-z][A-Z][a-z][0-9]{3})'")));
    QVERIFY(pop.find("'offset':[0,8]}}\" style=\"display:none;\">X</div>") != std::string::npos);
    // This marker is expected for the three editions alike; the edition changes the advice in the
    // message and not this line.
    QVERIFY(pop.find("<!--以下弹出层内容是放天猫页尾模块-->") != std::string::npos);

    QTest::mouseClick(control<QPushButton>(d, QStringLiteral("复制店招导航代码按钮")), Qt::LeftButton);
    const std::string nav = clipboard().toStdString();
    // The tenth item carries the tenth panel's class.
    const auto at = nav.find("class=\"" + m[1].str() + "\"");
    // Ties the two results together: the pop-up opens only if a navigation item has the class its
    // trigger names.
    QVERIFY(at != std::string::npos);
    // Searching from that position on shows that the name of the tenth item follows the class.
    QVERIFY(nav.find("收藏店铺", at) != std::string::npos);
    QVERIFY(nav.find("font-weight:bold") != std::string::npos);
    QVERIFY(nav.find("font-family:微软雅黑; font-size:13px") != std::string::npos);
    // The user's header keeps its own words.
    QVERIFY(nav.find("<p style=\"font-family:微软雅黑\">99px</p>") != std::string::npos);
    // Unlike in navResultDialog the header has content, so its closing marker must appear.
    QVERIFY(nav.find("<!--以上店招部分和导航部分统一放店招模块区域-->") != std::string::npos);
    // 950 over ten items gives 95, and 990 gives 99.
    const bool narrow = edition != QStringLiteral("天猫版");
    // Both widths are tested for presence and absence. The "99px" in the header does not disturb
    // this, since it lacks "width:" in front.
    QCOMPARE(nav.find("width:95px") != std::string::npos, narrow);
    QCOMPARE(nav.find("width:99px") != std::string::npos, !narrow);
  }

  // Generates twice from unchanged fields. New names let two copies of the code stand on one page
  // without sharing a trigger.
  void navClassNamesChangeEveryTime() {
    test::ScopedRecorder rec;
    QWidget* w = openNav();
    box(w, "开启选择框1")->setChecked(true);
    text(w, "下拉弹出内容编辑框1")->setPlainText("<p>1</p>");
    const auto [nav1, pop1] = results(w);
    const auto [nav2, pop2] = results(w);
    QVERIFY(!pop1.isEmpty());
    QVERIFY(pop1 != pop2);
    QVERIFY(nav1 != nav2);
    // Six word characters cover the three letters and three digits after the prefix.
    static const QRegularExpression names(QStringLiteral("velmora1_tanchu_\\w{6}"));
    // With the names replaced by N the two results must be equal, so nothing but the names may
    // vary. The QString copies are needed because replace changes its object and the results are
    // const.
    QCOMPARE(QString(nav1).replace(names, "N"), QString(nav2).replace(names, "N"));
  }

  void navEmptyPopupStops() {
    test::ScopedRecorder rec;
    QWidget* w = openNav();
    // The tenth pop-up is switched on but has no content, which must stop the generation.
    box(w, "开启选择框10")->setChecked(true);
    // Selecting the third row first makes the later jump to the tenth visible.
    control<QListWidget>(w, "弹出下拉列表框")->setCurrentRow(2);
    test::setClipboard("before");
    click(w, "生成下拉按钮");
    QVERIFY(!resultDialog(w));
    QCOMPARE(rec->lastMessage(), QStringLiteral("请输入分类10的弹出内容"));
    auto* list = control<QListWidget>(w, "弹出下拉列表框");
    QCOMPARE(list->currentRow(), 9);
    QCOMPARE(list->currentItem()->text(), QStringLiteral("分类十"));
    // The list, the page and the focus have to agree on the faulty entry: number 10 for the user,
    // index 9 here.
    QCOMPARE(control<QTabWidget>(w, "高级选择夹2")->currentIndex(), 9);
    QTRY_COMPARE(QApplication::focusWidget(), text(w, "下拉弹出内容编辑框10"));
    QCOMPARE(clipboard(), QStringLiteral("before"));
  }

  // Takes a removed and then a damaged template through the same window, which stays usable after
  // the first failure.
  void navMissingTemplate() {
    test::ScopedRecorder rec;
    test::TemplateFolder folder;
    folder.remove("自定义导航下拉.txt");
    QWidget* w = openNav();
    test::setClipboard("before");
    click(w, "生成下拉按钮");
    QVERIFY(!resultDialog(w));
    QCOMPARE(rec->lastMessage(), QStringLiteral("自定义导航下拉数据缺失！"));
    folder.writeRaw("自定义导航下拉.txt", "0A0B0C");  // damaged
    click(w, "生成下拉按钮");
    QVERIFY(!resultDialog(w));
    // Both failures give the same words, so the count is what proves that the second click was
    // answered.
    QCOMPARE(rec->messages.size(), 2);
    QCOMPARE(rec->lastMessage(), QStringLiteral("自定义导航下拉数据缺失！"));
    QCOMPARE(clipboard(), QStringLiteral("before"));
  }

  void navSaveAndLoad() {
    test::ScopedRecorder rec;
    QWidget* w = openNav();
    // The header holds what a line-based file could confuse: real line breaks, brackets, an equals
    // sign, and a typed backslash followed by n that must not come back as a line break.
    const QString header = QStringLiteral("<div class=\"sign\">\n  【新品】 \\n 不是换行\n</div>");
    const QString panel = QStringLiteral("<ul>\r\n<li>【】</li>\n</ul>");
    text(w, "店招内容编辑框")->setPlainText(header);
    text(w, "下拉弹出内容编辑框10")->setPlainText(panel);
    // The text edit turns "\r\n" into "\n" when it is filled, so what it shows is the text to
    // expect after loading, not the string put in.
    const QString panelShown = text(w, "下拉弹出内容编辑框10")->toPlainText();
    // The first = on a line ends the key, so one inside a value has to survive as part of the
    // value.
    line(w, "导航名称编辑框10")->setText(QStringLiteral("收藏=本店"));
    line(w, "弹出Y轴编辑框3")->setText("-7");
    line(w, "字体颜色编辑框9")->setText("#fff");
    box(w, "开启选择框10")->setChecked(true);
    box(w, "是否加粗选择框2")->setChecked(true);

    QPushButton* save = button(w, "自定义导航保存数据按钮");
    QTest::mouseClick(save, Qt::LeftButton);
    QCOMPARE(save->text(), QStringLiteral("保存成功"));
    const auto bytes = readFile(pathFromUtf8(data_.filePath("diy_daohang.ini").toStdString()));
    QVERIFY(bytes);
    // The bytes are converted to UTF-8 before QString reads them, so the comparison does not
    // depend on the encoding of the file.
    const QString ini = QString::fromStdString(toUtf8(*bytes));
    QStringList keys;
    // Takes the text before the first = of each line. A line break written raw into the file would
    // show up here as an extra key.
    for (const QString& l : ini.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
      if (!l.startsWith('[')) keys << l.section('=', 0, 0);
    QCOMPARE(ini.section(QStringLiteral("\r\n"), 0, 0), QStringLiteral("[自定义导航下拉]"));
    // Seven general entries and seven series of ten: 7 + 70 = 77. The series start at index 7, 17,
    // 27 and so on, so 17 is the first background colour, 47 the first X offset and 76 the last
    // pop-up content.
    QCOMPARE(keys.size(), 77);
    QCOMPARE(keys.mid(0, 8), (QStringList{"店招宽度", "店招高度", "店招内容", "导航高度", "字体大小", "填充背景色",
                                          "填充字体色", "导航名称1"}));
    QCOMPARE(keys[17], QStringLiteral("背景颜色1"));
    QCOMPARE(keys[47], QStringLiteral("弹出X轴1"));
    QCOMPARE(keys[76], QStringLiteral("下拉弹出内容10"));
    QVERIFY(ini.contains(QStringLiteral("\r\n导航名称10=收藏=本店\r\n")));

    // The saved fields are altered before loading, so the values found afterwards can have come
    // only from the file.
    click(w, "清空下拉内容按钮");
    line(w, "导航名称编辑框10")->clear();
    line(w, "弹出Y轴编辑框3")->setText("0");
    box(w, "开启选择框10")->setChecked(false);
    QPushButton* load = button(w, "自定义导航载入数据按钮");
    QTest::mouseClick(load, Qt::LeftButton);
    QCOMPARE(load->text(), QStringLiteral("载入成功"));
    QCOMPARE(text(w, "店招内容编辑框")->toPlainText(), header);
    QCOMPARE(text(w, "下拉弹出内容编辑框10")->toPlainText(), panelShown);
    QCOMPARE(line(w, "导航名称编辑框10")->text(), QStringLiteral("收藏=本店"));
    QCOMPARE(line(w, "弹出Y轴编辑框3")->text(), QStringLiteral("-7"));
    QCOMPARE(line(w, "字体颜色编辑框9")->text(), QStringLiteral("#fff"));
    // The boxes are not saved: they keep their current state.
    QVERIFY(!box(w, "开启选择框10")->isChecked());
    // This tick was set before saving and not touched since, while the other was taken away; both
    // stay as the user left them.
    QVERIFY(box(w, "是否加粗选择框2")->isChecked());
    // The success caption gives way to the usual one by itself after a while.
    QTRY_COMPARE_WITH_TIMEOUT(load->text(), QStringLiteral("载入数据"), 5000);
  }

  // The data folder is empty at this point, so there is no file to load. The tool has to say so
  // without clearing what is typed.
  void navLoadWithoutFileKeepsTheFields() {
    test::ScopedRecorder rec;
    QWidget* w = openNav();
    line(w, "导航名称编辑框4")->setText(QStringLiteral("新名字"));
    text(w, "下拉弹出内容编辑框4")->setPlainText("<p>x</p>");
    click(w, "自定义导航载入数据按钮");
    QVERIFY(rec->lastMessage().startsWith(QStringLiteral("还没有保存过数据")));
    QCOMPARE(button(w, "自定义导航载入数据按钮")->text(), QStringLiteral("载入数据"));
    QCOMPARE(line(w, "导航名称编辑框4")->text(), QStringLiteral("新名字"));
    QCOMPARE(text(w, "下拉弹出内容编辑框4")->toPlainText(), QStringLiteral("<p>x</p>"));
  }

  void navUnreadableFileIsKept() {
    test::ScopedRecorder rec;
    const auto file = pathFromUtf8(data_.filePath("diy_daohang.ini").toStdString());
    // Something exists at the path, yet it can be neither read nor written as a file. Loading must
    // fail differently from a missing file, and saving must not remove what is there.
    std::filesystem::create_directory(file);  // a folder where the file should be
    QWidget* w = openNav();
    line(w, "导航名称编辑框1")->setText(QStringLiteral("保留"));
    click(w, "自定义导航载入数据按钮");
    QVERIFY(rec->lastMessage().startsWith(QStringLiteral("载入失败！")));
    QCOMPARE(line(w, "导航名称编辑框1")->text(), QStringLiteral("保留"));
    click(w, "自定义导航保存数据按钮");
    QVERIFY(rec->lastMessage().startsWith(QStringLiteral("保存失败！")));
    // A failed save leaves the caption alone, so the button cannot suggest that the data was kept.
    QCOMPARE(button(w, "自定义导航保存数据按钮")->text(), QStringLiteral("保存数据"));
    QVERIFY(std::filesystem::is_directory(file));
  }

  // ---------- system navigation CSS ----------

  void cssDefaults() {
    test::ScopedRecorder rec;
    QWidget* w = openCss();
    QCOMPARE(w->windowTitle(), QStringLiteral("天猫淘宝系统导航CSS代码生成（CSS3特效）"));
    QCOMPARE(control<QTabWidget>(w, "高级选择夹1")->tabText(0), QStringLiteral("主导航设置"));
    const std::pair<const char*, const char*> fields[] = {
        {"高度编辑框", "30"}, {"字体大小编辑框", "12"}, {"分类间隔大小编辑框", "20"}, {"文字颜色编辑框1", "#ff0000"},
        {"当前页背景颜色编辑框", ""}, {"分类链接滑过文字色编辑框1", "#000"}, {"CSS3过渡时间编辑框", "0.3"},
        {"高度编辑框1", "30"}, {"弹出三级滑过文字颜色编辑框", ""}};
    for (const auto& [name, value] : fields) QCOMPARE(line(w, QString::fromUtf8(name))->text(), QString::fromUtf8(value));
    // The nav background picker's colour is in its field from the start.
    QVERIFY(QRegularExpression(QStringLiteral("^#[0-9A-F]{6}$")).match(line(w, "背景颜色编辑框1")->text()).hasMatch());
    QCOMPARE(control<QComboBox>(w, "字体组合框")->currentText(), QStringLiteral("宋体"));
    // The five switches start ticked, which cssSwitches relies on; QVERIFY2 prints the name of the
    // one that is not.
    for (const char* b : {"开启分割线选择框1", "开启CSS3效果选择框", "显示所有分类选择框", "二级显示分割线选择框1",
                          "二级显示分割线选择框2"})
      QVERIFY2(box(w, QString::fromUtf8(b))->isChecked(), b);
    for (const char* c : {"实线虚线组合框1", "二级实线虚线组合框1", "实线虚线组合框2"})
      QCOMPARE(control<QComboBox>(w, QString::fromUtf8(c))->currentText(), QStringLiteral("实线"));
    // The five numbers are two heights, the font size, the spacing and the transition time.
    // findChildren searches all levels, so any line edit added to the window, even inside another
    // widget, changes this count.
    QCOMPARE(w->findChildren<QLineEdit*>().size() - 5, 25);  // 25 colour fields besides five numbers
  }

  void cssColourFields() {
    test::ScopedRecorder rec;
    QWidget* w = openCss();
    QLineEdit* f = line(w, "当前页文字颜色编辑框");
    f->setFocus();
    // The keys arrive one at a time, so the # is added while the user is typing. The cursor must
    // stay at the end, position 7 here, or the following letters would land in the wrong place.
    QTest::keyClicks(f, "ff0000");
    QCOMPARE(f->text(), QStringLiteral("#ff0000"));
    QCOMPARE(f->cursorPosition(), 7);
    // Text set from code gets the # as well, and "red" passes unchanged otherwise: the field
    // completes the text but does not judge it.
    line(w, "弹出二级文字颜色编辑框1")->setText("red");
    QCOMPARE(line(w, "弹出二级文字颜色编辑框1")->text(), QStringLiteral("#red"));
    // An emptied field stays empty and does not keep a lone #.
    line(w, "弹出二级文字颜色编辑框1")->setText("");
    QCOMPARE(line(w, "弹出二级文字颜色编辑框1")->text(), QString());

    struct Pick { const char* picker; const char* field; };
    // The picker and field names differ in small ways, so each pair is written out and a few from
    // different groups are tried.
    const Pick picks[] = {{"分类链接滑过文字颜色选择器1", "分类链接滑过文字色编辑框1"},
                          {"弹出三级背景颜色选择器", "弹出三级背景颜色编辑框"},
                          {"二级分割线颜色选择器2", "二级分割线颜色编辑框2"},
                          {"所有分类滑过字体颜色选择器1", "所有分类滑过字体颜色编辑框1"}};
    for (const Pick& p : picks) {
      // Each picker uses up one queued answer. The colour is written in capitals, while typed text
      // keeps its case.
      rec->colourAnswers.enqueue(QColor(255, 0, 0));
      click(w, p.picker);
      QCOMPARE(line(w, QString::fromUtf8(p.field))->text(), QStringLiteral("#FF0000"));
    }
  }

  // Each row names a check box, the controls it enables and the widgets whose colour marks them as
  // switched off. A combo box can stand in both lists.
  void cssSwitches_data() {
    QTest::addColumn<QString>("check");
    QTest::addColumn<QStringList>("controls");
    QTest::addColumn<QStringList>("captions");
    QTest::newRow("main divider") << "开启分割线选择框1"
                                  << QStringList{"实线虚线组合框1", "分割线颜色编辑框1", "分割线颜色选择器1"}
                                  << QStringList{"实线虚线组合框1", "分割线颜色标签1"};
    QTest::newRow("all-categories divider") << "二级显示分割线选择框1"
                                            << QStringList{"二级实线虚线组合框1", "二级分割线颜色编辑框1", "二级分割线颜色选择器1"}
                                            << QStringList{"二级实线虚线组合框1", "二级分割线颜色标签1"};
    QTest::newRow("second-level divider") << "二级显示分割线选择框2"
                                          << QStringList{"实线虚线组合框2", "二级分割线颜色编辑框2", "二级分割线颜色选择器2"}
                                          << QStringList{"实线虚线组合框2", "二级分割线颜色标签2"};
    QTest::newRow("css3") << "开启CSS3效果选择框" << QStringList{"CSS3过渡时间编辑框"} << QStringList{"过渡标签", "过渡单位标签"};
  }
  void cssSwitches() {
    QFETCH(QString, check);
    QFETCH(QStringList, controls);
    QFETCH(QStringList, captions);
    test::ScopedRecorder rec;
    QWidget* w = openCss();
    QCheckBox* b = box(w, check);
    // The switches start ticked, so the first round turns them off and the second on again, which
    // checks both directions.
    for (int round = 0; round < 2; ++round) {
      b->click();
      const bool on = b->isChecked();
      for (const QString& c : controls) QCOMPARE(control<QWidget>(w, c)->isEnabled(), on);
      for (const QString& c : captions) {
        QWidget* caption = control<QWidget>(w, c);
        // The colour has to be present when off and absent when on. Labels draw with WindowText
        // and combo boxes with Text, so either role may carry it.
        QCOMPARE(caption->palette().color(QPalette::WindowText) == QColor(59, 175, 101) ||
                     caption->palette().color(QPalette::Text) == QColor(59, 175, 101),
                 !on);
      }
    }
  }

  void cssGenerates() {
    test::ScopedRecorder rec;
    QWidget* w = openCss();
    QPushButton* go = button(w, "点击生成导航CSS按钮");
    test::setClipboard("before");
    QTest::mouseClick(go, Qt::LeftButton);
    // The work goes on after the click returns; the disabled button keeps a second run from
    // starting meanwhile, and its return marks the end.
    QVERIFY(!go->isEnabled());  // until the job ends
    QTRY_VERIFY(go->isEnabled());
    QCOMPARE(go->text(), QStringLiteral("生成并复制"));
    QCOMPARE(rec->lastMessage(), QStringLiteral("复制成功！"));
    QString css = clipboard();
    QVERIFY(css.contains(QStringLiteral("height:30px;")));
    QVERIFY(css.contains(QStringLiteral("font-family:宋体;font-size:12px;")));
    QVERIFY(css.contains(QStringLiteral("color:#ff0000;")));
    QVERIFY(css.contains(QStringLiteral("padding:0 20px;")));
    QVERIFY(css.contains(QStringLiteral("transition:all 0.3s ease;")));
    QVERIFY(css.contains(QStringLiteral("display:block;")));
    // An empty divider colour is put in as it is, which leaves the gap before the semicolon.
    QVERIFY(css.contains(QStringLiteral("1px solid ;")));
    QVERIFY(css.contains(QStringLiteral("background:") + line(w, "背景颜色编辑框1")->text() + ";"));

    // Two switches go off and one line style changes, so the second run shows each taking effect
    // in the same code.
    box(w, "开启CSS3效果选择框")->click();
    box(w, "开启分割线选择框1")->click();
    control<QComboBox>(w, "实线虚线组合框2")->setCurrentIndex(1);
    line(w, "二级分割线颜色编辑框2")->setText("#ccc");
    QTest::mouseClick(go, Qt::LeftButton);
    QTRY_VERIFY(go->isEnabled());
    css = clipboard();
    // With the effect off the transition rule goes altogether and is not written with a time of
    // zero.
    QVERIFY(!css.contains(QStringLiteral("transition")));
    // A divider that is switched off becomes a border of 0px, so that rule stays in the code.
    QVERIFY(css.contains(QStringLiteral("border-right:0px;")));
    QVERIFY(css.contains(QStringLiteral("1px dashed #ccc;")));
  }

  void cssMissingTemplate() {
    test::ScopedRecorder rec;
    test::TemplateFolder folder;
    folder.remove("系统导航CSS.txt");
    QWidget* w = openCss();
    test::setClipboard("before");
    click(w, "点击生成导航CSS按钮");
    // The button has to come back after a failure too; the message is read only once the job has
    // ended.
    QTRY_VERIFY(button(w, "点击生成导航CSS按钮")->isEnabled());
    QCOMPARE(rec->lastMessage(), QStringLiteral("系统导航CSS数据缺失！"));
    QCOMPARE(clipboard(), QStringLiteral("before"));
  }
};

// Supplies main() with a QApplication and runs the private slots in the order they are declared,
// with init and cleanup around each and once more for each data row.
QTEST_MAIN(NavToolsTest)
#include "test_nav_tools.moc"
