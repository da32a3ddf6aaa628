#pragma once
// "团购模块": a group-buy item block with a countdown, running or fixed.
#include <memory>

#include "core/ui/tool_window.h"

namespace Ui {
class GroupBuyTool;
}

namespace velmora {

class GroupBuyTool : public ui::ToolWindow {
  Q_OBJECT
 public:
  explicit GroupBuyTool(QWidget* parent = nullptr);
  ~GroupBuyTool() override;

 private:
  void takeDate(const QDateTime& when);
  void showPanel();
  // The one generation, from the form as it stands: the generate button delivers it and
  // the live preview shows it (setupGenerator).
  ui::Generation generation();

  std::unique_ptr<Ui::GroupBuyTool> ui_;
};

}  // namespace velmora
