#pragma once
#include <memory>

#include "core/ui/tool_window.h"

namespace Ui {
class AutoFloatTool;
}

namespace velmora {

class AutoFloatTool : public ui::ToolWindow {
  Q_OBJECT
 public:
  explicit AutoFloatTool(QWidget* parent = nullptr);
  ~AutoFloatTool() override;

 private:
  void generate();

  std::unique_ptr<Ui::AutoFloatTool> ui_;
};

}  // namespace velmora
