#pragma once
// "返回顶部": the link back to the anchor of the shop page's header.
#include <memory>

#include "core/ui/tool_window.h"

namespace Ui {
class BackToTopTool;
}

namespace velmora {

class BackToTopTool : public ui::ToolWindow {
  Q_OBJECT
 public:
  explicit BackToTopTool(QWidget* parent = nullptr);
  ~BackToTopTool() override;

 private:
  std::unique_ptr<Ui::BackToTopTool> ui_;
};

}  // namespace velmora
