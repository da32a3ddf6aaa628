#pragma once
// "淘宝天猫无线套餐链接转换（无线端）": a desktop combo link into a mobile one of the chosen form.
#include <memory>

class QTimer;

#include "core/ui/tool_window.h"

namespace Ui {
class ComboLinkTool;
}

namespace velmora {

class ComboLinkTool : public ui::ToolWindow {
  Q_OBJECT
 public:
  explicit ComboLinkTool(QWidget* parent = nullptr);
  ~ComboLinkTool() override;

 private:
  void convert();
  void linkChanged();
  void formClicked();
  void finish(const struct Outcome& o);

  std::unique_ptr<Ui::ComboLinkTool> ui_;
  QTimer* captionTimer_ = nullptr;
};

}  // namespace velmora
