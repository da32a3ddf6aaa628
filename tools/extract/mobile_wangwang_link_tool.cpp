/*
 * Collects an account and an optional item address, and delivers the chat link that
 * mobileWangwangLink makes of them. A clickable label opens the account help, either as a web
 * address or as a picture wrapped in a small local page.
 */
#include "tools/extract/mobile_wangwang_link_tool.h"

#include <QDir>

#include "core/file_io.h"
#include "core/markup_escape.h"
#include "core/paths.h"
#include "core/ui/event_hook.h"
#include "core/ui/operations.h"
#include "core/ui/services.h"
#include "tools/extract/mobile_wangwang_link.h"
#include "tools/extract/ui_mobile_wangwang_link_tool.h"

namespace velmora {

using namespace ui;

MobileWangwangLinkTool::MobileWangwangLinkTool(QWidget* parent)
    : ToolWindow(parent), ui_(std::make_unique<Ui::MobileWangwangLinkTool>()) {
  ui_->setupUi(this);
  applyFieldConventions();
  ui_->透明标签2->setCursor(Qt::PointingHandCursor);
  onEvent(ui_->透明标签2, QEvent::MouseButtonRelease, [this] {
    openHelp();
    return true;
  });
  connect(ui_->选择框_发送宝贝链接, &QCheckBox::toggled, this, [this](bool on) {
    if (on) ui_->宝贝链接编辑框->setFocus();
  });
  connect(ui_->按钮1, &QPushButton::clicked, this, &MobileWangwangLinkTool::extract);
  ui_->输入旺旺编辑框->setFocus();
}

MobileWangwangLinkTool::~MobileWangwangLinkTool() = default;

void MobileWangwangLinkTool::openHelp() {
  const std::string help = settings().address("wangwang_account_help");
  // The local page is needed only when the help setting could not be opened as an address.
  if (openAddress(qstr(help))) return;
  // The stock help is a picture of our own (a data address), which a browser is not
  // handed directly: it goes into a small page in the window's private folder.
  if (help.rfind("data:image/", 0) != 0) return;
  const QString folder = privateTempFolder();
  if (folder.isEmpty()) return;
  const QString file = QDir(folder).filePath(QStringLiteral("旺旺账号示例.html"));
  // Escaping keeps a quote in the setting from ending the src attribute. The page declares utf-8
  // because its text is written without conversion.
  const std::string page = "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>旺旺账号示例</title></head><body><img src=\"" +
                           escapeAttribute(help) + "\" alt=\"旺旺账号示例\"></body></html>";
  if (writeFileAtomic(pathFromUtf8(utf8(file)), page)) services().openFile(file);
}

void MobileWangwangLinkTool::extract() {
  // The braces fill MobileWangwangInputs by position: account, sendItem, itemAddress. Empty fields
  // are checked by the called function, which ignores the item address when the box is not ticked.
  deliver(mobileWangwangLink({utf8(ui_->输入旺旺编辑框->text()), ui_->选择框_发送宝贝链接->isChecked(),
                              utf8(ui_->宝贝链接编辑框->text())},
                             settings()));
}

}  // namespace velmora
