#pragma once
// "鼠滑弹出二维码": three item pictures that show their items' QR codes under the mouse.
#include <memory>

#include "core/ui/tool_window.h"
#include "tools/widgets/qr_popup.h"

namespace Ui {
class QrPopupTool;
}

namespace velmora {

class QrPopupTool : public ui::ToolWindow {
  Q_OBJECT
 public:
  explicit QrPopupTool(QWidget* parent = nullptr);
  ~QrPopupTool() override;

 private:
  QrPopupInputs inputs() const;
  void clearFields();

  std::unique_ptr<Ui::QrPopupTool> ui_;
};

}  // namespace velmora
