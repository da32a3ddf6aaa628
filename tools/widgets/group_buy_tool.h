#pragma once
#include <memory>

#include "core/ui/live_preview.h"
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
  // The one generation: the generate button delivers it, the live preview shows it.
  ui::LivePreview::Generation generation();
  void generate();

  std::unique_ptr<Ui::GroupBuyTool> ui_;
};

}  // namespace velmora
