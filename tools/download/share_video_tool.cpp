/*
 * Saves a video straight from its cloud address, with no item page in between. shareVideoPlan both
 * judges the address and decides what to fetch, so download() only shows the completed address,
 * reports a refusal or passes the plan to runJob. The result appears as the button's caption until
 * captionReset_ puts the plain one back.
 */
#include "tools/download/share_video_tool.h"

#include <QTimer>

#include "core/paths.h"
#include "core/settings.h"
#include "core/ui/job.h"
#include "core/ui/operations.h"
#include "tools/download/item_video.h"
#include "tools/download/ui_share_video_tool.h"

namespace velmora {

using namespace ui;

ShareVideoDownloadTool::ShareVideoDownloadTool(QWidget* parent)
    : ToolWindow(parent), ui_(std::make_unique<Ui::ShareVideoDownloadTool>()) {
  ui_->setupUi(this);
  applyFieldConventions();
  ui_->视频地址编辑框1->setText(qstr(settings().get("samples", "share_video")));
  ui_->进度条->setRange(0, 1);
  captionReset_ = new QTimer(this);
  captionReset_->setSingleShot(true);
  captionReset_->setInterval(3000);
  connect(captionReset_, &QTimer::timeout, this,
          [this] { ui_->下载视频按钮1->setText(QString::fromUtf8(kVideoCaption)); });
  connect(ui_->下载视频按钮1, &QPushButton::clicked, this, &ShareVideoDownloadTool::download);
}

ShareVideoDownloadTool::~ShareVideoDownloadTool() = default;

void ShareVideoDownloadTool::download() {
  const Settings s = settings();
  const ShareVideoCheck check = shareVideoPlan(utf8(ui_->视频地址编辑框1->text()), s);
  if (qstr(check.address) != ui_->视频地址编辑框1->text()) ui_->视频地址编辑框1->setText(qstr(check.address));
  if (!check.plan) {
    // The caption of the last result is removed at once, so its pending reset has nothing left to
    // do.
    captionReset_->stop();
    ui_->下载视频按钮1->setText(QString::fromUtf8(kVideoCaption));
    deliver(Outcome::invalid("视频地址编辑框1", kShareVideoRefused, {}, true));
    return;
  }
  const std::filesystem::path folder = pathFromUtf8(utf8(defaultSaveFolder()));
  // The run starts from the plain caption, which the job puts back when it ends.
  captionReset_->stop();
  ui_->下载视频按钮1->setText(QString::fromUtf8(kVideoCaption));
  ui_->进度条->setRange(0, 0);  // one transfer: a busy bar
  runJob<DownloadResult>(
      ui_->下载视频按钮1, QString::fromUtf8(kVideoBusy),
      [plan = *check.plan, folder, s](JobContext& job) {
        // The plan is a copy, so editing the address box during the transfer does not affect what
        // is fetched or how it is named.
        return downloadVideo(Extraction(HttpClient(s), job.cancelFlag()), plan, folder);
      },
      [this](DownloadResult result) {
        ui_->进度条->setRange(0, 1);
        ui_->进度条->setValue(result.saved() ? 1 : 0);
        ui_->下载视频按钮1->setText(qstr(videoFinalText(result)));
        // Started after the result is on the button, which leaves it readable for the full three
        // seconds.
        captionReset_->start();
      });
}

}  // namespace velmora
