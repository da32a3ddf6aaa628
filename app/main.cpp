#include <QApplication>
#include <QFileInfo>
#include <QTimer>
#include <cstdio>
#include <ctime>

#include "app/main_window.h"
#include "app/startup_sequence.h"
#include "app/tray_controller.h"
#include "app/tray_icon.h"
#include "core/ui/event_hook.h"
#include "core/ui/history_recorder.h"
#include "core/ui/job.h"
#include "core/ui/live_preview.h"
#include "core/ui/remembered_inputs.h"
#include "core/ui/skin.h"

namespace {

// Without a session bus, the first D-Bus use (the accessibility bridge, the tray) has
// libdbus autolaunch a bus daemon for the X display: slow at start-up, and the daemon
// outlives the program. Pointed at no bus, those features simply stay off.
void keepDBusFromAutolaunching() {
  if (qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS")) return;
  const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  if (!runtime.isEmpty() && QFileInfo::exists(runtime + QStringLiteral("/bus"))) return;
  qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/velmora-no-session-bus");
}

// VELMORA_STARTUP_PROBE=1 (bench/startup_probe.py): print the wall clock at the main
// window's first paint and quit, so launch-to-first-paint can be measured from outside.
void probeFirstPaint(QWidget* window) {
  velmora::ui::onEvent(window, QEvent::Paint, [done = false]() mutable {
    if (done) return;
    done = true;
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    std::printf("first-paint %lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
    std::fflush(stdout);
    // exit(), not quit(): Qt 6's quit() first closes the windows, and the main
    // window's close asks whether to leave, which would wait for an answer.
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
  });
}

}  // namespace

int main(int argc, char** argv) {
  keepDBusFromAutolaunching();
  velmora::ui::prepareWebViews();
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Velmora装修助手"));
  // Matches the installed desktop entry, so the window gets its icon and menu name.
  QGuiApplication::setDesktopFileName(QStringLiteral("velmora"));
  QApplication::setQuitOnLastWindowClosed(false);
  QApplication::setWindowIcon(velmora::velmoraIcon());
  velmora::ui::applySkin(app);
  const bool probe = qEnvironmentVariableIsSet("VELMORA_STARTUP_PROBE");
  velmora::ui::RememberedInputs::setEnabled(true);
  velmora::ui::setHistoryRecording(true);
  velmora::ui::LivePreview::setRemembered(true);
  int rc = 0;
  {
    velmora::MainWindow window;
    auto* tray = new velmora::TrayController(&window);
    auto* startup = new velmora::StartupSequence(&window, tray);
    if (probe) {
      probeFirstPaint(&window);
    } else {
      // Starts after the first paint, so the window is on screen while it runs.
      QObject::connect(&window, &velmora::MainWindow::firstPainted, startup, &velmora::StartupSequence::run,
                       Qt::QueuedConnection);
    }
    window.show();
    rc = app.exec();
  }
  // The window is gone, so any start-up fetch still running has been told to stop.
  velmora::ui::waitForJobs();
  return rc;
}
