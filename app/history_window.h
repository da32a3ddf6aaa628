#pragma once
// "历史记录": what the windows and the command line made, newest first, filtered by tool
// and by words; an output can be copied again, or its tool reopened with its inputs.
#include <QList>
#include <QWidget>
#include <memory>

#include "history/history.h"

namespace Ui {
class HistoryWindow;
}

namespace velmora {

class MainWindow;

class HistoryWindow : public QWidget {
  Q_OBJECT
 public:
  explicit HistoryWindow(MainWindow* main, QWidget* parent = nullptr);
  ~HistoryWindow() override;

  // The one history window, opened or brought forward.
  static HistoryWindow* open(MainWindow* main);

  void refresh();

 private:
  const HistoryEntry* current() const;
  void showCurrent();
  void copyAgain();
  void reopenTool();
  void clearAll();
  void saveSettings();

  std::unique_ptr<Ui::HistoryWindow> ui_;
  MainWindow* main_;
  History history_;
  QList<HistoryEntry> entries_;
};

}  // namespace velmora
