#pragma once
#include <memory>

#include "core/ui/live_preview.h"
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
  // The one generation: the generate button delivers it, the live preview shows it.
  ui::LivePreview::Generation generation();
  void generate();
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
