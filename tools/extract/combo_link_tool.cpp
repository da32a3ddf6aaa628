/*
 * Lets the user paste a combo link, choose a form and get the mobile link on the clipboard.
 * Editing the link adjusts the radio buttons; a press converts at once or, when a page is needed,
 * inside a job. Both ways end in finish, which copies a delivered link and passes other outcomes
 * to deliver. The button caption is shared by the busy text, the success text and the timer that
 * restores it, so the timer has to be stopped before a job starts.
 */
#include "tools/extract/combo_link_tool.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTimer>

#include "core/ui/network_job.h"
#include "core/ui/operations.h"
#include "tools/extract/combo_link.h"
#include "tools/extract/ui_combo_link_tool.h"

namespace velmora {

using namespace ui;

namespace {

const QString kCaption = QStringLiteral("点击转换");

}  // namespace

ComboLinkTool::ComboLinkTool(QWidget* parent) : ToolWindow(parent), ui_(std::make_unique<Ui::ComboLinkTool>()) {
  ui_->setupUi(this);
  applyFieldConventions();
  selectAllOnFocus(ui_->PC套餐链接编辑框);
  // The confirmation stays on the button for three seconds; the window keeps working.
  captionTimer_ = new QTimer(this);
  captionTimer_->setSingleShot(true);
  captionTimer_->setInterval(3000);
  connect(captionTimer_, &QTimer::timeout, this, [this] { ui_->转换无线套餐按钮->setText(kCaption); });
  connect(ui_->PC套餐链接编辑框, &QLineEdit::textChanged, this, &ComboLinkTool::linkChanged);
  for (QRadioButton* r : {ui_->列表套餐单选框, ui_->组合套餐单选框, ui_->单独套餐单选框})
    connect(r, &QRadioButton::clicked, this, &ComboLinkTool::formClicked);
  connect(ui_->转换无线套餐按钮, &QPushButton::clicked, this, &ComboLinkTool::convert);
  ui_->PC套餐链接编辑框->setFocus();
}

ComboLinkTool::~ComboLinkTool() = default;

void ComboLinkTool::linkChanged() {
  const ComboButtons b = comboButtonsFor(utf8(ui_->PC套餐链接编辑框->text()), settings());
  // Text that names no combo link, such as one half typed, leaves the buttons as they are.
  if (!b.applies) return;
  ui_->列表套餐单选框->setEnabled(b.listEnabled);
  ui_->组合套餐单选框->setEnabled(b.mixEnabled);
  ui_->单独套餐单选框->setEnabled(b.singleEnabled);
  // A choice of None has no branch, so the user's own selection stays. setChecked emits no clicked
  // signal, so formClicked does not run from here.
  if (b.chosen == ComboForm::Mix) ui_->组合套餐单选框->setChecked(true);
  if (b.chosen == ComboForm::Single) ui_->单独套餐单选框->setChecked(true);
}

void ComboLinkTool::formClicked() {
  // The clicked button stays checked; with an empty link box the user is only reminded and sent
  // back to it.
  if (!ui_->PC套餐链接编辑框->text().isEmpty()) return;
  showMessage(QStringLiteral("请输入套餐链接，再进行选择哦！"));
  ui_->PC套餐链接编辑框->setFocus();
}

void ComboLinkTool::convert() {
  const std::string link = utf8(ui_->PC套餐链接编辑框->text());
  const ComboForm form = ui_->列表套餐单选框->isChecked()   ? ComboForm::List
                         : ui_->组合套餐单选框->isChecked() ? ComboForm::Mix
                         : ui_->单独套餐单选框->isChecked() ? ComboForm::Single
                                                            : ComboForm::None;
  std::string url;
  bool plain = false;
  // Whatever needs no page goes straight to comboLink with an empty text, which gives either the
  // finished link or the message for what is wrong.
  if (link.empty() || form == ComboForm::None || !comboPage(link, form, settings(), url, plain))
    return finish(comboLink(link, form, settings(), {}));
  // A timer left over from the last success could otherwise fire during the job and put the normal
  // caption over the busy one.
  captionTimer_->stop();
  ui_->转换无线套餐按钮->setText(kCaption);
  fetchJob<Outcome>(
      *this, ui_->转换无线套餐按钮, QStringLiteral("正在转换..."),
      [link, form, url, plain, s = settings()](const Extraction& extraction, JobContext&) {
        // The Taobao list form is the one case fetched with the plain GET. A failed fetch goes on
        // as empty text, in which comboLink finds no seller id.
        const Page page = plain ? extraction.plainPage(url) : extraction.page(url);
        return comboLink(link, form, s, page.fetched ? page.text : std::string());
      },
      [this](Outcome o) { finish(o); });
}

void ComboLinkTool::finish(const Outcome& o) {
  if (!o.delivered()) return deliver(o);
  QGuiApplication::clipboard()->setText(qstr(o.text));
  ui_->转换无线套餐按钮->setText(QStringLiteral("转换成功！"));
  // Starting a timer that already runs begins its three seconds anew, so a second success is shown
  // in full.
  captionTimer_->start();
}

}  // namespace velmora
