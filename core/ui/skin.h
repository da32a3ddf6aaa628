#pragma once
#include <QColor>

class QApplication;
class QWidget;

namespace velmora::ui {

// The skin's accent (focus frames, selections) and the red kept for a field whose check
// failed: focus must never look like an error.
inline const QColor kAccentColour{0x2F, 0x80, 0xED};
inline const QColor kFailedColour{0xD9, 0x30, 0x25};

// One look for every window: Fusion, a light palette, a CJK font and a style sheet.
void applySkin(QApplication& app);

// Frames a field red until its text next changes: the field a check stopped at.
void markFailedCheck(QWidget* field);

}  // namespace velmora::ui
