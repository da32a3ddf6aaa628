#pragma once
// The tray icon and the tray menu's actions (the menu itself belongs to the main window):
// showing and hiding the main window, sharing, the help window and leaving.
#include <QObject>
#include <QPointer>
#include <QSystemTrayIcon>

namespace velmora {

class HelpWindow;
class MainWindow;

class TrayController : public QObject {
  Q_OBJECT
 public:
  explicit TrayController(MainWindow* window);
  ~TrayController() override;

  // Adds the tray icon with its tip. Called again, it keeps the one icon.
  void install();
  // nullptr until install().
  QSystemTrayIcon* trayIcon() const { return tray_; }
  // Opens the help window, or brings the open one forward.
  HelpWindow* openHelp();

 private:
  void onActivated(QSystemTrayIcon::ActivationReason reason);
  void toggleMainWindow();

  MainWindow* window_;
  QSystemTrayIcon* tray_ = nullptr;
  QPointer<HelpWindow> help_;
};

}  // namespace velmora
