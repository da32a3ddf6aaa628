#pragma once
// "通用全屏代码": the seller's HTML in a full-width block at the chosen size and edition.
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
  // The one generation, from the form as it stands: the generate button delivers it and
  // the live preview shows it (setupGenerator).
  ui::Generation generation() const;

  std::unique_ptr<Ui::FullScreenCodeTool> ui_;
};

}  // namespace velmora
