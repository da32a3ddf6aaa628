#pragma once
#include <array>
#include <memory>
#include <string>

#include "core/ui/live_preview.h"
#include "core/ui/tool_window.h"

namespace Ui {
class BarragePosterTool;
}

class QLineEdit;

namespace velmora {

class BarragePosterTool : public ui::ToolWindow {
  Q_OBJECT
 public:
  explicit BarragePosterTool(QWidget* parent = nullptr);
  ~BarragePosterTool() override;

 private:
  // The one generation: the generate button delivers it, the live preview shows it.
  ui::LivePreview::Generation generation();
  void generate();
  void fillFromMaster(const QString& kind, const QString& text);
  void setLines(const QString& kind, const std::array<std::string, 16>& values);
  QLineEdit* line(const QString& kind, int k) const;

  std::unique_ptr<Ui::BarragePosterTool> ui_;
};

}  // namespace velmora
