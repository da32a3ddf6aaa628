#include "tools/extract/qr_code_link_tool.h"

#include "core/ui/network_job.h"
#include "tools/extract/shop_links.h"
#include "tools/extract/ui_qr_code_link_tool.h"

namespace velmora {

using namespace ui;

QrCodeLinkTool::QrCodeLinkTool(QWidget* parent) : ToolWindow(parent), ui_(std::make_unique<Ui::QrCodeLinkTool>()) {
  ui_->setupUi(this);
  applyFieldConventions();
  connect(ui_->提取二维码链接按钮, &QPushButton::clicked, this, &QrCodeLinkTool::extract);
}

QrCodeLinkTool::~QrCodeLinkTool() = default;

void QrCodeLinkTool::extract() {
  const QString typed = ui_->店铺或宝贝地址编辑框->text();
  if (typed.isEmpty()) return deliver(Outcome::invalid("店铺或宝贝地址编辑框", "请输入店铺或宝贝地址"));
  const ShopLinkStart start = startShopLink(utf8(typed), settings());
  if (start.kind == ShopLinkKind::None) return;
  if (isItemLink(start.kind)) {
    const auto size = qrSize(utf8(ui_->二维码大小编辑框1->text()));
    if (!size) return deliver(Outcome::invalid("二维码大小编辑框1", "二维码大小为29~300之间"));
    return deliver(qrCodeLink(start.kind, start.itemId, *size, settings()));
  }
  fetchJob<std::string>(
      *this, ui_->提取二维码链接按钮, QStringLiteral("正在提取..."),
      [url = start.shopPage](const Extraction& extraction, JobContext&) { return fetchShopId(extraction, url); },
      [this, kind = start.kind](std::string id) { deliver(qrCodeLink(kind, id, 0, settings())); });
}

}  // namespace velmora
