#pragma once
#include <memory>

#include "core/ui/tool_window.h"

namespace Ui {
class SignFullScreenTool;
}

namespace velmora {

class SignFullScreenTool : public ui::ToolWindow {
  Q_OBJECT
 public:
  explicit SignFullScreenTool(QWidget* parent = nullptr);
  ~SignFullScreenTool() override;

 private:
  void generate();

  std::unique_ptr<Ui::SignFullScreenTool> ui_;
};

}  // namespace velmora
