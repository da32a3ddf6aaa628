/*
 * Draws sample status pictures for the chat button and runs the form that produces either the
 * button code or the bare chat address. The constructor fills six picture boxes through
 * statusIcon, then registers two callbacks that both lead to generation, differing only in the
 * link flag. Each call to generation copies the form's inputs and returns a closure, which runs
 * the matching generator against a template store obtained at that same moment.
 */
#include "tools/widgets/wangwang_code_tool.h"

#include <QPainter>
#include <QPainterPath>

#include "core/template_store.h"
#include "tools/widgets/ui_wangwang_code_tool.h"
#include "tools/widgets/wangwang_code.h"

namespace velmora {

using namespace ui;

QPixmap WangwangCodeTool::statusIcon(bool styleTwo, Status status) {
  // Offline is tested first, so it is grey in both styles; the style picks the colour only for the
  // other two.
  const QColor colour = status == Status::Offline ? QColor(0x9a, 0x9a, 0x9a)
                        : styleTwo                ? QColor(0xff, 0x6a, 0x00)
                                                  : QColor(0x1e, 0x88, 0xe5);
  const QSize size = styleTwo ? QSize(77, 19) : QSize(20, 20);
  QPixmap picture(size);
  picture.fill(Qt::transparent);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  // A speech bubble: the chat mark of both styles.
  auto bubble = [&p, &colour](QRectF r) {
    QPainterPath path;
    // The body takes the top 80% of the rectangle. For the 18 by 18 bubble at (1, 1) it ends at y
    // 15.4, while the tail starts at 14.5, so the two overlap slightly.
    path.addRoundedRect(r.adjusted(0, 0, 0, -r.height() * 0.2), r.height() * 0.3, r.height() * 0.3);
    QPolygonF tail;
    tail << QPointF(r.left() + r.width() * 0.25, r.bottom() - r.height() * 0.25)
         << QPointF(r.left() + r.width() * 0.2, r.bottom()) << QPointF(r.left() + r.width() * 0.5, r.bottom() - r.height() * 0.25);
    path.addPolygon(tail);
    // The path's default odd-even fill would leave the overlap of body and tail empty;
    // simplified() merges them into one outline first.
    p.fillPath(path.simplified(), colour);
  };
  auto phone = [&p](QRectF r) {
    p.setPen(QPen(Qt::white, 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(r, 1.5, 1.5);
    p.drawLine(QPointF(r.center().x() - 1, r.bottom() - 1.5), QPointF(r.center().x() + 1, r.bottom() - 1.5));
  };
  if (!styleTwo) {
    bubble(QRectF(1, 1, 18, 18));
    if (status == Status::Mobile) {
      phone(QRectF(7, 3.5, 6, 9.5));
    } else {
      p.setBrush(Qt::white);
      p.setPen(Qt::NoPen);
      p.drawEllipse(QPointF(6.5, 8), 1.6, 1.6);
      p.drawEllipse(QPointF(13.5, 8), 1.6, 1.6);
    }
    return picture;
  }
  // Style two: a small button with the chat mark and a caption.
  QPainterPath body;
  body.addRoundedRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1), 3, 3);
  p.fillPath(body, colour);
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  p.drawEllipse(QRectF(4, 4, 11, 11));
  if (status == Status::Mobile) {
    // The phone sits on the white disc here, so it is outlined in the button colour, not in white
    // as in style one.
    p.setPen(QPen(colour, 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(7.5, 5.5, 4, 8), 1, 1);
  }
  QFont font = p.font();
  font.setPixelSize(11);
  p.setFont(font);
  p.setPen(Qt::white);
  const QString caption = status == Status::Offline ? QStringLiteral("给我留言") : QStringLiteral("和我联系");
  // The text area starts at x 18, clear of the disc that ends at 15, and stops 2 pixels before the
  // right edge.
  p.drawText(QRectF(18, 0, size.width() - 20, size.height()), Qt::AlignCenter, caption);
  return picture;
}

WangwangCodeTool::WangwangCodeTool(QWidget* parent)
    : ToolWindow(parent), ui_(std::make_unique<Ui::WangwangCodeTool>()) {
  ui_->setupUi(this);
  applyFieldConventions();
  const QString example = qstr(settings().get("samples", "wangwang_account"));
  ui_->提示标签1->setText(QStringLiteral("例如:%1 或者 %1:美工").arg(example));

  const struct {
    QLabel* box;
    bool styleTwo;
    Status status;
  } icons[] = {
      {ui_->风格一在线图片框, false, Status::Online},  {ui_->风格一离线图片框, false, Status::Offline},
      {ui_->风格一手机图片框, false, Status::Mobile},  {ui_->风格二在线图片框, true, Status::Online},
      {ui_->风格二离线图片框, true, Status::Offline}, {ui_->风格二手机图片框, true, Status::Mobile},
  };
  for (const auto& icon : icons) icon.box->setPixmap(statusIcon(icon.styleTwo, icon.status));

  for (QRadioButton* style : {ui_->在线旺旺风格单选框1, ui_->在线旺旺风格单选框2})
    connect(style, &QRadioButton::clicked, this, [this] { ui_->阿里旺旺账号编辑框1->setFocus(); });
  // The pane shows the button code; the chat address alone has nothing to show in a page.
  setupGenerator(ui_->生成在线旺旺按钮1, [this] { return generation(false); });
  addGeneratorButton(ui_->提取旺旺链接按钮, [this] { return generation(true); });
  ui_->阿里旺旺账号编辑框1->setFocus();
}

// Defined here because unique_ptr needs the complete Ui type to delete it, and the header only
// forward-declares it.
WangwangCodeTool::~WangwangCodeTool() = default;

Generation WangwangCodeTool::generation(bool link) {
  WangwangInputs in;
  in.account = utf8(ui_->阿里旺旺账号编辑框1->text());
  in.styleTwo = ui_->在线旺旺风格单选框2->isChecked();
  // Everything is captured by value, so the closure reads no widgets and later edits to the form
  // don't affect it.
  return [in, link, store = TemplateStore::fromSettings()] {
    return link ? generateWangwangLink(in, store) : generateWangwangCode(in, store);
  };
}

}  // namespace velmora
