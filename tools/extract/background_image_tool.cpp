/*
 * Lets the user start a background-picture download and shows its course in the window title. A
 * press checks the address, then makes sure of a folder, and only then changes the title and
 * starts the job. Progress callbacks write the count, and the result callback writes the closing
 * title.
 */
#include "tools/extract/background_image_tool.h"

#include "core/paths.h"
#include "core/settings.h"
#include "core/ui/network_job.h"
#include "core/ui/operations.h"
#include "tools/extract/background_image.h"
#include "tools/extract/ui_background_image_tool.h"

namespace velmora {

using namespace ui;

namespace {
const QString kFolderPrompt = QStringLiteral("选择保存图片路径");
}

BackgroundImageTool::BackgroundImageTool(QWidget* parent)
    : ToolWindow(parent), ui_(std::make_unique<Ui::BackgroundImageTool>()) {
  ui_->setupUi(this);
  ui_->店铺地址编辑框->setText(qstr(settings().get("samples", "shop_home")));
  applyFieldConventions();
  setupFolderChooser(ui_->保存描述路径按钮, ui_->保存路径编辑框, kFolderPrompt);
  connect(ui_->按钮1, &QPushButton::clicked, this, &BackgroundImageTool::extract);
  // The title carries the count of the run.
  results_ = ResultViews({this});
}

BackgroundImageTool::~BackgroundImageTool() = default;

void BackgroundImageTool::extract() {
  results_.clear();
  const std::string address = utf8(ui_->店铺地址编辑框->text());
  // Checked ahead of the job, which gets the same address and message, so that a bad address is
  // refused before the folder step and before the title changes.
  if (auto invalid = checkAddress("店铺地址编辑框", address, "请输入店铺地址")) {
    deliver(*invalid);
    return;
  }
  if (!ensureFolder(ui_->保存路径编辑框, kFolderPrompt)) return;
  const std::filesystem::path folder = pathFromUtf8(utf8(ui_->保存路径编辑框->text()));
  setWindowTitle(QString::fromUtf8(kBackgroundStarted));
  runNetworkJob<BackgroundResult, Count>(
      *this, ui_->按钮1, QStringLiteral("正在提取..."), "店铺地址编辑框", address, "请输入店铺地址",
      [folder, s = settings()](const Extraction& extraction, const std::string& url, const Progress<Count>& progress) {
        // The result of the single file is dropped here, since the title needs just the numbers: 3
        // of 20 shows as "下载中(3/20)". Failures are told by the summary at the end.
        return downloadBackgroundImages(extraction, url, folder, s, [&progress](int j, int total, const DownloadResult&) {
          progress.report({j, total});
        });
      },
      [this](Count count) { setWindowTitle(qstr(backgroundProgressTitle(count.done, count.total))); },
      [this](BackgroundResult result) { setWindowTitle(qstr(backgroundFinalTitle(result))); });
}

}  // namespace velmora
