/*
 * Opens the shared carousel window with the sidebar's configuration and adds a clickable example
 * label; the carousel's own work is left to the base class.
 */
#include "tools/layout/sidebar_carousel_tool.h"

#include "core/settings.h"
#include "core/ui/event_hook.h"
#include "core/ui/operations.h"
#include "tools/layout/ui_sidebar_carousel_tool.h"

namespace velmora {

using namespace ui;

SidebarCarouselTool::SidebarCarouselTool(QWidget* parent)
    : CarouselToolWindow(sidebarCarouselConfig(), parent), ui_(std::make_unique<Ui::SidebarCarouselTool>()) {
  ui_->setupUi(this);
  // The base constructor runs before this form exists, so the shared setup has to wait until
  // setupUi has made the widgets.
  setupCarousel();
  // "查看预览效果" opens the animated example picture.
  ui_->透明标签1->setCursor(Qt::PointingHandCursor);
  ui_->透明标签1->setStyleSheet(QStringLiteral("color:#1a5fb4; text-decoration:underline;"));
  onEvent(ui_->透明标签1, QEvent::MouseButtonPress, [](QEvent* e) {
    // Other mouse buttons are left to the label's normal handling.
    if (!isLeftButton(e)) return false;
    openAddress(qstr(settings().address("sidebar_carousel_example")));
    return true;
  });
}

SidebarCarouselTool::~SidebarCarouselTool() = default;

}  // namespace velmora
