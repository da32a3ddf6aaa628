#pragma once
// "鼠滑弹出阴影边框": a grid of pictures that raise a shadow or border under the mouse.
#include <memory>

#include "core/ui/tool_window.h"

namespace Ui {
class HoverShadowBorderTool;
}

namespace velmora {

class HoverShadowBorderTool : public ui::ToolWindow {
  Q_OBJECT
 public:
  explicit HoverShadowBorderTool(QWidget* parent = nullptr);
  ~HoverShadowBorderTool() override;

 private:
  // The one generation, from the form as it stands: the generate button delivers it and
  // the live preview shows it (setupGenerator).
  ui::Generation generation();
  void onLayoutChosen();
  void onWidthChosen();
  void onBasicClicked(bool ticked);
  void onStyleChosen();
  bool fourColumns() const;
  // Sets the visible row groups' captions; `askForHeight` stops at an empty height.
  void setCaptions(bool askForHeight);

  std::unique_ptr<Ui::HoverShadowBorderTool> ui_;
};

}  // namespace velmora
