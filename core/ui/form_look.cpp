/*
 * Gives tool windows a common look: a usage note box, a row of action buttons and one button
 * marked as primary. The mark is a dynamic property that a style sheet can select on. New windows
 * can be put together with usageNote and actionRow, while applyHouseLook goes over a finished
 * window and adds what is not there yet.
 */
#include "core/ui/form_look.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

#include "core/ui/keyboard.h"

namespace velmora::ui {
namespace {

const char* const kPrimary = "primary";
const char* const kLookApplied = "velmoraHouseLook";

void markPrimary(QAbstractButton* button) {
  // Null is allowed, so a row or window without a main button needs no check by the caller. A
  // button already marked is not polished again.
  if (!button || button->property(kPrimary).toBool()) return;
  button->setProperty(kPrimary, true);
  // A dynamic property selector is matched when the widget is polished.
  button->style()->unpolish(button);
  button->style()->polish(button);
}

}  // namespace

QGroupBox* usageNote(QWidget* parent, const QStringList& lines, const QStringList& labelNames) {
  auto* group = new QGroupBox(QStringLiteral("使用说明"), parent);
  group->setObjectName(QStringLiteral("使用说明分组框"));
  auto* column = new QVBoxLayout(group);
  for (qsizetype i = 0; i < lines.size(); ++i) {
    auto* label = new QLabel(lines[i], group);
    // Lines beyond the names share the last one: three lines with the names a and b become a, b
    // and b.
    if (!labelNames.isEmpty()) label->setObjectName(labelNames.value(i, labelNames.last()));
    label->setWordWrap(true);
    column->addWidget(label);
  }
  return group;
}

QHBoxLayout* actionRow(const QList<QWidget*>& left, const QList<QAbstractButton*>& buttons, QAbstractButton* main) {
  auto* row = new QHBoxLayout;
  for (QWidget* w : left) row->addWidget(w);
  row->addStretch(1);
  for (QAbstractButton* b : buttons) row->addWidget(b);
  // main is only marked here; it shows in the row only if it is also in buttons.
  markPrimary(main);
  return row;
}

void applyHouseLook(QWidget* window) {
  // Works once per window and sees only the children present at that time, so call it after the
  // window is built.
  if (window->property(kLookApplied).toBool()) return;
  window->setProperty(kLookApplied, true);
  bool marked = false;
  for (const QAbstractButton* b : window->findChildren<QAbstractButton*>()) marked = marked || b->property(kPrimary).toBool();
  // A button marked earlier, for example by actionRow, takes precedence over the one mainAction
  // picks.
  if (!marked) markPrimary(mainAction(window));
  for (QGroupBox* group : window->findChildren<QGroupBox*>())
    if (group->title().trimmed() == QStringLiteral("使用说明"))
      for (QLabel* label : group->findChildren<QLabel*>()) label->setWordWrap(true);
}

}  // namespace velmora::ui
