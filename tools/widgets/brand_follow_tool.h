#pragma once
// "天猫品牌关注": the follow-the-brand button, the brand fetched from an item's page.
#include <QPixmap>
#include <memory>

#include "core/ui/tool_window.h"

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
  // The brand id of the last successful fetch.
  QString lastBrandId() const { return lastBrandId_; }

 private:
  void generate();

  std::unique_ptr<Ui::BrandFollowTool> ui_;
  QString lastBrandId_;
};

}  // namespace velmora
