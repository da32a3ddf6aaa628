#pragma once
// "首页视频海报": a video placed on a full-width home-page poster by typed numbers.
#include <memory>

#include "core/ui/tool_window.h"

namespace Ui {
class HomeVideoPosterTool;
}

namespace velmora {

class HomeVideoPosterTool : public ui::ToolWindow {
  Q_OBJECT
 public:
  explicit HomeVideoPosterTool(QWidget* parent = nullptr);
  ~HomeVideoPosterTool() override;

 private:
  void clearFields();
  // The one generation, from the form as it stands: the generate button delivers it and
  // the live preview shows it (setupGenerator).
  ui::Generation generation();

  std::unique_ptr<Ui::HomeVideoPosterTool> ui_;
};

}  // namespace velmora
