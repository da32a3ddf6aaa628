/*
 * Runs the window for five code slides, keeping the slide list, the tab widget with its hidden
 * tabs and the thumbnail fields in step. List rows, tab changes, the thumbnail style button and
 * the base class's hooks all lead to showSlide, which counts slides from 0 while the control names
 * count from 1.
 */
#include "tools/layout/custom_carousel_tool.h"

#include <QSignalBlocker>

#include "tools/layout/ui_custom_carousel_tool.h"

namespace velmora {

using ui::qstr;

CustomCarouselTool::CustomCarouselTool(QWidget* parent)
    : CarouselToolWindow(customCarouselConfig(), parent), ui_(std::make_unique<Ui::CustomCarouselTool>()) {
  ui_->setupUi(this);
  setupCarousel();
  setupTutorialLink(ui_->查看使用教程标签, QStringLiteral("tutorial_custom_carousel"));
  // The list chooses the slide page; the page tabs themselves stay out of sight.
  ui_->高级选择夹2->tabBar()->hide();

  for (int k = 1; k <= 5; ++k) {
    auto* content = findChild<QPlainTextEdit*>(qstr(contentControl(k)));
    setupContentField(content);
    requireCodeOnChange(content);
  }
  connect(ui_->自定义轮播列表框1, &QListWidget::currentRowChanged, this, [this](int row) {
    if (row >= 0) showSlide(row, true);
  });
  // Clicking the item already selected still shows its page and thumbnail field.
  connect(ui_->自定义轮播列表框1, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { showSlide(ui_->自定义轮播列表框1->row(item), true); });
  connect(ui_->高级选择夹2, &QTabWidget::currentChanged, this, [this](int index) { showSlide(index, false); });
  connect(ui_->缩略图轮播单选框, &QRadioButton::toggled, this, [this](bool on) {
    if (on) showSlide(0, false);
  });
  // toggled also fires for the button being switched off, so only the switch to on hides the five
  // thumbnail fields.
  auto hideThumbnails = [this](bool on) {
    if (!on) return;
    for (int i = 0; i < 5; ++i) setThumbnailVisible(i, false);
  };
  connect(ui_->圆点轮播单选框, &QRadioButton::toggled, this, hideThumbnails);
  connect(ui_->方块轮播单选框, &QRadioButton::toggled, this, hideThumbnails);

  // The hiding loop comes after showSlide because that call may itself reveal the first thumbnail
  // field.
  showSlide(0, false);
  for (int i = 0; i < 5; ++i) setThumbnailVisible(i, false);
  ui_->轮播宽度编辑框->setFocus();
}

CustomCarouselTool::~CustomCarouselTool() = default;

void CustomCarouselTool::setThumbnailVisible(int index, bool visible) {
  const QString k = QString::number(index + 1);
  for (const QString& name : {QStringLiteral("缩略图地址标签"), QStringLiteral("缩略图地址编辑框"),
                              QStringLiteral("缩略图大小标签")})
    if (auto* w = findChild<QWidget*>(name + k)) w->setVisible(visible);
}

void CustomCarouselTool::showSlide(int index, bool focusContent) {
  if (index < 0 || index > 4) return;
  {
    // Without the blockers, setCurrentRow would re-enter showSlide through currentRowChanged with
    // focusContent true and pull the focus into the slide's content even when the caller passed
    // false.
    const QSignalBlocker listBlock(ui_->自定义轮播列表框1);
    const QSignalBlocker tabBlock(ui_->高级选择夹2);
    ui_->自定义轮播列表框1->setCurrentRow(index);
    ui_->高级选择夹2->setCurrentIndex(index);
  }
  // This only reveals: the thumbnail fields of slides shown earlier stay visible until the dot or
  // square style is chosen.
  if (ui_->缩略图轮播单选框->isChecked()) setThumbnailVisible(index, true);
  if (focusContent) findChild<QWidget*>(qstr(contentControl(index + 1)))->setFocus();
}

void CustomCarouselTool::afterClear() { showSlide(0, false); }

void CustomCarouselTool::beforeFocus(const QString& control) {
  // A failed thumbnailControl(3) gives showSlide(2, false); the focus is left to the caller, which
  // is about to set it.
  for (int k = 1; k <= 5; ++k)
    if (control == qstr(contentControl(k)) || control == qstr(thumbnailControl(k))) showSlide(k - 1, false);
}

}  // namespace velmora
