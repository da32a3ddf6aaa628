/*
 * Runs the form for three items. A click checks the template and the addresses, then makeQrPopup
 * fetches the item pages off the thread with the inputs, store and class names captured for that
 * run.
 */
#include "tools/widgets/qr_popup_tool.h"

#include "core/extraction.h"
#include "core/random_names.h"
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
  // Fetches first, so it has no live preview: the pane would fetch three pages at every pause.
  addFetchingGenerator(
      *this, ui_->鼠滑弹出二维码生成按钮,
      [this] {
        // The three class names come from one draw made together with the generation, so the
        // fetching work receives them ready.
        return FetchingGeneration([in = inputs(), store = TemplateStore::fromSettings(),
                           names = randomClassNames("velmora_tanchu_", 3)](const Extraction& extraction) {
          return makeQrPopup(in, extraction, store, names);
        });
      },
      GeneratorOptions().offThread(QStringLiteral("正在获取...")).checkFirst([this] {
        return checkQrPopup(inputs(), TemplateStore::fromSettings());
      }));
}

QrPopupTool::~QrPopupTool() = default;

void QrPopupTool::clearFields() {
  // The fields are found by object name, made of the kind and a number, such as "宝贝图片编辑框2". The
  // names in the form must keep this pattern, because findChild gives null for an unknown one.
  for (const char* kind : {"宝贝图片编辑框", "宝贝地址编辑框", "宝贝价格编辑框"})
    for (int k = 1; k <= 3; ++k) findChild<QLineEdit*>(QString::fromUtf8(kind) + QString::number(k))->clear();
}

// The ids stay empty here; makeQrPopup fills them from the fetched pages.
QrPopupInputs QrPopupTool::inputs() const {
  QrPopupInputs in;
  auto text = [this](const char* kind, int k) {
    return utf8(findChild<QLineEdit*>(QString::fromUtf8(kind) + QString::number(k))->text());
  };
  for (int k = 1; k <= 3; ++k) {
    in.addresses[k - 1] = text("宝贝地址编辑框", k);
    in.pictures[k - 1] = text("宝贝图片编辑框", k);
    in.prices[k - 1] = text("宝贝价格编辑框", k);
  }
  return in;
}

}  // namespace velmora
