#pragma once
// "天猫淘宝代码效果预览": shows pasted code inside a shop page in the browser. The page
// is written to a private folder in the system temporary folder, which goes when the
// window closes.
#include <QString>
#include <memory>

#include "core/ui/tool_window.h"

class QTemporaryDir;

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

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void preview();
  void clearContent();
  void removePreviewFile();

  std::unique_ptr<Ui::CodePreviewTool> ui_;
  std::unique_ptr<QTemporaryDir> folder_;
};

}  // namespace velmora
