#pragma once
// "基础版店招全屏": the CSS that lays a header picture across a basic-edition shop's top.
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
  // The one generation, from the form as it stands: the generate button delivers it and
  // the live preview shows it (setupGenerator).
  ui::Generation generation();

  std::unique_ptr<Ui::SignFullScreenTool> ui_;
};

}  // namespace velmora
