/*
 * Saves the description pictures of the item whose address is typed into the window. A click
 * checks the address, the folder and the file name, then works out the platform, and the first
 * failure ends it before anything is fetched. The panel runs the download with a configuration
 * built for that platform and shows progress and result.
 */
#include "tools/download/description_image_download_tool.h"

#include <QTimer>

#include "core/settings.h"
#include "core/ui/download_panel.h"
#include "core/web_address.h"
#include "tools/download/description_image.h"
#include "tools/download/ui_description_image_download_tool.h"

namespace velmora {

using namespace ui;

namespace {
const char* const kAddressBox = "宝贝详情地址编辑框1";
}  // namespace

DescriptionImageDownloadTool::DescriptionImageDownloadTool(QWidget* parent)
    : ToolWindow(parent), ui_(std::make_unique<Ui::DescriptionImageDownloadTool>()) {
  ui_->setupUi(this);
  applyFieldConventions();
  panel_ = new DownloadPanel(this, ui_->一键下载详情图片按钮, ui_->进度条);
  panel_->setFolderRow(ui_->保存描述路径按钮, ui_->保存路径编辑框, QStringLiteral("选择保存图片路径"));
  panel_->setRenameRow(ui_->选择框_重命名, ui_->编辑框_重命名, QStringLiteral("请输入文件名！"));
  panel_->setProgressText(descriptionProgress);
  // In milliseconds, so the caption comes back three seconds after a result.
  panel_->resetCaptionAfter(3000);
  // Editing the address puts the caption back, but never over a run's progress.
  connect(ui_->宝贝详情地址编辑框1, &QLineEdit::textChanged, panel_, &DownloadPanel::rest);
  connect(ui_->一键下载详情图片按钮, &QPushButton::clicked, this, &DescriptionImageDownloadTool::download);
  // A zero timer fires once the event loop runs, after construction is over. qOverload<> selects
  // the setFocus without arguments, since QWidget also has one that takes a focus reason.
  QTimer::singleShot(0, ui_->宝贝详情地址编辑框1, qOverload<>(&QWidget::setFocus));
}

DescriptionImageDownloadTool::~DescriptionImageDownloadTool() = default;

void DescriptionImageDownloadTool::download() {
  const std::string address = utf8(ui_->宝贝详情地址编辑框1->text());
  if (auto invalid = checkAddress(kAddressBox, address, "请输入宝贝地址")) {
    deliver(*invalid);
    return;
  }
  const auto folder = panel_->folder();
  if (!folder) return;
  const auto stem = panel_->renameStem();
  if (!stem) return;
  const Settings s = settings();
  const DescriptionPlatform platform = descriptionPlatform(address, s);
  // An address can be well formed and still hold none of the four platforms' hosts, so this is
  // checked apart from checkAddress.
  if (platform == DescriptionPlatform::Unknown) {
    deliver(Outcome::invalid(kAddressBox, "请输入宝贝地址哦！"));
    return;
  }
  // Dereferencing webAddress(address) needs an address that parses, so checkAddress has to stay
  // ahead of this call.
  panel_->run<DescriptionRun>(
      QString::fromUtf8(kDescriptionFetching),
      [downloader = descriptionDownloader(platform, s, *stem), url = *webAddress(address), folder = *folder,
       connections = downloadConnections(s)](const Extraction& extraction, const DownloadPanel::OnFile& onFile) {
        return runDescriptionDownload(downloader, extraction, url, folder, connections, onFile);
      },
      [this](DescriptionRun run) { panel_->finish(qstr(descriptionFinalText(run)), run.summary); });
}

}  // namespace velmora
