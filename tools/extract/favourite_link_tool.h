#pragma once
// "提取收藏链接（直接跳过确认）支持天猫淘宝" and "提取手机无线收藏链接（天猫淘宝）": the
// favourites link of a shop or item, for the desktop or wrapped for the mobile app.
#include "core/ui/tool_window.h"
#include "tools/extract/shop_links.h"

class QLineEdit;
class QPushButton;

namespace velmora {

class FavouriteLinkTool : public ui::ToolWindow {
  Q_OBJECT
 public:
  explicit FavouriteLinkTool(FavouriteForm form, QWidget* parent = nullptr);
  ~FavouriteLinkTool() override;

 private:
  void extract();

  FavouriteForm form_;
  QLineEdit* address_ = nullptr;
  QPushButton* button_ = nullptr;
};

}  // namespace velmora
