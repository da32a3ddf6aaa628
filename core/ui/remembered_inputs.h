#pragma once
// A generator's form as the seller left it: restored when the window opens, stored when
// it closes (user settings folder, one file per tool), forgotten by its "清空代码" button.
// Only values that differ from the form's own starting values are kept, so a value the
// seller never touched follows the program's defaults.
#include <QJsonObject>
#include <QObject>

class QWidget;

namespace velmora::ui {

// The values of a window's own named controls (text fields, lists, check and radio
// buttons, spin boxes) by objectName, and their way back into a window. Used by the
// remembered forms and by the history, which reopens a tool with what it was given.
QJsonObject formFieldValues(const QWidget* window);
void applyFormFieldValues(QWidget* window, const QJsonObject& values);

class RememberedInputs : public QObject {
 public:
  // Off unless the program turns it on (main() does; tests choose).
  static void setEnabled(bool on);
  static bool enabled();
  // Whether a window is a generator: it has a button captioned "清空…代码".
  static bool isGenerator(const QWidget* window);

  // Restores the stored values into `window` (keyed by its title) and watches its
  // clear button.
  explicit RememberedInputs(QWidget* window);
  // Stores what differs from the starting values (nothing stored: the file is removed).
  void store();

 private:
  QJsonObject current() const { return formFieldValues(window_); }

  QWidget* window_;
  QString key_;
  QJsonObject baseline_;
};

}  // namespace velmora::ui
