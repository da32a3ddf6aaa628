/*
 * Drives a form that holds two sets of picture rows, one for three columns and one for four, and
 * shows one set at a time. fourColumns() decides which set is shown, captioned and read. The slots
 * keep width, basic edition, style labels and captions in step with the user's choices.
 * generation() then copies the chosen set into a HoverShadowBorderInputs, and its closure works
 * from that copy alone.
 */
#include "tools/widgets/hover_shadow_border_tool.h"

#include <QLayout>

#include "core/settings.h"
#include "core/template_store.h"
#include "core/ui/operations.h"
#include "tools/widgets/hover_shadow_border.h"
#include "tools/widgets/ui_hover_shadow_border_tool.h"

namespace velmora {

using namespace ui;

namespace {

// The window's height for each layout.
constexpr int kThreeColumnsHeight = 436;
constexpr int kFourColumnsHeight = 490;

}  // namespace

HoverShadowBorderTool::HoverShadowBorderTool(QWidget* parent)
    : ToolWindow(parent), ui_(std::make_unique<Ui::HoverShadowBorderTool>()) {
  ui_->setupUi(this);
  applyFieldConventions();

  const QString picture = qstr(settings().get("samples", "hover_border_picture"));
  const QString link = qstr(settings().get("samples", "hover_border_link"));
  // Both layouts are tried up to 8, and the null check skips any numbered field the form does not
  // have.
  for (int i = 1; i <= 8; ++i) {
    for (const QString& kind : {QStringLiteral("三格"), QStringLiteral("四格")}) {
      for (const auto& [word, value] : {std::pair{QStringLiteral("图片编辑框"), picture}, std::pair{QStringLiteral("链接编辑框"), link}})
        if (auto* field = findChild<QLineEdit*>(kind + word + QString::number(i))) {
          field->setText(value);
          field->setCursorPosition(0);  // show where the address begins
        }
    }
  }
  for (QLabel* example : {ui_->超级链接框1, ui_->超级链接框2})
    example->setStyleSheet(QStringLiteral("color:#0645ad; text-decoration:underline;"));
  setupExampleLabel(ui_->超级链接框1, QStringLiteral("hover_border_example_shadow"));
  setupExampleLabel(ui_->超级链接框2, QStringLiteral("hover_border_example_border"));

  // The window opens on the four-column rows, so the three-column groups are hidden and the height
  // is set to match.
  ui_->分组框1->hide();
  ui_->分组框2->hide();
  resize(width(), kFourColumnsHeight);

  connect(ui_->单选框_三格, &QRadioButton::clicked, this, &HoverShadowBorderTool::onLayoutChosen);
  connect(ui_->单选框_四格, &QRadioButton::clicked, this, &HoverShadowBorderTool::onLayoutChosen);
  // activated, like clicked, fires for user actions and not for changes made in code. That keeps
  // onWidthChosen and onBasicClicked, which each change the other's widget, from setting each
  // other off.
  connect(ui_->组合框1, qOverload<int>(&QComboBox::activated), this, &HoverShadowBorderTool::onWidthChosen);
  // Passes false so that emptying the field while typing does not bring up the prompt.
  connect(ui_->高度编辑框, &QLineEdit::textChanged, this, [this] { setCaptions(false); });
  connect(ui_->选择框_基础版, &QCheckBox::clicked, this, &HoverShadowBorderTool::onBasicClicked);
  // toggled fires on checking and on unchecking, so this single connection sees the shadow style
  // both chosen and left.
  connect(ui_->单选框_阴影, &QRadioButton::toggled, this, &HoverShadowBorderTool::onStyleChosen);
  setupGenerator(ui_->生成按钮1, [this] { return generation(); });
}

HoverShadowBorderTool::~HoverShadowBorderTool() = default;

bool HoverShadowBorderTool::fourColumns() const { return ui_->单选框_四格->isChecked(); }

void HoverShadowBorderTool::onLayoutChosen() {
  const bool four = fourColumns();
  ui_->分组框1->setVisible(!four);
  ui_->分组框2->setVisible(!four);
  ui_->分组框3->setVisible(four);
  ui_->分组框4->setVisible(four);
  // The layout must drop the hidden rows first, or it holds the window at their height.
  layout()->activate();
  resize(width(), four ? kFourColumnsHeight : kThreeColumnsHeight);
  // setCaptions updates only the visible pair, so the groups just shown may still carry a title
  // from an earlier height or width.
  setCaptions(true);
}

// Choosing 天猫990 unticks the basic edition, which belongs to 淘宝950 only; choosing 淘宝950 leaves the
// tick as it is.
void HoverShadowBorderTool::onWidthChosen() {
  if (ui_->组合框1->currentText() == QStringLiteral("天猫990")) ui_->选择框_基础版->setChecked(false);
  setCaptions(true);
}

void HoverShadowBorderTool::onBasicClicked(bool ticked) {
  // The basic edition only exists for Taobao shops; unticking changes nothing.
  if (!ticked) return;
  // Setting the text in code does not emit activated, so onWidthChosen will not run and the
  // captions are refreshed here.
  ui_->组合框1->setCurrentText(QStringLiteral("淘宝950"));
  setCaptions(false);
}

// Switching style replaces the typed size with that style's starting value, 10 for a shadow or 1
// for a border. The typed colour is kept.
void HoverShadowBorderTool::onStyleChosen() {
  const bool shadow = ui_->单选框_阴影->isChecked();
  ui_->大小标签->setText(shadow ? QStringLiteral("阴影大小") : QStringLiteral("边框大小"));
  ui_->颜色标签->setText(shadow ? QStringLiteral("阴影颜色") : QStringLiteral("边框颜色"));
  ui_->大小编辑框->setText(shadow ? QStringLiteral("10") : QStringLiteral("1"));
}

// When the prompt appears, the old titles stay and the focus moves to the height field. Otherwise
// an empty height simply leaves the number out of the title. With 天猫990, three columns and height
// 300, the size reads 328x300.
void HoverShadowBorderTool::setCaptions(bool askForHeight) {
  if (askForHeight && ui_->高度编辑框->text().isEmpty()) {
    showMessage(QStringLiteral("请输入高度！"));
    ui_->高度编辑框->setFocus();
    return;
  }
  const bool four = fourColumns(), tmall = ui_->组合框1->currentText() == QStringLiteral("天猫990");
  const std::string height = utf8(ui_->高度编辑框->text());
  QGroupBox* first = four ? ui_->分组框3 : ui_->分组框1;
  QGroupBox* second = four ? ui_->分组框4 : ui_->分组框2;
  first->setTitle(qstr(hoverRowCaption(1, tmall, four, height)));
  second->setTitle(qstr(hoverRowCaption(2, tmall, four, height)));
}

Generation HoverShadowBorderTool::generation() {
  HoverShadowBorderInputs in;
  in.tmall990 = ui_->组合框1->currentText() == QStringLiteral("天猫990");
  in.basicEdition = ui_->选择框_基础版->isChecked();
  in.fourColumns = fourColumns();
  in.border = ui_->单选框_边框->isChecked();
  in.height = utf8(ui_->高度编辑框->text());
  in.size = utf8(ui_->大小编辑框->text());
  in.colour = utf8(ui_->颜色编辑框->text());
  // The prefix selects the fields of the chosen layout, and text in the other set is ignored. The
  // lookups below are dereferenced directly, so the form must keep object names such as 四格图片编辑框1
  // to 8 and 三格图片编辑框1 to 6.
  const QString kind = in.fourColumns ? QStringLiteral("四格") : QStringLiteral("三格");
  for (int i = 1; i <= (in.fourColumns ? 8 : 6); ++i) {
    in.pictures.push_back(utf8(findChild<QLineEdit*>(kind + QStringLiteral("图片编辑框%1").arg(i))->text()));
    in.links.push_back(utf8(findChild<QLineEdit*>(kind + QStringLiteral("链接编辑框%1").arg(i))->text()));
  }
  return [in, store = TemplateStore::fromSettings()] { return generateHoverShadowBorder(in, store); };
}

}  // namespace velmora
