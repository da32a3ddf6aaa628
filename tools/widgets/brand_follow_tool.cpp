/*
 * Draws the follow button and wires the form: the generate button checks the fields and then runs
 * makeBrandFollow as a job with the page fetch inside. The job's values come from inputs() as
 * copies, so typing during a fetch does not change its result.
 */
#include "tools/widgets/brand_follow_tool.h"

#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

#include "core/extraction.h"
#include "core/template_store.h"
#include "core/ui/network_job.h"
#include "core/ui/event_hook.h"
#include "core/ui/operations.h"
#include "tools/widgets/brand_follow.h"
#include "tools/widgets/ui_brand_follow_tool.h"

namespace velmora {

using namespace ui;

QPixmap BrandFollowTool::followButton() {
  QPixmap picture(96, 30);
  picture.fill(Qt::transparent);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0xc4, 0x00, 0x00));
  // The half-pixel inset puts the edges at 0.5 and 95.5 of a width of 96, so the shape stays
  // inside the picture.
  p.drawRoundedRect(QRectF(0.5, 0.5, 95, 29), 4, 4);
  // A heart, then the caption.
  QPainterPath heart;
  // Two curves mirrored about x = 17, from the tip at y = 22 up to the notch at y = 11 and back;
  // the control points 6 and 28 both lie 11 away.
  heart.moveTo(17, 22);
  heart.cubicTo(6, 14, 9, 6, 17, 11);
  heart.cubicTo(25, 6, 28, 14, 17, 22);
  p.fillPath(heart, Qt::white);
  QFont font = p.font();
  font.setPixelSize(14);
  font.setBold(true);
  p.setFont(font);
  p.setPen(Qt::white);
  p.drawText(QRectF(30, 0, 62, 30), Qt::AlignCenter, QStringLiteral("关注品牌"));
  return picture;
}

BrandFollowTool::BrandFollowTool(QWidget* parent)
    : ToolWindow(parent), ui_(std::make_unique<Ui::BrandFollowTool>()) {
  ui_->setupUi(this);
  applyFieldConventions();
  // A left-button press in the link field empties it, ready for the next item's address.
  onEvent(ui_->关注天猫店铺链接1, QEvent::MouseButtonPress, [field = ui_->关注天猫店铺链接1](QEvent* e) {
    if (isLeftButton(e)) field->clear();
  });
  ui_->关注按钮图片框4->setPixmap(followButton());
  ui_->标签16->setCursor(Qt::PointingHandCursor);
  connect(ui_->标签16, &QLabel::linkActivated, this, [this] {
    QLabel* label = ui_->标签16;
    QToolTip::showText(label->mapToGlobal(QPoint(label->width(), label->height() / 2)),
                       QStringLiteral("天猫旗舰店、专营店和专卖店通用"), label);
  });
  // Fetches first, so it has no live preview: the pane would fetch the page at every pause.
  addFetchingGenerator(
      *this, ui_->生成关注代码按钮3,
      [this] {
        return FetchingGeneration([in = inputs(), store = TemplateStore::fromSettings()](const Extraction& extraction) {
          return makeBrandFollow(in, extraction, store);
        });
      },
      GeneratorOptions().offThread(QStringLiteral("正在获取...")).checkFirst([this] {
        // Refuses bad input before the job starts; makeBrandFollow repeats the same check on its
        // own copy.
        return checkBrandFollowFetch(inputs());
      }));
  connect(ui_->清空关注代码按钮1, &QPushButton::clicked, this, [this] {
    ui_->关注天猫店铺链接1->clear();
    ui_->关注按钮图片链接2->clear();
    ui_->关注天猫店铺链接1->setFocus();
  });
  ui_->关注天猫店铺链接1->setFocus();
}

// Defined here because the header only forward-declares the form class, and unique_ptr needs the
// full type to delete it.
BrandFollowTool::~BrandFollowTool() = default;

BrandFollowInputs BrandFollowTool::inputs() const {
  return {utf8(ui_->关注天猫店铺链接1->text()), utf8(ui_->关注按钮图片链接2->text())};
}

}  // namespace velmora
