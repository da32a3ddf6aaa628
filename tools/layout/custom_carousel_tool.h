#pragma once
// "自定义轮播": a carousel of up to five slides of the seller's own code (slices, hotspots).
#include <memory>

#include "tools/layout/carousel_tool_window.h"

namespace Ui {
class CustomCarouselTool;
}

namespace velmora {

class CustomCarouselTool : public CarouselToolWindow {
  Q_OBJECT
 public:
  explicit CustomCarouselTool(QWidget* parent = nullptr);
  ~CustomCarouselTool() override;

 protected:
  void afterClear() override;
  void beforeFocus(const QString& control) override;

 private:
  // Shows slide page `index` (0-based) with its list item selected, and its thumbnail
  // field when the thumbnail style is chosen.
  void showSlide(int index, bool focusContent);
  void setThumbnailVisible(int index, bool visible);

  std::unique_ptr<Ui::CustomCarouselTool> ui_;
};

}  // namespace velmora
