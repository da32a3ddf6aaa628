/*
 * Saves the pictures named in pasted shop code and handles the whole run in the window itself. A
 * click validates code, folder and optional file name, cleans the code, then starts a job whose
 * worker calls the engine. Progress travels back through posted closures that set the window title
 * and the bar, and the closing function writes the final title. A double-click on the code box
 * restores the idle texts unless a job is running.
 */
#include "tools/download/code_image_tool.h"

#include <QTimer>

#include "core/paths.h"
#include "core/settings.h"
#include "core/ui/event_hook.h"
#include "core/ui/job.h"
#include "core/ui/operations.h"
#include "tools/download/code_image.h"
#include "tools/download/ui_code_image_tool.h"

namespace velmora {

using namespace ui;

namespace {

const QString kFolderPrompt = QStringLiteral("选择保存图片路径");

}  // namespace

CodeImageDownloadTool::CodeImageDownloadTool(QWidget* parent)
    : ToolWindow(parent), ui_(std::make_unique<Ui::CodeImageDownloadTool>()) {
  ui_->setupUi(this);
  applyFieldConventions();
  setupContentField(ui_->代码源码编辑框, ui_->代码内容放这里透明标签);
  // Installed after the content field's own hook, so it sees the double-click before the box clears.
  onEvent(ui_->代码源码编辑框->viewport(), QEvent::MouseButtonDblClick, [this] { resetStatus(); });
  setupFolderChooser(ui_->保存代码图片路径按钮, ui_->保存路径编辑框, kFolderPrompt);
  // With the range 0 to 1 the bar stands empty; 0 to 0 would make Qt show its moving busy display.
  ui_->进度条->setRange(0, 1);
  connect(ui_->下载图片按钮, &QPushButton::clicked, this, &CodeImageDownloadTool::download);
}

CodeImageDownloadTool::~CodeImageDownloadTool() = default;

void CodeImageDownloadTool::resetStatus() {
  // A run's progress stays until it ends; its button caption is the job's.
  if (jobRunning()) return;
  ui_->下载图片按钮->setText(QString::fromUtf8(kCodeImageCaption));
  setWindowTitle(QString::fromUtf8(kCodeImageTitle));
}

void CodeImageDownloadTool::download() {
  const std::string code = utf8(ui_->代码源码编辑框->toPlainText());
  if (code.empty()) {
    deliver(Outcome::warning("代码源码编辑框", "内容不能为空"));
    return;
  }
  if (!ensureFolder(ui_->保存路径编辑框, kFolderPrompt)) return;
  // Stays empty while the rename box is unchecked, which leaves the downloader's own file names in
  // force.
  std::string stem;
  if (ui_->选择框_重命名->isChecked()) {
    stem = utf8(ui_->编辑框_重命名->text());
    if (auto problem = checkRenameStem("编辑框_重命名", stem, "请输入文件名！")) {
      deliver(*problem);
      return;
    }
  }
  // Cleaning is quick: the box shows the cleaned code before anything is fetched.
  const std::string cleaned = cleanImageCode(code);
  if (cleaned != code) ui_->代码源码编辑框->setPlainText(qstr(cleaned));
  const Settings s = settings();
  // Read after ensureFolder has accepted the box, so the path is the one that was checked.
  const std::filesystem::path folder = pathFromUtf8(utf8(ui_->保存路径编辑框->text()));
  setWindowTitle(QString::fromUtf8(kCodeImageBusy));
  // The previous run left its own total as the range, say 12 of 12, so both range and value go
  // back before the first file arrives.
  ui_->进度条->setRange(0, 1);
  ui_->进度条->setValue(0);
  // A QPointer turns null when its widget is destroyed, so a progress closure that runs after the
  // window is gone does nothing.
  QPointer<QWidget> window = this;
  QPointer<QProgressBar> bar = ui_->进度条;
  runJob<DownloadRun>(
      ui_->下载图片按钮, QString::fromUtf8(kCodeImageBusy),
      [downloader = codeImageDownloader(s, stem), cleaned, folder, s, window, bar](JobContext& job) {
        return runDownloader(
            downloader, Extraction(HttpClient(s), job.cancelFlag()), {}, folder, downloadConnections(s),
            [&job, window, bar](int done, int total, const DownloadResult&) {
              // Qt widgets belong to the GUI thread, so the update is posted instead of made here.
              // The counts are captured by value because this call's arguments are gone when the
              // closure runs.
              job.post([window, bar, done, total] {
                if (window) window->setWindowTitle(qstr(codeImageProgress(done, total)));
                if (bar) {
                  bar->setRange(0, total);
                  bar->setValue(done);
                }
              });
            },
            cleaned);
      },
      [this](DownloadRun run) {
        setWindowTitle(qstr(codeImageFinalTitle(run)));
        if (run.summary.writeFailed) showMessage(QString::fromUtf8(kFolderNotWritable), {}, MessageIcon::Warning);
      });
}

}  // namespace velmora
