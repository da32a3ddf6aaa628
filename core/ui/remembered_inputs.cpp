/*
 * Keeps the values of a window's named inputs between uses, storing just what differs from the
 * window's starting values. The constructor records that baseline and then lays the remembered
 * values over it; store() later compares the present values with it and passes the differences to
 * rememberForm(). formFieldValues() and applyFormFieldValues() read and write the same kinds of
 * control, matched by object name. Clicking a clear button resets the remembered form and takes a
 * new baseline.
 */
#include "core/ui/remembered_inputs.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QWidget>

#include "core/ui/user_settings.h"

namespace velmora::ui {
namespace {

// One switch for the whole process. The constructor and store() do not consult it; that is left to
// whoever creates these objects.
bool g_enabled = false;

// Controls with a name of their own; Qt's inner widgets ("qt_spinbox_lineedit") and the
// line edits of combo and spin boxes are kept through their owners.
bool ownControl(const QWidget* w) {
  const QString name = w->objectName();
  // Without a name there is no key to store or find the control by.
  if (name.isEmpty() || name.startsWith(QStringLiteral("qt_"))) return false;
  const QWidget* parent = w->parentWidget();
  return !(qobject_cast<const QLineEdit*>(w) && (qobject_cast<const QComboBox*>(parent) ||
                                                 qobject_cast<const QAbstractSpinBox*>(parent)));
}

}  // namespace

void RememberedInputs::setEnabled(bool on) { g_enabled = on; }
bool RememberedInputs::enabled() { return g_enabled; }

// Tells a generator by a button whose text starts with 清空 and ends with 代码. The constructor
// repeats this test to find the clear buttons, so change both together.
bool RememberedInputs::isGenerator(const QWidget* window) {
  for (const QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
    const QString t = b->text();
    if (t.startsWith(QStringLiteral("清空")) && t.endsWith(QStringLiteral("代码"))) return true;
  }
  return false;
}

// The title at construction stays the key, even if the window is renamed later.
RememberedInputs::RememberedInputs(QWidget* window) : QObject(window), window_(window), key_(window->windowTitle()) {
  // Must come before the restoring: taken after it, restored values would count as the start and
  // store() would leave them out.
  baseline_ = current();
  applyFormFieldValues(window_, rememberedForm(key_));
  for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
    const QString t = b->text();
    if (!(t.startsWith(QStringLiteral("清空")) && t.endsWith(QStringLiteral("代码")))) continue;
    // Runs after the tool's own clearing (connected later): what is left is the new start.
    connect(b, &QAbstractButton::clicked, this, [this] {
      rememberForm(key_, {});
      baseline_ = current();
    });
  }
}

// The JSON type follows the control: string for text and combo boxes, bool for check boxes and
// radio buttons, number for spin boxes. applyFormFieldValues() accepts a value by that type.
QJsonObject formFieldValues(const QWidget* window) {
  QJsonObject values;
  for (QWidget* w : window->findChildren<QWidget*>()) {
    if (!ownControl(w)) continue;
    const QString name = w->objectName();
    if (auto* line = qobject_cast<QLineEdit*>(w)) {
      if (!line->isReadOnly()) values.insert(name, line->text());
    } else if (auto* box = qobject_cast<QPlainTextEdit*>(w)) {
      if (!box->isReadOnly()) values.insert(name, box->toPlainText());
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
      values.insert(name, combo->currentText());
    } else if (auto* check = qobject_cast<QCheckBox*>(w)) {
      values.insert(name, check->isChecked());
    } else if (auto* radio = qobject_cast<QRadioButton*>(w)) {
      values.insert(name, radio->isChecked());
    } else if (auto* spin = qobject_cast<QSpinBox*>(w)) {
      values.insert(name, spin->value());
    } else if (auto* dspin = qobject_cast<QDoubleSpinBox*>(w)) {
      values.insert(name, dspin->value());
    }
  }
  return values;
}

void applyFormFieldValues(QWidget* window, const QJsonObject& values) {
  for (auto it = values.begin(); it != values.end(); ++it) {
    // A name may be shared by no control (a newer form): skipped.
    QWidget* w = window->findChild<QWidget*>(it.key());
    if (!w || !ownControl(w) || !w->isEnabled()) continue;
    const QJsonValue v = it.value();
    // The type test sits beside the cast, so a number meant for a line edit falls through all
    // branches and changes nothing.
    if (auto* line = qobject_cast<QLineEdit*>(w); line && v.isString()) {
      line->setText(v.toString());
      line->setCursorPosition(0);
    } else if (auto* box = qobject_cast<QPlainTextEdit*>(w); box && v.isString()) {
      box->setPlainText(v.toString());
    } else if (auto* combo = qobject_cast<QComboBox*>(w); combo && v.isString()) {
      // Matched by text, so a choice survives reordered entries. A text the list lacks gives -1:
      // an editable combo takes it as typed, a fixed one keeps its choice.
      const int i = combo->findText(v.toString());
      if (i >= 0 && i != combo->currentIndex()) {
        combo->setCurrentIndex(i);
        emit combo->activated(i);  // the tools follow the seller's choice through this
      } else if (i < 0 && combo->isEditable()) {
        combo->setEditText(v.toString());
      }
    } else if (auto* check = qobject_cast<QCheckBox*>(w); check && v.isBool()) {
      // click() runs the clicked() handlers as a real press would, but it toggles, hence the
      // comparison first.
      if (check->isChecked() != v.toBool()) check->click();
    } else if (auto* radio = qobject_cast<QRadioButton*>(w); radio && v.isBool()) {
      if (v.toBool() && !radio->isChecked()) radio->click();
    } else if (auto* spin = qobject_cast<QSpinBox*>(w); spin && v.isDouble()) {
      // setValue() clamps to the control's range: 500 becomes 99 where the maximum is 99.
      spin->setValue(v.toInt());
    } else if (auto* dspin = qobject_cast<QDoubleSpinBox*>(w); dspin && v.isDouble()) {
      dspin->setValue(v.toDouble());
    }
  }
}

void RememberedInputs::store() {
  const QJsonObject now = current();
  // If a width started at 990 and now reads 750, it is kept; set back to 990, it drops out.
  QJsonObject changed;
  for (auto it = now.begin(); it != now.end(); ++it)
    if (baseline_.value(it.key()) != it.value()) changed.insert(it.key(), it.value());
  rememberForm(key_, changed);
}

}  // namespace velmora::ui
