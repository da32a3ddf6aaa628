#pragma once
// "PC承接页转换无线链接": a campaign landing page into its mobile form.
#include <memory>

#include "core/ui/tool_window.h"

namespace Ui {
class LandingPageLinkTool;
}

namespace velmora {

class LandingPageLinkTool : public ui::ToolWindow {
  Q_OBJECT
 public:
  explicit LandingPageLinkTool(QWidget* parent = nullptr);
  ~LandingPageLinkTool() override;

 private:
  void convert();
  void finish(const struct MobileConversion& c);

  std::unique_ptr<Ui::LandingPageLinkTool> ui_;
};

}  // namespace velmora
