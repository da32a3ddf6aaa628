/*
 * Downloads an item's description pictures and uses the action button's caption as the status
 * line. A click validates address, folder, name and platform, then starts a job that fetches and
 * saves in the background. Posted closures bring the file counts to the button and the bar, and
 * the closing function shows the result and starts a timer that restores the caption. That timer
 * must be stopped whenever a new run takes over the caption.
 */
#include "tools/download/description_image_tool.h"

#include <QTimer>

#include "core/paths.h"
#include "core/settings.h"
#include "core/ui/job.h"
#include "core/ui/operations.h"
#include "tools/download/description_image.h"
#include "tools/download/ui_description_image_tool.h"

namespace velmora {

using namespace ui;

namespace {
const QString kFolderPrompt = QStringLiteral("选择保存图片路径");
const char* const kAddressBox = "宝贝详情地址编辑框1";
}  // namespace

DescriptionImageDownloadTool::DescriptionImageDownloadTool(QWidget* parent)
    : ToolWindow(parent), ui_(std::make_unique<Ui::DescriptionImageDownloadTool>()) {
  ui_->setupUi(this);
  applyFieldConventions();
  setupFolderChooser(ui_->保存描述路径按钮, ui_->保存路径编辑框, kFolderPrompt);
  captionReset_ = new QTimer(this);
  captionReset_->setSingleShot(true);
  captionReset_->setInterval(3000);
  connect(captionReset_, &QTimer::timeout, this, &DescriptionImageDownloadTool::resetCaption);
  // Editing the address puts the caption back, but never over a run's progress.
  connect(ui_->宝贝详情地址编辑框1, &QLineEdit::textChanged, this, [this] {
    if (!jobRunning()) resetCaption();
  });
  connect(ui_->一键下载详情图片按钮, &QPushButton::clicked, this, &DescriptionImageDownloadTool::download);
  QTimer::singleShot(0, ui_->宝贝详情地址编辑框1, qOverload<>(&QWidget::setFocus));
}

DescriptionImageDownloadTool::~DescriptionImageDownloadTool() = default;

// Serves both the timer and edits of the address. Stopping the timer here means an edit made one
// second after a run leaves no second reset to come two seconds later.
void DescriptionImageDownloadTool::resetCaption() {
  captionReset_->stop();
  ui_->一键下载详情图片按钮->setText(QString::fromUtf8(kDescriptionCaption));
}

void DescriptionImageDownloadTool::download() {
  const std::string address = utf8(ui_->宝贝详情地址编辑框1->text());
  if (auto invalid = checkAddress(kAddressBox, address, "请输入宝贝地址")) {
    deliver(*invalid);
    return;
  }
  if (!ensureFolder(ui_->保存路径编辑框, kFolderPrompt)) return;
  // An empty stem keeps the names made of platform word and item id; it is filled and checked only
  // when renaming is ticked.
  std::string stem;
  if (ui_->选择框_重命名->isChecked()) {
    stem = utf8(ui_->编辑框_重命名->text());
    if (auto problem = checkRenameStem("编辑框_重命名", stem, "请输入文件名！")) {
      deliver(*problem);
      return;
    }
  }
  const Settings s = settings();
  const DescriptionPlatform platform = descriptionPlatform(address, s);
  if (platform == DescriptionPlatform::Unknown) {
    deliver(Outcome::invalid(kAddressBox, "请输入宝贝地址哦！"));
    return;
  }
  // The dereference relies on checkAddress having accepted the address above.
  const std::string url = *webAddress(address);
  const std::filesystem::path folder = pathFromUtf8(utf8(ui_->保存路径编辑框->text()));
  // A reset may still be pending from the last run. Started one second after that run ended, this
  // one would otherwise lose its progress caption two seconds in, as resetCaption itself does not
  // ask whether a job is running.
  captionReset_->stop();
  ui_->进度条->setRange(0, 1);
  ui_->进度条->setValue(0);
  // These guarded pointers become null with their widgets, so a late progress closure finds
  // nothing to update.
  QPointer<QAbstractButton> button = ui_->一键下载详情图片按钮;
  QPointer<QProgressBar> bar = ui_->进度条;
  runJob<DescriptionRun>(
      ui_->一键下载详情图片按钮, QString::fromUtf8(kDescriptionFetching),
      [downloader = descriptionDownloader(platform, s, stem), url, folder, s, button, bar](JobContext& job) {
        // The temporary Extraction lives until the full call has returned, so the reference to it
        // holds for the whole run. It carries the job's cancel flag, through which a cancel
        // reaches the fetching code.
        return runDescriptionDownload(downloader, Extraction(HttpClient(s), job.cancelFlag()), url, folder,
                             downloadConnections(s), [&job, button, bar](int done, int total, const DownloadResult&) {
                               job.post([button, bar, done, total] {
                                 if (button) button->setText(qstr(descriptionProgress(done, total)));
                                 if (bar) {
                                   bar->setRange(0, total);
                                   bar->setValue(done);
                                 }
                               });
                             });
      },
      [this](DescriptionRun run) {
        ui_->一键下载详情图片按钮->setText(qstr(descriptionFinalText(run)));
        // Started after the result is shown, which gives that text its full three seconds.
        captionReset_->start();
        if (run.summary.writeFailed) showMessage(QString::fromUtf8(kFolderNotWritable), {}, MessageIcon::Warning);
      });
}

}  // namespace velmora
