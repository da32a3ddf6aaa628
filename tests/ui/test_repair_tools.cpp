// The nine slice and hotspot repair tools driven through their real windows, opened from
// the catalogue; the short-link service is played by the fixture server.
#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QtTest>
#include <memory>

#include "core/settings.h"
#include "core/text_util.h"
#include "core/ui/job.h"
#include "core/ui/tool_window.h"
#include "tests/support/recording_services.h"
#include "tests/support/server/fixture_server.h"
#include "tests/support/server/short_link_fixtures.h"
#include "tests/support/window_driver.h"

using namespace velmora;
using velmora::test::FixtureServer;
using velmora::test::click;
using velmora::test::clipboard;
using velmora::test::control;
using velmora::test::setClipboard;

namespace {

// Opens each repair tool through its catalogue button, fills its boxes, clicks its action and
// compares the box, the clipboard and the recorded message. One window driver and one fixture
// server serve the whole class; before each slot the request log is emptied and the saved settings
// are put back, and after it the tool windows are closed. Slots that convert addresses through the
// short-link service first point the settings at the fixture server, then open the window and
// wait, since that work goes on after the click returns.
const std::string kShortHost = "www.dwz.test";

// Builds the expected link from the address the service should receive, not from the one in the
// page code. A wrongly prepared address would give another code and fail the comparison.
QString linkFor(const std::string& address) {
  return QString::fromStdString("https://dwz.test/" + test::shortLinkCode(address));
}

}  // namespace

class RepairToolsTest : public QObject {
  Q_OBJECT

  std::unique_ptr<test::WindowDriver> driver_;
  // Keeps a log of the requests it receives, which the slots read to check what was sent and how
  // often.
  std::unique_ptr<FixtureServer> server_;
  // Taken once, before any slot changes the settings, and used from then on as the state to return
  // to.
  Settings previous_;

  // Settings with the short-link host sent to the fixture server ("" leaves it unset).
  void useShortLinkHost(const std::string& host, long totalTimeoutMs = 20000) {
    Settings s = server_->settingsFor({kShortHost});
    // The saved ini replaces the one that came with the server's settings, so it must be copied
    // before the host is written; the other way round the host would be lost.
    s.ini = previous_.ini;
    s.ini.setValue("hosts", "short_link_host", host);
    // The limit covers a request as a whole. Slots that expect an answer use the default, and the
    // slow-service slot passes 1000 to see the limit take effect.
    s.totalTimeoutMs = totalTimeoutMs;
    setSettings(std::move(s));
  }

 private slots:
  void initTestCase() {
    server_ = std::make_unique<FixtureServer>();
    // The replies are set up once and stay for the whole run; init() clears only the log of
    // requests.
    test::serveShortLinks(*server_, kShortHost);
    previous_ = settings();
    driver_ = std::make_unique<test::WindowDriver>();
  }
  void cleanupTestCase() {
    // Jobs still running may be using the server and the settings, so they are waited for before
    // either is taken away.
    ui::waitForJobs();
    driver_.reset();
    setSettings(previous_);
    server_.reset();
  }
  void init() {
    // Slots compare exact request counts, such as 2 and then 3, so requests from an earlier slot
    // must not be in the log.
    server_->clearRequests();
    setSettings(previous_);
  }
  // A failed check returns from its slot at once and skips any w->close() there. Closing here
  // keeps that window from reaching the next slot.
  void cleanup() { test::WindowDriver::closeTools(); }

  // Every launcher opens its window with its title, its controls and the focus rule.
  void catalogueOpensEveryRepairTool() {
    test::ScopedRecorder rec;
    struct Case {
      const char* button;
      const char* title;
      bool restores;
      const char* focus;  // control with the focus at opening
      QStringList controls;
    };
    // The description gap tool is the one row with restores set to false, and its focus starts in
    // the height field, not in a code box.
    const Case cases[] = {
        {"修复MAP热点按钮", "一键修复MAP热点工具（各大平台通用）", true, "map热点源码编辑框",
         {"标签", "一键修复热点按钮", "清空热点按钮", "使用说明分组框"}},
        {"切片一键换图代码按钮", "切片一键换图", true, "源切片代码内容编辑框1",
         {"图片空间代码编辑框2", "点击一键换图按钮", "查看使用教程标签"}},
        {"图片搬家转换按钮", "淘宝图片搬家转换工具（配合淘宝助理）", true, "编辑框_图片搬家转换",
         {"点击一键搬家转换按钮", "转换进度条", "查看使用教程标签"}},
        {"一键上传详情切片按钮", "一键上传详情切片", true, "一键源切片代码编辑框4",
         {"一键上传详情切片生成按钮", "切片在桌面目录单选框1", "运行目录单选框1", "不会用点这里标签"}},
        {"消除详情空隙按钮", "消除描述空隙（天猫）", false, "高度编辑框", {"描述内容编辑框", "点击生成按钮1"}},
        {"消除切片空隙按钮", "消除切片空隙、错位", true, "切片内容编辑框", {"消除切片空隙按钮1"}},
        {"切片批量加链接按钮", "切片批量添加链接", true, "切片源代码编辑框", {"切片加链接按钮1", "标签1"}},
        {"消除热点边框按钮", "消除热点边框", true, "热点编辑框2", {"点击去热点边框"}},
        {"修复图片地址按钮", "修复图片地址(天猫淘宝京东通用)", true, "修复图片地址源代码编辑框",
         {"修复图片地址按钮1", "代码内容放这里透明标签"}},
    };
    for (const Case& c : cases) {
      ui::ToolWindow* w = driver_->open(c.button);
      QCOMPARE(w->windowTitle(), QString::fromUtf8(c.title));
      QCOMPARE(w->restoresMainWindow(), c.restores);
      for (const QString& name : c.controls) QVERIFY2(w->findChild<QWidget*>(name), qPrintable(name));
      // Asks the window for its own focus widget, which is known even when the window is not the
      // active one on the desktop.
      QCOMPARE(w->focusWidget(), w->findChild<QWidget*>(QString::fromUtf8(c.focus)));
      w->close();
    }
  }

  // The forms built in code look like the designed ones: the action marked as the main
  // one and its buttons at their natural size on the right, the usage note in the text
  // colour with its lines wrapped; the same holds for the back-to-top window.
  void repairWindowsShareTheDesignedLook() {
    test::ScopedRecorder rec;
    // Each pair is a launcher and the action button in the window it opens. The last pair is the
    // back-to-top window, which is not a repair tool but must follow the same look.
    const std::pair<const char*, const char*> cases[] = {
        {"修复MAP热点按钮", "一键修复热点按钮"},       {"切片一键换图代码按钮", "点击一键换图按钮"},
        {"图片搬家转换按钮", "点击一键搬家转换按钮"},  {"一键上传详情切片按钮", "一键上传详情切片生成按钮"},
        {"消除详情空隙按钮", "点击生成按钮1"},         {"消除切片空隙按钮", "消除切片空隙按钮1"},
        {"切片批量加链接按钮", "切片加链接按钮1"},     {"消除热点边框按钮", "点击去热点边框"},
        {"修复图片地址按钮", "修复图片地址按钮1"},     {"返回顶部代码按钮", "点击复制返回顶部按钮1"},
    };
    for (const auto& [launcher, action] : cases) {
      ui::ToolWindow* w = driver_->open(launcher);
      auto* button = control<QPushButton>(w, action);
      QVERIFY2(button->property("primary").toBool(), launcher);
      // Together with the next check this rules out a button stretched over the full width. In a
      // window 400 wide, the button must be narrower than 200 and end to the right of 300.
      QVERIFY2(button->width() < w->width() / 2, launcher);
      QVERIFY2(button->geometry().right() > w->width() * 3 / 4, launcher);
      for (QGroupBox* note : w->findChildren<QGroupBox*>()) {
        // The title is trimmed because spaces around it do not matter here. Group boxes with other
        // titles are passed over, and a window without a usage note simply has nothing to check.
        if (note->title().trimmed() != QStringLiteral("使用说明")) continue;
        for (QLabel* line : note->findChildren<QLabel*>()) {
          QVERIFY2(line->wordWrap(), launcher);
          // With no style sheet of its own, a line takes its colour from the surrounding style,
          // like other text.
          QVERIFY2(line->styleSheet().isEmpty(), launcher);
        }
      }
      w->close();
    }
  }

  // Empty boxes: the tool's message, the focus in the box, the clipboard untouched.
  void emptyBoxesSayWhatIsMissing() {
    struct Case {
      const char* button;
      const char* action;
      const char* message;
      const char* focus;
    };
    const Case cases[] = {
        {"修复MAP热点按钮", "一键修复热点按钮", "请输入热点内容代码", "map热点源码编辑框"},
        {"切片一键换图代码按钮", "点击一键换图按钮", "请输入切片代码", "源切片代码内容编辑框1"},
        {"图片搬家转换按钮", "点击一键搬家转换按钮", "请输入源码内容", "编辑框_图片搬家转换"},
        {"一键上传详情切片按钮", "一键上传详情切片生成按钮", "请输入切片代码", "一键源切片代码编辑框4"},
        {"消除切片空隙按钮", "消除切片空隙按钮1", "请输入切片内容", "切片内容编辑框"},
        {"切片批量加链接按钮", "切片加链接按钮1", "请输入切片代码", "切片源代码编辑框"},
        {"消除热点边框按钮", "点击去热点边框", "请输入热点内容", "热点编辑框2"},
        {"修复图片地址按钮", "修复图片地址按钮1", "内容不能为空", "修复图片地址源代码编辑框"},
    };
    for (const Case& c : cases) {
      // A new recorder for each row, so that lastMessage() cannot return what the previous tool
      // said.
      test::ScopedRecorder rec;
      ui::ToolWindow* w = driver_->open(c.button);
      // A known value put in before the click: if the action copied anything, even an empty
      // result, the last check would notice.
      setClipboard("kept");
      click(w, c.action);
      QCOMPARE(rec->lastMessage(), QString::fromUtf8(c.message));
      QCOMPARE(w->focusWidget(), w->findChild<QWidget*>(QString::fromUtf8(c.focus)));
      QCOMPARE(clipboard(), QStringLiteral("kept"));
      w->close();
    }
  }

  void mapRepairRenamesEachPair() {
    test::ScopedRecorder rec;
    ui::ToolWindow* w = driver_->open("修复MAP热点按钮");
    QPlainTextEdit* code = control<QPlainTextEdit>(w, "map热点源码编辑框");
    // Two images each followed by a map of the same name, a third image with no map after it, and
    // a link that has the word Map in both its address and its text. Only the first two pairs may
    // change.
    code->setPlainText(
        "<a href=\"https://shop.test/Map\">Map</a>\n"
        "<img src=\"1.jpg\" usemap=\"#Map\"><map name=\"Map\"><area href=\"https://shop.test/1\"></map>\n"
        "<img src=\"2.jpg\" usemap=\"#Map\"><map name=\"Map\"><area href=\"https://shop.test/2\"></map>\n"
        "<img src=\"3.jpg\" usemap=\"#Map\">");
    click(w, "一键修复热点按钮");
    QCOMPARE(rec->lastMessage(), QStringLiteral("修复成功！"));
    const QString result = code->toPlainText();
    QCOMPARE(clipboard(), result);
    // The new names have a fixed start, then a lower-case, an upper-case and a lower-case letter
    // and three digits. The varying part is not known beforehand, so the test compares the names
    // with each other.
    const QRegularExpression name("velmora_redian_[a-z][A-Z][a-z][0-9]{3}");
    QStringList names;
    for (auto it = name.globalMatch(result); it.hasNext();) names << it.next().captured();
    // Two names for each repaired pair, one in usemap and one in the map tag. A fifth would mean
    // that the third image or the link had been changed.
    QCOMPARE(names.size(), 4);
    // Matches come in text order, so 0 and 1 belong to the first image and its map, 2 and 3 to the
    // second. Names must agree within a pair and differ between pairs, or both images would lead
    // to the same map.
    QCOMPARE(names[0], names[1]);
    QCOMPARE(names[2], names[3]);
    QVERIFY(names[0] != names[2]);
    QVERIFY(result.startsWith("<a href=\"https://shop.test/Map\">Map</a>"));  // the link keeps its text
    QVERIFY(result.endsWith("<img src=\"3.jpg\" usemap=\"#Map\">"));          // no declaration: left alone

    // Code without maps is copied as it is.
    code->setPlainText("<p>无热点</p>");
    // Having nothing to repair is not an error: the same success message appears, and the code
    // still reaches the clipboard.
    click(w, "一键修复热点按钮");
    QCOMPARE(clipboard(), QStringLiteral("<p>无热点</p>"));
    QCOMPARE(rec->lastMessage(), QStringLiteral("修复成功！"));

    // Double click empties the box; the clear button too.
    QTest::mouseDClick(code->viewport(), Qt::LeftButton);
    QVERIFY(code->toPlainText().isEmpty());
    code->setPlainText("x");
    click(w, "清空热点按钮");
    QVERIFY(code->toPlainText().isEmpty());
    QCOMPARE(w->focusWidget(), code);
  }

  void sliceImageSwapPairsInOrder() {
    test::ScopedRecorder rec;
    ui::ToolWindow* w = driver_->open("切片一键换图代码按钮");
    control<QPlainTextEdit>(w, "源切片代码内容编辑框1")
        ->setPlainText("<img src=\"images/a.jpg\"><img src=\"\"><img src=\"images/c.jpg\"><img src=\"images/d.jpg\">");
    control<QPlainTextEdit>(w, "图片空间代码编辑框2")
        ->setPlainText("<img src=\"https://img.test/images/c.jpg\"><img src=\"https://img.test/2.jpg\">"
                       "<img src=\"https://img.test/3.jpg\">");
    click(w, "点击一键换图按钮");
    // Pairing goes by position, not by file name: a.jpg takes the first new address although that
    // one ends in c.jpg. The empty src stays empty but uses up 2.jpg, so the third image gets
    // 3.jpg, and the fourth has no partner and stays. The first new address contains
    // "images/c.jpg", the third old one, so replacing that text throughout the code would damage
    // the first result.
    const QString expected =
        "<img src=\"https://img.test/images/c.jpg\"><img src=\"\"><img src=\"https://img.test/3.jpg\">"
        "<img src=\"images/d.jpg\">";
    // The result takes the place of the new addresses in the second box, so that box must be
    // filled again before another run.
    QCOMPARE(control<QPlainTextEdit>(w, "图片空间代码编辑框2")->toPlainText(), expected);
    QCOMPARE(clipboard(), expected);
    QCOMPARE(rec->messages.size(), 1);
    QCOMPARE(rec->lastMessage(), QStringLiteral("替换并复制成功！"));

    // A hundred slices: the warning first, then the swap goes on.
    QString many;
    // Exactly 100 slices, which is already enough for the warning.
    for (int i = 0; i < 100; ++i) many += QStringLiteral("<img src=\"images/%1.jpg\">").arg(i);
    control<QPlainTextEdit>(w, "源切片代码内容编辑框1")->setPlainText(many);
    control<QPlainTextEdit>(w, "图片空间代码编辑框2")->setPlainText("<img src=\"https://img.test/0.jpg\">");
    // Drops the message of the first run, so that index 0 below is the warning and index 1 the
    // outcome of the swap.
    rec->messages.clear();
    click(w, "点击一键换图按钮");
    QCOMPARE(rec->messages.size(), 2);
    QCOMPARE(rec->messages[0].text, QStringLiteral("切片数量超过100个，请注意图片空间顺序，以防错乱！"));
    // One new address for a hundred slices: the first is swapped, and those without a partner keep
    // what they had.
    QVERIFY(clipboard().startsWith("<img src=\"https://img.test/0.jpg\"><img src=\"images/1.jpg\">"));
  }

  void sliceUploadPathPointsAtTheDesktop() {
    test::ScopedRecorder rec;
    ui::ToolWindow* w = driver_->open("一键上传详情切片按钮");
    QPlainTextEdit* code = control<QPlainTextEdit>(w, "一键源切片代码编辑框4");
    code->setPlainText("<img src=\"images/x.jpg\">");
    click(w, "一键上传详情切片生成按钮");
    QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    // Qt normally returns the folder without a closing slash, and the expected address needs
    // exactly one before "images".
    if (!desktop.endsWith('/')) desktop += '/';
    QCOMPARE(clipboard(), "<img src=\"FILE://" + desktop + "images/x.jpg\">");
    QCOMPARE(rec->lastMessage(), QStringLiteral("复制成功"));

    auto* program = control<QRadioButton>(w, "运行目录单选框1");
    QTest::mouseClick(program, Qt::LeftButton);
    // Choosing a folder hands the focus back to the code box, so the user can go on pasting.
    QCOMPARE(w->focusWidget(), code);
    click(w, "一键上传详情切片生成按钮");
    // The code box was not filled again after the first run, yet the path now starts at the
    // program's folder with no trace of the desktop path.
    QCOMPARE(clipboard(), "<img src=\"FILE://" + QCoreApplication::applicationDirPath() + "/images/x.jpg\">");
  }

  void descriptionGapFramesTheContent() {
    test::ScopedRecorder rec;
    Settings s = previous_;
    // The website address appears in the data-title of the generated frame, so it is fixed here
    // before the window opens. init() undoes the change before the next slot.
    s.ini.setValue("addresses", "website", "https://velmora.test/");
    setSettings(s);
    ui::ToolWindow* w = driver_->open("消除详情空隙按钮");
    QPlainTextEdit* content = control<QPlainTextEdit>(w, "描述内容编辑框");
    QCOMPARE(content->toPlainText(), QString());
    QCOMPARE(content->placeholderText(), QStringLiteral("请输入描述代码内容"));
    control<QLineEdit>(w, "高度编辑框")->setText("800");
    // Only the p tags may become div. The other tags are there to catch loose matching: pre begins
    // with a p, while map and sup end with one.
    content->setPlainText("<p>说明</p><map name=\"m\"></map><pre>代码</pre><sup>1</sup>");
    click(w, "点击生成按钮1");
    const QString changed = "<div>说明</div><map name=\"m\"></map><pre>代码</pre><sup>1</sup>";
    QCOMPARE(content->toPlainText(), changed);
    // The height typed in, 800, appears in all three nested frames, while the width is 790
    // throughout. The innermost frame is moved up by one pixel, and the lines end in CRLF, so the
    // comparison is exact to the character.
    QCOMPARE(clipboard(), "<div data-title=\"代码来自Velmora装修助手 https://velmora.test/\" "
                          "style=\"width:790px;height:800px;\">\r\n"
                          "   <div class=\"sn-simple-logo\" style=\"width:790px;height:800px;left:auto; top:auto;\">\r\n"
                          "      <div class=\"sn-simple-logo\" style=\"width:790px;height:800px;left:auto; top:-1px;\" >\r\n" +
                              changed + "\r\n      </div>\r\n   </div>\r\n</div>\r\n");
    QCOMPARE(rec->lastMessage(), QStringLiteral("生成代码并复制成功！快CTRL+V粘贴到店铺吧！"));
    click(w, "清空代码按钮");
    QVERIFY(content->toPlainText().isEmpty());
    QVERIFY(control<QLineEdit>(w, "高度编辑框")->text().isEmpty());
    QCOMPARE(w->focusWidget(), control<QLineEdit>(w, "高度编辑框"));
  }

  void sliceLinkWrapsEveryImage() {
    test::ScopedRecorder rec;
    ui::ToolWindow* w = driver_->open("切片批量加链接按钮");
    QPlainTextEdit* code = control<QPlainTextEdit>(w, "切片源代码编辑框");
    auto* hover = control<QLabel>(w, "标签1");
    QVERIFY(hover->isHidden());
    code->setPlainText("<td><img src=\"a.jpg\" alt=\"\"></td><td><img src=\"b.jpg\"></td>");
    click(w, "切片加链接按钮1");
    // Each image gets a link of its own inside its cell, and the other attributes stay. The style
    // is put in straight after "<img" with a space behind it, and the space already there follows,
    // hence the two spaces before src.
    QCOMPARE(clipboard(), QStringLiteral("<td><a target=\"_blank\" href=\"#\"><img style=\"display:block;\"  src=\"a.jpg\" "
                                         "alt=\"\"></a></td><td><a target=\"_blank\" href=\"#\"><img "
                                         "style=\"display:block;\"  src=\"b.jpg\"></a></td>"));
    QCOMPARE(rec->lastMessage(), QStringLiteral("批量添加成功！"));

    // Sent by hand so that the result does not depend on where the real mouse pointer is.
    // sendEvent() delivers at once and does not take ownership, so events on the stack are fine
    // and enter can be used again below.
    QEvent enter(QEvent::Enter), leave(QEvent::Leave);
    QApplication::sendEvent(code->viewport(), &enter);
    QVERIFY(!hover->isHidden());
    QCOMPARE(hover->text(), QStringLiteral("双击可清空"));
    QApplication::sendEvent(code, &leave);
    QVERIFY(hover->isHidden());
    QTest::mouseDClick(code->viewport(), Qt::LeftButton);
    QVERIFY(code->toPlainText().isEmpty());
    QApplication::sendEvent(code->viewport(), &enter);
    // The hint about double-clicking depends on the box having text, not only on the pointer being
    // over it.
    QVERIFY(hover->isHidden());  // nothing to clear
  }

  void tablesThroughTheirWindows() {
    test::ScopedRecorder rec;
    ui::ToolWindow* w = driver_->open("消除热点边框按钮");
    QPlainTextEdit* code = control<QPlainTextEdit>(w, "热点编辑框2");
    code->setPlainText("<area href=\"a\">");
    click(w, "点击去热点边框");
    click(w, "点击去热点边框");  // the result replaced the input: the style goes in twice
    const QString twice = "<area style=\"outline:none;\" style=\"outline:none;\" href=\"a\">";
    QCOMPARE(code->toPlainText(), twice);
    QCOMPARE(clipboard(), twice);
    QCOMPARE(rec->lastMessage(), QStringLiteral("已消除边框并复制成功！快CTRL+V粘贴到店铺吧！"));

    // From here w stands for the next tool. The earlier window stays open until cleanup() closes
    // them all.
    w = driver_->open("消除切片空隙按钮");
    control<QPlainTextEdit>(w, "切片内容编辑框")->setPlainText("<td><img src=\"a.jpg\">&nbsp;</td>");
    click(w, "消除切片空隙按钮1");
    // Three changes in one pass: the cell is aligned to the top, the image becomes a block, and
    // the &nbsp; after it is dropped.
    QCOMPARE(clipboard(), QStringLiteral("<td valign=\"top\"><img style=\"display:block;\"  src=\"a.jpg\"></td>"));
    QCOMPARE(rec->lastMessage(), QStringLiteral("成功消除切片空隙并复制！快CTRL+V粘贴到店铺吧！"));

    w = driver_->open("修复图片地址按钮");
    QPlainTextEdit* source = control<QPlainTextEdit>(w, "修复图片地址源代码编辑框");
    auto* hint = control<QLabel>(w, "代码内容放这里透明标签");
    QCOMPARE(hint->text(), QStringLiteral("请输入代码内容"));
    source->setPlainText("<img src=\"https://img.alicdn.com/imgextra/i1/O1CN01a.jpg_.webp\">");
    click(w, "修复图片地址按钮1");
    // The "_.webp" ending is cut off, which leaves the .jpg address, and https becomes http.
    QCOMPARE(clipboard(), QStringLiteral("<img src=\"http://img.alicdn.com/imgextra/i1/O1CN01a.jpg\">"));
    QCOMPARE(rec->lastMessage(), QStringLiteral("成功修复图片地址！"));
    // This tool gives its result only to the clipboard. The hotspot border tool above also writes
    // it back into its box.
    QCOMPARE(source->toPlainText(), QStringLiteral("<img src=\"https://img.alicdn.com/imgextra/i1/O1CN01a.jpg_.webp\">"));
    click(w, "清空代码按钮");
    QVERIFY(source->toPlainText().isEmpty());
    QVERIFY(hint->isHidden());
  }

  void imageMoveAgainstTheService() {
    test::ScopedRecorder rec;
    // Set before the window is opened, so that the tool finds the fixture host from the start.
    useShortLinkHost(kShortHost);
    ui::ToolWindow* w = driver_->open("图片搬家转换按钮");
    QPlainTextEdit* code = control<QPlainTextEdit>(w, "编辑框_图片搬家转换");
    auto* button = control<QPushButton>(w, "点击一键搬家转换按钮");
    code->setPlainText("<img src=\"https://img.test/a.jpg?x=1&y=2_.webp\"><img src=\"//img.test/b.jpg\">");
    QTest::mouseClick(button, Qt::LeftButton);
    // The click returns while the conversion is still under way, so the busy caption can be read
    // before the event loop runs again.
    QCOMPARE(button->text(), QStringLiteral("正在转换中..."));
    // The button is enabled again when the run is over. The macro keeps the event loop going
    // meanwhile, which the window needs to receive its results.
    QTRY_VERIFY_WITH_TIMEOUT(button->isEnabled(), 20000);
    QCOMPARE(button->text(), QStringLiteral("点击一键搬家转换"));
    // The links are made from prepared addresses: "_.webp" is removed, https becomes http, and the
    // address starting with // gets http: in front. The query x=1&y=2 has to survive.
    const QString expected =
        "<img src=\"" + linkFor("http://img.test/a.jpg?x=1&y=2") + "\"><img src=\"" + linkFor("http://img.test/b.jpg") + "\">";
    QCOMPARE(code->toPlainText(), expected);
    QCOMPARE(clipboard(), expected);
    QCOMPARE(rec->lastMessage(), QStringLiteral("转换成功！快复制到淘宝助理搬家吧~"));
    auto* bar = control<QProgressBar>(w, "转换进度条");
    // The bar counts images: two in the code, both done.
    QCOMPARE(bar->value(), 2);
    QCOMPARE(bar->maximum(), 2);
    const auto log = server_->requests();
    QCOMPARE(int(log.size()), 2);
    // The address has an & of its own. Unless it is percent-encoded, "y=2" would arrive as a
    // separate form field and the service would shorten only part of the address.
    QCOMPARE(QString::fromStdString(log[0].body),
             QStringLiteral("url=%1&alias=&access_type=web")
                 .arg(QString::fromStdString(percentEncode("http://img.test/a.jpg?x=1&y=2"))));

    // Failures keep their addresses, and the message says how many.
    server_->clearRequests();
    // Three addresses that give no usable link, so the code must come out exactly as it went in.
    const QString failing = "<img src=\"http://img.test/fail500.jpg\"><img src=\"http://img.test/empty.jpg\">"
                            "<img src=\"http://img.test/elsewhere.jpg\">";
    code->setPlainText(failing);
    QTest::mouseClick(button, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(button->isEnabled(), 20000);
    QCOMPARE(code->toPlainText(), failing);
    QVERIFY2(rec->lastMessage().contains("3个"), qPrintable(rec->lastMessage()));
    // One request for each image: a failure neither stops the remaining images nor makes the tool
    // ask again.
    QCOMPARE(int(server_->requests().size()), 3);
  }

  void imageMoveWithoutAServiceChangesNothing() {
    test::ScopedRecorder rec;
    // An empty host counts as no service. The tool must say so and leave the box and the clipboard
    // alone.
    useShortLinkHost("");
    ui::ToolWindow* w = driver_->open("图片搬家转换按钮");
    QPlainTextEdit* code = control<QPlainTextEdit>(w, "编辑框_图片搬家转换");
    code->setPlainText("<img src=\"https://img.test/a.jpg\">");
    setClipboard("kept");
    click(w, "点击一键搬家转换按钮");
    QVERIFY(rec->lastMessage().contains("未设置短链接服务"));
    QCOMPARE(code->toPlainText(), QStringLiteral("<img src=\"https://img.test/a.jpg\">"));
    QCOMPARE(clipboard(), QStringLiteral("kept"));
    // The server is running, so an empty log shows that the tool stopped before sending anything.
    QVERIFY(server_->requests().empty());
  }

  void imageMoveClosedMidRunDeliversNothing() {
    test::ScopedRecorder rec;
    useShortLinkHost(kShortHost);
    // A QPointer turns null if the window is deleted on closing, where a plain pointer would be
    // left dangling.
    QPointer<ui::ToolWindow> w = driver_->open("图片搬家转换按钮");
    control<QPlainTextEdit>(w, "编辑框_图片搬家转换")->setPlainText("<img src=\"http://img.test/slow.jpg\">");
    setClipboard("kept");
    click(w, "点击一键搬家转换按钮");
    // Closing must happen in the middle of a run, so the test waits until the request has reached
    // the server. Closing earlier might only test a job that had not begun.
    QTRY_VERIFY_WITH_TIMEOUT(!server_->requests().empty(), 5000);
    w->close();
    // First the job has to end, then the events it may have queued have to be handled. Without
    // both steps the checks below could pass just because a late result had not arrived yet.
    ui::waitForJobs();
    QCoreApplication::processEvents();
    QVERIFY(rec->messages.isEmpty());
    QCOMPARE(clipboard(), QStringLiteral("kept"));
  }

  void imageMoveSlowServiceEndsByTheTimeLimit() {
    test::ScopedRecorder rec;
    // The total limit is one second here, against the usual 20.
    useShortLinkHost(kShortHost, 1000);
    ui::ToolWindow* w = driver_->open("图片搬家转换按钮");
    QPlainTextEdit* code = control<QPlainTextEdit>(w, "编辑框_图片搬家转换");
    code->setPlainText("<img src=\"http://img.test/slow.jpg\">");
    auto* button = control<QPushButton>(w, "点击一键搬家转换按钮");
    QTest::mouseClick(button, Qt::LeftButton);
    // The wait allows 2.9 seconds for a one-second limit, so the run has to be ended by the limit
    // and not by the test's longer default wait.
    QTRY_VERIFY_WITH_TIMEOUT(button->isEnabled(), 2900);
    QCOMPARE(code->toPlainText(), QStringLiteral("<img src=\"http://img.test/slow.jpg\">"));
    // Running out of time counts as a failed image: the message reports one, and its address stays
    // in the code.
    QVERIFY(rec->lastMessage().contains("1个"));
  }
};

// Defines a main() of its own, as the other test source does, so the two are built as separate
// programs.
QTEST_MAIN(RepairToolsTest)
#include "test_repair_tools.moc"
