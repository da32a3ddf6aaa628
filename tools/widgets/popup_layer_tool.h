#pragma once
#include <memory>

#include "core/random_names.h"
#include "core/ui/live_preview.h"
#include "core/ui/tool_window.h"

namespace Ui {
class PopupLayerTool;
}

namespace velmora {

class PopupLayerTool : public ui::ToolWindow {
  Q_OBJECT
 public:
  explicit PopupLayerTool(QWidget* parent = nullptr);
  ~PopupLayerTool() override;

 private:
  void clearFields();
  // The one generation: the generate button delivers it, the live preview shows it.
  ui::LivePreview::Generation generation();
  void generate();

  std::unique_ptr<Ui::PopupLayerTool> ui_;
  // One draw for the window's life: no two generations share a class name.
  ClassNameDraw classNames_;
};

}  // namespace velmora
