#pragma once
// "通用轮播": a carousel of up to five linked pictures with handles and arrows.
#include <memory>

#include "tools/layout/carousel_tool_window.h"

namespace Ui {
class GeneralCarouselTool;
}

namespace velmora {

class GeneralCarouselTool : public CarouselToolWindow {
  Q_OBJECT
 public:
  explicit GeneralCarouselTool(QWidget* parent = nullptr);
  ~GeneralCarouselTool() override;

 private:
  std::unique_ptr<Ui::GeneralCarouselTool> ui_;
};

}  // namespace velmora
