#pragma once
#include <QPixmap>
#include <memory>

#include "core/ui/live_preview.h"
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
  // The one generation: the generate button delivers it, the live preview shows it.
  ui::LivePreview::Generation generation(bool link = false);
  void generate(bool link);

  std::unique_ptr<Ui::WangwangCodeTool> ui_;
};

}  // namespace velmora
