#pragma once
// "自动上下浮动": five linked pictures that float up and down in turn.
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
  // The one generation, from the form as it stands: the generate button delivers it and
  // the live preview shows it (setupGenerator).
  ui::Generation generation();

  std::unique_ptr<Ui::AutoFloatTool> ui_;
};

}  // namespace velmora
