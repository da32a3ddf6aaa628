#pragma once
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
  bool eventFilter(QObject* watched, QEvent* event) override;

  std::unique_ptr<Ui::SidebarCarouselTool> ui_;
};

}  // namespace velmora
