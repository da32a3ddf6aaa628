#pragma once
#include <memory>

#include "core/ui/live_preview.h"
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
  // The one generation: the generate button delivers it, the live preview shows it.
  ui::LivePreview::Generation generation();
  void generate();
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
