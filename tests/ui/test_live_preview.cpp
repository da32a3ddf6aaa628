// The live preview pane fed by real generator windows, with a recording surface in
// place of the web view: when it follows the form, what it shows, and that it stops
// with the window.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QSplitter>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QToolButton>
#include <QtTest>

#include "app/code_preview_tool.h"
#include "core/ui/live_preview.h"
#include "core/ui/user_settings.h"
#include "tests/support/recording_services.h"
#include "tests/support/window_driver.h"
#include "tools/layout/full_screen_code_tool.h"

using namespace velmora;
using test::choose;
using test::clipboard;
using test::control;
using ui::LivePreview;

namespace {

// Keeps every page it is given.
class RecordingSurface : public ui::PreviewSurface {
 public:
  using PreviewSurface::PreviewSurface;
  // Both lists grow in the same call, so pages.last() and columns.last() describe the same page.
  void showPage(const QString& html, ShopColumn column) override {
    pages.append(html);
    columns.append(column);
  }
  QStringList pages;
  QList<ShopColumn> columns;
};

// The cast is unchecked: it holds only while the factory set in initTestCase() is in force, and
// the surface is null until the pane has been opened.
RecordingSurface* recorder(LivePreview* p) { return static_cast<RecordingSurface*>(p->surface()); }

}  // namespace

class LivePreviewTest : public QObject {
  Q_OBJECT

  test::WindowDriver driver_;

  // qFatal ends the whole run, because QVERIFY returns without a value and cannot be used in a
  // function that returns one.
  static LivePreview* preview(QWidget* w) {
    auto* p = w->findChild<LivePreview*>();
    if (!p) qFatal("no live preview");
    return p;
  }
  // The full-screen tool with its pane open and its first (failing) run shown.
  LivePreview* openFullScreen(QWidget** window) {
    *window = driver_.open<FullScreenCodeTool>("通用全屏代码按钮");
    LivePreview* p = preview(*window);
    // wait() heeds only signals emitted while it runs, so this relies on the first update coming
    // from the event loop and not from inside setOpen().
    QSignalSpy shown(p, &LivePreview::updated);
    p->setOpen(true);
    if (!shown.wait(5000)) qFatal("the pane never showed");
    return p;
  }
  // The three edits are made without returning to the event loop, so the tests can wait for one
  // update that covers them all.
  static void fillFullScreen(QWidget* w) {
    control<QLineEdit>(w, "宽度编辑框")->setText("1920");
    control<QLineEdit>(w, "高度编辑框")->setText("500");
    control<QPlainTextEdit>(w, "全屏代码内容编辑框")->setPlainText("<img src=\"https://img.example/a.jpg\">");
  }

 private slots:
  void initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    // The factory is static and serves each pane opened afterwards; a test that replaces it has to
    // put this one back.
    LivePreview::setSurfaceFactory([](QWidget* parent) { return new RecordingSurface(parent); });
  }
  void cleanupTestCase() { LivePreview::setSurfaceFactory({}); }
  // Runs after a failed test too, so an open window cannot disturb the next one.
  void cleanup() { test::WindowDriver::closeTools(); }

  void startsClosedWithoutAViewAndOpensBesideTheForm() {
    QWidget* w = driver_.open<FullScreenCodeTool>("通用全屏代码按钮");
    LivePreview* p = preview(w);
    QVERIFY(!p->isOpen());
    QVERIFY(!p->pane()->isVisible());
    QVERIFY(!p->surface());  // nothing of a browser until the pane shows
    // Taken before the pane opens, since closing it must give back exactly this width.
    const int closedWidth = w->width();

    QSignalSpy shown(p, &LivePreview::updated);
    QTest::mouseClick(control<QAbstractButton>(w, "实时预览按钮"), Qt::LeftButton);
    // Pane, surface and extra width must be there as soon as the click returns; only the page
    // itself is waited for.
    QVERIFY(p->isOpen());
    QVERIFY(p->pane()->isVisible());
    QVERIFY(p->surface());
    QVERIFY(w->width() > closedWidth);
    QVERIFY(shown.wait(5000));
    // The form's controls still work after moving into the splitter.
    QVERIFY(control<QSplitter>(w, "实时预览分隔条")->isAncestorOf(control<QLineEdit>(w, "宽度编辑框")));

    QTest::mouseClick(control<QToolButton>(w, "关闭实时预览按钮"), Qt::LeftButton);
    QVERIFY(!p->isOpen());
    QVERIFY(!p->pane()->isVisible());
    QCOMPARE(w->width(), closedWidth);
  }

  void followsTheFormOnceTypingPauses() {
    QWidget* w = nullptr;
    LivePreview* p = openFullScreen(&w);
    fillFullScreen(w);
    // Created after the form is filled, with that run possibly still waiting; the typing below has
    // to absorb it for the count to end at 1.
    QSignalSpy shown(p, &LivePreview::updated);
    auto* height = control<QLineEdit>(w, "高度编辑框");
    height->clear();
    // The delay lets the event loop turn between keys, so a run that came due in the middle of the
    // number would show up in the count.
    QTest::keyClicks(height, "6", Qt::NoModifier, 20);
    QTest::keyClicks(height, "0", Qt::NoModifier, 20);
    QTest::keyClicks(height, "0", Qt::NoModifier, 20);
    // Keystrokes closer together than the pause give no page of their own.
    QTest::qWait(LivePreview::kPauseMs / 3);
    QCOMPARE(shown.count(), 0);
    QVERIFY(shown.wait(5000));
    // Two more pauses give a second, late page time to appear; the count of 1 then stands for the
    // clearing and all three keys together.
    QTest::qWait(LivePreview::kPauseMs * 2);
    QCOMPARE(shown.count(), 1);
    // The generated height is ten less than the typed one: 600 gives 590px.
    QVERIFY(p->shownText().contains("height:590px"));
  }

  void showsExactlyWhatTheButtonCopies() {
    test::ScopedRecorder rec;
    QWidget* w = nullptr;
    LivePreview* p = openFullScreen(&w);
    QSignalSpy shown(p, &LivePreview::updated);
    fillFullScreen(w);
    QVERIFY(shown.wait(5000));
    QTest::mouseClick(control<QPushButton>(w, "点击生成按钮1"), Qt::LeftButton);
    // Without this, two empty strings would pass the comparison that follows.
    QVERIFY(!p->shownText().isEmpty());
    QCOMPARE(p->shownText(), clipboard());
    // Inside the shop page, in its custom module.
    const QString page = recorder(p)->pages.last();
    // The code must appear in the page character for character, neither escaped nor rewritten.
    QVERIFY(page.contains(clipboard()));
    QVERIFY(page.contains("shop-nav"));
    QVERIFY(page.contains("<html class=\"w950\">"));
    QCOMPARE(recorder(p)->columns.last(), ShopColumn::Taobao950);

    // A Tmall shop is seen at its own column.
    choose(control<QComboBox>(w, "旺铺版本组合框"), QStringLiteral("天猫版"));
    // The width is the same 1920 as before, so the shop version is what sets the two pages apart.
    control<QLineEdit>(w, "宽度编辑框")->setText("1920");
    QVERIFY(shown.wait(5000));
    QCOMPARE(recorder(p)->columns.last(), ShopColumn::Tmall990);
    QVERIFY(recorder(p)->pages.last().contains("<html class=\"\">"));
  }

  void aFailingCheckReplacesTheLastResult() {
    test::ScopedRecorder rec;
    QWidget* w = nullptr;
    LivePreview* p = openFullScreen(&w);
    QSignalSpy shown(p, &LivePreview::updated);
    fillFullScreen(w);
    QVERIFY(shown.wait(5000));
    QVERIFY(!p->shownText().isEmpty());
    // Kept to show below that a failed run hands no page to the surface.
    const int pages = recorder(p)->pages.size();

    control<QLineEdit>(w, "高度编辑框")->clear();
    QVERIFY(shown.wait(5000));
    QVERIFY(p->shownText().isEmpty());
    auto* message = control<QLabel>(w, "实时预览提示");
    // The stack shows either the message label or the surface, so the old page is out of sight
    // although the surface still holds it.
    QCOMPARE(control<QStackedWidget>(w, "实时预览内容")->currentWidget(), message);
    QCOMPARE(recorder(p)->pages.size(), pages);
    // The same words the button gives; the pane neither moves the focus nor says it aloud.
    QVERIFY(rec->messages.isEmpty());
    // The button makes its own check of the same empty height, and its message lands in the
    // recorder, to be compared with the pane's.
    QTest::mouseClick(control<QPushButton>(w, "点击生成按钮1"), Qt::LeftButton);
    QCOMPARE(p->shownMessage(), rec->lastMessage());
    QCOMPARE(message->text(), rec->lastMessage());

    // A height that reads as no number: the pane says what the button says.
    control<QLineEdit>(w, "高度编辑框")->setText("abc");
    QVERIFY(shown.wait(5000));
    QCOMPARE(p->shownMessage(), QStringLiteral("请输入有效的数字：高度"));
    QVERIFY(p->shownText().isEmpty());

    // Mended, the page comes back.
    control<QLineEdit>(w, "高度编辑框")->setText("400");
    QVERIFY(shown.wait(5000));
    // 400 less ten; the old 500 would have given 490px.
    QVERIFY(p->shownText().contains("height:390px"));
    QCOMPARE(control<QStackedWidget>(w, "实时预览内容")->currentWidget(), p->surface());
  }

  void nothingArrivesAfterTheWindowCloses() {
    QWidget* w = nullptr;
    LivePreview* p = openFullScreen(&w);
    // p dangles once the window is destroyed, whereas the QPointer turns null and can still be
    // tested.
    QPointer<LivePreview> guard(p);
    QSignalSpy shown(p, &LivePreview::updated);
    fillFullScreen(w);  // a run is now waiting for the pause
    w->close();
    QTest::qWait(LivePreview::kPauseMs * 2);
    QCOMPARE(shown.count(), 0);
    QVERIFY(!guard);  // gone with its window
  }

  void theCodePreviewShowsThePastedCode() {
    // Earlier tests leave generated code on the clipboard; it is emptied so that the first run
    // below meets no input.
    test::setClipboard(QString());
    auto* w = driver_.open<CodePreviewTool>("代码预览器按钮");
    LivePreview* p = preview(w);
    QSignalSpy shown(p, &LivePreview::updated);
    p->setOpen(true);
    QVERIFY(shown.wait(5000));
    QCOMPARE(p->shownMessage(), QStringLiteral("请输入预览内容"));
    control<QPlainTextEdit>(w, "预览效果内容编辑框1")->setPlainText("<div class=\"J_TWidget\">轮播</div>");
    QVERIFY(shown.wait(5000));
    // shownText() is the pasted code alone; the page and scripts around it are found only in what
    // the surface receives.
    QCOMPARE(p->shownText(), QStringLiteral("<div class=\"J_TWidget\">轮播</div>"));
    // With the widget scripts, so carousels in the code run.
    QVERIFY(recorder(p)->pages.last().contains("data-carousel-ready"));
  }

  void aMissingWebViewIsSaidInThePane() {
    // With no surface the pane must still emit updated(), or openFullScreen() would end the run;
    // recorder() must not be called here.
    LivePreview::setSurfaceFactory([](QWidget*) -> ui::PreviewSurface* { return nullptr; });
    QWidget* w = nullptr;
    LivePreview* p = openFullScreen(&w);
    QSignalSpy shown(p, &LivePreview::updated);
    // The form is valid now, so the label stays in front because the view is missing and not
    // because a check failed.
    fillFullScreen(w);
    QVERIFY(shown.wait(5000));
    QVERIFY(!p->surface());
    QCOMPARE(control<QStackedWidget>(w, "实时预览内容")->currentWidget(), control<QLabel>(w, "实时预览提示"));
    QVERIFY(control<QLabel>(w, "实时预览提示")->text().contains(QStringLiteral("未能加载")));
    LivePreview::setSurfaceFactory([](QWidget* parent) { return new RecordingSurface(parent); });
  }

  void theOpenPaneIsRememberedAcrossWindows() {
    ui::setUserFlag(QStringLiteral("livePreviewOpen"), true);
    // With remembering on, a new window takes its open state from the stored flag.
    LivePreview::setRemembered(true);
    QWidget* w = driver_.open<FullScreenCodeTool>("通用全屏代码按钮");
    QVERIFY(preview(w)->isOpen());
    // Closing the pane by its button has to store false, which the second window then starts from.
    QTest::mouseClick(control<QToolButton>(w, "关闭实时预览按钮"), Qt::LeftButton);
    w->close();
    w = driver_.open<FullScreenCodeTool>("通用全屏代码按钮");
    QVERIFY(!preview(w)->isOpen());
    QTest::mouseClick(control<QAbstractButton>(w, "实时预览按钮"), Qt::LeftButton);
    // The fallback is false, so true can only come from the store.
    QVERIFY(ui::userFlag(QStringLiteral("livePreviewOpen"), false));
    // The switch is static too; left on, it would open the pane in windows that other tests expect
    // to start closed.
    LivePreview::setRemembered(false);
  }
};

QTEST_MAIN(LivePreviewTest)
#include "test_live_preview.moc"
