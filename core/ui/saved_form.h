#pragma once
// The save and load buttons of the windows that keep their form in 数据保存: fields by
// objectName to keys of one section, the failure messages, and the 3-second captions
// ("保存成功", "载入成功") on timers the window owns.
#include <QObject>
#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "core/form_data_file.h"

class QPushButton;
class QTimer;
class QWidget;

namespace velmora::ui {

// The text a control holds: a line edit's or text box's text, an editable or plain
// combo box's current text, "1"/"0" for a check or radio button. Empty for others.
QString controlText(const QWidget* w);
void setControlText(QWidget* w, const QString& text);

class SavedForm : public QObject {
 public:
  // How long "保存成功" and "载入成功" stay on their buttons.
  static constexpr int kCaptionMs = 3000;

  SavedForm(QWidget* window, QPushButton* save, QPushButton* load, std::string fileName, std::string section,
            std::vector<SavedField> fields);

  // Runs after a load has set the fields (e.g. to bring dependent controls in line).
  std::function<void()> afterLoad;

  void save();
  void load();

 private:
  QWidget* field(const std::string& control) const;
  void flash(QPushButton* button, QTimer* timer, const QString& caption);

  QWidget* window_;
  QPushButton* save_;
  QPushButton* load_;
  QString saveCaption_, loadCaption_;
  QTimer* saveReset_;
  QTimer* loadReset_;
  std::string fileName_, section_;
  std::vector<SavedField> fields_;
};

}  // namespace velmora::ui
