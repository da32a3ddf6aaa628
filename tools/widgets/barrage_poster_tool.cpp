/*
 * Runs a form of sixteen comment rows, each with a text, size, colour and speed. Values reach the
 * rows from the samples, from a master field whose box is ticked, or from the random buttons; each
 * way overwrites what the row held, and the last one wins. generation() reads only the rows, so a
 * master value counts only once it has been copied into them.
 */
#include "tools/widgets/barrage_poster_tool.h"

#include <QPainter>
#include <QPixmap>

#include "core/settings.h"
#include "core/template_store.h"
#include "core/ui/operations.h"
#include "tools/widgets/barrage_poster.h"
#include "tools/widgets/ui_barrage_poster_tool.h"

namespace velmora {

using namespace ui;

namespace {

// A small speech bubble in the line's colour: our own decoration beside each row.
QPixmap bubble(int k) {
  // The body covers y from 4 to 32 and the tail starts at 30, so the two overlap and, drawn
  // without a pen, join with no visible seam.
  QPixmap pix(44, 44);
  pix.fill(Qt::transparent);
  QPainter p(&pix);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor::fromHsv((k * 360 / kBarrageLines) % 360, 170, 230));
  p.drawRoundedRect(QRectF(2, 4, 40, 28), 9, 9);
  const QPointF tail[3] = {{12, 30}, {22, 30}, {10, 41}};
  p.drawPolygon(tail, 3);
  p.setPen(Qt::white);
  QFont f = p.font();
  f.setPixelSize(16);
  f.setBold(true);
  p.setFont(f);
  p.drawText(QRectF(2, 4, 40, 28), Qt::AlignCenter, QString::number(k));
  return pix;
}

}  // namespace

BarragePosterTool::BarragePosterTool(QWidget* parent)
    : ToolWindow(parent), ui_(std::make_unique<Ui::BarragePosterTool>()) {
  ui_->setupUi(this);
  ui_->宽度编辑框->setText(QStringLiteral("1920"));
  ui_->弹幕背景图片编辑框->setText(qstr(settings().get("samples", "effect_poster_picture")));
  ui_->颜色编辑框->setText(QStringLiteral("#FF0000"));
  for (int k = 1; k <= kBarrageLines; ++k) {
    line(QStringLiteral("文本编辑框"), k)->setText(qstr(barrageSampleTexts()[k - 1]));
    line(QStringLiteral("字号编辑框"), k)->setText(QStringLiteral("18"));
    line(QStringLiteral("颜色编辑框"), k)->setText(QStringLiteral("#FF0000"));
    line(QStringLiteral("速度编辑框"), k)->setText(QStringLiteral("10"));
    findChild<QLabel*>(QStringLiteral("图片框%1").arg(k))->setPixmap(bubble(k));
  }
  applyFieldConventions();
  setupSpacingBox(ui_->消除间距组合框);
  setupExampleLabel(ui_->超级链接框1, QStringLiteral("barrage_poster_example"));

  // Ties each tick box to its master field and to the name prefix of the rows it governs.
  const struct {
    QCheckBox* box;
    QLineEdit* master;
    QString kind;
  } masters[] = {{ui_->大小选择框1, ui_->字号编辑框, QStringLiteral("字号编辑框")},
                 {ui_->颜色选择框1, ui_->颜色编辑框, QStringLiteral("颜色编辑框")},
                 {ui_->速度选择框1, ui_->速度编辑框, QStringLiteral("速度编辑框")}};
  for (const auto& m : masters) {
    // The lambdas copy the pointers and the prefix, because the table is gone when the constructor
    // returns. Ticking only moves the focus; the rows keep their values until the master's text
    // changes.
    connect(m.box, &QCheckBox::clicked, this, [master = m.master](bool ticked) {
      if (ticked) master->setFocus();
    });
    connect(m.master, &QLineEdit::textChanged, this, [this, box = m.box, kind = m.kind](const QString& text) {
      // With the box unticked the master can be edited without touching the rows.
      if (box->isChecked()) fillFromMaster(kind, text);
    });
  }
  // Random values go straight into the rows; the master field and its tick box stay as they are.
  connect(ui_->生成随机大小按钮, &QPushButton::clicked, this,
          [this] { setLines(QStringLiteral("字号编辑框"), randomBarrageSizes()); });
  connect(ui_->生成随机颜色按钮, &QPushButton::clicked, this,
          [this] { setLines(QStringLiteral("颜色编辑框"), randomBarrageColours()); });
  connect(ui_->生成随机速度按钮, &QPushButton::clicked, this,
          [this] { setLines(QStringLiteral("速度编辑框"), randomBarrageSpeeds()); });
  connect(ui_->清空代码按钮, &QPushButton::clicked, this, [this] {
    // Clears the comments only, so sizes, colours and speeds remain for the next set of texts.
    for (int k = 1; k <= kBarrageLines; ++k) line(QStringLiteral("文本编辑框"), k)->clear();
  });
  // The work is asked to run off the interface thread, so the generation must not touch a widget;
  // generation() reads them all beforehand.
  setupGenerator(ui_->点击生成全屏弹幕按钮, [this] { return generation(); },
                 GeneratorOptions().offThread(QStringLiteral("正在生成...")));
}

BarragePosterTool::~BarragePosterTool() = default;

// Finds a row's field by prefix and number, such as "字号编辑框3"; the master "字号编辑框" has no number and
// is not matched. An unknown name gives null, which the callers do not test, so k must stay within
// 1..16.
QLineEdit* BarragePosterTool::line(const QString& kind, int k) const {
  return findChild<QLineEdit*>(kind + QString::number(k));
}

void BarragePosterTool::fillFromMaster(const QString& kind, const QString& text) {
  for (int k = 1; k <= kBarrageLines; ++k) line(kind, k)->setText(text);
}

void BarragePosterTool::setLines(const QString& kind, const std::array<std::string, kBarrageLines>& values) {
  for (int k = 1; k <= kBarrageLines; ++k) line(kind, k)->setText(qstr(values[k - 1]));
}

Generation BarragePosterTool::generation() {
  BarragePosterInputs in;
  in.width = utf8(ui_->宽度编辑框->text());
  // The height comes from a combo box, hence currentText where the width uses text.
  in.height = utf8(ui_->高度编辑框->currentText());
  in.edition = utf8(ui_->旺铺版本组合框->currentText());
  in.spacing = utf8(ui_->消除间距组合框->currentText());
  in.direction = utf8(ui_->滚动方向组合框->currentText());
  in.background = utf8(ui_->弹幕背景图片编辑框->text());
  for (int k = 1; k <= kBarrageLines; ++k) {
    in.texts[k - 1] = utf8(line(QStringLiteral("文本编辑框"), k)->text());
    in.sizes[k - 1] = utf8(line(QStringLiteral("字号编辑框"), k)->text());
    in.colours[k - 1] = utf8(line(QStringLiteral("颜色编辑框"), k)->text());
    in.speeds[k - 1] = utf8(line(QStringLiteral("速度编辑框"), k)->text());
  }
  // The closure owns copies of the inputs and the store, which is what lets it run on another
  // thread while the user goes on editing.
  return [in, store = TemplateStore::fromSettings()] { return generateBarragePoster(in, store); };
}

}  // namespace velmora
