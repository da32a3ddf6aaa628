#pragma once
// "旺旺代码": a chat button showing the account's online status, or the chat address.
#include <QPixmap>
#include <memory>

#include "core/ui/tool_window.h"

namespace Ui {
class WangwangCodeTool;
}

namespace velmora {

class WangwangCodeTool : public ui::ToolWindow {
  Q_OBJECT
 public:
  explicit WangwangCodeTool(QWidget* parent = nullptr);
  ~WangwangCodeTool() override;

  enum class Status { Online, Offline, Mobile };
  // The picture the platform shows for a status in style one or two (drawn, not fetched).
  static QPixmap statusIcon(bool styleTwo, Status status);

 private:
  // The one generation, from the form as it stands: the generate button delivers it and
  // the live preview shows it (setupGenerator).
  ui::Generation generation(bool link);

  std::unique_ptr<Ui::WangwangCodeTool> ui_;
};

}  // namespace velmora
