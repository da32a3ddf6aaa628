/*
 * Lists recorded outputs and lets the user copy one again or reopen its tool with the recorded
 * inputs. refresh() is the centre: it loads entries_ under the current filter and fills the tree
 * in the same order, so a row number is also an index into entries_. current() relies on that to
 * turn the selection into an entry for the detail pane and the buttons. The filter, clearing and
 * the settings controls end in refresh() too.
 */
#include "app/history_window.h"

#include <QPointer>
#include <utility>

#include "app/tool_catalogue.h"
#include "app/ui_history_window.h"
#include "core/ui/history_recorder.h"
#include "core/ui/operations.h"
#include "core/ui/tool_window.h"

namespace velmora {

using namespace ui;

namespace {

constexpr int kShown = 500;  // the newest entries the list shows for one filter

// Matches the title stored with a history entry. Catalogue entries without a factory are skipped,
// so null means the tool cannot be opened.
const CatalogueEntry* entryByTitle(const QString& title) {
  for (const CatalogueEntry& e : toolCatalogue())
    if (e.factory && title == QString::fromUtf8(e.title)) return &e;
  return nullptr;
}

}  // namespace

HistoryWindow::HistoryWindow(Opener open, QWidget* parent)
    : QWidget(parent), ui_(std::make_unique<Ui::HistoryWindow>()), open_(std::move(open)) {
  ui_->setupUi(this);
  setAttribute(Qt::WA_DeleteOnClose);
  ui_->历史分隔条->setStretchFactor(0, 3);
  ui_->历史分隔条->setStretchFactor(1, 2);

  const HistorySettings s = history_.settings();
  // Filled in before the signals are connected, so loading the settings does not save them again.
  ui_->记录历史选择框->setChecked(s.enabled);
  ui_->最多条数数字框->setValue(s.maxEntries);
  ui_->历史提示标签->setText(history_.notice());
  ui_->历史提示标签->setVisible(!history_.notice().isEmpty());

  ui_->历史工具组合框->addItem(QStringLiteral("全部工具"));
  for (const QString& tool : history_.tools()) ui_->历史工具组合框->addItem(tool);

  // activated comes from the user only, so clearAll() can rebuild the box without setting off a
  // refresh per change.
  connect(ui_->历史工具组合框, qOverload<int>(&QComboBox::activated), this, &HistoryWindow::refresh);
  connect(ui_->历史搜索按钮, &QPushButton::clicked, this, &HistoryWindow::refresh);
  connect(ui_->历史搜索编辑框, &QLineEdit::returnPressed, this, &HistoryWindow::refresh);
  connect(ui_->历史记录列表, &QTreeWidget::currentItemChanged, this, &HistoryWindow::showCurrent);
  connect(ui_->历史记录列表, &QTreeWidget::itemDoubleClicked, this, &HistoryWindow::reopenTool);
  connect(ui_->再次复制按钮, &QPushButton::clicked, this, &HistoryWindow::copyAgain);
  connect(ui_->打开工具按钮, &QPushButton::clicked, this, &HistoryWindow::reopenTool);
  connect(ui_->清空历史按钮, &QPushButton::clicked, this, &HistoryWindow::clearAll);
  connect(ui_->记录历史选择框, &QCheckBox::toggled, this, &HistoryWindow::saveSettings);
  connect(ui_->最多条数数字框, &QSpinBox::editingFinished, this, &HistoryWindow::saveSettings);
  refresh();
}

HistoryWindow::~HistoryWindow() = default;

HistoryWindow* HistoryWindow::open(const Opener& open) {
  static QPointer<HistoryWindow> window;
  // Closing deletes the window, which resets the QPointer; the next call then builds a new one.
  if (!window) window = new HistoryWindow(open);
  window->refresh();
  window->show();
  window->raise();
  window->activateWindow();
  return window;
}

void HistoryWindow::refresh() {
  const QString tool = ui_->历史工具组合框->currentIndex() > 0 ? ui_->历史工具组合框->currentText() : QString();
  // entries_ is replaced before the list is cleared, because clear() can signal a changed current
  // item and showCurrent() then reads entries_.
  entries_ = history_.list(tool, ui_->历史搜索编辑框->text(), kShown);
  QTreeWidget* list = ui_->历史记录列表;
  list->clear();
  for (const HistoryEntry& e : entries_) {
    QString first = e.output.section(QLatin1Char('\n'), 0, 0).trimmed();
    if (first.size() > 120) first = first.left(120) + QStringLiteral("…");
    list->addTopLevelItem(new QTreeWidgetItem(
        {e.time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
         e.source == QLatin1String(kHistoryCli) ? QStringLiteral("命令行") : QStringLiteral("窗口"), e.tool, first}));
  }
  list->resizeColumnToContents(0);
  if (list->topLevelItemCount() > 0) list->setCurrentItem(list->topLevelItem(0));
  // Called directly as well, since an empty list selects nothing and the old text must still go.
  showCurrent();
}

const HistoryEntry* HistoryWindow::current() const {
  // No selection gives row -1 and so null.
  const int row = ui_->历史记录列表->indexOfTopLevelItem(ui_->历史记录列表->currentItem());
  return row >= 0 && row < entries_.size() ? &entries_[row] : nullptr;
}

void HistoryWindow::showCurrent() {
  const HistoryEntry* e = current();
  ui_->历史内容编辑框->setPlainText(e ? e->output : QString());
  ui_->再次复制按钮->setEnabled(e);
  ui_->打开工具按钮->setEnabled(e && entryByTitle(e->tool));
}

void HistoryWindow::copyAgain() {
  if (const HistoryEntry* e = current()) copyToClipboard(e->output, QStringLiteral("已再次复制到剪贴板！"));
}

void HistoryWindow::reopenTool() {
  const HistoryEntry* e = current();
  const CatalogueEntry* entry = e ? entryByTitle(e->tool) : nullptr;
  if (!entry) return;
  // Copied before the opener runs, because e points into entries_ and would dangle after a
  // refresh().
  const QJsonObject inputs = e->inputs;
  if (ToolWindow* w = open_(QString::fromUtf8(entry->button))) restoreRecordedInputs(w, inputs);
}

void HistoryWindow::clearAll() {
  if (!askOkCancel(QStringLiteral("确定要清空全部历史记录吗？清空后不能恢复。"), QStringLiteral("清空历史")))
    return;
  if (!history_.clear()) showMessage(QStringLiteral("历史记录没有清空：数据库无法写入。"));
  ui_->历史工具组合框->clear();
  ui_->历史工具组合框->addItem(QStringLiteral("全部工具"));
  refresh();
}

void HistoryWindow::saveSettings() {
  HistorySettings s;
  s.enabled = ui_->记录历史选择框->isChecked();
  s.maxEntries = ui_->最多条数数字框->value();
  if (!history_.setSettings(s)) showMessage(QStringLiteral("历史记录的设置没有保存：文件无法写入。"));
  refresh();
}

}  // namespace velmora
