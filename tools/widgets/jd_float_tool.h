#pragma once
#include <memory>

#include "core/ui/live_preview.h"
#include "core/ui/tool_window.h"

namespace Ui {
class JdFloatTool;
}

namespace velmora {

class JdFloatTool : public ui::ToolWindow {
  Q_OBJECT
 public:
  explicit JdFloatTool(QWidget* parent = nullptr);
  ~JdFloatTool() override;

 private:
  // The one generation: the generate button delivers it, the live preview shows it.
  ui::LivePreview::Generation generation();
  void generate();
  void onSideChosen();
  void clearFields();

  std::unique_ptr<Ui::JdFloatTool> ui_;
};

}  // namespace velmora
