#pragma once
#include <memory>

#include "core/ui/live_preview.h"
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
  // The one generation: the generate button delivers it, the live preview shows it.
  ui::LivePreview::Generation generation();
  void generate();

  std::unique_ptr<Ui::CampaignModuleTool> ui_;
};

}  // namespace velmora
