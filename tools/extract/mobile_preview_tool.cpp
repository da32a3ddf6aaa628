/*
 * Converts an address to its mobile form and writes a preview page for the desktop browser. The
 * click handler converts directly or in a job, as the rule requires, and present then checks the
 * result, writes the file and reports. The two radio buttons decide whether the file is opened or
 * the user is asked to reload it.
 */
#include "tools/extract/mobile_preview_tool.h"

#include <QDir>

#include "core/file_io.h"
#include "core/paths.h"
#include "core/ui/network_job.h"
#include "core/ui/operations.h"
#include "core/ui/services.h"
#include "tools/extract/mobile_conversion.h"
#include "tools/extract/mobile_preview.h"
#include "tools/extract/ui_mobile_preview_tool.h"

namespace velmora {

using namespace ui;

MobilePreviewTool::MobilePreviewTool(QWidget* parent) : ToolWindow(parent), ui_(std::make_unique<Ui::MobilePreviewTool>()) {
  ui_->setupUi(this);
  applyFieldConventions();
  ui_->PC地址编辑框1->setText(qstr(settings().get("samples", "shop_home")));
  // toggled also fires for the button being switched off, so only the one switched on may set the
  // caption.
  connect(ui_->单选框_首次打开, &QRadioButton::toggled, this, [this](bool on) {
    if (on) ui_->查看预览按钮->setText(QStringLiteral("点击打开浏览器预览"));
  });
  connect(ui_->单选框_更新地址, &QRadioButton::toggled, this, [this](bool on) {
    if (on) ui_->查看预览按钮->setText(QStringLiteral("点击更新地址（浏览器按F5）"));
  });
  connect(ui_->查看预览按钮, &QPushButton::clicked, this, &MobilePreviewTool::preview);
}

MobilePreviewTool::~MobilePreviewTool() = default;

void MobilePreviewTool::preview() {
  const std::string typed = utf8(ui_->PC地址编辑框1->text());
  if (typed.empty()) return deliver(Outcome::invalid("PC地址编辑框1", kMobilePreviewAddressMissing));
  if (!mobileConversionFetches(typed, mobilePreviewOrder(), settings()))
    return present(convertToMobile(typed, mobilePreviewOrder(), settings(), {}));
  fetchJob<MobileConversion>(
      *this, ui_->查看预览按钮, QStringLiteral("正在转换..."),
      [typed, s = settings()](const Extraction& extraction, JobContext&) {
        return convertToMobile(typed, mobilePreviewOrder(), s, pageFetch(extraction));
      },
      [this](MobileConversion c) { present(c); });
}

void MobilePreviewTool::present(const MobileConversion& c) {
  if (!c.writeBack.empty()) ui_->PC地址编辑框1->setText(qstr(c.writeBack));
  // Only a delivered outcome has a link in its text to build a page from.
  if (!c.outcome.delivered()) return deliver(c.outcome);
  const std::optional<std::string> page = mobilePreviewFile(c.outcome.text, settings());
  if (!page) return showMessage(QString::fromUtf8(kMobilePreviewNotWebPage));
  const QString folder = privateTempFolder();
  // The name is fixed, so a later run in the same folder replaces the page already open in the
  // browser and F5 shows the new address.
  const QString file = folder.isEmpty() ? QString() : QDir(folder).filePath(QString::fromUtf8(kMobilePreviewFileName.data(), qsizetype(kMobilePreviewFileName.size())));
  // A missing folder leaves the path empty, which skips the write and ends in the same message as
  // a failed write.
  if (file.isEmpty() || !writeFileAtomic(pathFromUtf8(utf8(file)), *page))
    return showMessage(QStringLiteral("预览文件写入失败，请检查临时文件夹是否可写！"));
  if (ui_->单选框_首次打开->isChecked()) services().openFile(file);
  else showMessage(QStringLiteral("更新地址成功！在浏览器F5刷新即可！"));
}

}  // namespace velmora
