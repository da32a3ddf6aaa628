// Finding a tool from the main window's search field, and the clipboard bar that offers
// the tools taking what was copied.
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QStandardPaths>
#include <QToolButton>
#include <QtTest>

#include "app/clipboard_bar.h"
#include "app/main_window.h"
#include "app/tool_catalogue.h"
#include "app/tool_search.h"
#include "core/ui/tool_window.h"
#include "tests/support/window_driver.h"

using namespace velmora;

namespace {

// Reduces hits to their button names and keeps the order of the search, so first() is the best
// hit.
QStringList buttons(const std::vector<SearchHit>& hits) {
  QStringList out;
  for (const SearchHit& h : hits) out << h.button;
  return out;
}

}  // namespace

// The search tests query the shared index directly or drive the field by keys. The clipboard tests
// call check() themselves, except one that relies on the bar noticing the change.
class SearchAndClipboardTest : public QObject {
  Q_OBJECT

 private slots:
  // Sends QStandardPaths to its test locations, so what is stored through them stays apart from
  // the user's own files.
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

  // Fills two strings from one title: full syllables and first letters. Digits pass into both
  // unchanged, so 190 appears in "celan190lunbo" as well as in "cl190lb".
  void pinyinOfTitles() {
    QString full, initials;
    ToolSearchIndex::pinyin(QStringLiteral("侧栏190轮播"), full, initials);
    QCOMPARE(full, QStringLiteral("celan190lunbo"));
    QCOMPARE(initials, QStringLiteral("cl190lb"));  // each digit stands alone
  }

  // Each query stands for one way of matching: tile name, full pinyin, initials in capitals,
  // keyword and prefix. Only the first hit is compared, so further hits may change freely.
  void findsByNameKeywordAndPinyin() {
    const ToolSearchIndex& index = ToolSearchIndex::shared();
    struct Case {
      const char* query;
      const char* expectFirst;  // nullptr: nothing found
    };
    const Case cases[] = {
        {"通用轮播", "通用轮播代码按钮"},   // exact tile name first
        {"lunbo", "通用轮播代码按钮"},
        {"LB", "通用轮播代码按钮"},
        {"热点", "修复MAP热点按钮"},       // keyword
        {"京东", "京东万能悬浮按钮"},       // prefix of a tile name
        {"倒计时", "添加倒计时按钮"},
        {"zzqqxxyy", nullptr},
        {"🎉🎉", nullptr},
    };
    for (const Case& c : cases) {
      const QStringList found = buttons(index.search(QString::fromUtf8(c.query)));
      if (!c.expectFirst) {
        QVERIFY2(found.isEmpty(), c.query);
        continue;
      }
      QVERIFY2(!found.isEmpty(), c.query);
      QCOMPARE(found.first(), QString::fromUtf8(c.expectFirst));
    }
    // Every carousel is found by "lb", and a prefix outranks a pinyin match.
    const std::vector<SearchHit> lb = index.search(QStringLiteral("lb"), 50);
    QVERIFY(buttons(lb).contains(QStringLiteral("侧边栏190轮播代码按钮")));
    // A lower rank is a better match. Equal ranks may stand next to each other, as is_sorted only
    // rejects a step downwards.
    QVERIFY(std::is_sorted(lb.begin(), lb.end(), [](const SearchHit& a, const SearchHit& b) { return a.rank < b.rank; }));
  }

  // Gathers the hits of several broad queries and requires each button to be in the catalogue with
  // a factory, which is what makes a tile openable.
  void neverOffersUnbuiltTools() {
    const ToolSearchIndex& index = ToolSearchIndex::shared();
    QStringList every;
    for (const QString& q : {QStringLiteral("链接"), QStringLiteral("下载"), QStringLiteral("a"), QStringLiteral("e"),
                             QStringLiteral("开发中")})
      every << buttons(index.search(q, 200));
    // Without any hit the loop below would check nothing and still pass.
    QVERIFY(!every.isEmpty());
    for (const QString& b : every) {
      const CatalogueEntry* e = findCatalogueEntry(b);
      QVERIFY2(e && e->factory, qPrintable(b));
    }
    // The "more in development" tiles have no tool behind them.
    QCOMPARE(every.filter(QStringLiteral("开发中按钮")).size(), 0);
  }

  // 200 Chinese characters and 100 emoji, each emoji a surrogate pair, make 400 UTF-16 units. The
  // search must cope with the length and the pairs and simply find nothing.
  void hugeQueryIsHarmless() {
    const QString essay = QString(200, QChar(0x8F6E)) + QString::fromUtf8("🎉").repeated(100);
    QVERIFY(ToolSearchIndex::shared().search(essay).empty());
  }

  // Follows a search by keyboard from Ctrl+K to the opened tool, then the ways to empty the field:
  // opening a tool, Escape and the clear button.
  void keysDriveTheList() {
    test::WindowDriver driver;
    MainWindow& w = driver.main();
    w.show();
    // Shortcuts and focus need an active window, so the keys below wait for it.
    QVERIFY(QTest::qWaitForWindowActive(&w));
    auto* field = test::control<ToolSearchBox>(&w, "搜索工具编辑框");
    auto* list = test::control<QListWidget>(&w, "搜索结果列表");
    QTest::keyClick(&w, Qt::Key_K, Qt::ControlModifier);
    QVERIFY(field->hasFocus());
    QTest::keyClicks(field, QStringLiteral("lunbo"));
    QVERIFY(list->isVisible());
    QVERIFY(list->count() >= 2);
    QCOMPARE(list->currentRow(), 0);
    // The key goes to the field, yet the list's row moves. Choosing the second row shows that
    // Return opens the current row and not just the first.
    QTest::keyClick(field, Qt::Key_Down);
    QCOMPARE(list->currentRow(), 1);
    // Read before Return is pressed, because opening the tool hides the list. The user role holds
    // the button name, which findCatalogueEntry() takes.
    const QString second = list->currentItem()->data(Qt::UserRole).toString();
    QTest::keyClick(field, Qt::Key_Return);
    const CatalogueEntry* e = findCatalogueEntry(second);
    QVERIFY(e);
    bool opened = false;
    // The tool opens in a window of its own, so it is looked for among the top-level widgets and
    // recognised by its catalogue title.
    for (QWidget* top : QApplication::topLevelWidgets())
      if (qobject_cast<ui::ToolWindow*>(top) && top->isVisible() && top->windowTitle() == QString::fromUtf8(e->title))
        opened = true;
    QVERIFY(opened);
    QVERIFY(field->text().isEmpty());
    QVERIFY(!list->isVisible());

    field->setText(QStringLiteral("无此工具xyz"));  // keyClicks types ASCII only
    // A query without hits still shows one row. It has no item flags, so it cannot be selected,
    // and Return on it opens nothing.
    QCOMPARE(list->count(), 1);
    QCOMPARE(list->item(0)->flags(), Qt::NoItemFlags);
    QTest::keyClick(field, Qt::Key_Return);  // nothing to open
    QTest::keyClick(field, Qt::Key_Escape);
    QVERIFY(field->text().isEmpty());
    QVERIFY(!list->isVisible());

    // The clear button shows only while there is text, and empties the field.
    auto* clearText = field->findChild<QAction*>(QStringLiteral("清空搜索"));
    QVERIFY(clearText);
    QVERIFY(!clearText->isVisible());
    QTest::keyClicks(field, QStringLiteral("tu"));
    QVERIFY(clearText->isVisible() && list->isVisible());
    clearText->trigger();
    QVERIFY(field->text().isEmpty());
    QVERIFY(!clearText->isVisible() && !list->isVisible());
    test::WindowDriver::closeTools();
  }

  // Takes the bar through a product link, the same link again, hotspot code, plain words and the
  // switched-off state. The hosts are set first so that the links can be recognised whatever the
  // settings held.
  void clipboardBarOffersMatchingTools() {
    test::ScopedSettings hosts({{"hosts", "jd_item_host", "item.jd.com"}, {"hosts", "taobao_domain", "taobao.com"}});
    test::WindowDriver driver;
    MainWindow& w = driver.main();
    auto* bar = test::control<ClipboardBar>(&w, "剪贴板识别条");
    // The switch is remembered between windows, so it is set here rather than assumed.
    bar->switchAction()->setChecked(true);

    // The layout without the bar, compared again once the bar has gone.
    const QRect tiles = w.pages()->geometry();
    test::setClipboard(QStringLiteral("https://item.jd.com/100012.html"));
    bar->check();
    // isHidden() reads the bar's own state, so the check does not depend on the main window being
    // on screen.
    QVERIFY(!bar->isHidden());
    // The tiles move down under the bar instead of lying behind it, and back when it goes.
    QCOMPARE(w.pages()->geometry().top(), bar->geometry().bottom() + 1);
    // The bottom edge stays where it was, so the tile area gives up height to the bar instead of
    // sliding out of the window.
    QCOMPARE(w.pages()->geometry().bottom(), tiles.bottom());
    QCOMPARE(test::control<QLabel>(bar, "剪贴板识别标签")->text(), QStringLiteral("检测到京东商品链接："));
    auto* offer = test::control<QToolButton>(bar, "剪贴板打开_提取京东SKU按钮");
    // Only tools that take a JD item are offered.
    for (QToolButton* b : bar->findChildren<QToolButton*>()) {
      const QString name = b->objectName();
      // The bar may hold other tool buttons; only those with this prefix offer a tool.
      if (!name.startsWith(QStringLiteral("剪贴板打开_"))) continue;
      // The prefix is six characters long, five Chinese ones and the underscore, so mid(6) leaves
      // the catalogue's button name.
      const CatalogueEntry* e = findCatalogueEntry(name.mid(6));
      QVERIFY2(e && e->factory && QString::fromUtf8(e->accepts).contains(QStringLiteral("item")), qPrintable(name));
    }
    offer->click();
    QVERIFY(bar->isHidden());
    QCOMPARE(w.pages()->geometry(), tiles);
    ui::ToolWindow* tool = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
      if (auto* t = qobject_cast<ui::ToolWindow*>(top); t && t->isVisible()) tool = t;
    QVERIFY(tool);
    // Taking the offer also fills the copied link into the tool's address box.
    QCOMPARE(test::control<QLineEdit>(tool, "京东宝贝地址编辑框")->text(), QStringLiteral("https://item.jd.com/100012.html"));
    QCOMPARE(test::clipboard(), QStringLiteral("https://item.jd.com/100012.html"));  // untouched
    test::WindowDriver::closeTools();

    // The same text is shown once only.
    bar->check();
    QVERIFY(bar->isHidden());

    // Hotspot code goes to the hotspot tools' code box.
    test::setClipboard(QStringLiteral("<img usemap=#m><map name=m><area shape=rect coords=0,0,9,9 href=#></map>"));
    bar->check();
    QVERIFY(!bar->isHidden());
    QCOMPARE(test::control<QLabel>(bar, "剪贴板识别标签")->text(), QStringLiteral("检测到热点代码："));
    test::control<QToolButton>(bar, "剪贴板打开_修复MAP热点按钮");

    // Plain words offer nothing; switched off, nothing is read.
    test::setClipboard(QStringLiteral("今天天气不错"));
    bar->check();
    QVERIFY(bar->isHidden());
    bar->switchAction()->setChecked(false);
    test::setClipboard(QStringLiteral("https://item.jd.com/7.html"));
    bar->check();
    QVERIFY(bar->isHidden());
    // The switch outlives this window, so leaving it off would carry over to the next one.
    bar->switchAction()->setChecked(true);
    test::WindowDriver::closeTools();
  }

  // check() is never called here: the bar has to react to the clipboard itself while the window is
  // active.
  void clipboardChangeWhileActiveIsOffered() {
    test::ScopedSettings hosts({{"hosts", "jd_item_host", "item.jd.com"}});
    test::WindowDriver driver;
    MainWindow& w = driver.main();
    auto* bar = test::control<ClipboardBar>(&w, "剪贴板识别条");
    bar->switchAction()->setChecked(true);
    // Set before the window is shown, so that becoming active finds nothing to offer and the bar
    // starts hidden.
    test::setClipboard(QStringLiteral("今天天气不错"));
    w.show();
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QVERIFY(bar->isHidden());
    // Copied elsewhere while the window stays active: no new activation is needed.
    test::setClipboard(QStringLiteral("https://item.jd.com/55.html"));
    // The reaction may arrive through the event loop, so the condition is retried until it holds
    // or times out.
    QTRY_VERIFY(!bar->isHidden());
    test::setClipboard(QStringLiteral("今天天气不错，再来一次"));
    QTRY_VERIFY(bar->isHidden());
    w.hide();
  }

  // Each block has its own driver, and the first is gone before the second begins, so the state
  // can only come from what was stored. The switch is turned on again at the end to leave it on
  // for later windows.
  void switchIsKept() {
    {
      test::WindowDriver driver;
      auto* bar = test::control<ClipboardBar>(&driver.main(), "剪贴板识别条");
      bar->switchAction()->setChecked(false);
    }
    {
      test::WindowDriver driver;
      auto* bar = test::control<ClipboardBar>(&driver.main(), "剪贴板识别条");
      QVERIFY(!bar->switchAction()->isChecked());
      bar->switchAction()->setChecked(true);
    }
  }
};

// The test class lives in this .cpp, so the moc output has to be included after it.
QTEST_MAIN(SearchAndClipboardTest)
#include "test_search_and_clipboard.moc"
