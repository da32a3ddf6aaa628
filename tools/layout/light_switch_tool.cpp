/*
 * Reads the size buttons, colour, opacity and six picture and link pairs into the inputs of
 * generateLightSwitch. chosenSize is the one place that interprets the size buttons, so the hint
 * label and the generated code follow the same choice.
 */
#include "tools/layout/light_switch_tool.h"

#include "core/template_store.h"
#include "tools/layout/light_switch.h"
#include "tools/layout/ui_light_switch_tool.h"

namespace velmora {

using namespace ui;

namespace {

// The 990 size is the fallback when neither of the other two buttons is checked.
LightSwitchSize chosenSize(const Ui::LightSwitchTool& ui) {
  if (ui.淘宝店铺950单选框->isChecked()) return LightSwitchSize::Taobao950;
  if (ui.天猫店铺790单选框->isChecked()) return LightSwitchSize::Tmall790;
  return LightSwitchSize::Tmall990;
}

}  // namespace

LightSwitchTool::LightSwitchTool(QWidget* parent) : ToolWindow(parent), ui_(std::make_unique<Ui::LightSwitchTool>()) {
  ui_->setupUi(this);
  applyFieldConventions();
  for (QRadioButton* r : {ui_->天猫店铺990单选框, ui_->天猫店铺790单选框, ui_->淘宝店铺950单选框})
    connect(r, &QRadioButton::toggled, this, &LightSwitchTool::showSizeHint);
  // The connections above report only later changes, so the hint for the starting size has to be
  // set once by hand.
  showSizeHint();
  setupGenerator(ui_->点击生成开头灯按钮1, [this] { return generation(); });
}

LightSwitchTool::~LightSwitchTool() = default;

void LightSwitchTool::showSizeHint() { ui_->图片尺寸标签->setText(qstr(lightSwitchSizeHint(chosenSize(*ui_)))); }

Generation LightSwitchTool::generation() {
  LightSwitchInputs in;
  in.size = chosenSize(*ui_);
  in.colour = utf8(ui_->开关颜色编辑框->text());
  in.opacity = utf8(ui_->开关颜色透明度编辑框->text());
  // The twelve address fields are found by name, numbered 1 to 6, and used without a null check,
  // so the form must contain them all.
  for (int k = 0; k < 6; ++k) {
    const QString n = QString::number(k + 1);
    in.images[size_t(k)] = utf8(findChild<QLineEdit*>(QStringLiteral("开关图片地址编辑框") + n)->text());
    in.links[size_t(k)] = utf8(findChild<QLineEdit*>(QStringLiteral("开关链接地址编辑框") + n)->text());
  }
  in.sameWindow = ui_->本窗口单选框->isChecked();
  return [in, store = TemplateStore::fromSettings()] { return generateLightSwitch(in, store); };
}

}  // namespace velmora
