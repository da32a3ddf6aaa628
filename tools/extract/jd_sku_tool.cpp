/*
 * Fetches an item page as a network job and shows its SKUs. The click handler empties the old
 * results and starts the job with the typed address; the job returns a plain JdSkuResult, and the
 * second callback alone fills the widgets and the clipboard.
 */
#include "tools/extract/jd_sku_tool.h"

#include "core/settings.h"
#include "core/ui/network_job.h"
#include "core/ui/operations.h"
#include "tools/extract/jd_sku.h"
#include "tools/extract/ui_jd_sku_tool.h"

namespace velmora {

using namespace ui;

JdSkuTool::JdSkuTool(QWidget* parent) : ToolWindow(parent), ui_(std::make_unique<Ui::JdSkuTool>()) {
  ui_->setupUi(this);
  ui_->京东宝贝地址编辑框->setText(qstr(settings().get("samples", "jd_item")));
  applyFieldConventions();
  connect(ui_->提取京东SKU按钮, &QPushButton::clicked, this, &JdSkuTool::extract);
  results_ = ResultViews({ui_->京东SKU编辑框, ui_->透明标签3});
}

JdSkuTool::~JdSkuTool() = default;

void JdSkuTool::extract() {
  results_.clear();
  runNetworkJob<JdSkuResult>(
      *this, ui_->提取京东SKU按钮, QStringLiteral("正在提取..."), "京东宝贝地址编辑框", utf8(ui_->京东宝贝地址编辑框->text()),
      "请输入京东宝贝地址",
      [](const Extraction& extraction, const std::string& url, JobContext&) { return extractJdSkus(extraction, url); },
      [this](JdSkuResult result) {
        // SKUs 11 and 22 show as "11,22," with a count of 2. After a failed fetch the list is
        // empty and the count is 0, and the message tells this apart from a page without SKUs.
        const QString list = qstr(skuList(result.skus));
        ui_->京东SKU编辑框->setLongText(list);
        ui_->透明标签3->setText(qstr(skuCountText(result.skus.size())));
        // Nothing found is not a success: the clipboard keeps what it had.
        if (!result.fetched) showMessage(QString::fromUtf8(kPageNotFetched));
        else if (!result.skus.empty()) copyToClipboard(list, QStringLiteral("提取并复制成功！"));
      });
}

}  // namespace velmora
