#include "tools/extract/module_code_tool.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QStyledItemDelegate>

#include "core/settings.h"
#include "core/ui/network_job.h"
#include "core/ui/operations.h"
#include "tools/extract/module_code.h"
#include "tools/extract/ui_module_code_tool.h"

namespace velmora {

using namespace ui;

namespace {

// The code column holds each module's whole code; the list shows it on one line.
class OneLineDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    option->text = option->text.simplified();
  }
};

// Rows of (number, title, code) in one list update; the tooltip shows the start of long code.
void addRows(QTreeWidget* list, const std::vector<Row>& rows) {
  QList<QTreeWidgetItem*> items;
  items.reserve(static_cast<qsizetype>(rows.size()));
  for (const Row& row : rows) {
    const QString code = qstr(row.at(2));
    auto* item = new QTreeWidgetItem({qstr(row.at(0)), qstr(row.at(1)), code});
    item->setToolTip(2, code.left(2000));
    items.append(item);
  }
  list->addTopLevelItems(items);
}

}  // namespace

ModuleCodeTool::ModuleCodeTool(QWidget* parent)
    : ToolWindow(parent), ui_(std::make_unique<Ui::ModuleCodeTool>()) {
  ui_->setupUi(this);
  ui_->店铺地址编辑框->setText(qstr(settings().get("samples", "shop_home")));
  applyFieldConventions();
  QTreeWidget* list = ui_->超级列表框1;
  list->setColumnWidth(0, 90);
  list->setColumnWidth(1, 140);
  list->header()->setStretchLastSection(true);
  list->setItemDelegateForColumn(2, new OneLineDelegate(list));
  connect(ui_->提取按钮, &QPushButton::clicked, this, &ModuleCodeTool::extract);
  results_ = ResultViews({list});
  connect(list, &QTreeWidget::itemClicked, this, [](QTreeWidgetItem* item) {
    QGuiApplication::clipboard()->setText(item->text(2));
  });
}

ModuleCodeTool::~ModuleCodeTool() = default;

void ModuleCodeTool::extract() {
  results_.clear();
  runNetworkJob<ModuleCodeResult, RowBlock>(
      *this, ui_->提取按钮, QStringLiteral("正在提取..."), "店铺地址编辑框", utf8(ui_->店铺地址编辑框->text()),
      "请输入店铺首页地址",
      [](const Extraction& extraction, const std::string& url, const Progress<RowBlock>& progress) {
        RowBlocks blocks([&progress](std::vector<Row> rows, int last) { progress.report({std::move(rows), last}); });
        ModuleCodeResult result =
            extractModuleCode(extraction, url, [&blocks](int i, int, Row row) { blocks.add(i, std::move(row)); });
        blocks.flush();
        return result;
      },
      [this](RowBlock block) { addRows(ui_->超级列表框1, block.rows); },
      [](ModuleCodeResult result) {
        if (!result.fetched) showMessage(QString::fromUtf8(kPageNotFetched));
        else if (result.rows == 0) showMessage(QString::fromUtf8(kNoModuleCode));
      });
}

}  // namespace velmora
