#pragma once
#include <memory>

#include "core/ui/tool_window.h"

namespace Ui {
class FixedBackgroundTool;
}

namespace velmora {

class FixedBackgroundTool : public ui::ToolWindow {
  Q_OBJECT
 public:
  explicit FixedBackgroundTool(QWidget* parent = nullptr);
  ~FixedBackgroundTool() override;

 private:
  void generate();

  std::unique_ptr<Ui::FixedBackgroundTool> ui_;
};

}  // namespace velmora
