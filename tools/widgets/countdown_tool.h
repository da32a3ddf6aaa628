#pragma once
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
  void generate();

  std::unique_ptr<Ui::CountdownTool> ui_;
};

}  // namespace velmora
