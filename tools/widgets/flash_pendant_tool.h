#pragma once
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
  void generate();
  void clearFields();

  std::unique_ptr<Ui::FlashPendantTool> ui_;
};

}  // namespace velmora
