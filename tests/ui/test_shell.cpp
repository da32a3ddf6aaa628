// Tray events, the tray menu's entries, the help window and the code preview window.
#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QtTest>

#include "app/code_preview_tool.h"
#include "app/help_window.h"
#include "app/main_window.h"
#include "app/share_links.h"
#include "app/tray_controller.h"
#include "core/settings.h"
#include "core/text_util.h"
#include "core/ui/tool_window.h"
#include "tests/support/recording_services.h"

using namespace velmora;

namespace {

// Measures from the outer frame, title bar included, to the screen area that excludes taskbars.
// The manhattan length adds the horizontal and vertical distance, so being off by (1, 1) gives 2
// and passes while (2, 1) gives 3 and fails. The slack absorbs integer rounding when a width or
// height is even.
bool centred(const QWidget& w) {
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  return (w.frameGeometry().center() - area.center()).manhattanLength() <= 2;
}

}  // namespace

// Qt Test runs each private slot as a separate case, with init() before it and cleanup() after it.
// The cases build a real main window, drive it through menu entries and controls found by object
// name, and read the effects from a ScopedRecorder, which collects the messages, addresses and
// files the program would have shown or opened. Settings are shared by the whole process, so a
// case may change them only between init() and cleanup().
class ShellTest : public QObject {
  Q_OBJECT

  Settings saved;

  // Lays test addresses over a copy of the saved settings, so values not named here keep what they
  // had. It reads `saved`, which must be filled first.
  void configure() {
    Settings s = saved;
    s.ini.setValue("addresses", "website", "http://www.velmora.test/");
    s.ini.setValue("addresses", "support_contact", "https://support.test/chat");
    s.ini.setValue("addresses", "user_group_1", "https://group.test/join?g=1");
    s.ini.setValue("addresses", "user_group_2", "https://group.test/join?g=2");
    s.ini.setValue("addresses", "share_qzone", "https://qz.test");
    s.ini.setValue("addresses", "share_weibo", "https://wb.test");
    s.ini.setValue("addresses", "share_tencent_weibo", "");
    s.ini.setValue("addresses", "share_friends_and_groups", "https://qq.test");
    s.ini.setValue("addresses", "share_picture", "https://img.test/p.png");
    setSettings(s);
  }

  // Looks up a descendant at any depth by type and object name. A missing control aborts the whole
  // test program instead of returning null, so callers use the result without checking it. The
  // name is a UTF-8 literal and has to match the object name exactly.
  template <typename T>
  T* child(QWidget* w, const char* name) {
    auto* c = w->findChild<T*>(QString::fromUtf8(name));
    if (!c) qFatal("missing control %s", name);
    return c;
  }

  // Opens the window by the object name of its button, then narrows the general tool window to the
  // preview type. The cast gives null both for no window and for a window of another type, and
  // either one aborts the run.
  CodePreviewTool* openPreview(MainWindow& w) {
    auto* tool = qobject_cast<CodePreviewTool*>(w.openTool(QStringLiteral("代码预览器按钮")));
    if (!tool) qFatal("the code preview window did not open");
    return tool;
  }

 private slots:
  // The order matters: configure() builds on `saved`, and cleanup() puts `saved` back.
  void init() {
    saved = settings();
    configure();
  }
  // Qt Test calls this after a failed case as well, so one failure does not leak its addresses
  // into the next case.
  void cleanup() { setSettings(saved); }

  // Emits the icon's activated signal directly, so no real click in a system tray is needed. A
  // Trigger toggles the window: hidden when it was visible, shown and centred when it was hidden.
  void trayClicksHideAndRestore() {
    MainWindow w;
    TrayController tray(&w);
    tray.install();
    tray.install();
    QCOMPARE(tray.findChildren<QSystemTrayIcon*>().size(), 1);  // replaced, never doubled
    QSystemTrayIcon* icon = tray.trayIcon();
    QCOMPARE(icon->toolTip(), QStringLiteral("Velmora装修助手！"));
    w.show();
    // Moved to the corner on purpose. Without this, the centring check below could pass on the
    // place where the window first opened.
    w.move(0, 0);
    emit icon->activated(QSystemTrayIcon::Trigger);
    QVERIFY(!w.isVisible());
    emit icon->activated(QSystemTrayIcon::Trigger);
    QVERIFY(w.isVisible());
    QVERIFY(centred(w));

    // A double click arrives as a click and a double click: the window ends as it was.
    emit icon->activated(QSystemTrayIcon::Trigger);
    emit icon->activated(QSystemTrayIcon::DoubleClick);
    QVERIFY(w.isVisible());

    emit icon->activated(QSystemTrayIcon::Context);
    // Polls rather than checking once, since a popup may need a turn of the event loop before it
    // is visible. The menu belongs to the main window, not to the icon.
    QTRY_VERIFY(w.trayMenu()->isVisible());
    w.trayMenu()->hide();
  }

  // install() is never called here, so this also shows that the menu entries work without a tray
  // icon.
  void menuShowsAndHides() {
    test::ScopedRecorder rec;
    MainWindow w;
    TrayController tray(&w);
    w.show();
    w.move(0, 0);
    w.menuAction(QStringLiteral("隐藏软件"))->trigger();
    QVERIFY(!w.isVisible());
    w.menuAction(QStringLiteral("显示软件"))->trigger();
    QVERIFY(w.isVisible());
    QVERIFY(centred(w));

    // Hidden, then a tool window that returns to the main window shows it again.
    ui::ToolWindow* tool = w.openTool(QStringLiteral("通用全屏代码按钮"));
    // A failed QVERIFY returns from the case, so the uses of `tool` below never see null.
    QVERIFY(tool);
    w.menuAction(QStringLiteral("隐藏软件"))->trigger();
    QVERIFY(!w.isVisible());
    QVERIFY(tool->isVisible());  // tool windows stay as they are
    tool->close();
    QVERIFY(w.isVisible());

    w.menuAction(QStringLiteral("访问官网"))->trigger();
    // Comparing the whole list, not just its last entry, also proves that hiding, showing and
    // closing opened no address.
    QCOMPARE(rec->openedUrls, QStringList{"http://www.velmora.test/"});
  }

  // Checks the share entries twice: against shareAddress() for the full address, and against
  // literal prefixes for the address format. The first alone would still pass if shareAddress()
  // itself built a wrong address.
  void shareEntriesOpenTheirAddresses() {
    test::ScopedRecorder rec;
    MainWindow w;
    TrayController tray(&w);
    // Taken from the settings that init() installed, so the expected addresses and the triggered
    // entries start from the same endpoints.
    const share::Config c = share::Config::fromSettings(settings());
    w.menuAction(QStringLiteral("分享到QQ空间"))->trigger();
    w.menuAction(QStringLiteral("分享到新浪微博"))->trigger();
    w.menuAction(QStringLiteral("分享到腾讯微博"))->trigger();  // no endpoint: nothing
    w.menuAction(QStringLiteral("分享到好友和群"))->trigger();
    // Three addresses for four triggered entries, in the order the entries were triggered.
    const QStringList expected = {
        QString::fromStdString(share::shareAddress(share::Target::Qzone, c)),
        QString::fromStdString(share::shareAddress(share::Target::Weibo, c)),
        QString::fromStdString(share::shareAddress(share::Target::FriendsAndGroups, c)),
    };
    // As the browser receives them: the opened address in its encoded form.
    QStringList opened;
    // The recorded strings may hold readable characters where shareAddress() has percent escapes.
    // Passing them through QUrl gives both sides the same form before they are compared.
    for (const QString& url : rec->openedUrls) opened << QUrl(url).toString(QUrl::FullyEncoded);
    QCOMPARE(opened, expected);
    // The prefixes stop where the share text begins, so they fix the host, path and parameter
    // order but not the wording.
    QVERIFY(rec->openedUrls[0].startsWith("https://qz.test/cgi-bin/qzshare/cgi_qzshare_onekey?url=http://www.velmora.test/&title="));
    QVERIFY(rec->openedUrls[1].startsWith("https://wb.test/share/share.php?title="));
    // This target links to the forum page: the configured site address with forum.php appended.
    QVERIFY(rec->openedUrls[2].startsWith("https://qq.test/widget/shareqq/index.html?url=http://www.velmora.test/forum.php&showcount=0&desc="));
    // A bare # would start the URL fragment, which a browser does not send, and the rest of the
    // share text would be lost. It has to travel as %23.
    for (const QString& url : opened) QVERIFY2(!url.contains('#') && url.contains("%23"), qPrintable(url));
  }

  // Follows the help window from the main window's settings button through its texts, pictures,
  // contacts and forum link.
  void helpWindowTextsAndContacts() {
    test::ScopedRecorder rec;
    MainWindow w;
    TrayController tray(&w);
    w.show();
    QTest::mouseClick(child<QAbstractButton>(&w, "软件设置按钮"), Qt::LeftButton);
    HelpWindow* help = nullptr;
    // The click hands nothing back, so the window is searched for among the top-level widgets. The
    // visibility test skips a help window that exists but is not on screen.
    for (QWidget* top : QApplication::topLevelWidgets())
      if (auto* h = qobject_cast<HelpWindow*>(top); h && h->isVisible()) help = h;
    QVERIFY(help);
    QCOMPARE(help->windowTitle(), QStringLiteral("☆软件帮助说明☆"));
    // The menu entry brings the same window forward.
    w.menuAction(QStringLiteral("软件帮助"))->trigger();
    // Comparing pointers shows that the button, the menu entry and openHelp() share one window
    // while it is open.
    QCOMPARE(tray.openHelp(), help);

    QVERIFY(child<QLabel>(help, "透明标签1")->text().startsWith(QStringLiteral("①")));
    QVERIFY(child<QLabel>(help, "透明标签1")->text().contains(QStringLiteral("②")));
    for (const char* n : {"③", "④", "⑤"}) QVERIFY(child<QLabel>(help, "透明标签2")->text().contains(QString::fromUtf8(n)));
    QLabel* feedback = child<QLabel>(help, "透明标签3");
    QCOMPARE(feedback->text(), QStringLiteral("请联系              进行反馈或者关注本人微信公众号↓(扫一扫)"));
    QCOMPARE(child<QLabel>(help, "透明标签4")->text(), QStringLiteral("⑥欢迎进入天猫淘宝美工交流群."));
    const QString maker = child<QLabel>(help, "透明标签19")->text();
    QVERIFY(maker.contains(QStringLiteral("版本2.4")) && maker.contains(QStringLiteral("2017.01.12")));
    for (const char* picture : {"QQ在线图片框1", "加入QQ群", "图片框2", "图片框3"})
      QVERIFY2(!child<QLabel>(help, picture)->pixmap().isNull(), picture);

    // The contact picture sits in the blank stretch of the feedback line, after "请联系".
    QLabel* contact = child<QLabel>(help, "QQ在线图片框1");
    // The gap is measured in the label's own font, because its place depends on how wide the
    // characters are drawn. The picture must start at or after the end of the first three
    // characters and end before the blanks do.
    const QFontMetrics fm(feedback->font());
    QVERIFY(contact->x() >= feedback->x() + fm.horizontalAdvance(QStringLiteral("请联系")));
    // QRect::right() is x + width - 1, the last column the picture covers, so equality still keeps
    // it inside the gap.
    QVERIFY(contact->geometry().right() <= feedback->x() + fm.horizontalAdvance(QStringLiteral("请联系              ")));
    QCOMPARE(contact->y(), feedback->y());

    QTest::mouseClick(contact, Qt::LeftButton);
    QCOMPARE(rec->lastMessage(), QStringLiteral("请直接表明问题，谢谢配合！\r\n本软件以外的问题拒绝回答！"));
    QCOMPARE(rec->lastTitle(), QStringLiteral("温馨提示！"));
    QCOMPARE(rec->openedUrls, QStringList{"https://support.test/chat"});
    QTest::mouseClick(child<QLabel>(help, "加入QQ群"), Qt::LeftButton);
    QCOMPARE(rec->lastMessage(), QStringLiteral("请遵守群规则，谢谢配合！\r\n禁止一切广告，敬请谅解！"));
    QCOMPARE(rec->lastTitle(), QStringLiteral("温馨提示！"));
    // mid(1) skips the support address recorded by the previous click. One click on the group
    // picture opens both group addresses, in numbered order.
    QCOMPARE(rec->openedUrls.mid(1), (QStringList{"https://group.test/join?g=1", "https://group.test/join?g=2"}));

    QLabel* forum = child<QLabel>(help, "点击访问论坛超级链接框1");
    // Emitting the signal avoids having to aim a click at the link's pixels. The "#" passed here
    // is not what gets opened: the address comes from the configured site.
    emit forum->linkActivated(QStringLiteral("#"));
    QCOMPARE(rec->openedUrls.last(), QStringLiteral("http://www.velmora.test/forum.php"));
    auto* flash = child<QTimer>(help, "点击访问论坛时钟1");
    QVERIFY(flash->isActive());
    QCOMPARE(flash->interval(), 100);
    help->close();
  }

  // The counterpart of the contact checks above: without addresses, the same clicks must stay
  // silent.
  void unconfiguredContactsDoNothing() {
    test::ScopedRecorder rec;
    Settings s = settings();
    for (const char* key : {"support_contact", "user_group_1", "user_group_2", "website"}) s.ini.setValue("addresses", key, "");
    // Installed before the windows are built, so the case holds whether an address is read at
    // construction or at the click.
    setSettings(s);
    MainWindow w;
    TrayController tray(&w);
    HelpWindow* help = tray.openHelp();
    QTest::mouseClick(child<QLabel>(help, "QQ在线图片框1"), Qt::LeftButton);
    QTest::mouseClick(child<QLabel>(help, "加入QQ群"), Qt::LeftButton);
    emit child<QLabel>(help, "点击访问论坛超级链接框1")->linkActivated(QStringLiteral("#"));
    // The reminder message must not appear either, since no page would follow it.
    QVERIFY(rec->messages.isEmpty());
    QVERIFY(rec->openedUrls.isEmpty());
    help->close();
  }

  // Unlike a tray click or the show entry, closing the help window must not centre the main
  // window. Position (5, 7) is one that centring would visibly change.
  void closingHelpShowsTheMainWindowWhereItWas() {
    MainWindow w;
    TrayController tray(&w);
    w.show();
    w.move(5, 7);
    HelpWindow* help = tray.openHelp();
    // Hidden only after the help window is open, so it is the closing of that window that has to
    // bring it back.
    w.hide();
    help->close();
    QVERIFY(w.isVisible());
    QCOMPARE(w.pos(), QPoint(5, 7));
  }

  // Covers both starting states: a clipboard with text fills the box when the window opens, and a
  // cleared clipboard leaves it empty.
  void previewStartsFromTheClipboard() {
    test::ScopedRecorder rec;
    MainWindow w;
    QGuiApplication::clipboard()->setText(QStringLiteral("<p>剪贴板里的代码</p>"));
    CodePreviewTool* tool = openPreview(w);
    QCOMPARE(tool->windowTitle(), QStringLiteral("天猫淘宝代码效果预览"));
    auto* box = child<QPlainTextEdit>(tool, "预览效果内容编辑框1");
    QCOMPARE(box->toPlainText(), QStringLiteral("<p>剪贴板里的代码</p>"));
    QApplication::setActiveWindow(tool);
    // hasFocus() is true only inside the active window, so activation has to finish before focus
    // can be judged.
    QVERIFY(QTest::qWaitForWindowActive(tool));
    QVERIFY(box->hasFocus());
    QTest::mouseClick(child<QPushButton>(tool, "清空预览效果代码按钮1"), Qt::LeftButton);
    QVERIFY(box->toPlainText().isEmpty());
    QVERIFY(box->hasFocus());
    tool->close();

    QGuiApplication::clipboard()->clear();
    // The window is opened anew and the box looked up again, because neither old pointer is relied
    // on after close().
    tool = openPreview(w);
    box = child<QPlainTextEdit>(tool, "预览效果内容编辑框1");
    QVERIFY(box->toPlainText().isEmpty());
    QTest::mouseClick(child<QPushButton>(tool, "预览效果按钮"), Qt::LeftButton);
    QCOMPARE(rec->lastMessage(), QStringLiteral("请输入预览内容"));
    QCOMPARE(rec->lastTitle(), QStringLiteral("信息："));
    QVERIFY(rec->openedFiles.isEmpty());
    // Either answer is accepted: no path chosen yet, or a path with no file behind it.
    QVERIFY(tool->previewFilePath().isEmpty() || !QFile::exists(tool->previewFilePath()));
    tool->close();
  }

  void previewPageIsAShopPageInGbkAndGoesWithTheWindow() {
    test::ScopedRecorder rec;
    MainWindow w;
    w.show();
    // Minimised before the tool opens, so the last check of this case can tell whether closing the
    // tool restored it.
    w.showMinimized();
    QGuiApplication::clipboard()->clear();
    CodePreviewTool* tool = openPreview(w);
    auto* box = child<QPlainTextEdit>(tool, "预览效果内容编辑框1");
    auto* run = child<QPushButton>(tool, "预览效果按钮");

    // This snippet is built to trip simple text replacement. It repeats the placeholder wording,
    // carries a stray </body>, and holds quotes, Chinese characters and a full-width currency
    // sign. All of it must come out unchanged.
    const QString first = QStringLiteral("<div class=\"mine\">全屏海报 预览的内容放这里 ￥99 </body></div>");
    box->setPlainText(first);
    QTest::mouseClick(run, Qt::LeftButton);
    const QString path = tool->previewFilePath();
    QCOMPARE(rec->openedFiles, QStringList{path});
    QVERIFY(path.startsWith(QDir::tempPath() + "/"));
    QCOMPARE(QFileInfo(path).fileName(), QStringLiteral("Velmora代码生成器_效果预览.html"));

    // Reads the file afresh on each call, so it also serves after the second preview. A file that
    // cannot be opened gives an empty string, which fails the searches that follow.
    auto pageText = [&path] {
      QFile f(path);
      if (!f.open(QIODevice::ReadOnly)) return std::string();
      return f.readAll().toStdString();
    };
    const std::string bytes = pageText();
    // GBK on disk, and it says so.
    QVERIFY(bytes.find(fromUtf8("全屏海报")) != std::string::npos);
    // The literal here is UTF-8, so its absence rules out a page written in the wrong encoding.
    // These four characters take 12 bytes in UTF-8 and 8 in GBK.
    QVERIFY(bytes.find("全屏海报") == std::string::npos);
    const QString page = QString::fromStdString(toUtf8(bytes));
    QVERIFY(page.contains(QStringLiteral("charset=gbk")));
    // The code sits, as typed, in the body of the custom module of a whole shop page.
    QVERIFY(page.contains(QStringLiteral("<div class=\"skin-box-bd clear-fix\">") + first + QStringLiteral("</div>")));
    QCOMPARE(page.count(QStringLiteral("预览的内容放这里")), 1);  // only the user's own words
    for (const char* part : {"shop-sign", "shop-nav", "grid-m0", "J_TModule", "id=\"ft\"", "990px", "950px"})
      QVERIFY2(page.contains(QString::fromUtf8(part)), part);
    // The carousel script rides inline, inside the page's own body.
    QFile script(QStringLiteral(":/preview/twidget_carousel.js"));
    QVERIFY(script.open(QIODevice::ReadOnly));
    const qsizetype at = page.indexOf(QString::fromUtf8(script.readAll()));
    // indexOf gives -1 for a missing script, which fails the first comparison. lastIndexOf is
    // needed because the snippet contains a </body> of its own, and the script must not be placed
    // before that one.
    QVERIFY(at > page.indexOf(first) && at < page.lastIndexOf(QStringLiteral("</body>")));

    // A second preview starts from a fresh page.
    box->setPlainText(QStringLiteral("<p>第二次</p>"));
    QTest::mouseClick(run, Qt::LeftButton);
    const QString second = QString::fromStdString(toUtf8(pageText()));
    QVERIFY(second.contains(QStringLiteral("<div class=\"skin-box-bd clear-fix\"><p>第二次</p></div>")));
    QVERIFY(!second.contains(QStringLiteral("全屏海报")));
    // The same path twice: a second preview overwrites the page instead of leaving another file
    // behind.
    QCOMPARE(rec->openedFiles, (QStringList{path, path}));

    const QString folder = QFileInfo(path).absolutePath();
    tool->close();
    QVERIFY(!QFile::exists(path));
    // The folder must go too, which also shows that the page was not placed directly in the shared
    // temporary folder.
    QVERIFY(!QDir(folder).exists());
    QVERIFY(w.isMinimized());  // this window leaves the main window alone
  }

  void failedPreviewWriteOpensNothing() {
    test::ScopedRecorder rec;
    MainWindow w;
    CodePreviewTool* tool = openPreview(w);
    auto* box = child<QPlainTextEdit>(tool, "预览效果内容编辑框1");
    box->setPlainText(QStringLiteral("<p>一</p>"));
    auto* run = child<QPushButton>(tool, "预览效果按钮");
    QTest::mouseClick(run, Qt::LeftButton);
    const QString path = tool->previewFilePath();
    // The first preview succeeds, giving a known path and a count of 1 to compare with after the
    // failure.
    QCOMPARE(rec->openedFiles.size(), 1);
    // The page's folder is taken away and a file stands in its place: no write can succeed.
    const QString folder = QFileInfo(path).absolutePath();
    QVERIFY(QDir(folder).removeRecursively());
    QFile blocker(folder);
    // A plain file now holds the folder's name, so neither a folder nor a page beneath it can be
    // created. This works even for an account that ignores file permissions.
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    box->setPlainText(QStringLiteral("<p>二</p>"));
    QTest::mouseClick(run, Qt::LeftButton);
    // Still 1: after a failed write, the page must not be opened again as if it were new.
    QCOMPARE(rec->openedFiles.size(), 1);
    QCOMPARE(rec->lastMessage(), QStringLiteral("预览文件写入失败，请检查临时文件夹是否可写！"));
    tool->close();
    // The blocking file was made by the test, so the test removes it.
    QFile::remove(folder);
  }
};

// Creates the application object and runs the slots. The .moc include after it is required because
// the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(ShellTest)
#include "test_shell.moc"
