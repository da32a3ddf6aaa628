/*
 * Runs the countdown form: the constructor puts a sample background address in its field, styles
 * the end hint, starts loading the example picture and hands setupGenerator a callback. When that
 * callback runs, generation() copies the fields into plain strings and returns a function that
 * builds the code from them. The form itself is read just in that first step.
 */
#include "tools/widgets/countdown_tool.h"

#include <QPalette>
#include <QPixmap>

#include "core/settings.h"
#include "core/template_store.h"
#include "core/ui/picture_loader.h"
#include "tools/widgets/countdown.h"
#include "tools/widgets/ui_countdown_tool.h"

namespace velmora {

using namespace ui;

QString CountdownTool::endHint() { return QStringLiteral("倒计时结束显示的内容(没有则无需填写)"); }

CountdownTool::CountdownTool(QWidget* parent) : ToolWindow(parent), ui_(std::make_unique<Ui::CountdownTool>()) {
  ui_->setupUi(this);
  applyFieldConventions();
  ui_->倒计时背景图片编辑框1->setText(qstr(settings().get("samples", "countdown_background")));

  // A placeholder rather than text in the field: generating with it showing gives an
  // empty end block, and a typed text equal to the hint is the user's own.
  QPlainTextEdit* end = ui_->倒计时结束显示编辑框1;
  end->setPlaceholderText(endHint());
  QPalette palette = end->palette();
  palette.setColor(QPalette::PlaceholderText, QColor(59, 175, 101));
  palette.setColor(QPalette::Text, Qt::black);
  end->setPalette(palette);

  // With no example address set, no loader is made and the picture box stays as the form left it.
  if (const QString example = qstr(settings().address("countdown_example")); !example.isEmpty()) {
    auto* loader = new PictureLoader(this);
    connect(loader, &PictureLoader::loaded, this, [this](const QImage& picture, const QByteArray&) {
      ui_->图片框1->setPixmap(QPixmap::fromImage(picture).scaled(ui_->图片框1->size(), Qt::KeepAspectRatio,
                                                                  Qt::SmoothTransformation));
    });
    loader->load(example);
  }

  connect(ui_->清除倒计时代码按钮1, &QPushButton::clicked, this, &CountdownTool::clearFields);
  ui_->年编辑框->setFocus();
  setupGenerator(ui_->生成倒计时代码按钮2, [this] { return generation(); });
}

// Defined here, where the generated Ui class is complete; the header has just a forward
// declaration, which unique_ptr cannot delete through.
CountdownTool::~CountdownTool() = default;

void CountdownTool::clearFields() {
  for (QLineEdit* f : {ui_->年编辑框, ui_->月编辑框, ui_->日编辑框, ui_->时编辑框, ui_->分编辑框, ui_->秒编辑框,
                       ui_->倒计时背景图片编辑框1})
    f->clear();
  ui_->倒计时结束显示编辑框1->clear();
  ui_->年编辑框->setFocus();
}

Generation CountdownTool::generation() {
  CountdownInputs in;
  in.year = utf8(ui_->年编辑框->text());
  in.month = utf8(ui_->月编辑框->text());
  in.day = utf8(ui_->日编辑框->text());
  in.hour = utf8(ui_->时编辑框->text());
  in.minute = utf8(ui_->分编辑框->text());
  in.second = utf8(ui_->秒编辑框->text());
  in.background = utf8(ui_->倒计时背景图片编辑框1->text());
  in.endContent = utf8(ui_->倒计时结束显示编辑框1->toPlainText());
  // Inputs and store are captured by value, so the function does not touch the widgets and later
  // typing cannot change its inputs.
  return [in, store = TemplateStore::fromSettings()] { return generateCountdown(in, store); };
}

}  // namespace velmora
