#pragma once
#include <memory>

#include "core/ui/live_preview.h"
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
  // The one generation: the generate button delivers it, the live preview shows it.
  ui::LivePreview::Generation generation() const;
  void generate();

  std::unique_ptr<Ui::FullScreenCodeTool> ui_;
};

}  // namespace velmora
