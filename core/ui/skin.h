#pragma once
class QApplication;
namespace velmora::ui {
// One look for every window: Fusion, a light palette, a CJK font and a style sheet.
void applySkin(QApplication& app);
}
