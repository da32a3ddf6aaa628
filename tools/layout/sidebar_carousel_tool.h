#pragma once
// "侧边栏190轮播": the carousel for the 190-pixel side column of an item page.
#include <memory>

#include "tools/layout/carousel_tool_window.h"

namespace Ui {
class SidebarCarouselTool;
}

namespace velmora {

class SidebarCarouselTool : public CarouselToolWindow {
  Q_OBJECT
 public:
  explicit SidebarCarouselTool(QWidget* parent = nullptr);
  ~SidebarCarouselTool() override;

 private:
  std::unique_ptr<Ui::SidebarCarouselTool> ui_;
};

}  // namespace velmora
