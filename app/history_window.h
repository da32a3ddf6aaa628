#pragma once
// "历史记录": what the windows and the command line made, newest first, filtered by tool
// and by words; an output can be copied again, or its tool reopened with its inputs.
#include <QList>
#include <QWidget>
#include <functional>
#include <memory>

#include "history/history.h"

namespace Ui {
class HistoryWindow;
}

namespace velmora {

namespace ui {
class ToolWindow;
}

class HistoryWindow : public QWidget {
  Q_OBJECT
 public:
  // Opens a tool by its launcher name, as the main window does (null when it cannot).
  using Opener = std::function<ui::ToolWindow*(const QString& button)>;
  explicit HistoryWindow(Opener open, QWidget* parent = nullptr);
  ~HistoryWindow() override;

  // The one history window, opened or brought forward.
  static HistoryWindow* open(const Opener& open);

  void refresh();

 private:
  const HistoryEntry* current() const;
  void showCurrent();
  void copyAgain();
  void reopenTool();
  void clearAll();
  void saveSettings();

  std::unique_ptr<Ui::HistoryWindow> ui_;
  Opener open_;
  History history_;
  QList<HistoryEntry> entries_;
};

}  // namespace velmora
