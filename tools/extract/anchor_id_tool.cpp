#include "tools/extract/anchor_id_tool.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>

#include "core/settings.h"
#include "core/ui/job.h"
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
  connect(ui_->按钮_提取锚点ID, &QPushButton::clicked, this, &AnchorIdTool::extract);
  connect(list, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
    const QString id = item->text(2);
    QGuiApplication::clipboard()->setText(QLatin1Char('#') + id);
    ui_->状态标签->setText(qstr(anchorCopiedText(utf8(id))));
  });
}

AnchorIdTool::~AnchorIdTool() = default;

void AnchorIdTool::extract() {
  const std::string address = utf8(ui_->编辑框_网址->text());
  if (auto invalid = checkAddress("编辑框_网址", address, "请输入网址")) {
    deliver(*invalid);
    return;
  }
  ui_->状态标签->setText(QStringLiteral("正在提取中..."));
  ui_->超级列表框1->clear();
  auto result = std::make_shared<AnchorIdResult>();
  runJob(
      ui_->按钮_提取锚点ID, QStringLiteral("正在获取..."),
      [this, address, result, s = settings()](JobContext& job) {
        *result = extractAnchorIds(Extraction(HttpClient(s), job.cancelFlag()), address, [this, &job](int i, int, Row row) {
          job.post([this, i, row = std::move(row)] {
            ui_->超级列表框1->addTopLevelItem(new QTreeWidgetItem({qstr(row[0]), qstr(row[1]), qstr(row[2])}));
            ui_->状态标签->setText(qstr(anchorProgressText(i)));
          });
        });
      },
      [this, result] {
        ui_->状态标签->setText(result->fetched ? qstr(anchorTotalText(result->modules))
                                               : QString::fromUtf8(kPageNotFetched));
      });
}

}  // namespace velmora
