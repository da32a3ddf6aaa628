#pragma once
// "天猫品牌关注": the follow-the-brand button, the brand fetched from an item's page.
#include <QPixmap>
#include <memory>

#include "core/ui/tool_window.h"
#include "tools/widgets/brand_follow.h"

namespace Ui {
class BrandFollowTool;
}

namespace velmora {

class BrandFollowTool : public ui::ToolWindow {
  Q_OBJECT
 public:
  explicit BrandFollowTool(QWidget* parent = nullptr);
  ~BrandFollowTool() override;

  // The follow button the picture box shows (drawn, not fetched).
  static QPixmap followButton();

 private:
  BrandFollowInputs inputs() const;

  std::unique_ptr<Ui::BrandFollowTool> ui_;
};

}  // namespace velmora
