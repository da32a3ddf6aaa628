/*
 * Collects size, placement and content for a JD floating module and passes them to
 * generateJdFloat. Choosing a side adjusts which hints and fields are available, and generation()
 * turns the radio buttons into a JdFloatSide within a copied input.
 */
#include "tools/widgets/jd_float_tool.h"

#include "core/template_store.h"
#include "tools/widgets/jd_float.h"
#include "tools/widgets/ui_jd_float_tool.h"

namespace velmora {

using namespace ui;

JdFloatTool::JdFloatTool(QWidget* parent) : ToolWindow(parent), ui_(std::make_unique<Ui::JdFloatTool>()) {
  ui_->setupUi(this);
  applyFieldConventions();
  setupContentField(ui_->悬浮内容);
  // These two belong to middle placement and stay hidden until onSideChosen first runs, which
  // takes a click.
  ui_->中部悬浮宽度最好1->hide();
  ui_->中部悬浮宽度最好2->hide();
  for (QRadioButton* side : {ui_->左单选框, ui_->中单选框, ui_->右单选框})
    connect(side, &QRadioButton::clicked, this, &JdFloatTool::onSideChosen);
  connect(ui_->悬浮清空代码按钮, &QPushButton::clicked, this, &JdFloatTool::clearFields);
  setupGenerator(ui_->悬浮点击生成按钮, [this] { return generation(); });
}

JdFloatTool::~JdFloatTool() = default;

void JdFloatTool::onSideChosen() {
  const bool middle = ui_->中单选框->isChecked();
  ui_->中部悬浮宽度最好1->setVisible(middle);
  ui_->中部悬浮宽度最好2->setVisible(middle);
  // Disabling keeps the text, so a distance typed earlier is there again on returning to left or
  // right.
  ui_->悬浮距离屏幕左右编辑框->setEnabled(!middle);
  ui_->悬浮宽度->setFocus();
}

// Empties the text fields only; the side and top or bottom choices stay.
void JdFloatTool::clearFields() {
  ui_->悬浮宽度->clear();
  ui_->悬浮高度->clear();
  ui_->悬浮距离屏幕左右编辑框->clear();
  ui_->悬浮顶底部编辑框->clear();
  ui_->悬浮内容->clear();
  ui_->悬浮宽度->setFocus();
}

Generation JdFloatTool::generation() {
  JdFloatInputs in;
  in.width = utf8(ui_->悬浮宽度->text());
  in.height = utf8(ui_->悬浮高度->text());
  // Left is the fallback when neither the middle nor the right button is checked.
  in.side = ui_->中单选框->isChecked() ? JdFloatSide::Middle
            : ui_->右单选框->isChecked() ? JdFloatSide::Right
                                          : JdFloatSide::Left;
  in.bottom = ui_->底部单选框->isChecked();
  in.sideDistance = utf8(ui_->悬浮距离屏幕左右编辑框->text());
  in.verticalDistance = utf8(ui_->悬浮顶底部编辑框->text());
  in.content = utf8(ui_->悬浮内容->toPlainText());
  return [in, store = TemplateStore::fromSettings()] { return generateJdFloat(in, store); };
}

}  // namespace velmora
