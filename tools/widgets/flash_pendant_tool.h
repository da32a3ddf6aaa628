#pragma once
// "全屏Flash挂件海报": a full-width poster with a falling-pendant animation over it.
#include <memory>

#include "core/ui/tool_window.h"

namespace Ui {
class FlashPendantTool;
}

namespace velmora {

class FlashPendantTool : public ui::ToolWindow {
  Q_OBJECT
 public:
  explicit FlashPendantTool(QWidget* parent = nullptr);
  ~FlashPendantTool() override;

 private:
  // The one generation, from the form as it stands: the generate button delivers it and
  // the live preview shows it (setupGenerator).
  ui::Generation generation();
  void clearFields();

  std::unique_ptr<Ui::FlashPendantTool> ui_;
};

}  // namespace velmora
