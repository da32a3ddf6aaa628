#pragma once
// "提取收藏链接（直接跳过确认）支持天猫淘宝": the favourites link of a shop or item.
#include <memory>

#include "core/ui/tool_window.h"

namespace Ui {
class FavouriteLinkTool;
}

namespace velmora {

class FavouriteLinkTool : public ui::ToolWindow {
  Q_OBJECT
 public:
  explicit FavouriteLinkTool(QWidget* parent = nullptr);
  ~FavouriteLinkTool() override;

 private:
  void extract();

  std::unique_ptr<Ui::FavouriteLinkTool> ui_;
};

}  // namespace velmora
