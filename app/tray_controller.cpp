#include "app/tray_controller.h"

#include <QAction>
#include <QCursor>
#include <QMenu>

#include "app/help_window.h"
#include "app/main_window.h"
#include "app/share_links.h"
#include "app/tray_icon.h"
#include "core/settings.h"
#include "core/ui/operations.h"
#include "core/ui/qt_text.h"

namespace velmora {

TrayController::TrayController(MainWindow* window) : QObject(window), window_(window) {
  struct ShareEntry { const char* text; share::Target target; };
  const ShareEntry entries[] = {
      {"分享到QQ空间", share::Target::Qzone},
      {"分享到新浪微博", share::Target::Weibo},
      {"分享到腾讯微博", share::Target::TencentWeibo},
      {"分享到好友和群", share::Target::FriendsAndGroups},
  };
  for (const ShareEntry& e : entries) {
    if (QAction* action = window_->menuAction(QString::fromUtf8(e.text))) {
      const share::Target target = e.target;
      connect(action, &QAction::triggered, this, [target] {
        // An address that is not configured opens nothing.
        ui::openAddress(ui::qstr(share::shareAddress(target, share::Config::fromSettings(settings()))));
      });
    }
  }
  connect(window_, &MainWindow::helpRequested, this, &TrayController::openHelp);
  connect(window_, &MainWindow::quitting, this, [this] {
    if (tray_) tray_->hide();
  });
}

TrayController::~TrayController() = default;

void TrayController::install() {
  if (!tray_) {
    tray_ = new QSystemTrayIcon(velmoraIcon(), this);
    tray_->setObjectName(QStringLiteral("托盘图标"));
    connect(tray_, &QSystemTrayIcon::activated, this, &TrayController::onActivated);
  }
  tray_->setToolTip(QStringLiteral("Velmora装修助手！"));
  // Desktops without a notification area (and the offscreen platform) simply have none.
  if (QSystemTrayIcon::isSystemTrayAvailable()) tray_->show();
}

void TrayController::onActivated(QSystemTrayIcon::ActivationReason reason) {
  switch (reason) {
    case QSystemTrayIcon::Trigger:
      toggleMainWindow();
      break;
    case QSystemTrayIcon::DoubleClick:
      // The second click of a double click arrives as this event instead of a second
      // Trigger; it toggles back, so a double click leaves the window as it was.
      toggleMainWindow();
      break;
    case QSystemTrayIcon::Context:
      window_->trayMenu()->popup(QCursor::pos());
      break;
    default:
      break;
  }
}

void TrayController::toggleMainWindow() {
  if (window_->isVisible()) window_->hide();
  else ui::restoreMainWindow();
}

HelpWindow* TrayController::openHelp() {
  if (help_) {
    if (help_->isMinimized()) help_->showNormal();
    help_->raise();
    help_->activateWindow();
    return help_;
  }
  help_ = new HelpWindow;
  help_->show();
  return help_;
}

}  // namespace velmora
