#pragma once
// Drives tool windows the way a user does: opens a tool through the main window and the
// catalogue (its launcher's title and closing behaviour included), finds controls by
// objectName, types, clicks, waits for a job and reads the clipboard. Message boxes are
// read from the recorder (recording_services.h).
#include <QAbstractButton>
#include <QApplication>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <initializer_list>
#include <memory>
#include <string>
#include <tuple>

#include "core/settings.h"

class QComboBox;
class QTreeWidget;

namespace velmora {
class MainWindow;
namespace ui {
class ToolWindow;
}
}  // namespace velmora

namespace velmora::test {

class WindowDriver {
 public:
  WindowDriver();
  ~WindowDriver();  // closes every window it opened
  WindowDriver(const WindowDriver&) = delete;
  WindowDriver& operator=(const WindowDriver&) = delete;

  MainWindow& main();
  // Closes every tool window (never the main window, whose close asks to quit).
  static void closeTools();
  // The window behind a launcher, opened as its button opens it, shown and active.
  // Fails the test program when the launcher has no built tool.
  ui::ToolWindow* open(const char* launcher);
  template <typename T>
  T* open(const char* launcher) {
    T* w = qobject_cast<T*>(open(launcher));
    if (!w) qFatal("%s opens another kind of window", launcher);
    return w;
  }

 private:
  std::unique_ptr<MainWindow> main_;
};

// A control of a window by objectName; fails the test program when it is missing.
template <typename T = QWidget>
T* control(const QWidget* w, const QString& name) {
  T* c = w->findChild<T*>(name);
  if (!c) qFatal("missing control %s", qPrintable(name));
  return c;
}
template <typename T = QWidget>
T* control(const QWidget* w, const char* name) {
  return control<T>(w, QString::fromUtf8(name));
}

// Replaces a text field's text by typing (a line edit) or pasting (a text box). Text
// beyond ASCII, which key clicks cannot type, arrives in a line edit as a paste would.
void type(const QWidget* w, const char* field, const QString& text);
// Clicks a button as the user does, also one on a tab page that is not in view.
void click(const QWidget* w, const char* button);
// Clicks a button with the mouse: it takes the focus first, as under a user's
// hand (so a check that the tool moved the focus elsewhere can fail); a check or radio
// box is clicked on its box.
void mouseClick(const QWidget* w, const char* button);
void mouseClick(QAbstractButton* button);
// Clicks an action button and waits for the job it may start: the button stays disabled
// for exactly as long as its job runs.
void run(QAbstractButton* button, int timeoutMs = 20000);
void run(const QWidget* w, const char* button, int timeoutMs = 20000);
// Chooses an item of a combo box by its text, as the user does (activated is sent).
void choose(QComboBox* box, const QString& text);
// The texts of one column of a list.
QStringList column(const QTreeWidget* list, int c);

QString clipboard();
void setClipboard(const QString& text);

// What a run left in a folder: its file names in name order, and one file's bytes
// ("<missing>" when it is not there).
QStringList filesIn(const QString& folder);
std::string bytesOf(const QString& file);

// Settings changed for one test and put back after it.
class ScopedSettings {
 public:
  ScopedSettings(std::initializer_list<std::tuple<const char*, const char*, std::string>> values);
  ~ScopedSettings();

 private:
  Settings previous_;
};

}  // namespace velmora::test
