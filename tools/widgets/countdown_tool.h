#pragma once
#include <memory>

#include "core/ui/live_preview.h"
#include "core/ui/tool_window.h"

namespace Ui {
class CountdownTool;
}

namespace velmora {

class CountdownTool : public ui::ToolWindow {
  Q_OBJECT
 public:
  explicit CountdownTool(QWidget* parent = nullptr);
  ~CountdownTool() override;

  // The end field's hint: drawn over the empty field, never part of its text.
  static QString endHint();

 private:
  void clearFields();
  // The one generation: the generate button delivers it, the live preview shows it.
  ui::LivePreview::Generation generation();
  void generate();

  std::unique_ptr<Ui::CountdownTool> ui_;
};

}  // namespace velmora
