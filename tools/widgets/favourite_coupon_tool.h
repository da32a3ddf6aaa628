#pragma once
// "点击收藏再领券": a picture that opens the favourite link, then shows the coupons.
#include <memory>

#include "core/ui/tool_window.h"

namespace Ui {
class FavouriteCouponTool;
}

namespace velmora {

class FavouriteCouponTool : public ui::ToolWindow {
  Q_OBJECT
 public:
  explicit FavouriteCouponTool(QWidget* parent = nullptr);
  ~FavouriteCouponTool() override;

 private:
  // The one generation, from the form as it stands: the generate button delivers it and
  // the live preview shows it (setupGenerator).
  ui::Generation generation();

  std::unique_ptr<Ui::FavouriteCouponTool> ui_;
};

}  // namespace velmora
