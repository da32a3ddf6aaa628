#pragma once
#include <memory>

#include "core/ui/live_preview.h"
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
  // The one generation: the generate button delivers it, the live preview shows it.
  ui::LivePreview::Generation generation();
  void generate();

  std::unique_ptr<Ui::FavouriteCouponTool> ui_;
};

}  // namespace velmora
