#pragma once
#include <memory>

#include "core/ui/live_preview.h"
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
  bool eventFilter(QObject* watched, QEvent* event) override;
  void clearFields();
  // The one generation: the generate button delivers it, the live preview shows it.
  ui::LivePreview::Generation generation();
  void generate();

  std::unique_ptr<Ui::HomeVideoPosterTool> ui_;
};

}  // namespace velmora
