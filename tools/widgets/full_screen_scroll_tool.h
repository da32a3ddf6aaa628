#pragma once
// "全屏滚动": a full-width background that scrolls behind a transparent picture.
#include <memory>

#include "core/ui/tool_window.h"
#include "tools/widgets/full_screen_scroll.h"

namespace Ui {
class FullScreenScrollTool;
}

namespace velmora {

class FullScreenScrollTool : public ui::ToolWindow {
  Q_OBJECT
 public:
  explicit FullScreenScrollTool(QWidget* parent = nullptr);
  ~FullScreenScrollTool() override;

 private:
  FullScreenScrollInputs inputs() const;
  // The one generation, from the form as it stands: the generate button delivers it and
  // the live preview shows it (setupGenerator).
  ui::Generation generation();
  void clearFields();

  std::unique_ptr<Ui::FullScreenScrollTool> ui_;
};

}  // namespace velmora
