/*
 * Opens the carousel window that needs nothing beyond its shared base; setupUi must run before
 * setupCarousel, which finds the form's controls by objectName.
 */
#include "tools/layout/general_carousel_tool.h"

#include "tools/layout/ui_general_carousel_tool.h"

namespace velmora {

GeneralCarouselTool::GeneralCarouselTool(QWidget* parent)
    : CarouselToolWindow(generalCarouselConfig(), parent), ui_(std::make_unique<Ui::GeneralCarouselTool>()) {
  ui_->setupUi(this);
  setupCarousel();
  setupTutorialLink(ui_->查看使用教程标签, QStringLiteral("tutorial_general_carousel"));
  ui_->轮播宽度编辑框->setFocus();
}

GeneralCarouselTool::~GeneralCarouselTool() = default;

}  // namespace velmora
