#pragma once
// The look every tool window shares, kept in one place. The designed forms (.ui) have it
// by their defaults: the style's margins, a row of buttons at their natural size on the
// right with the main action marked (the skin paints it), and a "使用说明" group of
// word-wrapped lines in the text colour. Forms built in code take it from here, and
// every window gets the finishing touches when it is first shown.
#include <QList>
#include <QString>
#include <QStringList>

class QAbstractButton;
class QGroupBox;
class QHBoxLayout;
class QWidget;

namespace velmora::ui {

// A "使用说明" group, one label a line; the labels are named `labelNames` in order (the
// last name goes to every further line).
QGroupBox* usageNote(QWidget* parent, const QStringList& lines, const QStringList& labelNames);

// The row under a form: `left` (a tutorial link) on the left, a stretch, then `buttons`
// at their natural size; `main` among them is marked as the main action.
QHBoxLayout* actionRow(const QList<QWidget*>& left, const QList<QAbstractButton*>& buttons, QAbstractButton* main);

// Once, when a window is first shown: the button Enter runs is marked as the main action
// where the form marks none, and the usage notes' lines wrap.
void applyHouseLook(QWidget* window);

}  // namespace velmora::ui
