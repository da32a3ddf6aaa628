#pragma once
// The window every code-repair tool shares: one or two code boxes under their labels,
// an action button and a clear button, the usage note and an optional tutorial link.
// Each tool configures it with a RepairWindowLayout and adds only what its form has
// beyond that (a height field, radio buttons, a progress bar, a hover label).
#include <QString>
#include <vector>

#include "core/ui/tool_window.h"

class QBoxLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace velmora {

struct CodeBoxLayout {
  const char* box;
  const char* labelName = nullptr;  // no label when null
  const char* label = nullptr;
};

struct RepairWindowLayout {
  std::vector<CodeBoxLayout> boxes;
  const char* action;
  const char* actionCaption;
  const char* clear;
  std::vector<const char*> notes = {};  // lines of the "使用说明" group; no group when empty
  const char* tutorialName = nullptr;
  const char* tutorialText = nullptr;
  const char* tutorialKey = nullptr;
  bool sideBySide = false;  // two boxes next to each other
  int width = 640, height = 460;
};

class CodeRepairToolWindow : public ui::ToolWindow {
  Q_OBJECT
 public:
  explicit CodeRepairToolWindow(const RepairWindowLayout& layout, QWidget* parent = nullptr);

 protected:
  QPlainTextEdit* box(int i = 0) const { return boxes_.at(i); }
  QPushButton* actionButton() const { return action_; }
  // Where a tool puts controls of its own, between the boxes and the buttons.
  QBoxLayout* extraRow() const { return extra_; }
  std::string code(int i = 0) const;

  virtual void run() = 0;
  // Empties every code box and focuses the first.
  virtual void clearBoxes();

 private:
  std::vector<QPlainTextEdit*> boxes_;
  QPushButton* action_ = nullptr;
  QBoxLayout* extra_ = nullptr;
};

class MapRepairTool : public CodeRepairToolWindow {
  Q_OBJECT
 public:
  explicit MapRepairTool(QWidget* parent = nullptr);

 protected:
  void run() override;
};

class SliceImageSwapTool : public CodeRepairToolWindow {
  Q_OBJECT
 public:
  explicit SliceImageSwapTool(QWidget* parent = nullptr);

 protected:
  void run() override;
};

class SliceUploadPathTool : public CodeRepairToolWindow {
  Q_OBJECT
 public:
  explicit SliceUploadPathTool(QWidget* parent = nullptr);

 protected:
  void run() override;

 private:
  QRadioButton* desktop_ = nullptr;
};

class DescriptionGapTool : public CodeRepairToolWindow {
  Q_OBJECT
 public:
  explicit DescriptionGapTool(QWidget* parent = nullptr);

 protected:
  void run() override;
  void clearBoxes() override;

 private:
  QLineEdit* height_ = nullptr;
};

class SliceGapTool : public CodeRepairToolWindow {
  Q_OBJECT
 public:
  explicit SliceGapTool(QWidget* parent = nullptr);

 protected:
  void run() override;
};

class SliceLinkTool : public CodeRepairToolWindow {
  Q_OBJECT
 public:
  explicit SliceLinkTool(QWidget* parent = nullptr);

 protected:
  void run() override;

 private:
  QLabel* hoverLabel_ = nullptr;
};

class HotspotBorderTool : public CodeRepairToolWindow {
  Q_OBJECT
 public:
  explicit HotspotBorderTool(QWidget* parent = nullptr);

 protected:
  void run() override;
};

class ImageAddressRepairTool : public CodeRepairToolWindow {
  Q_OBJECT
 public:
  explicit ImageAddressRepairTool(QWidget* parent = nullptr);

 protected:
  void run() override;
  void clearBoxes() override;

 private:
  QLabel* hint_ = nullptr;
};

}  // namespace velmora
