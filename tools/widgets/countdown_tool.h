#pragma once
// "添加倒计时": a countdown to a date over a background picture.
#include <memory>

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
  // The one generation, from the form as it stands: the generate button delivers it and
  // the live preview shows it (setupGenerator).
  ui::Generation generation();

  std::unique_ptr<Ui::CountdownTool> ui_;
};

}  // namespace velmora
