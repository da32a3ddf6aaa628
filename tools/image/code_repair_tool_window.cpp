/*
 * Builds the windows of the code repair tools from one shared base. Each tool passes a layout of
 * boxes, captions and notes to the base constructor, which creates the widgets and connects the
 * buttons; the tool then adds its own extras to the row below the boxes. A click on the action
 * button reaches the tool's run(), which reads the boxes as UTF-8, calls a function of
 * code_repair.h and passes the outcome to deliver.
 */
#include "tools/image/code_repair_tool_window.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QVBoxLayout>

#include "core/settings.h"
#include "core/ui/form_look.h"
#include "core/ui/event_hook.h"
#include "core/ui/operations.h"
#include "tools/image/code_repair.h"

namespace velmora {

using namespace ui;

namespace {

// The layouts hold their texts as UTF-8 char pointers, mostly Chinese, so they need this explicit
// conversion.
QString u(const char* s) { return QString::fromUtf8(s); }

QLabel* label(QWidget* parent, const char* name, const char* text) {
  auto* l = new QLabel(u(text), parent);
  l->setObjectName(u(name));
  return l;
}

}  // namespace

// The layout must name at least one box, because the first one takes the focus here and again
// after clearing.
CodeRepairToolWindow::CodeRepairToolWindow(const RepairWindowLayout& layout, QWidget* parent) : ToolWindow(parent) {
  resize(layout.width, layout.height);
  auto* main = new QVBoxLayout(this);
  // The cast gives both branches of the choice a common type, which two different layout pointers
  // don't have by themselves.
  QBoxLayout* boxRow = layout.sideBySide ? static_cast<QBoxLayout*>(new QHBoxLayout) : new QVBoxLayout;
  main->addLayout(boxRow, 1);
  for (const CodeBoxLayout& b : layout.boxes) {
    auto* column = new QVBoxLayout;
    // Boxes described without a label name get no label at all, as in the description and image
    // address tools.
    if (b.labelName) column->addWidget(label(this, b.labelName, b.label));
    auto* edit = new QPlainTextEdit(this);
    edit->setObjectName(u(b.box));
    column->addWidget(edit, 1);
    boxRow->addLayout(column, 1);
    // The order of the layout becomes the index used by box(i) and code(i), so swapping two
    // entries in a layout also swaps what run() reads.
    boxes_.push_back(edit);
  }
  // Left empty here; the tools' own constructors fill it afterwards, and since it is added now it
  // sits between the boxes and the buttons.
  extra_ = new QHBoxLayout;
  main->addLayout(extra_);

  // The buttons and the note as the designed forms have them (core/ui/form_look.h).
  action_ = new QPushButton(u(layout.actionCaption), this);
  action_->setObjectName(u(layout.action));
  auto* clear = new QPushButton(QStringLiteral("清空代码"), this);
  clear->setObjectName(u(layout.clear));
  QList<QWidget*> left;
  // Without a tutorial name the left side of the button row stays empty.
  if (layout.tutorialName) {
    QLabel* link = label(this, layout.tutorialName, layout.tutorialText);
    left << link;
    setupTutorialLink(link, u(layout.tutorialKey));
  }
  main->addLayout(actionRow(left, {clear, action_}, action_));

  if (!layout.notes.empty()) {
    QStringList lines;
    for (const char* line : layout.notes) lines << u(line);
    main->addWidget(usageNote(this, lines, {QStringLiteral("使用说明标签1"), QStringLiteral("使用说明标签2")}));
  }

  // Both calls are made at click time, when the whole object exists, so they reach the tool's own
  // run() and clearBoxes(). A direct call from this constructor would not.
  connect(action_, &QPushButton::clicked, this, [this] { run(); });
  connect(clear, &QPushButton::clicked, this, [this] { clearBoxes(); });
  boxes_.front()->setFocus();
}

std::string CodeRepairToolWindow::code(int i) const { return utf8(box(i)->toPlainText()); }

void CodeRepairToolWindow::clearBoxes() {
  for (QPlainTextEdit* b : boxes_) b->clear();
  boxes_.front()->setFocus();
}

// ---- MapRepairTool ----

MapRepairTool::MapRepairTool(QWidget* parent)
    : CodeRepairToolWindow({.boxes = {{"map热点源码编辑框", "标签", "热点代码内容放这里↓"}},
                            .action = "一键修复热点按钮",
                            .actionCaption = "一键修复热点",
                            .clear = "清空热点按钮",
                            .notes = {"本工具可有效解决热点失效、MAP冲突等问题！"}},
                           parent) {
  setupContentField(box());
}

void MapRepairTool::run() { deliver(repairMapCode(code()), box()); }

// ---- SliceImageSwapTool ----

SliceImageSwapTool::SliceImageSwapTool(QWidget* parent)
    : CodeRepairToolWindow({.boxes = {{"源切片代码内容编辑框1", "标签1", "切片内容放这里↓（HTML代码）"},
                                      {"图片空间代码编辑框2", "标签2", "图片空间代码内容放这里↓（HTML代码）"}},
                            .action = "点击一键换图按钮",
                            .actionCaption = "点击一键替换并复制",
                            .clear = "清空代码按钮",
                            .notes = {"天猫淘宝京东均可使用此功能！"},
                            .tutorialName = "查看使用教程标签",
                            .tutorialText = "查看使用教程",
                            .tutorialKey = "tutorial_slice_image_swap",
                            .sideBySide = true,
                            .width = 860},
                           parent) {}

void SliceImageSwapTool::run() {
  const Outcome outcome = swapSliceImageCode(code(0), code(1));
  // The warning about the order comes only when the swap worked, and ahead of the delivery. It
  // counts the slices in the first box, not the pictures in the second.
  if (outcome.delivered() && manySlices(code(0))) showMessage(u(kManySlicesMessage));
  deliver(outcome, box(1));
}

// ---- SliceUploadPathTool ----

SliceUploadPathTool::SliceUploadPathTool(QWidget* parent)
    : CodeRepairToolWindow({.boxes = {{"一键源切片代码编辑框4", "标签1", "切片内容放这里↓（HTML代码）"}},
                            .action = "一键上传详情切片生成按钮",
                            .actionCaption = "点击转换切片",
                            .clear = "清空代码按钮",
                            .notes = {"切片比较多的时候很方便！", "此功能需要配合淘宝助理！"},
                            .tutorialName = "不会用点这里标签",
                            .tutorialText = "不会用点这里?",
                            .tutorialKey = "tutorial_slice_upload_path"},
                           parent) {
  // The two radio buttons share a parent, so Qt makes them exclude each other. That is why only
  // this one is kept as a member: when it is unchecked, the program folder is meant.
  desktop_ = new QRadioButton(QStringLiteral("切片在桌面"), this);
  desktop_->setObjectName(QStringLiteral("切片在桌面目录单选框1"));
  desktop_->setChecked(true);
  auto* program = new QRadioButton(QStringLiteral("切片在运行目录"), this);
  program->setObjectName(QStringLiteral("运行目录单选框1"));
  extraRow()->addWidget(desktop_);
  extraRow()->addWidget(program);
  extraRow()->addStretch();
  // Choosing a folder returns the focus to the code box, so that the user can go on pasting.
  for (QRadioButton* r : {desktop_, program})
    connect(r, &QRadioButton::clicked, this, [this] { box()->setFocus(); });
}

void SliceUploadPathTool::run() {
  const bool onDesktop = desktop_->isChecked();
  const QString folder = onDesktop ? QStandardPaths::writableLocation(QStandardPaths::DesktopLocation)
                                   : QCoreApplication::applicationDirPath();
#ifdef Q_OS_WIN
  const PathStyle style = PathStyle::Windows;
#else
  const PathStyle style = PathStyle::Posix;
#endif
  // Qt reports folders with "/" on every system. On Windows they must be turned into backslashes
  // first, since sliceFolderAddress looks for those at the end of the path.
  deliver(sliceUploadPaths(code(), utf8(QDir::toNativeSeparators(folder)),
                           onDesktop ? SliceFolder::Desktop : SliceFolder::ProgramFolder, style));
}

// ---- DescriptionGapTool ----

DescriptionGapTool::DescriptionGapTool(QWidget* parent)
    : CodeRepairToolWindow({.boxes = {{"描述内容编辑框"}},
                            .action = "点击生成按钮1",
                            .actionCaption = "点击消除间隙并复制",
                            .clear = "清空代码按钮"},
                           parent) {
  box()->setPlaceholderText(QStringLiteral("请输入描述代码内容"));
  extraRow()->addWidget(label(this, "描述高度标签", "描述高度"));
  height_ = new QLineEdit(this);
  height_->setObjectName(QStringLiteral("高度编辑框"));
  height_->setMaximumWidth(120);
  extraRow()->addWidget(height_);
  extraRow()->addWidget(label(this, "px标签", "px"));
  extraRow()->addStretch();
  // Called after the height box has been added, so that the box already exists when the
  // conventions are applied.
  applyFieldConventions();
  // Its form starts with the height, not the code.
  height_->setFocus();
}

void DescriptionGapTool::run() {
  // Read once and used for both the outcome and the new box text, because the box is overwritten
  // below.
  const std::string content = code();
  const Outcome outcome = descriptionGapCode(utf8(height_->text()), content, settings().address("website"));
  // The box shows the content with its paragraphs changed but without the frame; the full code
  // with the frame is in the outcome. After a failure the box keeps what the user typed.
  if (outcome.delivered()) box()->setPlainText(qstr(paragraphsToDivs(content)));
  deliver(outcome);
}

// Replaces the base version, because the height has to be emptied as well and the focus belongs
// there, as at the start.
void DescriptionGapTool::clearBoxes() {
  height_->clear();
  box()->clear();
  height_->setFocus();
}

// ---- SliceGapTool ----

SliceGapTool::SliceGapTool(QWidget* parent)
    : CodeRepairToolWindow({.boxes = {{"切片内容编辑框", "标签1", "切片内容放这里↓（HTML代码）"}},
                            .action = "消除切片空隙按钮1",
                            .actionCaption = "点击消除切片空隙",
                            .clear = "清空代码按钮",
                            .notes = {"此工具可解决切片空隙、白条、错位"}},
                           parent) {}

void SliceGapTool::run() { deliver(removeSliceGaps(code())); }

// ---- SliceLinkTool ----

SliceLinkTool::SliceLinkTool(QWidget* parent)
    : CodeRepairToolWindow({.boxes = {{"切片源代码编辑框", "标签2", "切片代码放这里↓"}},
                            .action = "切片加链接按钮1",
                            .actionCaption = "点击批量添加",
                            .clear = "清空代码按钮"},
                           parent) {
  setupContentField(box());
  hoverLabel_ = label(this, "标签1", "双击可清空");
  hoverLabel_->setStyleSheet(QStringLiteral("color:#c03;"));
  QSizePolicy keep = hoverLabel_->sizePolicy();
  // The hidden label keeps its space, so the row doesn't jump when the mouse enters or leaves the
  // box. The policy is a copy and has no effect until it is set again.
  keep.setRetainSizeWhenHidden(true);
  hoverLabel_->setSizePolicy(keep);
  hoverLabel_->hide();
  extraRow()->addStretch();
  extraRow()->addWidget(hoverLabel_);
  // Over a box with code in it, the label says that a double click clears it.
  for (QObject* watched : {static_cast<QObject*>(box()), static_cast<QObject*>(box()->viewport())})
    for (QEvent::Type type : {QEvent::Enter, QEvent::MouseMove})
      onEvent(watched, type, [this] { hoverLabel_->setVisible(!box()->toPlainText().isEmpty()); });
  // Watching the box alone is enough: its viewport is a child widget, and moving onto a child is
  // no Leave for the parent.
  onEvent(box(), QEvent::Leave, [this] { hoverLabel_->hide(); });
}

void SliceLinkTool::run() { deliver(linkSliceCode(code())); }

// ---- HotspotBorderTool ----

HotspotBorderTool::HotspotBorderTool(QWidget* parent)
    : CodeRepairToolWindow({.boxes = {{"热点编辑框2", "标签1", "热点的内容放这里↓(HTML代码)"}},
                            .action = "点击去热点边框",
                            .actionCaption = "点击去边框并复制",
                            .clear = "清空代码按钮",
                            .notes = {"如果热点链接冲突或者失效时", "改下MAP名称即可（字母+数字）"}},
                           parent) {}

void HotspotBorderTool::run() { deliver(removeHotspotBorders(code()), box()); }

// ---- ImageAddressRepairTool ----

ImageAddressRepairTool::ImageAddressRepairTool(QWidget* parent)
    : CodeRepairToolWindow({.boxes = {{"修复图片地址源代码编辑框"}},
                            .action = "修复图片地址按钮1",
                            .actionCaption = "点击修复图片地址",
                            .clear = "清空代码按钮",
                            .notes = {"装修图片DW不显示？用本工具修复地址哦！"}},
                           parent) {
  hint_ = label(this, "代码内容放这里透明标签", "请输入代码内容");
  // The hint has to exist before this call, which ties it to the box.
  setupContentField(box(), hint_);
}

void ImageAddressRepairTool::run() { deliver(repairImageAddressCode(code())); }

void ImageAddressRepairTool::clearBoxes() {
  // The base empties the box and gives it the focus; hiding the hint comes last, so it ends up
  // hidden whatever those two steps did to it.
  CodeRepairToolWindow::clearBoxes();
  hint_->hide();
}

}  // namespace velmora
