/*
 * Drives the form for one to four stacked screens, whose controls are found by names built in
 * layeredFieldName. The radio buttons give the screen count through screens(), which both greys
 * out unused boxes and goes into the generation. Changes to the first width are copied to the
 * other screens, and generation() gathers the whole form for generateLayeredBackground.
 */
#include "tools/layout/layered_background_tool.h"

#include <QGroupBox>

#include "core/settings.h"
#include "tools/layout/layered_background.h"
#include "tools/layout/ui_layered_background_tool.h"

namespace velmora {

using namespace ui;

namespace {

// findChild matches both type and objectName and returns null when either differs. Callers use the
// result directly, so the form must hold each named control with the requested type.
template <typename T>
T* screenField(QWidget* w, int k, const char* what) {
  return w->findChild<T*>(qstr(layeredFieldName(k, what)));
}

}  // namespace

LayeredBackgroundTool::LayeredBackgroundTool(QWidget* parent)
    : ToolWindow(parent), ui_(std::make_unique<Ui::LayeredBackgroundTool>()) {
  ui_->setupUi(this);
  applyFieldConventions();
  setupTutorialLink(ui_->多层固定背景超级链接框1, QStringLiteral("tutorial_layered_background"));
  ui_->透明标签2->setStyleSheet(QStringLiteral("color:#0645ad; text-decoration:underline;"));
  setupExampleLabel(ui_->透明标签2, QStringLiteral("layered_background_example"));
  for (int k = 0; k < 4; ++k) {
    requireAddressOnChange(screenField<QLineEdit>(this, k, "背景"));
    setupContentField(screenField<QPlainTextEdit>(this, k, "内容"));
  }
  // The first screen's width is every screen's width until another is typed.
  connect(ui_->第一屏宽度编辑框, &QLineEdit::textChanged, this, [this](const QString& text) {
    // Each change of the first width overwrites the other three, including widths typed there
    // earlier, so a differing width has to be entered afterwards.
    for (int k = 1; k < 4; ++k) screenField<QLineEdit>(this, k, "宽度")->setText(text);
  });
  // Screens past the chosen number are not generated: their boxes are greyed out.
  greyOutUnusedParts({{ui_->分组框2}, {ui_->分组框3}, {ui_->分组框4}, {ui_->分组框5}},
                     {ui_->一屏固定背景单选框, ui_->二屏固定背景单选框, ui_->三屏固定背景单选框, ui_->四屏固定背景单选框},
                     [this] { return screens(); });
  connect(ui_->清空多层固定背景代码按钮, &QPushButton::clicked, this, &LayeredBackgroundTool::clearScreens);
  ui_->第一屏高度编辑框->setFocus();
  setupGenerator(ui_->点击生成多层固定背景按钮, [this] { return generation(); });
}

LayeredBackgroundTool::~LayeredBackgroundTool() = default;

// Two screens is the fallback: its own radio button is not tested, and the result is 2 whenever
// none of the other three is checked.
int LayeredBackgroundTool::screens() const {
  if (ui_->一屏固定背景单选框->isChecked()) return 1;
  if (ui_->三屏固定背景单选框->isChecked()) return 3;
  if (ui_->四屏固定背景单选框->isChecked()) return 4;
  return 2;
}

void LayeredBackgroundTool::clearScreens() {
  // Covers all four screens, greyed-out ones included; the widths, the screen count and the
  // edition are kept.
  for (int k = 0; k < 4; ++k) {
    screenField<QLineEdit>(this, k, "高度")->clear();
    screenField<QLineEdit>(this, k, "背景")->clear();
    screenField<QPlainTextEdit>(this, k, "内容")->clear();
  }
  ui_->第一屏高度编辑框->setFocus();
}

Generation LayeredBackgroundTool::generation() {
  LayeredBackgroundInputs in;
  in.screens = screens();
  // All four screens are read whatever the count; generateLayeredBackground uses only the first
  // in.screens of them.
  for (int k = 0; k < 4; ++k) {
    LayeredScreen& s = in.screen[size_t(k)];
    s.width = utf8(screenField<QLineEdit>(this, k, "宽度")->text());
    s.height = utf8(screenField<QLineEdit>(this, k, "高度")->text());
    s.background = utf8(screenField<QLineEdit>(this, k, "背景")->text());
    s.content = utf8(screenField<QPlainTextEdit>(this, k, "内容")->toPlainText());
  }
  in.edition = utf8(ui_->旺铺版本组合框->currentText());
  in.contactHandle = settings().address("contact_handle");
  return [in] { return generateLayeredBackground(in); };
}

}  // namespace velmora
