#pragma once
// "淘宝留言板": the platform's comment widget, bound to a shop fetched by its address.
#include <memory>

#include "core/ui/tool_window.h"
#include "tools/widgets/message_board.h"

namespace Ui {
class MessageBoardTool;
}

namespace velmora {

class MessageBoardTool : public ui::ToolWindow {
  Q_OBJECT
 public:
  explicit MessageBoardTool(QWidget* parent = nullptr);
  ~MessageBoardTool() override;

 private:
  MessageBoardInputs inputs() const;

  std::unique_ptr<Ui::MessageBoardTool> ui_;
};

}  // namespace velmora
