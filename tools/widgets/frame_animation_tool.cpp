/*
 * Connects the frame animation form to its generator. Both the check before generation and the
 * generation itself read the form through inputs(), so they see the fields in the same way.
 * Generation is set up to run off the thread, so the function it gets carries copies of the values
 * and does not touch a widget. The speed field is also checked while the user types.
 */
#include "tools/widgets/frame_animation_tool.h"

#include "core/settings.h"
#include "core/template_store.h"
#include "core/text_util.h"
#include "core/ui/event_hook.h"
#include "core/ui/operations.h"
#include "core/ui/readable_fields.h"
#include "tools/widgets/frame_animation.h"
#include "tools/widgets/ui_frame_animation_tool.h"

namespace velmora {

using namespace ui;

FrameAnimationTool::FrameAnimationTool(QWidget* parent)
    : ToolWindow(parent), ui_(std::make_unique<Ui::FrameAnimationTool>()) {
  ui_->setupUi(this);
  ui_->宽度编辑框->setText(QStringLiteral("1920"));
  ui_->高度编辑框->setText(QStringLiteral("742"));
  ui_->速度编辑框->setText(QStringLiteral("5"));
  ui_->点击地址编辑框->setText(qstr(settings().get("samples", "shop_home")));
  ui_->图片列表编辑框->setPlainText(qstr(frameSamplePictures()));
  // The sample frames are data addresses: each shows as a numbered built-in picture.
  makeReadable(ui_->图片列表编辑框);
  ui_->透明标签_图片数->setCursor(Qt::PointingHandCursor);
  // "↓点击清空↓": a press empties the list and focuses it.
  onEvent(ui_->透明标签_图片数, QEvent::MouseButtonPress, [list = ui_->图片列表编辑框] {
    list->clear();
    list->setFocus();
  });
  applyFieldConventions();
  setupSpacingBox(ui_->消除间距组合框);
  setupExampleLabel(ui_->超级链接框1, QStringLiteral("frame_animation_example"));
  // Connected after the preset speed is set, so filling the form does not run the check.
  connect(ui_->速度编辑框, &QLineEdit::textChanged, this, &FrameAnimationTool::checkSpeed);
  setupGenerator(ui_->生成按钮, [this] { return generation(); },
                 GeneratorOptions().offThread(QStringLiteral("正在生成...")).checkFirst([this] {
                   return checkFrameAnimation(inputs());
                 }));
}

FrameAnimationTool::~FrameAnimationTool() = default;

// Typing a second digit after "5" gives "55", which shows the message and empties the field. The
// clear() fires textChanged again, and the isEmpty() test ends that nested call at once.
void FrameAnimationTool::checkSpeed(const QString& text) {
  // An empty field is left alone while typing; generation refuses it.
  if (text.isEmpty() || frameSpeed(utf8(text))) return;
  showMessage(QStringLiteral("请输入1-9的整数！"));
  ui_->速度编辑框->clear();
}

FrameAnimationInputs FrameAnimationTool::inputs() const {
  FrameAnimationInputs in;
  in.width = utf8(ui_->宽度编辑框->text());
  in.height = utf8(ui_->高度编辑框->text());
  in.edition = utf8(ui_->旺铺版本组合框->currentText());
  in.spacing = utf8(ui_->消除间距组合框->currentText());
  in.speed = utf8(ui_->速度编辑框->text());
  in.pauseOnHover = ui_->触动选择框->isChecked();
  in.link = utf8(ui_->点击地址编辑框->text());
  in.pictures = utf8(ui_->图片列表编辑框->toPlainText());
  return in;
}

Generation FrameAnimationTool::generation() {
  // The fields, the store and the time stamp are captured when the function is made, not when it
  // runs, so later edits to the form do not reach a generation already under way.
  return [in = inputs(), store = TemplateStore::fromSettings(), stamp = unixTimeStamp()] {
    if (auto bad = checkFrameAnimation(in)) return *bad;
    return generateFrameAnimation(in, store, stamp);
  };
}

}  // namespace velmora
