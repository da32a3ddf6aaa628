/*
 * Connects the share button form to generateShareButton. The constructor sets the starting text,
 * the clear button and the generator, and generation() copies the form for the later run.
 */
#include "tools/widgets/share_button_tool.h"

#include "core/template_store.h"
#include "tools/widgets/share_button.h"
#include "tools/widgets/ui_share_button_tool.h"

namespace velmora {

using namespace ui;

ShareButtonTool::ShareButtonTool(QWidget* parent)
    : ToolWindow(parent), ui_(std::make_unique<Ui::ShareButtonTool>()) {
  ui_->setupUi(this);
  ui_->分享文案编辑框->setText(QString::fromUtf8(kDefaultShareText));
  applyFieldConventions();
  // Clearing empties the share text too and does not bring back the default, so a new text must be
  // typed before generating succeeds.
  connect(ui_->清空分享代码按钮, &QPushButton::clicked, this, [this] {
    for (QLineEdit* field : {ui_->分享按钮宽度编辑框, ui_->分享按钮高度编辑框, ui_->分享按钮图片编辑框,
                             ui_->分享地址编辑框, ui_->分享文案编辑框})
      field->clear();
    ui_->分享按钮宽度编辑框->setFocus();
  });
  ui_->分享按钮宽度编辑框->setFocus();
  setupGenerator(ui_->点击生成分享代码按钮, [this] { return generation(); });
}

// Defined here because unique_ptr needs the complete Ui class, which the header only declares.
ShareButtonTool::~ShareButtonTool() = default;

Generation ShareButtonTool::generation() {
  ShareButtonInputs in;
  in.width = utf8(ui_->分享按钮宽度编辑框->text());
  in.height = utf8(ui_->分享按钮高度编辑框->text());
  in.image = utf8(ui_->分享按钮图片编辑框->text());
  in.address = utf8(ui_->分享地址编辑框->text());
  in.text = utf8(ui_->分享文案编辑框->text());
  return [in, store = TemplateStore::fromSettings()] { return generateShareButton(in, store); };
}

}  // namespace velmora
