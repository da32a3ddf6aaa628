#pragma once
#include <memory>

#include "core/ui/tool_window.h"

namespace Ui {
class ScrollBoxTool;
}

namespace velmora {

class ScrollBoxTool : public ui::ToolWindow {
  Q_OBJECT
 public:
  explicit ScrollBoxTool(QWidget* parent = nullptr);
  ~ScrollBoxTool() override;

 private:
  void generate();

  std::unique_ptr<Ui::ScrollBoxTool> ui_;
};

}  // namespace velmora
