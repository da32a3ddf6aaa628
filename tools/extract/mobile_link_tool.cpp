/*
 * Converts a desktop address to its mobile address using the rules of mobileLinkOrder. The click
 * handler asks first whether the matching rule reads a page: if not, it converts directly,
 * otherwise in a job. Either way finish updates the address box and delivers the outcome.
 */
#include "tools/extract/mobile_link_tool.h"

#include <QClipboard>
#include <QGuiApplication>

#include "core/ui/event_hook.h"
#include "core/ui/network_job.h"
#include "tools/extract/mobile_conversion.h"
#include "tools/extract/ui_mobile_link_tool.h"

namespace velmora {

using namespace ui;

MobileLinkTool::MobileLinkTool(QWidget* parent) : ToolWindow(parent), ui_(std::make_unique<Ui::MobileLinkTool>()) {
  ui_->setupUi(this);
  // Releasing the mouse in the address box pastes the clipboard's text over it: sellers
  // copy an address in the browser and click here.
  onEvent(ui_->PC地址编辑框1, QEvent::MouseButtonRelease, [field = ui_->PC地址编辑框1](QEvent* e) {
    // Other buttons leave the field alone. A clipboard without text gives an empty string, which
    // empties the field.
    if (isLeftButton(e)) field->setText(QGuiApplication::clipboard()->text());
  });
  connect(ui_->点击转换按钮1, &QPushButton::clicked, this, &MobileLinkTool::convert);
  ui_->PC地址编辑框1->setFocus();
}

MobileLinkTool::~MobileLinkTool() = default;

void MobileLinkTool::convert() {
  const std::string typed = utf8(ui_->PC地址编辑框1->text());
  if (typed.empty()) return deliver(Outcome::invalid("PC地址编辑框1", "请输入链接"));
  // The same rule order must go to this test and to both conversions, since the direct one gets an
  // empty fetcher and could not read a page.
  if (!mobileConversionFetches(typed, mobileLinkOrder(), settings()))
    return finish(typed, convertToMobile(typed, mobileLinkOrder(), settings(), {}));
  fetchJob<MobileConversion>(
      *this, ui_->点击转换按钮1, QStringLiteral("正在转换..."),
      [typed, s = settings()](const Extraction& extraction, JobContext&) {
        return convertToMobile(typed, mobileLinkOrder(), s, pageFetch(extraction));
      },
      [this, typed](MobileConversion c) { finish(typed, c); });
}

void MobileLinkTool::finish(const std::string&, const MobileConversion& c) {
  // A rewritten address is shown before the outcome is delivered, whether the conversion succeeded
  // or not.
  if (!c.writeBack.empty()) ui_->PC地址编辑框1->setText(qstr(c.writeBack));
  deliver(c.outcome);
}

}  // namespace velmora
