#pragma once
// "全屏弹幕海报": a full-width poster with sixteen scrolling comment lines.
#include <array>
#include <memory>
#include <string>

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
  // The one generation, from the form as it stands: the generate button delivers it and
  // the live preview shows it (setupGenerator).
  ui::Generation generation();
  void fillFromMaster(const QString& kind, const QString& text);
  void setLines(const QString& kind, const std::array<std::string, 16>& values);
  QLineEdit* line(const QString& kind, int k) const;

  std::unique_ptr<Ui::BarragePosterTool> ui_;
};

}  // namespace velmora
