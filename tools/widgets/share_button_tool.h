#pragma once
// "淘宝分享": the platform's share widget on the seller's picture.
#include <memory>

#include "core/ui/tool_window.h"

namespace Ui {
class ShareButtonTool;
}

namespace velmora {

class ShareButtonTool : public ui::ToolWindow {
  Q_OBJECT
 public:
  explicit ShareButtonTool(QWidget* parent = nullptr);
  ~ShareButtonTool() override;

 private:
  // The one generation, from the form as it stands: the generate button delivers it and
  // the live preview shows it (setupGenerator).
  ui::Generation generation();

  std::unique_ptr<Ui::ShareButtonTool> ui_;
};

}  // namespace velmora
