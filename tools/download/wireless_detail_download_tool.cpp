/*
 * Collects the address, an optional file name and a folder, then lets a DownloadPanel run the
 * wireless detail downloader. The panel holds the rows for folder and renaming and shows progress
 * through wirelessProgress. download() asks for these inputs in order and stops at the first one
 * missing, so nothing is fetched until all are there.
 */
#include "tools/download/wireless_detail_download_tool.h"

#include <QTimer>

#include "core/settings.h"
#include "core/ui/download_panel.h"
#include "core/ui/operations.h"
#include "core/web_address.h"
#include "tools/download/ui_wireless_detail_download_tool.h"
#include "tools/download/wireless_detail.h"

namespace velmora {

using namespace ui;

namespace {
const char* const kAddressBox = "宝贝地址编辑框";
}  // namespace

WirelessDetailDownloadTool::WirelessDetailDownloadTool(QWidget* parent)
    : ToolWindow(parent), ui_(std::make_unique<Ui::WirelessDetailDownloadTool>()) {
  ui_->setupUi(this);
  applyFieldConventions();
  ui_->宝贝地址编辑框->setText(qstr(settings().get("samples", "wireless_detail_item")));
  // Created after setupUi, because it is given widgets of the form; the rows and texts below are
  // then added to it.
  panel_ = new DownloadPanel(this, ui_->下载无线详情按钮, ui_->进度条);
  panel_->setFolderRow(ui_->保存描述路径按钮, ui_->保存路径编辑框, QStringLiteral("选择保存图片路径"));
  panel_->setRenameRow(ui_->选择框_重命名, ui_->编辑框_重命名, QStringLiteral("请输入文件名"));
  panel_->setProgressText(wirelessProgress);
  // The final text is also shown as a message, so the caption goes back sooner.
  panel_->resetCaptionAfter(500);
  connect(ui_->下载无线详情按钮, &QPushButton::clicked, this, &WirelessDetailDownloadTool::download);
  QTimer::singleShot(0, ui_->宝贝地址编辑框, qOverload<>(&QWidget::setFocus));
}

WirelessDetailDownloadTool::~WirelessDetailDownloadTool() = default;

void WirelessDetailDownloadTool::download() {
  const std::string address = utf8(ui_->宝贝地址编辑框->text());
  if (auto invalid = checkAddress(kAddressBox, address, "请输入宝贝地址")) {
    deliver(*invalid);
    return;
  }
  const Settings s = settings();
  // Refused before the name and the folder are asked for, so the user does not fill those in for
  // nothing.
  if (isTaobaoAddress(address, s)) {
    deliver(Outcome::invalid(kAddressBox, kWirelessTaobao, {}, true));
    return;
  }
  // No value ends the attempt. A stem that is present but empty is different:
  // wirelessDetailDownloader then names the pictures by its own prefix and the item id.
  const auto stem = panel_->renameStem();
  if (!stem) return;
  const auto folder = panel_->folder();
  if (!folder) return;
  panel_->run<DownloadRun>(
      QStringLiteral("正在下载中..."),
      [downloader = wirelessDetailDownloader(*stem), url = *webAddress(address), folder = *folder,
       connections = downloadConnections(s)](const Extraction& extraction, const DownloadPanel::OnFile& onFile) {
        // Runs on the closure's own copies; onFile goes straight to the engine, which calls it
        // with the counts.
        return runDownloader(downloader, extraction, url, folder, connections, onFile);
      },
      [this](DownloadRun run) {
        // The same text serves the caption and the message, so both agree. A folder that could not
        // be written counts as a failed run and turns the message into a warning.
        const QString text = qstr(downloadFinalText(run, kWirelessDone));
        // The message says it all, the folder's refusal included.
        panel_->finish(text, !run.summary.writeFailed);
        showMessage(text, {}, run.summary.writeFailed ? MessageIcon::Warning : MessageIcon::None);
      });
}

}  // namespace velmora
