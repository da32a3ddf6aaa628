/*
 * One window class serving two ways to name a video: by its item page or by its share address. The
 * constructor builds the form that fits source_ and keeps just the address box, giving the button
 * and the bar to a DownloadPanel. A click goes to the matching download method, which checks the
 * address and starts panel_->run with a worker and a completion callback. Both callbacks report
 * through panel_->finish.
 */
#include "tools/download/video_download_tool.h"

#include "core/settings.h"
#include "core/ui/download_panel.h"
#include "core/ui/operations.h"
#include "core/web_address.h"
#include "tools/download/item_video.h"
#include "tools/download/ui_main_image_video_download_tool.h"
#include "tools/download/ui_share_video_download_tool.h"

namespace velmora {

using namespace ui;

namespace {

const char* const kItemAddressBox = "宝贝地址编辑框1";

}  // namespace

// The form objects are locals that only hold pointers; the widgets they create are children of the
// window and outlive them. What is needed later must therefore be copied out before each branch
// ends.
VideoDownloadTool::VideoDownloadTool(VideoSource source, QWidget* parent) : ToolWindow(parent), source_(source) {
  QAbstractButton* button = nullptr;
  QProgressBar* bar = nullptr;
  if (source == VideoSource::ItemPage) {
    Ui::MainImageVideoDownloadTool form;  // its widgets belong to the window
    form.setupUi(this);
    address_ = form.宝贝地址编辑框1;
    button = form.下载视频按钮1;
    bar = form.进度条;
  } else {
    Ui::ShareVideoDownloadTool form;  // its widgets belong to the window
    form.setupUi(this);
    address_ = form.视频地址编辑框1;
    button = form.下载视频按钮1;
    bar = form.进度条;
    // Only the share form starts with a sample address from the settings; the item form is left as
    // its layout made it.
    address_->setText(qstr(settings().get("samples", "share_video")));
  }
  applyFieldConventions();
  // Must follow the branches above, which set button and bar.
  panel_ = new DownloadPanel(this, button, bar);
  panel_->resetCaptionAfter(3000);
  connect(button, &QAbstractButton::clicked, this, [this] {
    if (source_ == VideoSource::ItemPage) downloadFromItem();
    else downloadShared();
  });
}

VideoDownloadTool::~VideoDownloadTool() = default;

void VideoDownloadTool::downloadFromItem() {
  const std::string typed = utf8(address_->text());
  if (auto invalid = checkAddress(kItemAddressBox, typed, "请输入宝贝地址")) {
    deliver(*invalid);
    return;
  }
  const Settings s = settings();
  // Recognised by host alone; whether the page really holds a video is known only after it is
  // fetched, as the NoVideo stage.
  const VideoPlatform platform = itemVideoPlatform(typed, s);
  if (platform == VideoPlatform::Unknown) {
    deliver(Outcome::invalid(kItemAddressBox, kItemVideoAddress));
    return;
  }
  // One page and one video: a busy bar.
  panel_->run<ItemVideoRun>(
      QString::fromUtf8(kVideoBusy),
      [platform, url = *webAddress(typed), folder = *panel_->folder(), s](const Extraction& extraction,
                                                                          const DownloadPanel::OnFile&) {
        // The per-file callback is left unnamed and unused: a single video has no count to report.
        return runItemVideo(extraction, platform, url, folder, s);
      },
      [this](ItemVideoRun run) {
        // Every stage calls finish, and before any message is shown. Where a message gives the
        // reason the caption text is left empty; after a transfer the caption itself carries the
        // result.
        switch (run.stage) {
          case ItemVideoRun::Stage::PageNotFetched:
            panel_->finish({}, false);
            showMessage(QString::fromUtf8(kPageNotFetched));
            return;
          case ItemVideoRun::Stage::NoVideo:
            panel_->finish({}, false);
            showMessage(QString::fromUtf8(kItemVideoMissing));
            return;
          case ItemVideoRun::Stage::Downloaded:
            panel_->finish(qstr(videoFinalText(run.result)), run.result.saved());
            return;
        }
      },
      true);
}

void VideoDownloadTool::downloadShared() {
  const Settings s = settings();
  const ShareVideoCheck check = shareVideoPlan(utf8(address_->text()), s);
  // Comes before the refusal, so the user sees the address that was actually judged.
  if (qstr(check.address) != address_->text()) address_->setText(qstr(check.address));
  // No plan means a foreign host or missing digit ids. The panel is put to rest first, so the
  // outcome of an earlier run does not stand beside the refusal.
  if (!check.plan) {
    panel_->rest();
    deliver(Outcome::invalid("视频地址编辑框1", kShareVideoRefused, {}, true));
    return;
  }
  // One transfer: a busy bar.
  panel_->run<DownloadResult>(
      QString::fromUtf8(kVideoBusy),
      [plan = *check.plan, folder = *panel_->folder()](const Extraction& extraction, const DownloadPanel::OnFile&) {
        // The plan already holds the final address and file name, so neither the settings nor the
        // platform are needed here.
        return downloadVideo(extraction, plan, folder);
      },
      [this](DownloadResult result) { panel_->finish(qstr(videoFinalText(result)), result.saved()); },
      true);
}

}  // namespace velmora
