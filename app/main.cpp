#include <QApplication>

#include "app/main_window.h"
#include "app/startup_sequence.h"
#include "app/tray_controller.h"
#include "app/tray_icon.h"
#include "core/ui/job.h"
#include "core/ui/remembered_inputs.h"
#include "core/ui/skin.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Velmora装修助手"));
  // Matches the installed desktop entry, so the window gets its icon and menu name.
  QGuiApplication::setDesktopFileName(QStringLiteral("velmora"));
  QApplication::setQuitOnLastWindowClosed(false);
  QApplication::setWindowIcon(velmora::velmoraIcon());
  velmora::ui::applySkin(app);
  velmora::ui::RememberedInputs::setEnabled(true);
  int rc = 0;
  {
    velmora::MainWindow window;
    auto* tray = new velmora::TrayController(&window);
    auto* startup = new velmora::StartupSequence(&window, tray);
    // Queued, so that the window is painted before the sequence starts.
    QObject::connect(&window, &velmora::MainWindow::firstShown, startup, &velmora::StartupSequence::run,
                     Qt::QueuedConnection);
    window.show();
    rc = app.exec();
  }
  // The window is gone, so any start-up fetch still running has been told to stop.
  velmora::ui::waitForJobs();
  return rc;
}
