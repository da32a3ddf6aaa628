/*
 * Starts the form with sample addresses from the settings and turns its texts into a generation.
 * The constructor makes the widgets, fills them and only then connects the generator; generation()
 * later reads them afresh each time it is called.
 */
#include "tools/layout/video_background_tool.h"

#include "core/settings.h"
#include "core/template_store.h"
#include "tools/layout/ui_video_background_tool.h"
#include "tools/layout/video_background.h"

namespace velmora {

using namespace ui;

VideoBackgroundTool::VideoBackgroundTool(QWidget* parent)
    : ToolWindow(parent), ui_(std::make_unique<Ui::VideoBackgroundTool>()) {
  ui_->setupUi(this);
  applyFieldConventions();
  setupSpacingBox(ui_->消除间距组合框);
  ui_->查看示例效果标签->setStyleSheet(QStringLiteral("color:#0645ad; text-decoration:underline;"));
  setupExampleLabel(ui_->查看示例效果标签, QStringLiteral("video_background_example"));
  // The samples are ordinary field texts: if the user leaves them, they go into the result like
  // typed ones.
  ui_->点击链接编辑框->setText(qstr(settings().get("samples", "video_background_link")));
  ui_->透明图片编辑框->setText(qstr(settings().get("samples", "video_background_picture")));
  ui_->视频地址编辑框->setText(qstr(settings().get("samples", "video_background_video")));
  setupGenerator(ui_->生成按钮, [this] { return generation(); });
}

VideoBackgroundTool::~VideoBackgroundTool() = default;

Generation VideoBackgroundTool::generation() {
  VideoBackgroundInputs in;
  in.width = utf8(ui_->宽度编辑框->text());
  in.height = utf8(ui_->高度编辑框->text());
  in.edition = utf8(ui_->旺铺版本组合框->currentText());
  // Spacing and edition travel as the text shown in their boxes, not as an index, so rewording an
  // entry can change what generateVideoBackground makes of it.
  in.spacing = utf8(ui_->消除间距组合框->currentText());
  in.link = utf8(ui_->点击链接编辑框->text());
  in.picture = utf8(ui_->透明图片编辑框->text());
  in.video = utf8(ui_->视频地址编辑框->text());
  // The store is made here, when the generation is built, and is then carried along with the
  // texts.
  return [in, store = TemplateStore::fromSettings()] { return generateVideoBackground(in, store); };
}

}  // namespace velmora
