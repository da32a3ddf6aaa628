#include "tools/extract/review_buyer_show_tool.h"

#include <QProgressBar>

#include "core/paths.h"
#include "core/settings.h"
#include "core/ui/network_job.h"
#include "core/ui/operations.h"
#include "tools/extract/review_buyer_show.h"
#include "tools/extract/ui_review_buyer_show_tool.h"

namespace velmora {

using namespace ui;

namespace {

// What a run reports: a page about to be read (the bar), or the caption after an entry.
struct ReviewReport {
  bool entry = false;   // the caption after an entry, else a page
  int page = 0;
  int totalPages = 0;   // 0 while the count is not known
  std::string caption;
};

}  // namespace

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
  results_ = ResultViews({ui_->进度条});
}

ReviewBuyerShowTool::~ReviewBuyerShowTool() = default;

void ReviewBuyerShowTool::download() {
  if (jobRunning()) return;
  results_.clear();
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
  const ReviewJob job =
      reviewJob(in, settings(), pathFromUtf8(utf8(defaultSaveFolder() + QString::fromUtf8(kReviewFolderName))));

  ui_->进度条->setRange(0, 0);  // busy until the page count is known
  runNetworkJob<ReviewRun, ReviewReport>(
      *this, ui_->提取按钮, QStringLiteral("下载中..."), "宝贝地址编辑框", in.address, kReviewAddressMissing,
      [job](const Extraction& extraction, const std::string& url, const Progress<ReviewReport>& report) {
        ReviewProgress progress;
        progress.pageStarted = [&report](int page, int total) { report.report({false, page, total, {}}); };
        progress.entryWritten = [&report](const std::string& caption) { report.report({true, 0, 0, caption}); };
        return downloadReviews(extraction, url, job, progress);
      },
      [this](ReviewReport report) {
        if (report.entry) {
          ui_->提取按钮->setText(qstr(report.caption));
        } else if (report.totalPages > 0) {
          ui_->进度条->setRange(0, report.totalPages);
          ui_->进度条->setValue(report.page - 1);
        } else {
          ui_->进度条->setRange(0, 0);
        }
      },
      [this](ReviewRun run) {
        ui_->进度条->setRange(0, 1);
        ui_->进度条->setValue(run.outcome.kind == Outcome::Kind::Info ? 1 : 0);
        deliver(run.outcome);
      });
}

}  // namespace velmora
