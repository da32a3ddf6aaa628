#pragma once
// "天猫淘宝代码效果预览": shows pasted code inside a shop page in the browser. The page
// is written to the window's private temporary folder, which goes when it closes.
#include <QString>
#include <memory>

#include "core/ui/tool_window.h"

namespace Ui {
class CodePreviewTool;
}

namespace velmora {

class CodePreviewTool : public ui::ToolWindow {
  Q_OBJECT
 public:
  explicit CodePreviewTool(QWidget* parent = nullptr);
  ~CodePreviewTool() override;

  // Where the page is written; empty before the first preview.
  QString previewFilePath() const;

 private:
  void preview();
  void clearContent();

  std::unique_ptr<Ui::CodePreviewTool> ui_;
  QString previewFile_;
};

}  // namespace velmora
