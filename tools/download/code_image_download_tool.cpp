/*
 * Takes pasted shop code from a text box, cleans its picture addresses and starts a run that saves
 * the pictures. The constructor ties the buttons, rows and progress bar to one panel, which then
 * supplies folder and file name and shows progress. A click checks code, folder and name in that
 * order and stops at the first that is lacking, so nothing is fetched on incomplete input.
 */
#include "tools/download/code_image_download_tool.h"

#include <QTimer>

#include "core/settings.h"
#include "core/ui/download_panel.h"
#include "core/ui/event_hook.h"
#include "tools/download/code_image.h"
#include "tools/download/ui_code_image_download_tool.h"

namespace velmora {

using namespace ui;

CodeImageDownloadTool::CodeImageDownloadTool(QWidget* parent)
    : ToolWindow(parent), ui_(std::make_unique<Ui::CodeImageDownloadTool>()) {
  ui_->setupUi(this);
  applyFieldConventions();
  setupContentField(ui_->代码源码编辑框, ui_->代码内容放这里透明标签);
  panel_ = new DownloadPanel(this, ui_->下载图片按钮, ui_->进度条);
  panel_->showStatusInTitle(QString::fromUtf8(kCodeImageTitle));
  panel_->setFolderRow(ui_->保存代码图片路径按钮, ui_->保存路径编辑框, QStringLiteral("选择保存图片路径"));
  panel_->setRenameRow(ui_->选择框_重命名, ui_->编辑框_重命名, QStringLiteral("请输入文件名！"));
  panel_->setProgressText(codeImageProgress);
  // Installed after the content field's own hook, so it sees the double-click before the box clears.
  onEvent(ui_->代码源码编辑框->viewport(), QEvent::MouseButtonDblClick, [this] { panel_->rest(); });
  connect(ui_->下载图片按钮, &QPushButton::clicked, this, &CodeImageDownloadTool::download);
}

CodeImageDownloadTool::~CodeImageDownloadTool() = default;

void CodeImageDownloadTool::download() {
  const std::string code = utf8(ui_->代码源码编辑框->toPlainText());
  if (code.empty()) {
    deliver(Outcome::warning("代码源码编辑框", "内容不能为空"));
    return;
  }
  const auto folder = panel_->folder();
  if (!folder) return;
  // A missing value stops here. A present but empty stem would go on, and codeImageDownloader
  // takes that as no renaming.
  const auto stem = panel_->renameStem();
  if (!stem) return;
  // Cleaning is quick: the box shows the cleaned code before anything is fetched.
  const std::string cleaned = cleanImageCode(code);
  // Written back only when cleaning changed something, since setPlainText also discards the box's
  // undo history.
  if (cleaned != code) ui_->代码源码编辑框->setPlainText(qstr(cleaned));
  const Settings s = settings();
  // The worker holds copies, so edits made in the window during a run do not reach it. It passes
  // {} as the page address because the text to search is `cleaned`, the last argument.
  panel_->run<DownloadRun>(
      QString::fromUtf8(kCodeImageBusy),
      [downloader = codeImageDownloader(s, *stem), cleaned, folder = *folder,
       connections = downloadConnections(s)](const Extraction& extraction, const DownloadPanel::OnFile& onFile) {
        return runDownloader(downloader, extraction, {}, folder, connections, onFile, cleaned);
      },
      [this](DownloadRun run) { panel_->finish(qstr(codeImageFinalTitle(run)), run.summary); });
  setWindowTitle(QString::fromUtf8(kCodeImageBusy));
}

}  // namespace velmora
