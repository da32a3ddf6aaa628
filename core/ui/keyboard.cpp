/*
 * Attaches one event-filter object to a window as its child and finds it again by object name, so
 * repeated calls share the same state. Key presses in adopted code boxes are handled apart from
 * those that reach the window itself. For Enter, the filter works out the main action at that
 * moment, so buttons shown, hidden or marked later are taken into account.
 */
#include "core/ui/keyboard.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

namespace velmora::ui {
namespace {

const char* const kKeyboardName = "键盘约定";
const char* const kCodeBoxDone = "velmoraTabLeaves";

class Keyboard : public QObject {
 public:
  explicit Keyboard(QWidget* window) : QObject(window), window_(window) {
    setObjectName(QString::fromUtf8(kKeyboardName));
    window->installEventFilter(this);
  }

  // The property set on each box makes a repeated call skip it, so a later change to its Tab
  // behaviour is not overwritten.
  void adoptCodeBoxes() {
    for (QPlainTextEdit* box : window_->findChildren<QPlainTextEdit*>()) {
      if (box->property(kCodeBoxDone).toBool()) continue;
      box->setProperty(kCodeBoxDone, true);
      box->setTabChangesFocus(true);
      box->installEventFilter(this);
    }
  }

  // Captions are tried only when no visible button is marked. With two marked buttons in view,
  // onlyOne gives null and anyMarked stops the search, even if just one caption would match.
  QAbstractButton* action() const {
    if (explicit_) return explicit_;
    if (QAbstractButton* b = onlyOne([](QAbstractButton* b) { return b->property("primary").toBool(); })) return b;
    // A form that marks no button: the one whose caption names a main action.
    if (anyMarked()) return nullptr;
    return onlyOne([](QAbstractButton* b) {
      if (!qobject_cast<QPushButton*>(b)) return false;
      const QString caption = b->text();
      for (const char* verb : {"生成", "提取", "下载", "转换", "获取", "查找", "预览", "修复", "替换"})
        if (caption.contains(QString::fromUtf8(verb))) return true;
      return false;
    });
  }

  // The one visible button that passes; none when none or several do.
  template <typename Test>
  QAbstractButton* onlyOne(Test test) const {
    QAbstractButton* found = nullptr;
    // Disabled buttons still count as candidates; hidden ones, including all those in a window not
    // yet shown, do not.
    for (QAbstractButton* b : window_->findChildren<QAbstractButton*>()) {
      if (!b->isVisible() || !test(b)) continue;
      if (found) return nullptr;  // two main actions in view: Enter cannot tell which
      found = b;
    }
    return found;
  }

  bool anyMarked() const {
    for (QAbstractButton* b : window_->findChildren<QAbstractButton*>())
      if (b->isVisible() && b->property("primary").toBool()) return true;
    return false;
  }

  // Becomes null when the button is deleted, and action() then goes back to searching the form.
  QPointer<QAbstractButton> explicit_;

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    // Enter on the numeric keypad carries KeypadModifier, which would fail the NoModifier test
    // below.
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    if (auto* box = qobject_cast<QPlainTextEdit*>(watched)) {
      // Tab itself moves on (tabChangesFocus); Ctrl+Tab is the way to type one.
      if (key->key() == Qt::Key_Tab && mods == Qt::ControlModifier && !box->isReadOnly()) {
        box->insertPlainText(QStringLiteral("\t"));
        return true;
      }
      return false;
    }
    if (watched != window_) return false;
    // Keys reach the window only when the focused control left them unused.
    if (key->key() == Qt::Key_Escape && mods == Qt::NoModifier) {
      window_->close();
      return true;
    }
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && mods == Qt::NoModifier) {
      auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
      if (!field || field->isReadOnly() || field->window() != window_) return false;
      QAbstractButton* button = action();
      // Enter is consumed even when nothing can be clicked, so it goes no further.
      if (button && button->isEnabled() && button->isVisible()) button->click();
      return true;
    }
    return false;
  }

 private:
  QWidget* window_;
};

// The cast is unchecked, so no other direct child of the window may bear this name.
Keyboard* keyboardOf(QWidget* window) {
  // Found by name: the filter carries no meta-object of its own.
  return static_cast<Keyboard*>(window->findChild<QObject*>(QString::fromUtf8(kKeyboardName), Qt::FindDirectChildrenOnly));
}

Keyboard* ensureKeyboard(QWidget* window) {
  Keyboard* k = keyboardOf(window);
  return k ? k : new Keyboard(window);
}

}  // namespace

void installKeyboard(QWidget* window) { ensureKeyboard(window)->adoptCodeBoxes(); }

// This may come before installKeyboard: it creates the filter but adopts no code boxes. A null
// button restores the search.
void setMainAction(QWidget* window, QAbstractButton* button) { ensureKeyboard(window)->explicit_ = button; }

QAbstractButton* mainAction(QWidget* window) {
  Keyboard* k = keyboardOf(window);
  return k ? k->action() : nullptr;
}

}  // namespace velmora::ui
