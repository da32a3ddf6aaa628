/*
 * Turns a typed landing page address into its mobile form and puts the result on the clipboard.
 * The conversion runs directly when it needs no page and as a job otherwise, and both ways end in
 * finish.
 */
#include "tools/extract/landing_page_link_tool.h"

#include <QClipboard>
#include <QGuiApplication>

#include "core/ui/network_job.h"
#include "core/ui/services.h"
#include "tools/extract/mobile_conversion.h"
#include "tools/extract/ui_landing_page_link_tool.h"

namespace velmora {

using namespace ui;

LandingPageLinkTool::LandingPageLinkTool(QWidget* parent)
    : ToolWindow(parent), ui_(std::make_unique<Ui::LandingPageLinkTool>()) {
  ui_->setupUi(this);
  applyFieldConventions();
  connect(ui_->转换无线按钮, &QPushButton::clicked, this, &LandingPageLinkTool::convert);
  ui_->编辑框_网址->setFocus();
}

LandingPageLinkTool::~LandingPageLinkTool() = default;

void LandingPageLinkTool::convert() {
  const std::string typed = utf8(ui_->编辑框_网址->text());
  if (typed.empty()) {
    services().showTimedMessage(QStringLiteral("请输入网址哦！"), QStringLiteral("温馨提示："), MessageIcon::None, 1000);
    ui_->编辑框_网址->setFocus();
    return;
  }
  // An address that is refused or fits no rule also comes through here, and convertLandingPage
  // supplies the refusal. The empty fetcher is enough because no page will be read.
  if (!landingPageFetches(typed, settings())) return finish(convertLandingPage(typed, settings(), {}));
  // The campaign step needs no page: its address goes into the box at once.
  if (const std::string campaign = landingCampaignAddress(typed, settings()); !campaign.empty())
    ui_->编辑框_网址->setText(qstr(campaign));
  // The job works from its own copies of the typed text and settings, and repeats the campaign
  // step itself, so changes to the box do not affect it.
  fetchJob<MobileConversion>(
      *this, ui_->转换无线按钮, QStringLiteral("正在转换..."),
      [typed, s = settings()](const Extraction& extraction, JobContext&) {
        return convertLandingPage(typed, s, pageFetch(extraction));
      },
      [this](MobileConversion c) { finish(c); });
}

// The box is updated even when the outcome is a failure.
void LandingPageLinkTool::finish(const MobileConversion& c) {
  if (!c.writeBack.empty()) ui_->编辑框_网址->setText(qstr(c.writeBack));
  const Outcome& o = c.outcome;
  if (o.delivered()) {
    QGuiApplication::clipboard()->setText(qstr(o.text));
    services().showTimedMessage(qstr(o.message), qstr(o.title), MessageIcon::None, 1000);
  } else {
    deliver(o);
  }
}

}  // namespace velmora
