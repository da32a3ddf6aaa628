#pragma once
// The slim bar under the title strip that offers the tools taking what the clipboard
// holds. It reads the clipboard when the main window becomes active or the clipboard
// changes while it is active, never changes it,
// fetches nothing, and shows each clipboard text once. Switched by "剪贴板识别" in the menu.
#include <QByteArray>
#include <QWidget>
#include <functional>

class QAction;
class QHBoxLayout;
class QLabel;
class QMenu;

namespace velmora {

namespace ui {
class ToolWindow;
}

class ClipboardBar : public QWidget {
  Q_OBJECT
 public:
  using Opener = std::function<ui::ToolWindow*(const QString& button)>;
  ClipboardBar(QWidget* window, QMenu* menu, Opener open);

  // Looks at the clipboard now (also on each activation of the window).
  void check();
  QAction* switchAction() const { return switch_; }
  void setVisible(bool visible) override;

 signals:
  // The bar came into view or left it (the window makes room for it).
  void shownChanged(bool shown);

 private:
  void offer(const QString& text);
  void openWith(const QString& button, const QString& text);

  QLabel* found_;
  QHBoxLayout* links_;
  QAction* switch_;
  Opener open_;
  QByteArray lastSeen_;
};

// Puts `text` into the field a tool takes it in: the named field, else the first
// editable code box (code) or the first address box (addresses). False when none.
bool fillToolField(ui::ToolWindow* tool, const QString& fieldName, bool code, const QString& text);

}  // namespace velmora
