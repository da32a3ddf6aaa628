#pragma once
// "系统导航CSS": CSS restyling the platform's own navigation module.
#include <memory>

#include "core/ui/tool_window.h"

namespace Ui {
class SystemNavCssTool;
}

class QCheckBox;
class QLabel;

namespace velmora {

struct SystemNavCssInputs;

class SystemNavCssTool : public ui::ToolWindow {
  Q_OBJECT
 public:
  explicit SystemNavCssTool(QWidget* parent = nullptr);
  ~SystemNavCssTool() override;

 private:
  // A check box that enables its controls and draws the given captions in the
  // disabled colour while it is clear.
  void bindSwitch(QCheckBox* box, const QList<QWidget*>& controls, const QList<QWidget*>& captions);
  SystemNavCssInputs inputs() const;
  // The one generation, from the form as it stands: the generate button delivers it and
  // the live preview shows it (setupGenerator).
  ui::Generation generation();

  std::unique_ptr<Ui::SystemNavCssTool> ui_;
};

}  // namespace velmora
