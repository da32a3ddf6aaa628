/*
 * Wraps pasted code in a shop page, writes it to a private temporary file and has that file
 * opened. The edit box is the one source of text: it starts with the clipboard's content, feeds
 * both the live pane and preview(), and is emptied by clearContent(). previewFile_ keeps the path
 * between calls.
 */
#include "app/code_preview_tool.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include "app/ui_code_preview_tool.h"
#include "core/file_io.h"
#include "core/paths.h"
#include "core/text_util.h"
#include "core/ui/live_preview.h"
#include "core/ui/operations.h"
#include "core/ui/shop_preview.h"

namespace velmora {

using namespace ui;

CodePreviewTool::CodePreviewTool(QWidget* parent)
    : ToolWindow(parent), ui_(std::make_unique<Ui::CodePreviewTool>()) {
  ui_->setupUi(this);
  ui_->透明标签2->setAttribute(Qt::WA_TranslucentBackground);
  ui_->透明标签2->setStyleSheet(QStringLiteral("color:#e84a3c;"));
  connect(ui_->预览效果按钮, &QPushButton::clicked, this, &CodePreviewTool::preview);
  connect(ui_->清空预览效果代码按钮1, &QPushButton::clicked, this, &CodePreviewTool::clearContent);
  // The pasted code itself is what the pane shows.
  new LivePreview(this, [this]() -> LivePreview::Generation {
    // Read from the widget here and captured by value, so the returned function works on its own
    // copy and touches no widget.
    const std::string code = utf8(ui_->预览效果内容编辑框1->toPlainText());
    if (code.empty()) return [] { return Outcome::failed("请输入预览内容"); };
    return [code] { return Outcome::deliver(code, {}); };
  });
  ui_->预览效果内容编辑框1->setPlainText(QGuiApplication::clipboard()->text());
  ui_->预览效果内容编辑框1->setFocus();
}

// Defined here because unique_ptr needs the complete Ui class to delete it.
CodePreviewTool::~CodePreviewTool() = default;

QString CodePreviewTool::previewFilePath() const { return previewFile_; }

void CodePreviewTool::preview() {
  QPlainTextEdit* box = ui_->预览效果内容编辑框1;
  if (box->toPlainText().isEmpty()) {
    showMessage(QStringLiteral("请输入预览内容"));
    box->setFocus();
    return;
  }
  // Every preview starts from a fresh copy of the page.
  const std::string page = shopPreviewPage(utf8(box->toPlainText()));
  const QString folder = privateTempFolder();
  if (!folder.isEmpty())
    previewFile_ = QDir(folder).filePath(QString::fromUtf8(kPreviewFileName.data(), qsizetype(kPreviewFileName.size())));
  // The folder is tested first, so a write is never tried with an empty path or one left from an
  // earlier preview.
  if (folder.isEmpty() || !writeFileAtomic(pathFromUtf8(utf8(previewFile_)), fromUtf8(page))) {
    // Opening an older page here would show stale code as if it were this one.
    showMessage(QStringLiteral("预览文件写入失败，请检查临时文件夹是否可写！"));
    return;
  }
  services().openFile(previewFilePath());
}

void CodePreviewTool::clearContent() {
  ui_->预览效果内容编辑框1->clear();
  ui_->预览效果内容编辑框1->setFocus();
}

}  // namespace velmora
