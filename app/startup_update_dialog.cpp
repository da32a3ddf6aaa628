/*
 * Builds a small fixed-size dialog whose one button opens the support address and leaves the
 * dialog open.
 */
#include "app/startup_update_dialog.h"

#include <QPushButton>

#include "core/settings.h"
#include "core/ui/operations.h"
#include "core/ui/qt_text.h"

namespace velmora {

UpdateDialog::UpdateDialog(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("UpdateDialog"));
  setWindowTitle(QStringLiteral("检测到有新版本..."));
  // Closing must destroy the dialog, not just hide it: StartupSequence waits for its destroyed
  // signal to end the program.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowModality(Qt::ApplicationModal);
  setFixedSize(200, 99);
  auto* download = new QPushButton(QStringLiteral("立即下载更新"), this);
  download->setObjectName(QStringLiteral("马上下载按钮"));
  download->setGeometry(22, 11, 150, 48);
  download->setProperty("primary", true);
  // Keeps Enter from pressing the button by default.
  download->setAutoDefault(false);
  // The dialog stays open: only closing it ends the program.
  connect(download, &QPushButton::clicked, this,
          [] { ui::openAddress(ui::qstr(settings().address("support_contact"))); });
}

}  // namespace velmora
