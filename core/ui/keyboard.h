#pragma once
// The keyboard of a tool window, as in other desktop tools: Tab leaves a code box for the
// next control (Ctrl+Tab types a tab into it), Escape closes the window through its close
// button's road (so the same confirmations apply), and Enter in a single-line field runs
// the window's main action.
class QAbstractButton;
class QWidget;

namespace velmora::ui {

// Installs the conventions on the window and the code boxes it holds now; calling again
// only picks up code boxes added since.
void installKeyboard(QWidget* window);

// The button Enter runs. Without one, Enter runs the one visible, enabled button the form
// marks as its main action (the "primary" property the skin paints); in a form that marks
// none, the one button whose caption names a main action (生成, 提取, 下载, 转换, 获取, 修复, 替换,
// 查找, 预览). With several candidates Enter does nothing.
void setMainAction(QWidget* window, QAbstractButton* button);
QAbstractButton* mainAction(QWidget* window);

}  // namespace velmora::ui
