#pragma once
// What the three carousel windows share. Their forms use the same control names, so
// this base finds the controls by objectName and drives them from the tool's
// CarouselConfig; each window adds only what its own form has.
#include <QString>

#include "core/ui/tool_window.h"
#include "tools/layout/carousel.h"

class QPushButton;
class QTimer;

namespace velmora {

class CarouselToolWindow : public ui::ToolWindow {
  Q_OBJECT
 public:
  explicit CarouselToolWindow(const CarouselConfig& config, QWidget* parent = nullptr);

 protected:
  // Defaults, field conventions and handlers; call once after setupUi.
  void setupCarousel();
  // The form's fields as the logic's inputs.
  CarouselInputs inputs() const;
  // Hooks: after the clear button has emptied its fields; before a failed field gets
  // the focus (e.g. to show the slide it belongs to).
  virtual void afterClear() {}
  virtual void beforeFocus(const QString& control) {}

  QString fieldText(const std::string& control) const;
  void setFieldText(const std::string& control, const QString& text);
  bool isChecked(const char* control, bool fallback = false) const;
  // The number of slides the form's count buttons choose.
  int slideCount() const;

 private:
  // The one generation, from the form as it stands: the generate button delivers it and
  // the live preview shows it (setupGenerator).
  ui::Generation generation() const;
  void clearFields();
  void onHandlesShown(bool shown);
  void onFixedLayerToggled(bool on);

  const CarouselConfig& config_;
};

}  // namespace velmora
