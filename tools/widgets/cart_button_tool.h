#pragma once
// "添加购物车": one linked picture, or every link of pasted code, as a cart button.
#include <memory>

#include "core/ui/tool_window.h"

namespace Ui {
class CartButtonTool;
}

namespace velmora {

class CartButtonTool : public ui::ToolWindow {
  Q_OBJECT
 public:
  explicit CartButtonTool(QWidget* parent = nullptr);
  ~CartButtonTool() override;

 private:

  std::unique_ptr<Ui::CartButtonTool> ui_;
};

}  // namespace velmora
