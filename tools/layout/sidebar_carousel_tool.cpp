#include "tools/layout/sidebar_carousel_tool.h"

#include <QMouseEvent>

#include "core/settings.h"
#include "core/ui/operations.h"
#include "tools/layout/ui_sidebar_carousel_tool.h"

namespace velmora {

using namespace ui;

SidebarCarouselTool::SidebarCarouselTool(QWidget* parent)
    : CarouselToolWindow(sidebarCarouselConfig(), parent), ui_(std::make_unique<Ui::SidebarCarouselTool>()) {
  ui_->setupUi(this);
  setupCarousel();
  // "查看预览效果" opens the animated example picture.
  ui_->透明标签1->setCursor(Qt::PointingHandCursor);
  ui_->透明标签1->setStyleSheet(QStringLiteral("color:#1a5fb4; text-decoration:underline;"));
  ui_->透明标签1->installEventFilter(this);
}

SidebarCarouselTool::~SidebarCarouselTool() = default;

bool SidebarCarouselTool::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ui_->透明标签1 && event->type() == QEvent::MouseButtonPress &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    openAddress(qstr(settings().address("sidebar_carousel_example")));
    return true;
  }
  return CarouselToolWindow::eventFilter(watched, event);
}

}  // namespace velmora
