/*
 * Saves a Tmall item's mobile description pictures, with the window itself steering the job, the
 * bar and the caption. download() checks address, platform, file name and folder in that order,
 * then starts runJob. The worker posts counts that become the button's caption, and the callback
 * replaces them with the final text. captionReset_ restores the plain caption afterwards, and each
 * new run has to stop it first.
 */
#include "tools/download/wireless_detail_tool.h"

#include <QTimer>

#include "core/paths.h"
#include "core/settings.h"
#include "core/ui/job.h"
#include "core/ui/operations.h"
#include "tools/download/ui_wireless_detail_tool.h"
#include "tools/download/wireless_detail.h"

namespace velmora {

using namespace ui;

namespace {
const QString kFolderPrompt = QStringLiteral("选择保存图片路径");
const char* const kAddressBox = "宝贝地址编辑框";
}  // namespace

WirelessDetailDownloadTool::WirelessDetailDownloadTool(QWidget* parent)
    : ToolWindow(parent), ui_(std::make_unique<Ui::WirelessDetailDownloadTool>()) {
  ui_->setupUi(this);
  applyFieldConventions();
  ui_->宝贝地址编辑框->setText(qstr(settings().get("samples", "wireless_detail_item")));
  setupFolderChooser(ui_->保存描述路径按钮, ui_->保存路径编辑框, kFolderPrompt);
  ui_->进度条->setRange(0, 1);
  // A child of the window, so Qt deletes it with the window. Being single-shot, it fires once for
  // each start.
  captionReset_ = new QTimer(this);
  captionReset_->setSingleShot(true);
  // Half a second is enough because the final text is shown in a message as well.
  captionReset_->setInterval(500);
  connect(captionReset_, &QTimer::timeout, this,
          [this] { ui_->下载无线详情按钮->setText(QString::fromUtf8(kWirelessCaption)); });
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
  if (isTaobaoAddress(address, s)) {
    deliver(Outcome::invalid(kAddressBox, kWirelessTaobao, {}, true));
    return;
  }
  // Stays empty unless renaming is ticked, and an empty stem selects the default names with the
  // item id.
  std::string stem;
  if (ui_->选择框_重命名->isChecked()) {
    stem = utf8(ui_->编辑框_重命名->text());
    // Checked only when the box is ticked, so leftover text in a switched-off field cannot block a
    // download.
    if (auto problem = checkRenameStem("编辑框_重命名", stem, "请输入文件名")) {
      deliver(*problem);
      return;
    }
  }
  // Asked last, so the user is not bothered for a folder when the address or the name is refused
  // anyway. The path is read from its box only after this has passed.
  if (!ensureFolder(ui_->保存路径编辑框, kFolderPrompt)) return;
  const std::string url = *webAddress(address);
  const std::filesystem::path folder = pathFromUtf8(utf8(ui_->保存路径编辑框->text()));
  // The run starts from the plain caption, which the job puts back when it ends.
  captionReset_->stop();
  ui_->下载无线详情按钮->setText(QString::fromUtf8(kWirelessCaption));
  // Clears what the previous run left on the bar; the real total arrives with the first report.
  ui_->进度条->setRange(0, 1);
  ui_->进度条->setValue(0);
  // QPointer turns null when its widget is destroyed, so a report that arrives after the window
  // has closed is dropped.
  QPointer<QAbstractButton> button = ui_->下载无线详情按钮;
  QPointer<QProgressBar> bar = ui_->进度条;
  runJob<DownloadRun>(
      ui_->下载无线详情按钮, QStringLiteral("正在下载中..."),
      [downloader = wirelessDetailDownloader(stem), url, folder, s, button, bar](JobContext& job) {
        return runDownloader(downloader, Extraction(HttpClient(s), job.cancelFlag()), url, folder,
                             downloadConnections(s), [&job, button, bar](int done, int total, const DownloadResult&) {
                               // Widgets may be touched only on the GUI thread, so the worker
                               // posts the update. After 2 of 12 pictures the caption ends in
                               // "(2/12)" and the bar stands at 2 in a range up to 12.
                               job.post([button, bar, done, total] {
                                 if (button) button->setText(qstr(wirelessProgress(done, total)));
                                 if (bar) {
                                   bar->setRange(0, total);
                                   bar->setValue(done);
                                 }
                               });
                             });
      },
      [this](DownloadRun run) {
        const QString text = qstr(downloadFinalText(run, kWirelessDone));
        ui_->下载无线详情按钮->setText(text);
        // Shown for success and failure alike; only the icon tells an unwritable folder apart.
        showMessage(text, {}, run.summary.writeFailed ? MessageIcon::Warning : MessageIcon::None);
        // Last on purpose: the half second counts from the moment showMessage has returned.
        captionReset_->start();
      });
}

}  // namespace velmora
