#pragma once
// "搜索框": a shop search box over a picture, posting to the shop fetched by its address.
#include <memory>

#include "core/ui/tool_window.h"
#include "tools/widgets/search_box.h"

namespace Ui {
class SearchBoxTool;
}

namespace velmora {

namespace ui {
class PictureLoader;
}

class SearchBoxTool : public ui::ToolWindow {
  Q_OBJECT
 public:
  explicit SearchBoxTool(QWidget* parent = nullptr);
  ~SearchBoxTool() override;

 private:
  void onHeightChanged(const QString& height);
  void updateButtonWidth();
  void loadPicture();
  void reset();
  SearchBoxInputs inputs() const;

  std::unique_ptr<Ui::SearchBoxTool> ui_;
  ui::PictureLoader* pictures_ = nullptr;
  QTimer* pictureDelay_ = nullptr;
};

}  // namespace velmora
