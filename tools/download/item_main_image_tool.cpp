/*
 * Turns an item address into a folder of saved pictures. download() checks the address and the
 * folder first, then picks a downloader by the address's platform and hands it to runJob with
 * copies of everything it needs. The worker posts its counts back to the status label and the
 * progress bar. The completion callback then writes the final text and does what is particular to
 * a platform.
 */
#include "tools/download/item_main_image_tool.h"

#include <QTimer>

#include "core/paths.h"
#include "core/settings.h"
#include "core/ui/job.h"
#include "core/ui/operations.h"
#include "tools/download/item_main_image.h"
#include "tools/download/ui_item_main_image_tool.h"

namespace velmora {

using namespace ui;

namespace {
const QString kFolderPrompt = QStringLiteral("选择保存主图路径");
const char* const kAddressBox = "主图宝贝地址编辑框";
}  // namespace

ItemMainImageDownloadTool::ItemMainImageDownloadTool(QWidget* parent)
    : ToolWindow(parent), ui_(std::make_unique<Ui::ItemMainImageDownloadTool>()) {
  ui_->setupUi(this);
  applyFieldConventions();
  setupFolderChooser(ui_->保存主图路径按钮, ui_->保存路径编辑框, kFolderPrompt);
  connect(ui_->一键下载主图按钮, &QPushButton::clicked, this, &ItemMainImageDownloadTool::download);
  connect(ui_->清除一键下载主图按钮1, &QPushButton::clicked, this, &ItemMainImageDownloadTool::clear);
  // The zero-delay timer sets the focus once the event loop runs, after the constructor has
  // returned.
  QTimer::singleShot(0, ui_->主图宝贝地址编辑框, qOverload<>(&QWidget::setFocus));
}

ItemMainImageDownloadTool::~ItemMainImageDownloadTool() = default;

void ItemMainImageDownloadTool::clear() {
  ui_->主图宝贝地址编辑框->clear();
  ui_->主图透明标签->clear();
  ui_->主图宝贝地址编辑框->setFocus();
}

void ItemMainImageDownloadTool::download() {
  const std::string address = utf8(ui_->主图宝贝地址编辑框->text());
  // Each check delivers its own message and ends the attempt, so the status label and the bar
  // still show the previous run until all checks have passed.
  if (auto invalid = checkAddress(kAddressBox, address, "请输入宝贝地址")) {
    deliver(*invalid);
    return;
  }
  if (!ensureFolder(ui_->保存路径编辑框, kFolderPrompt)) return;
  const Settings s = settings();
  const ItemPlatform platform = itemMainImagePlatform(address, s);
  if (platform == ItemPlatform::Unknown) {
    deliver(Outcome::invalid(kAddressBox, "请输入宝贝地址哦！", {}, true));
    return;
  }
  // Dereferenced without a test: this relies on the checks above having turned away any text that
  // webAddress cannot read.
  const std::string url = *webAddress(address);
  const std::filesystem::path folder = pathFromUtf8(utf8(ui_->保存路径编辑框->text()));
  ui_->主图透明标签->setText(QString::fromUtf8(kMainImageStarted));
  // An empty bar until the first report brings the real total; a range of 0 to 0 would show Qt's
  // busy animation instead.
  ui_->进度条->setRange(0, 1);
  ui_->进度条->setValue(0);
  // The worker reports through guarded pointers, never the window itself.
  QPointer<QLabel> status = ui_->主图透明标签;
  QPointer<QProgressBar> bar = ui_->进度条;
  runJob<DownloadRun>(
      ui_->一键下载主图按钮, QStringLiteral("正在下载..."),
      [downloader = itemMainImageDownloader(platform, s), url, folder, s, status, bar](JobContext& job) {
        return runDownloader(downloader, Extraction(HttpClient(s), job.cancelFlag()), url, folder,
                             downloadConnections(s), [&job, status, bar](int done, int total, const DownloadResult&) {
                               // The counts are copied into the posted closure because it runs
                               // later than this callback. With 3 of 8 done the bar gets the range
                               // 0 to 8 and the value 3; a label or bar destroyed meanwhile reads
                               // as null and is skipped.
                               job.post([status, bar, done, total] {
                                 if (status) status->setText(qstr(mainImageProgress(done, total)));
                                 if (bar) {
                                   bar->setRange(0, total);
                                   bar->setValue(done);
                                 }
                               });
                             });
      },
      [this, platform](DownloadRun run) {
        ui_->主图透明标签->setText(qstr(downloadFinalText(run, kMainImageDone)));
        // Returning here keeps the address in its box for another try and leaves the clipboard
        // alone.
        if (run.summary.writeFailed) {
          showMessage(QString::fromUtf8(kFolderNotWritable), {}, MessageIcon::Warning);
          return;
        }
        // For a Tmall item the box is emptied and focused, ready for the next address; other
        // platforms keep theirs.
        if (platform == ItemPlatform::Tmall) {
          ui_->主图宝贝地址编辑框->clear();
          ui_->主图宝贝地址编辑框->setFocus();
        }
        if (platform == ItemPlatform::Yihaodian && run.fetched)
          copyToClipboard(qstr(run.clipboard), QStringLiteral("已保存到指定目录！快去看看吧！"),
                          QStringLiteral("一号店主图保存成功！"));
      });
}

}  // namespace velmora
