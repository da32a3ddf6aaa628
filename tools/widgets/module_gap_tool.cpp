/*
 * Collects the module form into a ModuleGapInputs and leaves the checks and the template work to
 * generateModuleGap.
 */
#include "tools/widgets/module_gap_tool.h"

#include "core/template_store.h"
#include "tools/widgets/module_gap.h"
#include "tools/widgets/ui_module_gap_tool.h"

namespace velmora {

using namespace ui;

ModuleGapTool::ModuleGapTool(QWidget* parent) : ToolWindow(parent), ui_(std::make_unique<Ui::ModuleGapTool>()) {
  ui_->setupUi(this);
  applyFieldConventions();
  setupContentField(ui_->内容编辑框1);
  connect(ui_->清除代码按钮2, &QPushButton::clicked, this, &ModuleGapTool::clearFields);
  ui_->宽度编辑框1->setFocus();
  setupGenerator(ui_->点击生成按钮1, [this] { return generation(); });
}

ModuleGapTool::~ModuleGapTool() = default;

// The gaps go back to "0", the same defaults as in ModuleGapInputs, while the other fields become
// empty.
void ModuleGapTool::clearFields() {
  ui_->宽度编辑框1->clear();
  ui_->高度编辑框2->clear();
  ui_->内容编辑框1->clear();
  ui_->消除上间距->setText(QStringLiteral("0"));
  ui_->消除下间距->setText(QStringLiteral("0"));
  ui_->宽度编辑框1->setFocus();
}

Generation ModuleGapTool::generation() {
  ModuleGapInputs in;
  in.width = utf8(ui_->宽度编辑框1->text());
  in.height = utf8(ui_->高度编辑框2->text());
  in.topGap = utf8(ui_->消除上间距->text());
  in.bottomGap = utf8(ui_->消除下间距->text());
  in.content = utf8(ui_->内容编辑框1->toPlainText());
  // The returned function owns a copy of the inputs, so edits made to the form afterwards do not
  // change what it generates.
  return [in, store = TemplateStore::fromSettings()] { return generateModuleGap(in, store); };
}

}  // namespace velmora
