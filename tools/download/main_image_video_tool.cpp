/*
 * Saves the main video of an item whose page address is typed in, using the button's caption as
 * status line. download() accepts only addresses that itemVideoPlatform recognises, then has
 * runJob carry out runItemVideo away from the window. The callback branches on the stage reached:
 * a message box for a missing page or video, the caption for a transfer's result.
 */
#include "tools/download/main_image_video_tool.h"

#include <QTimer>

#include "core/paths.h"
#include "core/settings.h"
#include "core/ui/job.h"
#include "core/ui/operations.h"
#include "tools/download/item_video.h"
#include "tools/download/ui_main_image_video_tool.h"

namespace velmora {

using namespace ui;

namespace {
const char* const kAddressBox = "宝贝地址编辑框1";
}  // namespace

MainImageVideoDownloadTool::MainImageVideoDownloadTool(QWidget* parent)
    : ToolWindow(parent), ui_(std::make_unique<Ui::MainImageVideoDownloadTool>()) {
  ui_->setupUi(this);
  applyFieldConventions();
  ui_->进度条->setRange(0, 1);
  // Owned by the window and started after a transfer. download() stops it before a new run, since
  // a timeout left over from the last one could otherwise replace the busy caption.
  captionReset_ = new QTimer(this);
  captionReset_->setSingleShot(true);
  captionReset_->setInterval(3000);
  connect(captionReset_, &QTimer::timeout, this,
          [this] { ui_->下载视频按钮1->setText(QString::fromUtf8(kVideoCaption)); });
  connect(ui_->下载视频按钮1, &QPushButton::clicked, this, &MainImageVideoDownloadTool::download);
}

MainImageVideoDownloadTool::~MainImageVideoDownloadTool() = default;

void MainImageVideoDownloadTool::download() {
  const std::string typed = utf8(ui_->宝贝地址编辑框1->text());
  if (auto invalid = checkAddress(kAddressBox, typed, "请输入宝贝地址")) {
    deliver(*invalid);
    return;
  }
  const Settings s = settings();
  const VideoPlatform platform = itemVideoPlatform(typed, s);
  if (platform == VideoPlatform::Unknown) {
    deliver(Outcome::invalid(kAddressBox, kItemVideoAddress));
    return;
  }
  // Needs the checks above: an address whose host was recognised is one that webAddress can read.
  const std::string url = *webAddress(typed);
  const std::filesystem::path folder = pathFromUtf8(utf8(defaultSaveFolder()));
  // The run starts from the plain caption, which the job puts back when it ends.
  captionReset_->stop();
  ui_->下载视频按钮1->setText(QString::fromUtf8(kVideoCaption));
  ui_->进度条->setRange(0, 0);  // one page and one video: a busy bar
  runJob<ItemVideoRun>(
      ui_->下载视频按钮1, QString::fromUtf8(kVideoBusy),
      [platform, url, folder, s](JobContext& job) {
        // Settings are captured by value, so the job does not depend on the window's fields. The
        // Extraction is a temporary that lives until runItemVideo returns.
        return runItemVideo(Extraction(HttpClient(s), job.cancelFlag()), platform, url, folder, s);
      },
      [this](ItemVideoRun run) {
        // Leaving the 0 to 0 range ends the busy animation, whatever the stage; a full bar then
        // means a saved file.
        ui_->进度条->setRange(0, 1);
        ui_->进度条->setValue(run.result.saved() ? 1 : 0);
        switch (run.stage) {
          case ItemVideoRun::Stage::PageNotFetched:
            showMessage(QString::fromUtf8(kPageNotFetched));
            return;
          case ItemVideoRun::Stage::NoVideo:
            showMessage(QString::fromUtf8(kItemVideoMissing));
            return;
          case ItemVideoRun::Stage::Downloaded:
            // Only this stage writes a caption of its own, so only this stage needs the timer to
            // take it away again.
            ui_->下载视频按钮1->setText(qstr(videoFinalText(run.result)));
            captionReset_->start();
            return;
        }
      });
}

}  // namespace velmora
