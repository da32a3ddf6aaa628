#pragma once
// "京东万能悬浮": a floating module for JD shops.
#include <memory>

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
  // The one generation, from the form as it stands: the generate button delivers it and
  // the live preview shows it (setupGenerator).
  ui::Generation generation();
  void onSideChosen();
  void clearFields();

  std::unique_ptr<Ui::JdFloatTool> ui_;
};

}  // namespace velmora
