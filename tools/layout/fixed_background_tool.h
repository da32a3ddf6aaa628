#pragma once
// "固定背景": the CSS rule that fixes a picture as the shop page's background.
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
  // The one generation, from the form as it stands: the generate button delivers it and
  // the live preview shows it (setupGenerator).
  ui::Generation generation();

  std::unique_ptr<Ui::FixedBackgroundTool> ui_;
};

}  // namespace velmora
