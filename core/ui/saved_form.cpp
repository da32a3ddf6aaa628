/*
 * Copies form controls to one section of a data file and back, each value carried as text. Both
 * directions find controls by objectName through field() and convert with controlText and
 * setControlText, which must agree on the format. Success ends with a button caption that a timer
 * reverts; a failed load shows a message and leaves the controls alone.
 */
#include "core/ui/saved_form.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <system_error>

#include "core/paths.h"
#include "core/ui/operations.h"
#include "core/ui/qt_text.h"

namespace velmora::ui {

QString controlText(const QWidget* w) {
  if (auto* line = qobject_cast<const QLineEdit*>(w)) return line->text();
  if (auto* box = qobject_cast<const QPlainTextEdit*>(w)) return box->toPlainText();
  if (auto* combo = qobject_cast<const QComboBox*>(w)) return combo->currentText();
  if (auto* button = qobject_cast<const QAbstractButton*>(w); button && button->isCheckable())
    return button->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
  return {};
}

void setControlText(QWidget* w, const QString& text) {
  if (auto* line = qobject_cast<QLineEdit*>(w)) {
    line->setText(text);
  } else if (auto* box = qobject_cast<QPlainTextEdit*>(w)) {
    box->setPlainText(text);
  } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
    // Text missing from the list gives -1: a fixed combo box then keeps its selection, an editable
    // one shows the text as typed.
    const int index = combo->findText(text);
    if (index >= 0) combo->setCurrentIndex(index);
    else if (combo->isEditable()) combo->setEditText(text);
  } else if (auto* button = qobject_cast<QAbstractButton*>(w); button && button->isCheckable()) {
    // Any text but 1, an empty one included, unchecks. Qt refuses to uncheck the checked button of
    // an exclusive group, so such a group changes when the button stored as 1 is set.
    button->setChecked(text == QLatin1String("1"));
  }
}

SavedForm::SavedForm(QWidget* window, QPushButton* save, QPushButton* load, std::string fileName,
                     std::string section, std::vector<SavedField> fields)
    : QObject(window),
      window_(window),
      save_(save),
      load_(load),
      saveCaption_(save->text()),
      loadCaption_(load->text()),
      saveReset_(new QTimer(this)),
      loadReset_(new QTimer(this)),
      fileName_(std::move(fileName)),
      section_(std::move(section)),
      fields_(std::move(fields)) {
  // The caption resets belong to the window: closing it meanwhile stops them.
  for (QTimer* t : {saveReset_, loadReset_}) {
    t->setSingleShot(true);
    t->setInterval(kCaptionMs);
  }
  connect(saveReset_, &QTimer::timeout, save_, [this] { save_->setText(saveCaption_); });
  connect(loadReset_, &QTimer::timeout, load_, [this] { load_->setText(loadCaption_); });
  connect(save_, &QPushButton::clicked, this, &SavedForm::save);
  connect(load_, &QPushButton::clicked, this, &SavedForm::load);
}

// Null when no control has that name: load skips the field, while save stores an empty value,
// since controlText then matches no type.
QWidget* SavedForm::field(const std::string& control) const {
  return window_->findChild<QWidget*>(qstr(control));
}

// Starting a running timer begins the wait anew: a second save 2 seconds after the first keeps the
// caption until second 5.
void SavedForm::flash(QPushButton* button, QTimer* timer, const QString& caption) {
  button->setText(caption);
  timer->start();
}

void SavedForm::save() {
  FormValues values;
  for (const SavedField& f : fields_) values.emplace_back(f.key, utf8(controlText(field(f.control))));
  const FormDataFile file = FormDataFile::named(fileName_);
  if (!file.write(section_, values)) {
    showMessage(QStringLiteral("保存失败！数据没有写入：\r\n%1").arg(qstr(pathToUtf8(file.path()))));
    return;
  }
  flash(save_, saveReset_, QStringLiteral("保存成功"));
}

void SavedForm::load() {
  const FormDataFile file = FormDataFile::named(fileName_);
  std::error_code ec;
  if (!std::filesystem::exists(file.path(), ec)) {
    // One mis-click must not wipe a form that was never saved.
    showMessage(QStringLiteral("还没有保存过数据，请先点击“%1”！").arg(saveCaption_));
    return;
  }
  // Filled in step, so one index serves both: with fields a, b and c where only b is not loaded,
  // index 1 is c in each.
  std::vector<std::string> keys;
  std::vector<const SavedField*> loaded;
  for (const SavedField& f : fields_) {
    if (!f.loaded) continue;
    keys.push_back(f.key);
    loaded.push_back(&f);
  }
  const auto values = file.read(section_, keys);
  if (!values) {
    // The fields keep what they hold rather than being emptied by an unreadable file.
    showMessage(QStringLiteral("载入失败！无法读取：\r\n%1").arg(qstr(pathToUtf8(file.path()))));
    return;
  }
  // Needs read to return one pair per requested key, in the order asked.
  for (std::size_t i = 0; i < loaded.size(); ++i)
    if (QWidget* w = field(loaded[i]->control)) setControlText(w, qstr((*values)[i].second));
  if (afterLoad) afterLoad();
  flash(load_, loadReset_, QStringLiteral("载入成功"));
}

}  // namespace velmora::ui
