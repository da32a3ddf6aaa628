#pragma once
// "自定义下拉导航": a ten-item navigation bar with a pop-up panel per category.
#include <QDialog>
#include <QPointer>
#include <memory>

#include "core/ui/tool_window.h"

namespace Ui {
class DropDownNavTool;
}

class QPushButton;

namespace velmora {

struct DropDownNavInputs;

// "代码生成成功！": the two results of one generation, each behind its copy button.
// Window-modal over the tool and opened without a nested event loop.
class DropDownNavResultDialog : public QDialog {
  Q_OBJECT
 public:
  DropDownNavResultDialog(QWidget* parent, QString navigation, QString popups, QString edition);

 private:
  QString navigation_, popups_, edition_;
};

class DropDownNavTool : public ui::ToolWindow {
  Q_OBJECT
 public:
  explicit DropDownNavTool(QWidget* parent = nullptr);
  ~DropDownNavTool() override;

 private:
  void onEditionChosen();
  void fillAll(const char* fieldPrefix, const QString& value);
  void showPopupPage(int row);
  void clearContents();
  DropDownNavInputs inputs() const;
  void generate();

  std::unique_ptr<Ui::DropDownNavTool> ui_;
  QPointer<DropDownNavResultDialog> result_;
};

}  // namespace velmora
