/*
 * Runs the anchor-id extraction as a network job and shows its rows in a three-column list. The
 * job reports rows in blocks as progress; one callback turns a block into list items, and the last
 * one writes the total or the not-fetched text to the label. A click reads the id back from the
 * third column, so the order of the row's cells and the click handler must change together.
 */
#include "tools/extract/anchor_id_tool.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>

#include "core/settings.h"
#include "core/ui/network_job.h"
#include "core/ui/operations.h"
#include "tools/extract/anchor_id.h"
#include "tools/extract/ui_anchor_id_tool.h"

namespace velmora {

using namespace ui;

AnchorIdTool::AnchorIdTool(QWidget* parent) : ToolWindow(parent), ui_(std::make_unique<Ui::AnchorIdTool>()) {
  ui_->setupUi(this);
  ui_->编辑框_网址->setText(qstr(settings().get("samples", "shop_home")));
  applyFieldConventions();
  QTreeWidget* list = ui_->超级列表框1;
  list->setColumnWidth(0, 90);
  list->setColumnWidth(1, 220);
  list->header()->setStretchLastSection(true);
  results_ = ResultViews({list, ui_->状态标签});
  connect(ui_->按钮_提取锚点ID, &QPushButton::clicked, this, &AnchorIdTool::extract);
  connect(list, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
    const QString id = item->text(2);
    // The list holds the bare id, so the "#" is put on here: "shop12" reaches the clipboard as
    // "#shop12".
    QGuiApplication::clipboard()->setText(QLatin1Char('#') + id);
    ui_->状态标签->setText(qstr(anchorCopiedText(utf8(id))));
  });
}

AnchorIdTool::~AnchorIdTool() = default;

void AnchorIdTool::extract() {
  results_.clear();
  const bool started = runNetworkJob<AnchorIdResult, RowBlock>(
      *this, ui_->按钮_提取锚点ID, QStringLiteral("正在获取..."), "编辑框_网址", utf8(ui_->编辑框_网址->text()),
      "请输入网址",
      [](const Extraction& extraction, const std::string& url, const Progress<RowBlock>& progress) {
        RowBlocks blocks([&progress](std::vector<Row> rows, int last) { progress.report({std::move(rows), last}); });
        AnchorIdResult result =
            extractAnchorIds(extraction, url, [&blocks](int i, int, Row row) { blocks.add(i, std::move(row)); });
        // Rows still held in the blocks must be reported before the result is returned, or the end
        // of the list could be missing.
        blocks.flush();
        return result;
      },
      [this](RowBlock block) {
        // The items are built without a parent and added in one call, after which the list owns
        // them.
        QList<QTreeWidgetItem*> items;
        items.reserve(static_cast<qsizetype>(block.rows.size()));
        for (const Row& row : block.rows)
          items.append(new QTreeWidgetItem({qstr(row[0]), qstr(row[1]), qstr(row[2])}));
        ui_->超级列表框1->addTopLevelItems(items);
        ui_->状态标签->setText(qstr(anchorProgressText(block.lastNumber)));
      },
      [this](AnchorIdResult result) {
        ui_->状态标签->setText(result.fetched ? qstr(anchorTotalText(result.modules))
                                              : QString::fromUtf8(kPageNotFetched));
      });
  if (started) ui_->状态标签->setText(QStringLiteral("正在提取中..."));
}

}  // namespace velmora
