/*
 * Runs the pop-up form: it keeps the two offset read-outs in step with their fields and packs the
 * form, a drawn class name and the attribution setting into a generation for generatePopupLayer.
 */
#include "tools/widgets/popup_layer_tool.h"

#include "core/settings.h"
#include "core/template_store.h"
#include "tools/widgets/popup_layer.h"
#include "tools/widgets/ui_popup_layer_tool.h"

namespace velmora {

using namespace ui;

PopupLayerTool::PopupLayerTool(QWidget* parent)
    : ToolWindow(parent), ui_(std::make_unique<Ui::PopupLayerTool>()), classNames_(std::string(kPopupClassPrefix)) {
  ui_->setupUi(this);
  applyFieldConventions();

  // textChanged also fires for changes made by setText, so clearFields updates the read-outs too.
  connect(ui_->弹出X轴编辑框, &QLineEdit::textChanged, this, [this](const QString& t) {
    ui_->左右偏移标签->setText(qstr(offsetReadout(utf8(t), "左偏移", "右偏移")));
  });
  connect(ui_->弹出Y轴编辑框, &QLineEdit::textChanged, this, [this](const QString& t) {
    ui_->上下偏移标签->setText(qstr(offsetReadout(utf8(t), "上偏移", "下偏移")));
  });
  connect(ui_->清空弹出层按钮2, &QPushButton::clicked, this, &PopupLayerTool::clearFields);
  ui_->弹出层宽度编辑框->setFocus();
  setupGenerator(ui_->生成弹出层按钮1, [this] { return generation(); });
}

PopupLayerTool::~PopupLayerTool() = default;

void PopupLayerTool::clearFields() {
  ui_->弹出层宽度编辑框->clear();
  ui_->弹出层高度编辑框->clear();
  ui_->触点图片编辑框1->clear();
  ui_->弹出层内容编辑框1->clear();
  // An offset of "0" truncates to 0, so its read-out label becomes empty.
  ui_->弹出X轴编辑框->setText(QStringLiteral("0"));
  ui_->弹出Y轴编辑框->setText(QStringLiteral("0"));
  ui_->弹出层宽度编辑框->setFocus();
}

Generation PopupLayerTool::generation() {
  PopupLayerInputs in;
  in.width = utf8(ui_->弹出层宽度编辑框->text());
  in.height = utf8(ui_->弹出层高度编辑框->text());
  in.picture = utf8(ui_->触点图片编辑框1->text());
  // With nothing selected the index is -1; the side is then empty and the code gets no alignment
  // fills.
  in.side = ui_->弹出方位组合框->currentIndex() >= 0 ? utf8(ui_->弹出方位组合框->currentText()) : std::string();
  in.offsetX = utf8(ui_->弹出X轴编辑框->text());
  in.offsetY = utf8(ui_->弹出Y轴编辑框->text());
  in.content = utf8(ui_->弹出层内容编辑框1->toPlainText());
  // The name is drawn here and not inside the lambda, so running the same generation again keeps
  // its class name.
  in.className = classNames_.next();
  in.attribution = settings().get("texts", "popup_attribution");
  return [in, store = TemplateStore::fromSettings()] { return generatePopupLayer(in, store); };
}

}  // namespace velmora
