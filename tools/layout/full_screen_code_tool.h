#pragma once
#include <memory>

#include "core/ui/tool_window.h"

namespace Ui {
class FullScreenCodeTool;
}

namespace velmora {

class FullScreenCodeTool : public ui::ToolWindow {
  Q_OBJECT
 public:
  explicit FullScreenCodeTool(QWidget* parent = nullptr);
  ~FullScreenCodeTool() override;

 private:
  void onEditionChosen(int index);
  void onFooterClicked(bool ticked);
  void clearFields();
  void generate();

  std::unique_ptr<Ui::FullScreenCodeTool> ui_;
};

}  // namespace velmora
