#pragma once
// "提取手机无线收藏链接（天猫淘宝）": the favourites link inside the app-jump page.
#include <memory>

#include "core/ui/tool_window.h"

namespace Ui {
class MobileFavouriteLinkTool;
}

namespace velmora {

class MobileFavouriteLinkTool : public ui::ToolWindow {
  Q_OBJECT
 public:
  explicit MobileFavouriteLinkTool(QWidget* parent = nullptr);
  ~MobileFavouriteLinkTool() override;

 private:
  void extract();

  std::unique_ptr<Ui::MobileFavouriteLinkTool> ui_;
};

}  // namespace velmora
