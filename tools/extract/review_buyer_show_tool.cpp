#include "tools/extract/review_buyer_show_tool.h"

#include <QPointer>
#include <QProgressBar>

#include "core/paths.h"
#include "core/settings.h"
#include "core/ui/job.h"
#include "core/ui/operations.h"
#include "tools/extract/review_buyer_show.h"
#include "tools/extract/ui_review_buyer_show_tool.h"

namespace velmora {

using namespace ui;

ReviewBuyerShowTool::ReviewBuyerShowTool(QWidget* parent)
    : ToolWindow(parent), ui_(std::make_unique<Ui::ReviewBuyerShowTool>()) {
  ui_->setupUi(this);
  applyFieldConventions();
  connect(ui_->指定单选框, &QRadioButton::clicked, this, [this] {
    ui_->页数编辑框->setEnabled(true);
    ui_->页数编辑框->setFocus();
  });
  connect(ui_->全部单选框, &QRadioButton::clicked, this, [this] { ui_->页数编辑框->setEnabled(false); });
  connect(ui_->提取按钮, &QPushButton::clicked, this, &ReviewBuyerShowTool::download);
}

ReviewBuyerShowTool::~ReviewBuyerShowTool() = default;

void ReviewBuyerShowTool::download() {
  if (jobRunning()) return;
  ReviewInputs in;
  in.address = utf8(ui_->宝贝地址编辑框->text());
  in.allPages = !ui_->指定单选框->isChecked();
  in.pageText = utf8(ui_->页数编辑框->text());
  if (ui_->买家秀单选框->isChecked()) in.content = ReviewContent::PicturesOnly;
  else if (ui_->评价单选框->isChecked()) in.content = ReviewContent::ReviewsOnly;
  if (auto invalid = checkReviewInputs(in, settings())) {
    deliver(*invalid);
    return;
  }
  ReviewJob job;
  job.inputs = in;
  job.site = *reviewSiteFor(in.address, settings());
  job.pageCap = reviewPageCap(settings());
  job.folder = pathFromUtf8(utf8(defaultSaveFolder() + QString::fromUtf8(kReviewFolderName)));

  QPointer<QPushButton> button(ui_->提取按钮);
  QPointer<QProgressBar> bar(ui_->进度条);
  bar->setRange(0, 0);  // busy until the page count is known
  runNetworkJob<ReviewRun>(
      ui_->提取按钮, QStringLiteral("下载中..."), "宝贝地址编辑框", in.address, kReviewAddressMissing,
      [job, button, bar](const Extraction& extraction, const std::string& url, JobContext& context) {
        ReviewProgress progress;
        progress.pageStarted = [&context, bar](int page, int total) {
          context.post([bar, page, total] {
            if (!bar) return;
            if (total > 0) {
              bar->setRange(0, total);
              bar->setValue(page - 1);
            } else {
              bar->setRange(0, 0);
            }
          });
        };
        progress.entryWritten = [&context, button](const std::string& caption) {
          context.post([button, caption = qstr(caption)] {
            if (button) button->setText(caption);
          });
        };
        return downloadReviews(extraction, url, job, progress);
      },
      [this](ReviewRun run) {
        ui_->进度条->setRange(0, 1);
        ui_->进度条->setValue(run.outcome.kind == Outcome::Kind::Info ? 1 : 0);
        deliver(run.outcome);
      });
}

}  // namespace velmora
