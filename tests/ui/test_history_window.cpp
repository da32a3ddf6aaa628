// The history in the program: a window's delivery is recorded with its fields, the
// 历史记录 window lists, filters, copies again, reopens the tool filled in, and clears.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

#include "app/history_window.h"
#include "app/main_window.h"
#include "core/ui/history_recorder.h"
#include "core/ui/tool_window.h"
#include "tests/support/recording_services.h"
#include "tests/support/window_driver.h"

using namespace velmora;
using test::control;

namespace {

// Generates code through the full-screen tool's window and follows each delivery into the history
// window, where it is listed, searched, copied, reopened and cleared. Entries live under one
// temporary directory shared by both tests, and recording is switched on before the first and off
// after the last. Qt Test runs the slots in declaration order, and the second test counts from the
// empty history that the first leaves behind.
const char* kFullScreen = "天猫淘宝京东通用全屏代码（京东不用选择旺铺版本）";

}  // namespace

class HistoryWindowTest : public QObject {
  Q_OBJECT
  QTemporaryDir dir_;
  test::WindowDriver driver_;

  // The edition is chosen before the width is typed because choosing an edition resets the width;
  // in the other order the typed number would be lost.
  void generateFullScreen(const char* edition, const char* width, const char* content) {
    auto* w = driver_.open("通用全屏代码按钮");
    test::choose(control<QComboBox>(w, "旺铺版本组合框"), QString::fromUtf8(edition));
    test::type(w, "宽度编辑框", QString::fromUtf8(width));
    test::type(w, "高度编辑框", "500");
    test::type(w, "全屏代码内容编辑框", QString::fromUtf8(content));
    test::click(w, "点击生成按钮1");
    w->close();
  }

  // Looks through the top-level widgets because the menu action hands back no window. The
  // visibility check skips a closed history window that has not been deleted yet. Returns null
  // when none is showing, so callers verify the result first.
  HistoryWindow* openHistory() {
    driver_.main().menuAction(QStringLiteral("历史记录"))->trigger();
    for (QWidget* top : QApplication::topLevelWidgets())
      if (auto* found = qobject_cast<HistoryWindow*>(top); found && found->isVisible()) return found;
    return nullptr;
  }

 private slots:
  void initTestCase() {
    // Set before recording is switched on, so no entry is made while the variable is still unset.
    qputenv("VELMORA_HISTORY_DIR", dir_.path().toUtf8());
    ui::setHistoryRecording(true);
  }
  void cleanupTestCase() { ui::setHistoryRecording(false); }

  void recordsListsFiltersAndReopens() {
    test::ScopedRecorder rec;
    generateFullScreen("天猫版", "990", "<p>春季新品</p>");
    generateFullScreen("专业版", "950", "<p>夏季清仓</p>");
    const QString newest = test::clipboard();

    HistoryWindow* h = openHistory();
    QVERIFY(h);
    auto* list = control<QTreeWidget>(h, "历史记录列表");
    QCOMPARE(list->topLevelItemCount(), 2);
    QCOMPARE(list->topLevelItem(0)->text(2), QString::fromUtf8(kFullScreen));
    QCOMPARE(list->topLevelItem(0)->text(1), QStringLiteral("窗口"));
    // No row has been selected, so this also shows that the window opens on the newest entry, the
    // 950 one listed at row 0.
    QCOMPARE(control<QPlainTextEdit>(h, "历史内容编辑框")->toPlainText(), newest);

    // Words of the inputs find their entry.
    control<QLineEdit>(h, "历史搜索编辑框")->setText(QStringLiteral("春季新品"));
    test::click(h, "历史搜索按钮");
    QCOMPARE(list->topLevelItemCount(), 1);
    QVERIFY(control<QPlainTextEdit>(h, "历史内容编辑框")->toPlainText().contains("<p>春季新品</p>"));
    const QString older = control<QPlainTextEdit>(h, "历史内容编辑框")->toPlainText();

    // Replaces the clipboard first, so the comparison can pass only if the button really copied.
    test::setClipboard("something else");
    test::click(h, "再次复制按钮");
    QCOMPARE(test::clipboard(), older);

    // The tool comes back with what it was given, the edition's reset of the width undone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // the closed window is gone
    test::click(h, "打开工具按钮");
    auto* w = driver_.main().openTool(QStringLiteral("通用全屏代码按钮"));
    QCOMPARE(control<QComboBox>(w, "旺铺版本组合框")->currentText(), QStringLiteral("天猫版"));
    QCOMPARE(control<QLineEdit>(w, "宽度编辑框")->text(), QStringLiteral("990"));
    QCOMPARE(control<QPlainTextEdit>(w, "全屏代码内容编辑框")->toPlainText(), QStringLiteral("<p>春季新品</p>"));
    test::setClipboard("");
    test::click(w, "点击生成按钮1");
    QCOMPARE(test::clipboard(), older);
    w->close();

    // Clearing asks first.
    control<QLineEdit>(h, "历史搜索编辑框")->clear();
    // The answer must be queued before the click, since the question is asked while the click is
    // handled. Here false means the history stays.
    rec->askAnswers.enqueue(false);
    test::click(h, "清空历史按钮");
    h->refresh();
    // Two entries from the start plus the one made by generating again in the reopened tool.
    QCOMPARE(list->topLevelItemCount(), 3);
    rec->askAnswers.enqueue(true);
    test::click(h, "清空历史按钮");
    QCOMPARE(list->topLevelItemCount(), 0);
    h->close();
  }

  void theSwitchTurnsRecordingOff() {
    test::ScopedRecorder rec;
    HistoryWindow* h = openHistory();
    QVERIFY(h);
    auto* on = control<QCheckBox>(h, "记录历史选择框");
    QVERIFY(on->isChecked());
    // click() toggles the box and emits clicked like a user would; setChecked() would not emit
    // clicked.
    on->click();
    generateFullScreen("专业版", "950", "<p>不记录</p>");
    h->refresh();
    QCOMPARE(control<QTreeWidget>(h, "历史记录列表")->topLevelItemCount(), 0);
    on->click();
    generateFullScreen("专业版", "950", "<p>记录</p>");
    h->refresh();
    QCOMPARE(control<QTreeWidget>(h, "历史记录列表")->topLevelItemCount(), 1);
    h->close();
  }
};

QTEST_MAIN(HistoryWindowTest)
#include "test_history_window.moc"
