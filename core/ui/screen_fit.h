#pragma once
// Windows that fit a laptop: a tool window never opens larger than its screen offers, nor
// larger than the 1366 x 700 a 1366 x 768 screen leaves under its panels, and a form that
// cannot shrink that far scrolls instead of hiding its lower or right-hand controls.
#include <QSize>

class QRect;
class QWidget;

namespace velmora::ui {

// The largest frame a tool window takes, in logical pixels.
inline constexpr QSize kLargestWindow{1366, 700};

// Fits the window to the screen it is on now and keeps it fitted when it grows itself
// later (a preview pane opening). Call when the window is shown; calling again only refits.
void fitToScreen(QWidget* window);

// Moves a form as it is into a container: the layout with the widgets it manages, and
// every other widget of its own at its place, hidden ones staying hidden; the focus stays.
void moveForm(QWidget* from, QWidget* into);

// The room a window's frame may take on a screen with this available area.
QSize roomFor(const QRect& available);

}  // namespace velmora::ui
