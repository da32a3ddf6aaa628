/*
 * Drives the form for the navigation CSS: colour fields with pickers, switches that disable their
 * dependent controls, and the generator. The constructor finds the colour widgets by object name
 * from one table and keeps a "#" in front of typed colours. bindSwitch ties each optional feature
 * to its check box. On generation, inputs() copies the whole form into a SystemNavCssInputs, and
 * generateSystemNavCss works from that copy on another thread.
 */
#include "tools/widgets/system_nav_css_tool.h"

#include <QColor>

#include "core/template_store.h"
#include "core/ui/operations.h"
#include "tools/widgets/system_nav_css.h"
#include "tools/widgets/ui_system_nav_css_tool.h"

namespace velmora {

using namespace ui;

namespace {

// Captions of switched-off controls.
const char* const kOffCaptionStyle = "color: rgb(59, 175, 101);";

// Colour fields and their pickers; most pickers are named after their field.
const char* const kColourFields[] = {
    "背景颜色编辑框1", "文字颜色编辑框1", "当前页背景颜色编辑框", "当前页文字颜色编辑框",
    "分类链接滑过背景色编辑框1", "分类链接滑过文字色编辑框1", "分割线颜色编辑框1",
    "所有分类背景颜色编辑框1", "所有分类滑过背景颜色编辑框1", "所有分类字体颜色编辑框1", "所有分类滑过字体颜色编辑框1",
    "二级分割线颜色编辑框1", "弹出二级背景颜色编辑框", "弹出二级滑过背景颜色编辑框", "弹出二级文字颜色编辑框",
    "弹出二级滑过文字颜色编辑框", "弹出三级背景颜色编辑框", "弹出三级滑过背景颜色编辑框", "弹出三级文字颜色编辑框",
    "弹出三级滑过文字颜色编辑框", "二级分割线颜色编辑框2", "弹出二级背景颜色编辑框1", "弹出二级滑过背景颜色编辑框1",
    "弹出二级文字颜色编辑框1", "弹出二级滑过文字颜色编辑框1",
};

// Derives the picker's object name by swapping one word and keeping any digit at the end:
// "背景颜色编辑框1" gives "背景颜色选择器1".
QString pickerOf(const QString& field) {
  // This pair breaks the pattern, since the field says 文字色 where its picker says 文字颜色.
  if (field == QStringLiteral("分类链接滑过文字色编辑框1")) return QStringLiteral("分类链接滑过文字颜色选择器1");
  QString picker = field;
  return picker.replace(QStringLiteral("编辑框"), QStringLiteral("选择器"));
}

}  // namespace

SystemNavCssTool::SystemNavCssTool(QWidget* parent)
    : ToolWindow(parent), ui_(std::make_unique<Ui::SystemNavCssTool>()) {
  ui_->setupUi(this);
  applyFieldConventions();
  ui_->背景颜色编辑框1->setText(QString::fromLatin1(kNavBackgroundColour));

  for (const char* name : kColourFields) {
    // findChild matches object name and type and returns null when nothing fits, and the result is
    // used straight away. Renaming a colour field in the form therefore means changing its entry
    // in the table too.
    auto* field = findChild<QLineEdit*>(QString::fromUtf8(name));
    pairColourPicker(findChild<QAbstractButton*>(pickerOf(field->objectName())), field);
    // A colour typed without its "#" gets one, the caret staying at the end.
    connect(field, &QLineEdit::textChanged, field, [field](const QString& text) {
      // Typing "C" gives "#C", and deleting the "#" of "#C4" puts it back. The setText below emits
      // textChanged again; on that second pass the text already has its "#", so the comparison
      // returns and the recursion ends.
      const QString kept = qstr(navColourText(utf8(text)));
      if (kept == text) return;
      field->setText(kept);
      // setText alone is not relied on for the caret; it is placed behind the last character so
      // typing can continue.
      field->setCursorPosition(field->text().size());
    });
  }

  // The style box stands in both lists because it is disabled and recoloured as well, while the
  // colour field and its picker are only disabled.
  bindSwitch(ui_->开启分割线选择框1, {ui_->实线虚线组合框1, ui_->分割线颜色编辑框1, ui_->分割线颜色选择器1},
             {ui_->实线虚线组合框1, ui_->分割线颜色标签1});
  bindSwitch(ui_->二级显示分割线选择框1, {ui_->二级实线虚线组合框1, ui_->二级分割线颜色编辑框1, ui_->二级分割线颜色选择器1},
             {ui_->二级实线虚线组合框1, ui_->二级分割线颜色标签1});
  // The widgets ending in 2 belong to the second level of the bar, and the 二级 group ending in 1 to
  // the all-categories drop-down. inputs() reads them into subDivider and allDivider in the same
  // way.
  bindSwitch(ui_->二级显示分割线选择框2, {ui_->实线虚线组合框2, ui_->二级分割线颜色编辑框2, ui_->二级分割线颜色选择器2},
             {ui_->实线虚线组合框2, ui_->二级分割线颜色标签2});
  bindSwitch(ui_->开启CSS3效果选择框, {ui_->CSS3过渡时间编辑框}, {ui_->过渡标签, ui_->过渡单位标签});

  setupGenerator(ui_->点击生成导航CSS按钮, [this] { return generation(); },
                 GeneratorOptions().offThread(QStringLiteral("生成中...")));
}

SystemNavCssTool::~SystemNavCssTool() = default;

void SystemNavCssTool::bindSwitch(QCheckBox* box, const QList<QWidget*>& controls, const QList<QWidget*>& captions) {
  // The lists are captured by value because the lambda outlives this call as a slot of the check
  // box.
  auto apply = [controls, captions](bool on) {
    for (QWidget* w : controls) w->setEnabled(on);
    for (QWidget* w : captions) w->setStyleSheet(on ? QString() : QString::fromUtf8(kOffCaptionStyle));
  };
  connect(box, &QCheckBox::toggled, this, apply);
  // toggled fires only on a change, so the starting state has to be applied once by hand.
  apply(box->isChecked());
}

SystemNavCssInputs SystemNavCssTool::inputs() const {
  SystemNavCssInputs in;
  auto t = [](const QLineEdit* e) { return utf8(e->text()); };
  auto divider = [&t](const QCheckBox* on, const QLineEdit* colour, const QComboBox* style) {
    // Colour and style are read even when the box is clear; addDivider ignores them then. With no
    // style chosen the text is empty.
    return NavDivider{on->isChecked(), t(colour), style->currentIndex() >= 0 ? utf8(style->currentText()) : ""};
  };
  in.height = t(ui_->高度编辑框);
  if (ui_->字体组合框->currentIndex() >= 0) in.font = utf8(ui_->字体组合框->currentText());
  in.fontSize = t(ui_->字体大小编辑框);
  in.spacing = t(ui_->分类间隔大小编辑框);
  in.background = t(ui_->背景颜色编辑框1);
  in.textColour = t(ui_->文字颜色编辑框1);
  in.currentBackground = t(ui_->当前页背景颜色编辑框);
  in.currentText = t(ui_->当前页文字颜色编辑框);
  in.hoverBackground = t(ui_->分类链接滑过背景色编辑框1);
  in.hoverText = t(ui_->分类链接滑过文字色编辑框1);
  in.divider = divider(ui_->开启分割线选择框1, ui_->分割线颜色编辑框1, ui_->实线虚线组合框1);
  in.transition = ui_->开启CSS3效果选择框->isChecked();
  // Read whether or not the transition is on; generateSystemNavCss leaves the value out when it is
  // off.
  in.transitionTime = t(ui_->CSS3过渡时间编辑框);
  in.showAllCategories = ui_->显示所有分类选择框->isChecked();
  in.allBackground = t(ui_->所有分类背景颜色编辑框1);
  in.allHoverBackground = t(ui_->所有分类滑过背景颜色编辑框1);
  in.allText = t(ui_->所有分类字体颜色编辑框1);
  in.allHoverText = t(ui_->所有分类滑过字体颜色编辑框1);
  in.allDivider = divider(ui_->二级显示分割线选择框1, ui_->二级分割线颜色编辑框1, ui_->二级实线虚线组合框1);
  // These names differ from the ones read into sub below only by a final 1. Without the digit they
  // are the drop-down's pop-up level, with it the second level of the bar. The indexes follow the
  // order of the word lists in systemNavCssFills.
  in.second[0] = t(ui_->弹出二级背景颜色编辑框);
  in.second[1] = t(ui_->弹出二级滑过背景颜色编辑框);
  in.second[2] = t(ui_->弹出二级文字颜色编辑框);
  in.second[3] = t(ui_->弹出二级滑过文字颜色编辑框);
  in.third[0] = t(ui_->弹出三级背景颜色编辑框);
  in.third[1] = t(ui_->弹出三级滑过背景颜色编辑框);
  in.third[2] = t(ui_->弹出三级文字颜色编辑框);
  in.third[3] = t(ui_->弹出三级滑过文字颜色编辑框);
  // The height field ending in 1 is the second level's; the one without a digit is the main bar's.
  in.subHeight = t(ui_->高度编辑框1);
  in.subDivider = divider(ui_->二级显示分割线选择框2, ui_->二级分割线颜色编辑框2, ui_->实线虚线组合框2);
  in.sub[0] = t(ui_->弹出二级背景颜色编辑框1);
  in.sub[1] = t(ui_->弹出二级滑过背景颜色编辑框1);
  in.sub[2] = t(ui_->弹出二级文字颜色编辑框1);
  in.sub[3] = t(ui_->弹出二级滑过文字颜色编辑框1);
  return in;
}

Generation SystemNavCssTool::generation() {
  // The fields are read here, on the GUI thread; the generation works on its own copy.
  return [in = inputs(), store = TemplateStore::fromSettings()] { return generateSystemNavCss(in, store); };
}

}  // namespace velmora
