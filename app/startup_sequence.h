#pragma once
// What happens when the main window is first shown: the remote notice (which may demand
// an update), the tray icon, the single-instance rule, the visit counter and the first
// category. The fetches run off the GUI thread; their results are applied on it in order.
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "app/startup_update_dialog.h"

namespace velmora {

class MainWindow;
class TrayController;

// What the sequence asks of the system; tests replace parts of it.
struct StartupEnvironment {
  // Executable file names of the running processes, this one among them. Called off
  // the GUI thread.
  std::function<std::vector<std::string>()> processNames;
  std::string ownName;
  // Ends the program with exit code 0.
  std::function<void()> endProgram;

  // The process list from /proc, this executable's name, and the main window's quit.
  static StartupEnvironment system(MainWindow* window);
};

class StartupSequence : public QObject {
  Q_OBJECT
 public:
  enum class Result { Started, UpdateRequired, SecondInstance };
  Q_ENUM(Result)

  StartupSequence(MainWindow* window, TrayController* tray, StartupEnvironment env);
  StartupSequence(MainWindow* window, TrayController* tray);

  // Runs the sequence; it runs once, later calls do nothing.
  void run();
  // Sets the visit count label from the kept counter page (the timer calls it).
  void refreshVisitCount();
  const QString& counterPageText() const { return counterPage_; }
  UpdateDialog* updateDialog() const { return updateDialog_; }

 signals:
  // The sequence has done its part: the program started, or it is ending.
  void finished(velmora::StartupSequence::Result result);

 private:
  void onNotice(bool updateRequired, bool anotherInstance);
  void onCounterPage(const QString& page);

  MainWindow* window_;
  TrayController* tray_;
  StartupEnvironment env_;
  bool started_ = false;
  QString counterPage_;
  QPointer<UpdateDialog> updateDialog_;
};

}  // namespace velmora
