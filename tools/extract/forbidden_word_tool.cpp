/*
 * Checks the text of an input box for forbidden words and shows the answer in the same window. A
 * click empties the result views, then passes the text as UTF-8 to checkForbiddenWords together
 * with the template store. The kind that comes back decides between a message, a black verdict and
 * a red one.
 */
#include "tools/extract/forbidden_word_tool.h"

#include "core/template_store.h"
#include "core/ui/operations.h"
#include "tools/extract/forbidden_word.h"
#include "tools/extract/ui_forbidden_word_tool.h"

namespace velmora {

using namespace ui;

namespace {
void paintVerdict(QLabel* label, const QColor& colour) {
  QPalette p = label->palette();
  p.setColor(QPalette::WindowText, colour);
  label->setPalette(p);
}
}  // namespace

ForbiddenWordTool::ForbiddenWordTool(QWidget* parent)
    : ToolWindow(parent), ui_(std::make_unique<Ui::ForbiddenWordTool>()) {
  ui_->setupUi(this);
  applyFieldConventions();
  connect(ui_->按钮1, &QPushButton::clicked, this, &ForbiddenWordTool::check);
  results_ = ResultViews({ui_->透明标签2});
  ui_->编辑框_被查找词->setFocus();
}

ForbiddenWordTool::~ForbiddenWordTool() = default;

void ForbiddenWordTool::check() {
  results_.clear();
  const QString copy = ui_->编辑框_被查找词->toPlainText();
  if (copy.isEmpty()) {
    deliver(Outcome::invalid("编辑框_被查找词", kForbiddenCopyMissing));
    return;
  }
  const ForbiddenWordsResult r = checkForbiddenWords(utf8(copy), TemplateStore::fromSettings());
  switch (r.kind) {
    case ForbiddenWordsResult::Kind::ListMissing:
      showMessage(qstr(r.verdict));
      return;
    case ForbiddenWordsResult::Kind::Clean:
      ui_->透明标签2->setText(qstr(r.verdict));
      // Text and colour are set separately, so black has to be put back after a red verdict.
      paintVerdict(ui_->透明标签2, QColor(0, 0, 0));
      return;
    case ForbiddenWordsResult::Kind::Found:
      // The found words replace the copy in its own box, so another click checks that list
      // instead.
      ui_->编辑框_被查找词->setPlainText(qstr(r.found));
      ui_->透明标签2->setText(qstr(r.verdict));
      paintVerdict(ui_->透明标签2, QColor(255, 0, 0));
      return;
  }
}

}  // namespace velmora
