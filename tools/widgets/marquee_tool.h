#pragma once
// "图文滚动": text and pictures scrolling in a marquee box.
#include <memory>

#include "core/ui/tool_window.h"

class QLabel;
class QTimer;

namespace Ui {
class MarqueeTool;
}

namespace velmora {

class MarqueeTool : public ui::ToolWindow {
  Q_OBJECT
 public:
  explicit MarqueeTool(QWidget* parent = nullptr);
  ~MarqueeTool() override;

 private:
  // The one generation, from the form as it stands: the generate button delivers it and
  // the live preview shows it (setupGenerator).
  ui::Generation generation();
  void clearFields();
  void scrollDemo();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  QTimer* timer_ = nullptr;
  QLabel* demo_ = nullptr;

  std::unique_ptr<Ui::MarqueeTool> ui_;
};

}  // namespace velmora
