#pragma once
// "天猫淘宝获取店铺CSS代码": edition, design name and the uploaded stylesheet of a shop.
#include <memory>

#include "core/ui/result_views.h"
#include "core/ui/tool_window.h"

namespace Ui {
class ShopCssTool;
}

namespace velmora {

class ShopCssTool : public ui::ToolWindow {
  Q_OBJECT
 public:
  explicit ShopCssTool(QWidget* parent = nullptr);
  ~ShopCssTool() override;

 private:
  void extract();

  std::unique_ptr<Ui::ShopCssTool> ui_;
  ui::ResultViews results_;  // emptied when a run is asked for
};

}  // namespace velmora
