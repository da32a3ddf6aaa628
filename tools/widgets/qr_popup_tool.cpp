#include "tools/widgets/qr_popup_tool.h"

#include "core/random_names.h"
#include "core/settings.h"
#include "core/template_store.h"
#include "core/ui/network_job.h"
#include "core/ui/operations.h"
#include "tools/widgets/qr_popup.h"
#include "tools/widgets/ui_qr_popup_tool.h"

namespace velmora {

using namespace ui;

QrPopupTool::QrPopupTool(QWidget* parent) : ToolWindow(parent), ui_(std::make_unique<Ui::QrPopupTool>()) {
  ui_->setupUi(this);
  applyFieldConventions();
  setupExampleLabel(ui_->透明标签11, QStringLiteral("qr_popup_example"));
  connect(ui_->清除按钮, &QPushButton::clicked, this, &QrPopupTool::clearFields);
  connect(ui_->鼠滑弹出二维码生成按钮, &QPushButton::clicked, this, &QrPopupTool::generate);
}

QrPopupTool::~QrPopupTool() = default;

void QrPopupTool::clearFields() {
  for (const char* kind : {"宝贝图片编辑框", "宝贝地址编辑框", "宝贝价格编辑框"})
    for (int k = 1; k <= 3; ++k) findChild<QLineEdit*>(QString::fromUtf8(kind) + QString::number(k))->clear();
}

void QrPopupTool::generate() {
  const TemplateStore store = TemplateStore::fromSettings();
  if (!store.exists(kQrPopupFile)) {
    deliver(Outcome::failed(kQrPopupMissing));
    return;
  }
  QrPopupInputs in;
  std::array<std::string, 3> urls;
  for (int k = 1; k <= 3; ++k) {
    const std::string control = "宝贝地址编辑框" + std::to_string(k);
    const std::string typed = utf8(findChild<QLineEdit*>(qstr(control))->text());
    if (auto invalid = checkAddress(control, typed, qrItemFailure(k))) {
      deliver(*invalid);
      return;
    }
    urls[k - 1] = *webAddress(typed);
    in.pictures[k - 1] = utf8(findChild<QLineEdit*>(QStringLiteral("宝贝图片编辑框%1").arg(k))->text());
    in.prices[k - 1] = utf8(findChild<QLineEdit*>(QStringLiteral("宝贝价格编辑框%1").arg(k))->text());
  }
  fetchJob<QrItemIds>(
      *this, ui_->鼠滑弹出二维码生成按钮, QStringLiteral("正在获取..."),
      [urls](const Extraction& extraction, JobContext&) { return fetchQrItemIds(extraction, urls); },
      [this, in, store](QrItemIds result) mutable {
        if (result.cancelled) return;
        if (result.failed) {
          deliver(Outcome::invalid("宝贝地址编辑框" + std::to_string(result.failed), qrItemFailure(result.failed)));
          return;
        }
        in.ids = result.ids;
        deliver(generateQrPopup(in, store, randomClassNames("velmora_tanchu_", 3)));
      });
}

}  // namespace velmora
