#pragma once
// "多层固定背景": full-width screens down the page, each over its own fixed picture.
#include <memory>

#include "core/ui/tool_window.h"

namespace Ui {
class LayeredBackgroundTool;
}

namespace velmora {

class LayeredBackgroundTool : public ui::ToolWindow {
  Q_OBJECT
 public:
  explicit LayeredBackgroundTool(QWidget* parent = nullptr);
  ~LayeredBackgroundTool() override;

 private:
  int screens() const;
  void clearScreens();
  // The one generation, from the form as it stands: the generate button delivers it and
  // the live preview shows it (setupGenerator).
  ui::Generation generation();

  std::unique_ptr<Ui::LayeredBackgroundTool> ui_;
};

}  // namespace velmora
