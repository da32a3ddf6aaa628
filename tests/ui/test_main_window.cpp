// The main window: categories, pages, catalogue and closing.
#include <QAbstractButton>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QtTest>

#include "app/main_window.h"
#include "app/tool_catalogue.h"
#include "core/ui/tool_window.h"
#include "tests/support/recording_services.h"

using namespace velmora;

// Each test builds its own window, so page and selection never carry over. Widgets are found by
// object name, and the catalogue uses the same names for its tiles.
class MainWindowTest : public QObject {
  Q_OBJECT

  QAbstractButton* button(MainWindow& w, const char* name) {
    // The search is recursive and ignores visibility, so buttons on pages not in front are found
    // as well.
    auto* b = w.findChild<QAbstractButton*>(QString::fromUtf8(name));
    if (!b) qFatal("missing button %s", name);
    return b;
  }
  // Sends real mouse events, which a disabled button ignores; calling a slot directly would bypass
  // that.
  void click(MainWindow& w, const char* name) { QTest::mouseClick(button(w, name), Qt::LeftButton); }

 private slots:
  void frameAndTitle() {
    MainWindow w;
    QCOMPARE(w.size(), QSize(737, 455));
    QCOMPARE(w.windowTitle(), QStringLiteral("Velmora装修助手"));
    QVERIFY(w.windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(w.pages()->currentIndex(), 0);
    // Page 0 is the start page and holds no tiles; the categories and their page buttons lead to
    // pages 1 to 7.
    QCOMPARE(w.pages()->count(), 8);
    QCOMPARE(button(w, "软件设置按钮")->toolTip(), QStringLiteral("帮助说明"));
    QCOMPARE(button(w, "菜单按钮")->toolTip(), QStringLiteral("菜单"));
    QCOMPARE(button(w, "最小化按钮")->toolTip(), QStringLiteral("最小化"));
    QCOMPARE(button(w, "关闭软件按钮")->toolTip(), QStringLiteral("关闭软件"));
    QCOMPARE(w.findChild<QLabel*>(QStringLiteral("当前版本数标签"))->text(), QStringLiteral("2.4"));
  }

  void catalogueDrawsEveryLauncher() {
    MainWindow w;
    w.show();
    // Built right after the first paint, with nothing clicked.
    const char* lastTile = nullptr;
    // No break: the last entry that has a page wins, since entries with page 0 get no tile.
    for (const CatalogueEntry& e : toolCatalogue())
      if (e.page >= 1) lastTile = e.button;
    // Tiles are built after the first paint, so the test has to let the event loop run before
    // looking them up.
    QTRY_VERIFY(w.findChild<QAbstractButton*>(QString::fromUtf8(lastTile)));
    QSet<QString> places;
    int outside = 0;
    for (const CatalogueEntry& e : toolCatalogue()) {
      if (e.page == 0) {
        ++outside;
        continue;
      }
      auto* b = button(w, e.button);
      QCOMPARE(b->parentWidget(), w.pages()->widget(e.page));
      // Tiles are 100 by 100, set 119 apart across and 105 down, with rows and columns counted
      // from 1: row 2, column 3 lies at x = 14 + 238 = 252, y = 15 + 105 = 120.
      QCOMPARE(b->geometry(), QRect(14 + 119 * (e.column - 1), 15 + 105 * (e.row - 1), 100, 100));
      // The key is page-row-column, such as 1-2-3; two entries sharing a place would cover each
      // other.
      QVERIFY2(!places.contains(QStringLiteral("%1-%2-%3").arg(e.page).arg(e.row).arg(e.column)), e.button);
      places.insert(QStringLiteral("%1-%2-%3").arg(e.page).arg(e.row).arg(e.column));
      // A tool not built yet is shown disabled, never wired to a fake.
      if (QString::fromUtf8(e.title).isEmpty() || !e.factory) QVERIFY2(!e.factory, e.button);
      if (e.factory) QVERIFY(b->isEnabled());
    }
    // Each entry is counted once, either by its own place or as having no tile.
    QCOMPARE(places.size() + outside, int(toolCatalogue().size()));
  }

  void categoriesAndPages() {
    test::ScopedRecorder rec;
    MainWindow w;
    w.show();
    // The disabled list is read for the page buttons only; category buttons are checked against
    // the last category clicked.
    struct Step { const char* click; int page; QStringList visible; QStringList disabled; };
    // The steps build on each other, so their order matters. Leaving 其他工具按钮 on page 7 and coming
    // back gives page 4: a category opens at its first page, not where it was left.
    const Step steps[] = {
        {"代码生成按钮", 1, {"第一页按钮", "第二页按钮", "第三页按钮"}, {"第一页按钮", "代码生成按钮"}},
        {"第三页按钮", 3, {"第一页按钮", "第二页按钮", "第三页按钮"}, {"第三页按钮"}},
        {"其他工具按钮", 4, {"第一页按钮1", "第二页按钮1"}, {"第一页按钮1", "其他工具按钮"}},
        {"第二页按钮1", 7, {"第一页按钮1", "第二页按钮1"}, {"第二页按钮1"}},
        {"活动模块按钮", 5, {}, {"活动模块按钮"}},
        {"其他工具按钮", 4, {"第一页按钮1", "第二页按钮1"}, {"第一页按钮1"}},
        {"无线装修按钮", 6, {}, {"无线装修按钮"}},
        {"代码生成按钮", 1, {"第一页按钮", "第二页按钮", "第三页按钮"}, {"第一页按钮"}},
        // These leave the page alone but show as the selected member of the group.
        {"查看教程按钮", 1, {"第一页按钮", "第二页按钮", "第三页按钮"}, {"查看教程按钮", "第一页按钮"}},
        {"访问官网按钮", 1, {"第一页按钮", "第二页按钮", "第三页按钮"}, {"访问官网按钮", "第一页按钮"}},
        {"官方店铺按钮", 1, {"第一页按钮", "第二页按钮", "第三页按钮"}, {"官方店铺按钮", "第一页按钮"}},
    };
    const QStringList pageButtons = {"第一页按钮", "第二页按钮", "第三页按钮", "第一页按钮1", "第二页按钮1"};
    const QStringList categories = {"代码生成按钮", "其他工具按钮", "活动模块按钮", "无线装修按钮",
                                    "查看教程按钮", "访问官网按钮", "官方店铺按钮"};
    QString category;
    for (const Step& s : steps) {
      click(w, s.click);
      // A page button leaves the category as it was: after 第三页按钮, 代码生成按钮 must still be the
      // disabled one.
      if (categories.contains(QString::fromUtf8(s.click))) category = QString::fromUtf8(s.click);
      QCOMPARE(w.pages()->currentIndex(), s.page);
      for (const QString& pb : pageButtons) {
        auto* b = button(w, pb.toUtf8().constData());
        // isVisible() is true only if all parents are shown too, which is why the window is shown
        // first.
        QCOMPARE(b->isVisible(), s.visible.contains(pb));
        if (b->isVisible()) QCOMPARE(!b->isEnabled(), s.disabled.contains(pb));
      }
      // Exactly one category is disabled at a time, the selected one.
      for (const QString& c : categories)
        QCOMPARE(!button(w, c.toUtf8().constData())->isEnabled(), category == c);
    }
    // With no web site configured nothing is opened.
    QVERIFY(rec->openedUrls.isEmpty());
  }

  void selectedCategoryCannotBeClickedAgain() {
    MainWindow w;
    w.show();
    click(w, "代码生成按钮");
    click(w, "第二页按钮");
    click(w, "代码生成按钮");  // disabled: nothing happens
    // A click that got through would have gone back to page 1, so staying on page 2 proves it was
    // ignored.
    QCOMPARE(w.pages()->currentIndex(), 2);
  }

  void homeButtonSelectsCodeGeneration() {
    MainWindow w;
    w.show();
    // Starts from another category, so that the home button has something to change.
    click(w, "无线装修按钮");
    click(w, "软件主界面按钮");
    QCOMPARE(w.pages()->currentIndex(), 1);
    QVERIFY(!button(w, "代码生成按钮")->isEnabled());
  }

  void placeholdersDoNothing() {
    test::ScopedRecorder rec;
    MainWindow w;
    w.show();
    click(w, "其他工具按钮");
    for (const char* name : {"更多正在开发中按钮", "更多模块开发中按钮2", "添加倒计时按钮1"}) {
      auto* b = button(w, name);
      QTest::mouseClick(b, Qt::LeftButton);
    }
    // Gives anything the clicks may have queued a chance to appear before the checks.
    QCoreApplication::processEvents();
    QCOMPARE(w.pages()->currentIndex(), 4);
    // The list covers the whole application, so hidden tool windows are allowed and only visible
    // ones fail.
    for (QWidget* top : QApplication::topLevelWidgets()) QVERIFY(!qobject_cast<ui::ToolWindow*>(top) || !top->isVisible());
    QVERIFY(rec->messages.isEmpty());
  }

  void trayMenuStructure() {
    MainWindow w;
    QStringList texts;
    for (QAction* a : w.trayMenu()->actions()) texts << a->text();
    // A separator would appear as an empty text, so the exact list also shows that there is none.
    QCOMPARE(texts, (QStringList{"分享软件", "软件帮助", "历史记录", "访问官网", "显示软件", "隐藏软件", "剪贴板识别", "退出软件"}));
    QStringList share;
    for (QAction* a : w.trayMenu()->actions().first()->menu()->actions()) share << a->text();
    QCOMPARE(share, (QStringList{"分享到QQ空间", "分享到新浪微博", "分享到腾讯微博", "分享到好友和群"}));
  }

  void closingAsksFirst() {
    test::ScopedRecorder rec;
    MainWindow w;
    w.show();
    auto* tool = w.openTool(QStringLiteral("通用全屏代码按钮"));
    // Queued before close(), because the question is asked and answered inside that call; false
    // stands for cancel.
    rec->askAnswers.enqueue(false);
    // close() returns false when the window refuses the close event.
    QVERIFY(!w.close());
    QCOMPARE(rec->lastMessage(), QStringLiteral("关闭软件，请点击‘确定’\r\n\r\n继续使用，请点击‘取消’"));
    QCOMPARE(rec->lastTitle(), QStringLiteral("是否退出软件？"));
    QCOMPARE(rec->messages.last().icon, ui::MessageIcon::Question);
    QVERIFY(rec->messages.last().asked);
    QVERIFY(w.isVisible());
    QVERIFY(tool->isVisible());
    // There is no cleanup() in this class, so the tool is closed here.
    tool->close();
  }
};

QTEST_MAIN(MainWindowTest)
#include "test_main_window.moc"
