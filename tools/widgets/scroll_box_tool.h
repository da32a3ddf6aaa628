#pragma once
// "滚动条": the seller's code in a box with scroll bars.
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
  // The one generation, from the form as it stands: the generate button delivers it and
  // the live preview shows it (setupGenerator).
  ui::Generation generation();

  std::unique_ptr<Ui::ScrollBoxTool> ui_;
};

}  // namespace velmora
