/*
 * Connects a carousel form to the generator. Controls are found by object name, and most lookups
 * tolerate a missing one, so the same code serves forms with different fields. setupCarousel fills
 * in defaults and wires the buttons; on a click, generation() copies the form into a
 * CarouselInputs and returns a job that calls generateCarousel. Names here must match those in the
 * form and in the CarouselConfig exactly, because a mismatch often shows up as an empty value
 * rather than an error.
 */
#include "tools/layout/carousel_tool_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "core/form_data_file.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/template_store.h"
#include "core/ui/operations.h"
#include "core/ui/saved_form.h"

namespace velmora {

using namespace ui;

namespace {

const char* const kStyleButtons[] = {"圆点轮播单选框", "方块轮播单选框", "缩略图轮播单选框"};
const char* const kCountButtons[] = {"两屏单选框", "三屏单选框", "四屏单选框", "五屏单选框"};
// The controls switched together with the fixed layer. The layer's height field is not among them;
// its text is copied from the carousel's height.
const char* const kLayerFields[] = {"固定层宽度编辑框", "固定层距离中间编辑框", "固定层内容编辑框"};

}  // namespace

// Nothing is looked up here, because the controls do not exist yet. setupCarousel has to be called
// once they do.
CarouselToolWindow::CarouselToolWindow(const CarouselConfig& config, QWidget* parent)
    : ToolWindow(parent), config_(config) {}

// Reads single-line and multi-line fields alike. A control that is missing or of another type
// reads as empty text.
QString CarouselToolWindow::fieldText(const std::string& control) const {
  QWidget* w = findChild<QWidget*>(qstr(control));
  if (auto* line = qobject_cast<QLineEdit*>(w)) return line->text();
  if (auto* box = qobject_cast<QPlainTextEdit*>(w)) return box->toPlainText();
  return {};
}

// A name without a matching text field is ignored, so a config may list controls that a form
// lacks.
void CarouselToolWindow::setFieldText(const std::string& control, const QString& text) {
  QWidget* w = findChild<QWidget*>(qstr(control));
  if (auto* line = qobject_cast<QLineEdit*>(w)) line->setText(text);
  else if (auto* box = qobject_cast<QPlainTextEdit*>(w)) box->setPlainText(text);
}

// QAbstractButton covers radio buttons and check boxes; the fallback stands in for a button the
// form does not have.
bool CarouselToolWindow::isChecked(const char* control, bool fallback) const {
  auto* b = findChild<QAbstractButton*>(QString::fromUtf8(control));
  return b ? b->isChecked() : fallback;
}

// Call it once, after the form's controls have been created and named. A second call would connect
// the handlers again and create another SavedForm.
void CarouselToolWindow::setupCarousel() {
  // An empty default leaves the width field as the form set it; of the three configs, the sidebar
  // alone supplies a width.
  if (!config_.defaultWidth.empty()) setFieldText("轮播宽度编辑框", qstr(config_.defaultWidth));
  setFieldText("正常颜色编辑框1", qstr(config_.defaultNormalColour));
  setFieldText("激活颜色编辑框1", qstr(config_.defaultActiveColour));
  setFieldText("左箭头编辑框", qstr(settings().address(config_.leftArrowSetting)));
  setFieldText("右箭头编辑框", qstr(settings().address(config_.rightArrowSetting)));
  setFieldText("轮播时间编辑框", qstr(config_.defaultTime));
  setFieldText("轮播速度编辑框", qstr(config_.defaultSpeed));

  for (const std::string& name : config_.selectAllControls)
    if (auto* field = findChild<QLineEdit*>(qstr(name))) selectAllOnRelease(field);

  if (config_.slides == SlideKind::ImageAndLink) {
    for (int k = 1; k <= 5; ++k) {
      auto* field = findChild<QLineEdit*>(qstr(imageControl(k)));
      if (!field) continue;
      connect(field, &QLineEdit::textChanged, this, [field](const QString& text) {
        // The clear() below emits textChanged again with empty text. That nested call stops here,
        // so the message appears once.
        if (!text.contains(QLatin1Char('<'))) return;
        showMessage(QStringLiteral("亲，请输入图片地址哦！不是图片代码！"));
        field->clear();
        field->setFocus();
      });
    }
  }

  // Picture slides past the chosen count are not generated: their fields are greyed out.
  // (The custom carousel's slides are pages the seller opens one at a time.)
  if (config_.slides == SlideKind::ImageAndLink) {
    // One entry per slide, in slide order, holding its two fields and their labels. Widgets that
    // are not found are skipped, but the entry stays so that positions keep matching slide
    // numbers.
    std::vector<std::vector<QWidget*>> slides;
    for (int k = 1; k <= 5; ++k) {
      std::vector<QWidget*> part;
      for (const std::string& name : {imageControl(k), linkControl(k), "图片地址标签" + std::to_string(k),
                                      "链接标签" + std::to_string(k)})
        if (auto* w = findChild<QWidget*>(qstr(name))) part.push_back(w);
      slides.push_back(std::move(part));
    }
    std::vector<QAbstractButton*> counts;
    for (const char* name : kCountButtons) counts.push_back(findChild<QRadioButton*>(QString::fromUtf8(name)));
    // The count is passed as a function, so it can be read again whenever the choice changes.
    greyOutUnusedParts(std::move(slides), counts, [this] { return slideCount(); });
  }

  if (auto* hide = findChild<QRadioButton*>(QStringLiteral("控制柄不显示单选框")))
    connect(hide, &QRadioButton::toggled, this, [this](bool hidden) { onHandlesShown(!hidden); });

  // A form with this check box must also have both height fields, as the handlers use them without
  // a null check.
  if (auto* layer = findChild<QCheckBox*>(QStringLiteral("固定层选择框1"))) {
    connect(layer, &QCheckBox::toggled, this, &CarouselToolWindow::onFixedLayerToggled);
    auto* height = findChild<QLineEdit*>(QStringLiteral("轮播高度编辑框"));
    auto* layerHeight = findChild<QLineEdit*>(QStringLiteral("固定层高度编辑框"));
    connect(height, &QLineEdit::textChanged, this, [layer, layerHeight](const QString& text) {
      // While the layer is on its height follows the carousel's; while it is off the field keeps
      // its text until onFixedLayerToggled copies the height again.
      if (layer->isChecked()) layerHeight->setText(text);
    });
  }

  new SavedForm(this, findChild<QPushButton*>(QStringLiteral("轮播保存数据按钮")),
                findChild<QPushButton*>(QStringLiteral("轮播载入数据按钮")), config_.dataFile, config_.dataSection,
                config_.saved);
  connect(findChild<QPushButton*>(QStringLiteral("清空轮播代码按钮")), &QPushButton::clicked, this,
          &CarouselToolWindow::clearFields);
  // A refused field may lie on a slide not in view: the window shows it before the focus goes there.
  setupGenerator(findChild<QPushButton*>(QStringLiteral("点击生成轮播按钮1")), [this] { return generation(); },
                 GeneratorOptions().beforeDelivering([this](const Outcome& out) {
                   // Only an Invalid outcome is about a field the user has to correct, so other
                   // kinds leave the view as it is.
                   if (out.kind == Outcome::Kind::Invalid) beforeFocus(qstr(out.control));
                 }));
}

void CarouselToolWindow::onHandlesShown(bool shown) {
  // The style still chooses the template while its buttons are disabled.
  for (const char* name : kStyleButtons)
    if (auto* b = findChild<QRadioButton*>(QString::fromUtf8(name))) b->setEnabled(shown);
}

void CarouselToolWindow::onFixedLayerToggled(bool on) {
  auto* box = findChild<QCheckBox*>(QStringLiteral("固定层选择框1"));
  box->setText(on ? QStringLiteral("固定层已开启") : QStringLiteral("固定层已关闭"));
  for (const char* name : kLayerFields)
    if (auto* w = findChild<QWidget*>(QString::fromUtf8(name))) w->setEnabled(on);
  if (on) {
    // Catches up with changes made to the carousel's height while the layer was off, replacing
    // whatever the field held.
    setFieldText("固定层高度编辑框", fieldText("轮播高度编辑框"));
    findChild<QWidget*>(QStringLiteral("固定层宽度编辑框"))->setFocus();
  }
}

int CarouselToolWindow::slideCount() const {
  // Three slides is the result both when its own button is checked and when none of the four is,
  // matching the default in CarouselInputs.
  return isChecked("两屏单选框") ? 2 : isChecked("四屏单选框") ? 4 : isChecked("五屏单选框") ? 5 : 3;
}

// Takes a snapshot of the form without validating it. Fields that belong to another kind of
// carousel read as empty, which does no harm because the checks and fills follow config.slides.
CarouselInputs CarouselToolWindow::inputs() const {
  CarouselInputs in;
  auto text = [this](const std::string& name) { return utf8(fieldText(name)); };
  in.width = text("轮播宽度编辑框");
  in.height = text("轮播高度编辑框");
  in.normalColour = text("正常颜色编辑框1");
  in.activeColour = text("激活颜色编辑框1");
  in.leftArrow = text("左箭头编辑框");
  in.rightArrow = text("右箭头编辑框");
  in.time = text("轮播时间编辑框");
  in.speed = text("轮播速度编辑框");
  // Without the box or a selection the edition stays empty, the value CarouselInputs uses for a
  // tool that has none.
  if (auto* edition = findChild<QComboBox*>(QStringLiteral("旺铺版本组合框")); edition && edition->currentIndex() >= 0)
    in.edition = utf8(edition->currentText());

  in.slideCount = slideCount();
  // The last branch is also the default: with none of the three buttons checked the effect is
  // ScrollX. The style below falls back to Thumbnails in the same way.
  in.effect = isChecked("无效果单选框")     ? CarouselEffect::None
              : isChecked("上下轮播单选框") ? CarouselEffect::ScrollY
              : isChecked("渐变轮播单选框") ? CarouselEffect::Fade
                                            : CarouselEffect::ScrollX;
  in.style = isChecked("圆点轮播单选框")   ? HandleStyle::Dots
             : isChecked("方块轮播单选框") ? HandleStyle::Squares
                                           : HandleStyle::Thumbnails;
  in.showHandles = !isChecked("控制柄不显示单选框");
  in.showArrows = !isChecked("箭头不显示单选框");
  for (int k = 1; k <= 5; ++k) {
    in.images[k - 1] = text(imageControl(k));
    in.links[k - 1] = text(linkControl(k));
    in.contents[k - 1] = text(contentControl(k));
    in.thumbnails[k - 1] = text(thumbnailControl(k));
  }
  in.layer.on = isChecked("固定层选择框1");
  // A form without this button places the layer on the left.
  in.layer.left = isChecked("固定层居左单选框", true);
  in.layer.width = text("固定层宽度编辑框");
  in.layer.height = text("固定层高度编辑框");
  in.layer.distance = text("固定层距离中间编辑框");
  in.layer.content = text("固定层内容编辑框");
  return in;
}

Generation CarouselToolWindow::generation() const {
  // Inputs and template store are captured now, so later edits to the form do not affect this job,
  // and the job itself touches no widgets. The config is captured as a pointer, so config_ has to
  // outlive the job.
  return [config = &config_, in = inputs(), store = TemplateStore::fromSettings()] {
    return generateCarousel(*config, in, store);
  };
}

void CarouselToolWindow::clearFields() {
  for (const std::string& name : config_.clearedControls) setFieldText(name, QString());
  if (auto* w = findChild<QWidget*>(qstr(config_.focusAfterClear))) w->setFocus();
  // Runs last, so that the hook finds the fields already emptied and the focus set.
  afterClear();
}

}  // namespace velmora
