#pragma once
#include <memory>

#include "core/ui/tool_window.h"

namespace Ui {
class FullScreenScrollTool;
}

namespace velmora {

class FullScreenScrollTool : public ui::ToolWindow {
  Q_OBJECT
 public:
  explicit FullScreenScrollTool(QWidget* parent = nullptr);
  ~FullScreenScrollTool() override;

 private:
  void generate();
  void clearFields();

  std::unique_ptr<Ui::FullScreenScrollTool> ui_;
};

}  // namespace velmora
