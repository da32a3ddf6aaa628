/*
 * Runs the search box form: linked size fields, a delayed picture preview and a generator that
 * fetches the shop page. Changes to the overall height flow into the input and button heights, and
 * changes to the widths recompute the button width. The picture address goes through a timer to
 * the loader, whose signals update the picture and the status label. Generating takes a copy of
 * the form with inputs() and passes it to makeSearchBox, after the same checks have been run on
 * the form itself.
 */
#include "tools/widgets/search_box_tool.h"

#include <QTimer>

#include "core/extraction.h"
#include "core/template_store.h"
#include "core/ui/network_job.h"
#include "core/ui/picture_loader.h"
#include "tools/widgets/search_box.h"
#include "tools/widgets/ui_search_box_tool.h"

namespace velmora {

using namespace ui;

namespace {
// The picture is fetched once typing pauses this long, not at every keystroke.
constexpr int kPictureDelayMs = 500;
}  // namespace

SearchBoxTool::SearchBoxTool(QWidget* parent) : ToolWindow(parent), ui_(std::make_unique<Ui::SearchBoxTool>()) {
  ui_->setupUi(this);
  applyFieldConventions();

  // The linked fields follow every change, typed or made by the program (reset).
  connect(ui_->搜索框整体高度编辑框, &QLineEdit::textChanged, this, &SearchBoxTool::onHeightChanged);
  // The indent takes no part in the formula, but changing it also recomputes the button width and
  // so replaces a value entered there by hand.
  for (QLineEdit* field : {ui_->搜索框整体宽度编辑框, ui_->输入框宽度编辑框, ui_->字体缩进编辑框})
    connect(field, &QLineEdit::textChanged, this, &SearchBoxTool::updateButtonWidth);

  pictures_ = new PictureLoader(this);
  pictureDelay_ = new QTimer(this);
  // Calling start() on a running timer restarts it, so a burst of keystrokes ends in a single
  // timeout, 500 ms after the last one.
  pictureDelay_->setSingleShot(true);
  pictureDelay_->setInterval(kPictureDelayMs);
  connect(pictureDelay_, &QTimer::timeout, this, &SearchBoxTool::loadPicture);
  connect(ui_->搜索框图片编辑框, &QLineEdit::textChanged, this, [this] {
    // The old picture goes at once, so it does not stand beside an address it does not belong to.
    ui_->搜索条图片框1->clear();
    pictureDelay_->start();
  });
  connect(ui_->搜索框图片编辑框, &QLineEdit::editingFinished, this, [this] {
    // An active timer means the latest text has not been loaded yet. Pressing Enter or leaving the
    // field then loads it immediately, while leaving an unchanged field starts nothing.
    if (pictureDelay_->isActive()) loadPicture();
  });
  connect(pictures_, &PictureLoader::started, this,
          [this] { ui_->图片状态标签->setText(PictureLoader::loadingText()); });
  connect(pictures_, &PictureLoader::loaded, this, [this](const QImage& picture) {
    const QSize room = ui_->搜索条图片框1->size();
    QPixmap shown = QPixmap::fromImage(picture);
    // Only a picture too large for the label is scaled, with its proportions kept: 950x100 in a
    // 400x50 label becomes 400x42. A smaller one keeps its own size.
    if (shown.width() > room.width() || shown.height() > room.height())
      shown = shown.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    ui_->搜索条图片框1->setPixmap(shown);
    ui_->图片状态标签->clear();
  });
  connect(pictures_, &PictureLoader::failed, this, [this](const QString& reason) {
    ui_->搜索条图片框1->clear();
    // Emptying the field also leads to a load once the timer runs out, so a failure with no
    // address shows a blank status instead of a reason.
    ui_->图片状态标签->setText(ui_->搜索框图片编辑框->text().trimmed().isEmpty() ? QString() : reason);
  });

  // Fetches first, so it has no live preview: the pane would fetch the page at every pause.
  addFetchingGenerator(
      *this, ui_->生成搜索框按钮,
      [this] {
        // The form is read when the outer lambda runs. The inner one works off the GUI thread and
        // therefore holds copies and touches no widget.
        return FetchingGeneration([in = inputs(), store = TemplateStore::fromSettings()](const Extraction& extraction) {
          return makeSearchBox(in, extraction, store);
        });
      },
      GeneratorOptions().offThread(QStringLiteral("正在获取...")).checkFirst([this] {
        return checkSearchBoxFetch(inputs());
      }));
  // This button's name differs from the generate button's by one digit, but it resets the form.
  connect(ui_->生成搜索框按钮1, &QPushButton::clicked, this, &SearchBoxTool::reset);
  ui_->搜索框整体宽度编辑框->setFocus();
}

SearchBoxTool::~SearchBoxTool() = default;

void SearchBoxTool::onHeightChanged(const QString& height) {
  ui_->输入框高度编辑框->setText(height);
  // The button height is read back from the input height field, so it repeats what that field
  // actually holds after setText.
  ui_->按钮高度编辑框->setText(ui_->输入框高度编辑框->text());
}

void SearchBoxTool::updateButtonWidth() {
  if (auto width = searchButtonWidth(utf8(ui_->搜索框整体宽度编辑框->text()), utf8(ui_->输入框宽度编辑框->text())))
    ui_->按钮宽度编辑框->setText(qstr(*width));
}

void SearchBoxTool::loadPicture() {
  // Stopping the timer keeps a load started by editingFinished from being repeated by the pending
  // timeout.
  pictureDelay_->stop();
  pictures_->load(ui_->搜索框图片编辑框->text());
}

void SearchBoxTool::reset() {
  // The input and button heights are not listed because clearing the overall height empties them
  // through onHeightChanged. Both widths must be cleared before the indent is set below, or that
  // change would compute a button width again. The chosen font stays as it is.
  for (QLineEdit* field : {ui_->搜索框整体宽度编辑框, ui_->搜索框整体高度编辑框, ui_->搜索店铺地址编辑框,
                           ui_->搜索框图片编辑框, ui_->输入框宽度编辑框, ui_->预设关键词编辑框})
    field->clear();
  ui_->字体颜色编辑框->setText(QStringLiteral("#000000"));
  ui_->字体大小编辑框->setText(QStringLiteral("13"));
  ui_->字体缩进编辑框->setText(QStringLiteral("5"));
  // With both widths gone the linked rule leaves the button width alone: empty it here.
  ui_->按钮宽度编辑框->clear();
  ui_->搜索框整体宽度编辑框->setFocus();
}

SearchBoxInputs SearchBoxTool::inputs() const {
  SearchBoxInputs in;
  in.width = utf8(ui_->搜索框整体宽度编辑框->text());
  in.height = utf8(ui_->搜索框整体高度编辑框->text());
  in.shopAddress = utf8(ui_->搜索店铺地址编辑框->text());
  in.image = utf8(ui_->搜索框图片编辑框->text());
  in.inputWidth = utf8(ui_->输入框宽度编辑框->text());
  in.keyword = utf8(ui_->预设关键词编辑框->text());
  in.inputHeight = utf8(ui_->输入框高度编辑框->text());
  // An index of -1 means no item is chosen, which is passed on as an empty font.
  in.font = ui_->选择字体组合框1->currentIndex() >= 0 ? utf8(ui_->选择字体组合框1->currentText()) : std::string();
  in.colour = utf8(ui_->字体颜色编辑框->text());
  in.size = utf8(ui_->字体大小编辑框->text());
  in.indent = utf8(ui_->字体缩进编辑框->text());
  in.buttonWidth = utf8(ui_->按钮宽度编辑框->text());
  return in;
}

}  // namespace velmora
