#pragma once
// "☆软件帮助说明☆": notes on the program, the feedback and group contacts, and the
// flashing forum link. Closing it shows the main window where it was.
#include <memory>

#include "core/ui/tool_window.h"

namespace Ui {
class HelpWindow;
}

namespace velmora {

class HelpWindow : public ui::ToolWindow {
  Q_OBJECT
 public:
  explicit HelpWindow(QWidget* parent = nullptr);
  ~HelpWindow() override;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void placeContactPicture();
  void contactSupport();
  void joinGroups();

  std::unique_ptr<Ui::HelpWindow> ui_;
};

}  // namespace velmora
