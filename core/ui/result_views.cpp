/*
 * Puts a window's result widgets back to their starting look. clear() chooses by widget type:
 * labels, windows and progress bars are recorded on the first call and restored on later ones,
 * while lists and text widgets are emptied each time. The first call must come before a run writes
 * results, or those would be recorded as the starting look.
 */
#include "core/ui/result_views.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTreeWidget>

#include "core/ui/long_line_edit.h"

namespace velmora::ui {

ResultViews::ResultViews(std::initializer_list<QWidget*> views) {
  for (QWidget* w : views) views_.push_back({w});
}

void ResultViews::clear() {
  for (View& v : views_) {
    // Null once the widget has been destroyed, as the QPointer tracks it.
    QWidget* w = v.widget;
    if (!w) continue;
    if (auto* label = qobject_cast<QLabel*>(w)) {
      // The first run finds the label as the form made it; later ones put that back.
      if (!v.recorded) {
        v.recorded = true;
        v.text = label->text();
        v.palette = label->palette();
        v.hidden = label->isHidden();
        continue;
      }
      label->setText(v.text);
      label->setPalette(v.palette);
      label->setHidden(v.hidden);
    } else if (w->isWindow()) {
      // A window's title is its catalogue name once it is open, and only then.
      if (!v.recorded) {
        v.recorded = true;
        v.text = w->windowTitle();
        continue;
      }
      w->setWindowTitle(v.text);
    } else if (auto* tree = qobject_cast<QTreeWidget*>(w)) {
      tree->clear();
    } else if (auto* list = qobject_cast<QListWidget*>(w)) {
      list->clear();
    } else if (auto* longBox = qobject_cast<LongLineEdit*>(w)) {
      longBox->setLongText(QString());
    } else if (auto* box = qobject_cast<QPlainTextEdit*>(w)) {
      box->clear();
    } else if (auto* line = qobject_cast<QLineEdit*>(w)) {
      line->clear();
    } else if (auto* bar = qobject_cast<QProgressBar*>(w)) {
      if (!v.recorded) {
        v.recorded = true;
        v.range = {bar->minimum(), bar->maximum(), bar->value()};
        continue;
      }
      // The range goes first because setValue ignores a value outside the current one: with 0 to
      // 20 left by a run, a recorded 50 would be dropped.
      bar->setRange(v.range[0], v.range[1]);
      bar->setValue(v.range[2]);
    }
  }
}

}  // namespace velmora::ui
