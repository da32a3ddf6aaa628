/*
 * Connects the navigation form to its generator and shows the result. generate() gathers the
 * widgets into one input value through inputs(), which finds the numbered fields by object name,
 * and passes it on. Invalid input leads back to the field concerned, other failures go to deliver,
 * and success opens a dialog whose two buttons copy the two pieces of code. Renaming a numbered
 * field in the form breaks no build but makes the lookup here find nothing, so names and number
 * range must stay in step.
 */
#include "tools/widgets/drop_down_nav_tool.h"

#include <QHBoxLayout>
#include <QTabBar>

#include "core/random_names.h"
#include "core/template_store.h"
#include "core/ui/operations.h"
#include "core/ui/saved_form.h"
#include "tools/widgets/drop_down_nav.h"
#include "tools/widgets/ui_drop_down_nav_tool.h"

namespace velmora {

using namespace ui;

DropDownNavResultDialog::DropDownNavResultDialog(QWidget* parent, QString navigation, QString popups, QString edition)
    : QDialog(parent), navigation_(std::move(navigation)), popups_(std::move(popups)), edition_(std::move(edition)) {
  setWindowTitle(QStringLiteral("代码生成成功！"));
  setWindowModality(Qt::WindowModal);
  // Closing destroys the dialog and the strings it holds, so it must be made with new and not on
  // the stack.
  setAttribute(Qt::WA_DeleteOnClose);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(24, 20, 24, 20);
  layout->setSpacing(16);
  auto* nav = new QPushButton(QStringLiteral("复制店招导航代码"), this);
  nav->setObjectName(QStringLiteral("复制店招导航代码按钮"));
  nav->setMinimumSize(160, 36);
  auto* pop = new QPushButton(QStringLiteral("复制导航下拉弹出代码"), this);
  pop->setObjectName(QStringLiteral("复制导航下拉弹出代码按钮"));
  pop->setMinimumSize(160, 36);
  // Nothing to paste: the button would only wipe the clipboard.
  pop->setEnabled(!popups_.isEmpty());
  layout->addWidget(nav);
  layout->addWidget(pop);
  connect(nav, &QPushButton::clicked, this,
          [this] { copyToClipboard(navigation_, QStringLiteral("复制成功！将代码复制到店招模块里哦！")); });
  connect(pop, &QPushButton::clicked, this, [this] {
    copyToClipboard(popups_, qstr(navPopupDestination(utf8(edition_))), QStringLiteral("复制成功！"));
  });
}

DropDownNavTool::DropDownNavTool(QWidget* parent)
    : ToolWindow(parent), ui_(std::make_unique<Ui::DropDownNavTool>()) {
  ui_->setupUi(this);
  applyFieldConventions();
  selectAllOnFocus(ui_->导航名称编辑框1);

  // The list beside the pop-up pages chooses them.
  ui_->高级选择夹2->tabBar()->hide();
  // The first row and page are set before the connection below, so showPopupPage does not run here
  // and take the focus.
  ui_->弹出下拉列表框->setCurrentRow(0);
  ui_->高级选择夹2->setCurrentIndex(0);
  ui_->高级选择夹1->setCurrentIndex(0);
  connect(ui_->弹出下拉列表框, &QListWidget::currentRowChanged, this, &DropDownNavTool::showPopupPage);

  connect(ui_->旺铺版本组合框1, &QComboBox::currentIndexChanged, this, &DropDownNavTool::onEditionChosen);
  connect(ui_->一键填充背景颜色按钮, &QPushButton::clicked, this,
          [this] { fillAll("背景颜色编辑框", ui_->一键填充背景颜色编辑框->text()); });
  connect(ui_->一键填充字体颜色按钮, &QPushButton::clicked, this,
          [this] { fillAll("字体颜色编辑框", ui_->一键填充字体颜色编辑框->text()); });
  connect(ui_->清空下拉内容按钮, &QPushButton::clicked, this, &DropDownNavTool::clearContents);
  connect(ui_->生成下拉按钮, &QPushButton::clicked, this, &DropDownNavTool::generate);
  new SavedForm(this, ui_->自定义导航保存数据按钮, ui_->自定义导航载入数据按钮, kDropDownNavDataFile, kDropDownNavDataSection,
                dropDownNavSavedFields());
}

DropDownNavTool::~DropDownNavTool() = default;

void DropDownNavTool::onEditionChosen() {
  const std::string width = navHeaderWidth(utf8(ui_->旺铺版本组合框1->currentText()));
  // No edition chosen gives an empty width, and the text already in the field is kept.
  if (!width.empty()) ui_->店招宽度编辑框->setText(qstr(width));
}

void DropDownNavTool::fillAll(const char* fieldPrefix, const QString& value) {
  for (int k = 1; k <= kNavCategories; ++k)
    if (auto* field = findChild<QLineEdit*>(QString::fromUtf8(fieldPrefix) + QString::number(k))) field->setText(value);
}

void DropDownNavTool::showPopupPage(int row) {
  // The list reports -1 when no row is current. Rows count from 0 and control names from 1: row 2
  // shows page 2 and focuses 下拉弹出内容编辑框3.
  if (row < 0 || row >= kNavCategories) return;
  ui_->高级选择夹2->setCurrentIndex(row);
  if (auto* content = findChild<QPlainTextEdit*>(qstr(navPopupContentControl(row + 1)))) content->setFocus();
}

void DropDownNavTool::clearContents() {
  ui_->店招内容编辑框->clear();
  for (int k = 1; k <= kNavCategories; ++k)
    if (auto* content = findChild<QPlainTextEdit*>(qstr(navPopupContentControl(k)))) content->clear();
}

DropDownNavInputs DropDownNavTool::inputs() const {
  DropDownNavInputs in;
  auto text = [this](const QString& name) {
    if (auto* line = findChild<QLineEdit*>(name)) return utf8(line->text());
    if (auto* box = findChild<QPlainTextEdit*>(name)) return utf8(box->toPlainText());
    // A name found as neither kind of field reads as empty text rather than stopping the run.
    return std::string();
  };
  auto ticked = [this](const QString& name) {
    auto* box = findChild<QCheckBox*>(name);
    return box && box->isChecked();
  };
  // Index -1 means nothing is chosen, and the string stays empty.
  if (ui_->旺铺版本组合框1->currentIndex() >= 0) in.edition = utf8(ui_->旺铺版本组合框1->currentText());
  if (ui_->选择字体组合框->currentIndex() >= 0) in.font = utf8(ui_->选择字体组合框->currentText());
  in.headerHeight = utf8(ui_->店招高度编辑框->text());
  in.headerContent = utf8(ui_->店招内容编辑框->toPlainText());
  in.fontSize = utf8(ui_->字体大小编辑框->text());
  in.barHeight = utf8(ui_->导航高度编辑框->text());
  for (int k = 1; k <= kNavCategories; ++k) {
    const QString n = QString::number(k);
    NavCategory& c = in.categories[k - 1];
    c.name = text(QStringLiteral("导航名称编辑框") + n);
    c.link = text(QStringLiteral("分类链接编辑框") + n);
    c.background = text(QStringLiteral("背景颜色编辑框") + n);
    c.fontColour = text(QStringLiteral("字体颜色编辑框") + n);
    c.bold = ticked(QStringLiteral("是否加粗选择框") + n);
    c.popup = ticked(QStringLiteral("开启选择框") + n);
    c.offsetX = text(QStringLiteral("弹出X轴编辑框") + n);
    c.offsetY = text(QStringLiteral("弹出Y轴编辑框") + n);
    c.content = text(QStringLiteral("下拉弹出内容编辑框") + n);
  }
  // Names are drawn on each call, ten of them, so generateDropDownNav takes these and draws none
  // itself.
  in.classNames = randomClassNames(kDropDownNavClassPrefix, kNavCategories);
  return in;
}

void DropDownNavTool::generate() {
  const DropDownNavInputs in = inputs();
  const DropDownNavResult r = generateDropDownNav(in, TemplateStore::fromSettings());
  if (r.outcome.kind == Outcome::Kind::Invalid) {
    showMessage(qstr(r.outcome.message));
    // Changing the row runs showPopupPage, which puts the focus in the content field, so
    // focusControl has to come after it. A bad X offset in category 3 selects row 2 and then moves
    // on to 弹出X轴编辑框3. For the height and font size checks category is 0, and the resulting row -1
    // changes no page.
    ui_->弹出下拉列表框->setCurrentRow(r.category - 1);
    focusControl(qstr(r.outcome.control));
    return;
  }
  if (!r.outcome.delivered()) {
    deliver(r.outcome);
    return;
  }
  // The earlier dialog is closed first, so the code of two runs is not offered side by side.
  if (result_) result_->close();
  result_ = new DropDownNavResultDialog(this, qstr(r.navigation), qstr(r.popups), qstr(in.edition));
  // open() returns at once; the dialog holds its own strings and needs none of this function's
  // locals.
  result_->open();
}

}  // namespace velmora
