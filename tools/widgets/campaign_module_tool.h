#pragma once
// "活动模块": one campaign row of four items with prices and cart buttons.
#include <memory>

#include "core/ui/tool_window.h"

class QLineEdit;

namespace Ui {
class CampaignModuleTool;
}

namespace velmora {

class CampaignModuleTool : public ui::ToolWindow {
  Q_OBJECT
 public:
  explicit CampaignModuleTool(QWidget* parent = nullptr);
  ~CampaignModuleTool() override;

 private:
  QLineEdit* field(const char* stem, int item) const;
  void showWidth();
  void clearFields();
  // The one generation, from the form as it stands: the generate button delivers it and
  // the live preview shows it (setupGenerator).
  ui::Generation generation();

  std::unique_ptr<Ui::CampaignModuleTool> ui_;
};

}  // namespace velmora
