#pragma once
// "弹出层": a trigger picture that opens a panel of the seller's HTML.
#include <memory>

#include "core/random_names.h"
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
  // The one generation, from the form as it stands: the generate button delivers it and
  // the live preview shows it (setupGenerator).
  ui::Generation generation();

  std::unique_ptr<Ui::PopupLayerTool> ui_;
  // One draw for the window's life: no two generations share a class name.
  ClassNameDraw classNames_;
};

}  // namespace velmora
