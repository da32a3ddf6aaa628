/*
 * Saves an item's main and colour pictures from its address and reports in a text label. A click
 * validates address, folder and platform, then the panel runs the engine with that platform's
 * configuration. The closing function shows the result and adds two platform-specific steps: Tmall
 * empties the address box, and Yihaodian copies text found on the page to the clipboard.
 */
#include "tools/download/item_main_image_download_tool.h"

#include <QTimer>

#include "core/settings.h"
#include "core/ui/download_panel.h"
#include "core/ui/operations.h"
#include "core/web_address.h"
#include "tools/download/item_main_image.h"
#include "tools/download/ui_item_main_image_download_tool.h"

namespace velmora {

using namespace ui;

namespace {
const char* const kAddressBox = "主图宝贝地址编辑框";
}  // namespace

ItemMainImageDownloadTool::ItemMainImageDownloadTool(QWidget* parent)
    : ToolWindow(parent), ui_(std::make_unique<Ui::ItemMainImageDownloadTool>()) {
  ui_->setupUi(this);
  applyFieldConventions();
  panel_ = new DownloadPanel(this, ui_->一键下载主图按钮, ui_->进度条);
  panel_->showStatusIn(ui_->主图透明标签);
  panel_->setFolderRow(ui_->保存主图路径按钮, ui_->保存路径编辑框, QStringLiteral("选择保存主图路径"));
  panel_->setProgressText(mainImageProgress);
  connect(ui_->一键下载主图按钮, &QPushButton::clicked, this, &ItemMainImageDownloadTool::download);
  connect(ui_->清除一键下载主图按钮1, &QPushButton::clicked, this, &ItemMainImageDownloadTool::clear);
  QTimer::singleShot(0, ui_->主图宝贝地址编辑框, qOverload<>(&QWidget::setFocus));
}

ItemMainImageDownloadTool::~ItemMainImageDownloadTool() = default;

// The label holds the status of the last run, so it is emptied along with the address, and the
// cursor returns to the box for the next one.
void ItemMainImageDownloadTool::clear() {
  ui_->主图宝贝地址编辑框->clear();
  ui_->主图透明标签->clear();
  ui_->主图宝贝地址编辑框->setFocus();
}

void ItemMainImageDownloadTool::download() {
  const std::string address = utf8(ui_->主图宝贝地址编辑框->text());
  if (auto invalid = checkAddress(kAddressBox, address, "请输入宝贝地址")) {
    deliver(*invalid);
    return;
  }
  const auto folder = panel_->folder();
  if (!folder) return;
  const Settings s = settings();
  const ItemPlatform platform = itemMainImagePlatform(address, s);
  if (platform == ItemPlatform::Unknown) {
    deliver(Outcome::invalid(kAddressBox, "请输入宝贝地址哦！", {}, true));
    return;
  }
  // Set after the last check, so a rejected input leaves the earlier status in place.
  ui_->主图透明标签->setText(QString::fromUtf8(kMainImageStarted));
  // The worker gets copies of the configuration, address, folder and connection count and touches
  // no widget. The closing function captures `platform` by value because this function has
  // returned by then.
  panel_->run<DownloadRun>(
      QStringLiteral("正在下载..."),
      [downloader = itemMainImageDownloader(platform, s), url = *webAddress(address), folder = *folder,
       connections = downloadConnections(s)](const Extraction& extraction, const DownloadPanel::OnFile& onFile) {
        return runDownloader(downloader, extraction, url, folder, connections, onFile);
      },
      [this, platform](DownloadRun run) {
        panel_->finish(qstr(downloadFinalText(run, kMainImageDone)), run.summary);
        // After a failed write the address stays in the box for another try, and the clipboard is
        // left as it was.
        if (run.summary.writeFailed) return;
        if (platform == ItemPlatform::Tmall) {
          ui_->主图宝贝地址编辑框->clear();
          ui_->主图宝贝地址编辑框->setFocus();
        }
        // The text comes from the item page, so without a fetched page there is nothing to copy,
        // and the user's clipboard must not be replaced by an empty string.
        if (platform == ItemPlatform::Yihaodian && run.fetched)
          copyToClipboard(qstr(run.clipboard), QStringLiteral("已保存到指定目录！快去看看吧！"),
                          QStringLiteral("一号店主图保存成功！"));
      });
}

}  // namespace velmora
