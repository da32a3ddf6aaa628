#pragma once
// "一键提取京东SKU": the SKUs of a JD item page into the output box and the clipboard.
#include <QPlainTextEdit>
#include <memory>
#include <vector>

#include "core/ui/tool_window.h"

namespace Ui {
class JdSkuTool;
}

namespace velmora {

// A read-only box for one very long line (thousands of SKUs joined by commas). Laid out
// as one paragraph, such a line holds the GUI thread for seconds; shown as rows cut after
// a comma, only the rows in sight are ever laid out. longText() and a copied selection
// give the original text without the cuts; a short text is shown as it is.
class LongLineEdit : public QPlainTextEdit {
  Q_OBJECT
 public:
  explicit LongLineEdit(QWidget* parent = nullptr);

  void setLongText(const QString& text);
  // The text as set (or as typed or set with setPlainText, which show it unchanged).
  const QString& longText() const { return text_; }
  // The place in longText() of a place in the shown text.
  int originalPosition(int shownPosition) const;

  static constexpr int kCutFrom = 4096;  // shorter texts are shown uncut
  static constexpr int kRowLength = 96;  // a row ends at the first comma past this many characters

 protected:
  QMimeData* createMimeDataFromSelection() const override;

 private:
  QString text_;
  std::vector<int> cuts_;  // shown positions of the line breaks added
  bool setting_ = false;
};

class JdSkuTool : public ui::ToolWindow {
  Q_OBJECT
 public:
  explicit JdSkuTool(QWidget* parent = nullptr);
  ~JdSkuTool() override;

 private:
  void extract();

  std::unique_ptr<Ui::JdSkuTool> ui_;
};

}  // namespace velmora
