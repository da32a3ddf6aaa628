/*
 * Edits a closable layer on a poster, by dragging boxes in the designer or by typing in the
 * fields. The fields hold the state: a finished drag writes its numbers into them, their change
 * signals move and size the boxes, and inputs() reads them for generateClosableLayer. Pictures
 * come in through loadPicture, from an address or inline data, and a decoded picture writes its
 * size into the fields too. Button offsets are relative to the layer, so moving the layer does not
 * change them. A counter in each Picture keeps a late inline decode from being shown.
 */
#include "tools/widgets/closable_layer_tool.h"

#include <QCloseEvent>
#include <QPixmap>
#include <QUrl>

#include "core/numbers.h"
#include "core/settings.h"
#include "core/template_store.h"
#include "core/ui/job.h"
#include "core/ui/picture_loader.h"
#include "core/ui/poster_designer.h"
#include "tools/widgets/closable_layer.h"
#include "tools/widgets/ui_closable_layer_tool.h"

namespace velmora {

using namespace ui;

namespace {

// Gives the designer whole pixels from a field as it stands; checkClosableLayer looks at the
// fields only when code is generated.
int fieldNumber(const QLineEdit* field) { return int(truncateToInt(parseNumber(utf8(field->text())))); }

// Compares the visible text, so the wording of the combo box entry in the form must match this
// literal or the buttons stop moving together.
bool overlapping(const QComboBox* buttons) { return buttons->currentText() == QStringLiteral("重叠按钮"); }

// An inline picture (data:…;base64,…): decoded here, no fetch.
std::optional<QByteArray> inlinePictureBytes(const QString& address) {
  // Three outcomes: nullopt means this is no inline picture and must be fetched, an empty array
  // covers a data: address without a comma, and otherwise the part after the comma is decoded. In
  // data:image/png;base64,AAAA the head ends in ;base64 and the body gives three zero bytes;
  // without that ending the body is read as percent-encoded.
  const QString text = address.trimmed();
  if (!text.startsWith(QStringLiteral("data:"), Qt::CaseInsensitive)) return std::nullopt;
  const qsizetype comma = text.indexOf(QLatin1Char(','));
  if (comma < 0) return QByteArray();
  const QString head = text.left(comma);
  const QByteArray body = text.mid(comma + 1).toUtf8();
  if (head.endsWith(QStringLiteral(";base64"), Qt::CaseInsensitive)) return QByteArray::fromBase64(body);
  return QByteArray::fromPercentEncoding(body);
}

}  // namespace

ClosableLayerTool::ClosableLayerTool(QWidget* parent)
    : ToolWindow(parent), ui_(std::make_unique<Ui::ClosableLayerTool>()) {
  ui_->setupUi(this);
  applyFieldConventions();

  // The hint is a placeholder, never content; drawn in the tool's green.
  QPlainTextEdit* code = ui_->关闭层代码内容编辑框;
  code->setPlaceholderText(QStringLiteral("请输入代码形式内容..."));
  QPalette palette = code->palette();
  palette.setColor(QPalette::PlaceholderText, QColor(59, 175, 101));
  palette.setColor(QPalette::Text, Qt::black);
  code->setPalette(palette);
  code->hide();

  for (QLabel* label : {ui_->无效果标签, ui_->左右效果标签, ui_->上下效果标签, ui_->渐隐效果标签})
    label->setStyleSheet(QStringLiteral("color:#0066cc; text-decoration:underline;"));
  setupExampleLabel(ui_->无效果标签, QStringLiteral("closable_example_none"));
  setupExampleLabel(ui_->左右效果标签, QStringLiteral("closable_example_scrollx"));
  setupExampleLabel(ui_->上下效果标签, QStringLiteral("closable_example_scrolly"));
  setupExampleLabel(ui_->渐隐效果标签, QStringLiteral("closable_example_fade"));

  PosterDesigner* designer = ui_->海报设计器;
  layerBox_ = designer->addBox(QStringLiteral("图片框_关闭层内容"), QStringLiteral("拖动关闭层，按钮随之移动"));
  expandBox_ = designer->addBox(QStringLiteral("图片框_展开按钮"), QStringLiteral("拖动展开按钮"));
  closeBox_ = designer->addBox(QStringLiteral("图片框_关闭按钮"), QStringLiteral("拖动关闭按钮"));
  for (QLabel* box : {layerBox_, closeBox_, expandBox_}) box->setScaledContents(true);
  closeBox_->setText(QStringLiteral("关"));
  expandBox_->setText(QStringLiteral("开"));
  for (QLabel* box : {closeBox_, expandBox_})
    box->setStyleSheet(QStringLiteral("background:rgba(0,0,0,120); color:#fff; border:1px dashed #fff;"));
  showLayerPicture();

  // Set before setupPicture connects textChanged, so these lines start no load; the loop near the
  // end of the constructor does.
  ui_->背景海报地址编辑框->setText(qstr(settings().get("samples", "closable_poster_picture")));
  ui_->编辑框_关闭层图片->setText(qstr(settings().get("samples", "closable_layer_picture")));
  ui_->编辑框_关闭层跳转链接->setText(qstr(settings().get("samples", "closable_layer_link")));
  ui_->编辑框_关闭按钮图片->setText(qstr(settings().get("samples", "closable_close_picture")));
  ui_->编辑框_展开按钮图片->setText(qstr(settings().get("samples", "closable_expand_picture")));

  // A decoded picture's size goes into its size fields, which size its box.
  setupPicture(poster_, QStringLiteral("海报"), ui_->背景海报地址编辑框, [this](const QImage& picture) {
    ui_->海报设计器->setPoster(picture);
    ui_->背景海报宽度编辑框->setText(QString::number(picture.width()));
    ui_->背景海报高度编辑框->setText(QString::number(picture.height()));
  });
  setupPicture(layer_, QStringLiteral("关闭层图片"), ui_->编辑框_关闭层图片, [this](const QImage& picture) {
    // Kept apart from the box so that leaving code mode can show the picture again, even one that
    // arrived while code mode was on.
    layerPicture_ = picture;
    showLayerPicture();
    ui_->编辑框_关闭层宽度->setText(QString::number(picture.width()));
    ui_->编辑框_关闭层高度->setText(QString::number(picture.height()));
  });
  setupPicture(close_, QStringLiteral("关闭按钮"), ui_->编辑框_关闭按钮图片, [this](const QImage& picture) {
    closeBox_->setStyleSheet({});
    closeBox_->setPixmap(QPixmap::fromImage(picture));
    ui_->编辑框_关闭层按钮宽度->setText(QString::number(picture.width()));
    ui_->编辑框_关闭层按钮高度->setText(QString::number(picture.height()));
  });
  setupPicture(expand_, QStringLiteral("展开按钮"), ui_->编辑框_展开按钮图片, [this](const QImage& picture) {
    expandBox_->setStyleSheet({});
    expandBox_->setPixmap(QPixmap::fromImage(picture));
    ui_->编辑框_展开层按钮宽度->setText(QString::number(picture.width()));
    ui_->编辑框_展开层按钮高度->setText(QString::number(picture.height()));
  });

  for (QLineEdit* f : {ui_->背景海报宽度编辑框, ui_->背景海报高度编辑框, ui_->编辑框_关闭层宽度, ui_->编辑框_关闭层高度,
                       ui_->编辑框_关闭层按钮宽度, ui_->编辑框_关闭层按钮高度, ui_->编辑框_展开层按钮宽度,
                       ui_->编辑框_展开层按钮高度})
    connect(f, &QLineEdit::textChanged, this, &ClosableLayerTool::sizeBoxes);
  for (QLineEdit* f : {ui_->编辑框_关闭层距海报左, ui_->编辑框_关闭层距海报顶, ui_->编辑框_关闭按钮距海报左,
                       ui_->编辑框_关闭按钮距海报顶, ui_->编辑框_展开按钮距海报左, ui_->编辑框_展开按钮距海报顶})
    connect(f, &QLineEdit::textChanged, this, &ClosableLayerTool::placeButtons);
  // Overlapping buttons share their offsets, typed or dragged.
  const std::pair<QLineEdit*, QLineEdit*> pairs[] = {
      {ui_->编辑框_关闭按钮距海报左, ui_->编辑框_展开按钮距海报左},
      {ui_->编辑框_关闭按钮距海报顶, ui_->编辑框_展开按钮距海报顶},
  };
  for (const auto& [a, b] : pairs) {
    connect(a, &QLineEdit::textChanged, this, [this, a, b] { mirrorOffsets(a, b); });
    connect(b, &QLineEdit::textChanged, this, [this, a, b] { mirrorOffsets(b, a); });
  }
  // Choosing the overlap entry copies the close button's offsets over the expand button's, so the
  // close button's place wins. With another entry nothing is copied.
  connect(ui_->组合框_按钮, &QComboBox::currentIndexChanged, this, [this] {
    mirrorOffsets(ui_->编辑框_关闭按钮距海报左, ui_->编辑框_展开按钮距海报左);
    mirrorOffsets(ui_->编辑框_关闭按钮距海报顶, ui_->编辑框_展开按钮距海报顶);
  });

  // During a drag only boxes move. Writing the fields here would run placeButtons, which puts all
  // three boxes back where the half-updated fields say.
  connect(designer, &PosterDesigner::boxMoving, this, [this](QLabel* box, QPoint at) {
    // The layer carries its buttons; an overlapping button carries the other one.
    if (box == layerBox_) {
      closeBox_->move(at + QPoint(fieldNumber(ui_->编辑框_关闭按钮距海报左), fieldNumber(ui_->编辑框_关闭按钮距海报顶)));
      expandBox_->move(at + QPoint(fieldNumber(ui_->编辑框_展开按钮距海报左), fieldNumber(ui_->编辑框_展开按钮距海报顶)));
    } else if (overlapping(ui_->组合框_按钮)) {
      (box == closeBox_ ? expandBox_ : closeBox_)->move(at);
    }
  });
  // The point is a copy, which matters because the first setText runs placeButtons with the new
  // left and the old top; the second then puts the layer and its buttons in their final place.
  connect(designer, &PosterDesigner::boxDropped, this, [this](QLabel* box, QPoint at) {
    if (box == layerBox_) {
      // A pressed box comes to the top; the buttons must stay above the layer to be reached.
      expandBox_->raise();
      // Raised last, so the close button is the one on top where the two buttons overlap.
      closeBox_->raise();
      ui_->编辑框_关闭层距海报左->setText(QString::number(at.x()));
      ui_->编辑框_关闭层距海报顶->setText(QString::number(at.y()));
    } else {
      buttonDropped(box, at);
    }
  });

  connect(ui_->选择框_是否显示展开按钮, &QCheckBox::toggled, this, &ClosableLayerTool::toggleExpand);
  connect(ui_->切换模式选择框, &QCheckBox::toggled, this, &ClosableLayerTool::toggleCodeMode);
  connect(ui_->按钮_清空内容, &QPushButton::clicked, this, &ClosableLayerTool::clearLayerContent);

  // The fields were filled before their signals were connected, so the boxes take their first size
  // and place here.
  sizeBoxes();
  placeButtons();
  for (Picture* p : {&layer_, &poster_, &close_, &expand_}) loadPicture(*p);
  setupGenerator(ui_->按钮_点击生成可关闭代码, [this] { return generation(); },
                 GeneratorOptions().offThread(QStringLiteral("生成中...")).checkFirst([this] {
                   return checkClosableLayer(inputs());
                 }));
}

// Runs before the Picture members and ui_ are destroyed, since the load callbacks use both.
ClosableLayerTool::~ClosableLayerTool() { cancelLoads(); }

void ClosableLayerTool::closeEvent(QCloseEvent* event) {
  // Nothing a running load brings may reach a closed window.
  cancelLoads();
  ToolWindow::closeEvent(event);
}

void ClosableLayerTool::setupPicture(Picture& p, const QString& name, QLineEdit* address,
                                     std::function<void(const QImage&)> shown) {
  // The lambdas below keep a reference to p, so it must live as long as the window and stay at one
  // address. The loader is the window's child and is deleted with it.
  p.name = name;
  p.address = address;
  p.loader = new PictureLoader(this);
  p.shown = std::move(shown);
  connect(p.loader, &PictureLoader::started, this, [this] { status(PictureLoader::loadingText()); });
  connect(p.loader, &PictureLoader::failed, this, [this, &p](const QString& why) { status(p.name + "：" + why); });
  connect(p.loader, &PictureLoader::loaded, this, [this, &p](const QImage& picture) {
    status(QStringLiteral("%1已载入：%2 × %3").arg(p.name).arg(picture.width()).arg(picture.height()));
    p.shown(picture);
  });
  connect(address, &QLineEdit::textChanged, this, [this, &p] { loadPicture(p); });
}

void ClosableLayerTool::loadPicture(Picture& p) {
  // The newest address wins: whatever was under way for this picture is dropped.
  ++p.generation;
  // Setting the flag asks the old decode to stop; the raised counter rejects its result if it
  // finishes anyway.
  if (p.inlineCancel) p.inlineCancel->store(true);
  p.inlineCancel.reset();
  const QString address = p.address->text();
  if (address.trimmed().isEmpty()) {
    p.loader->cancel();  // an emptied field leaves the picture as it was
    return;
  }
  auto bytes = inlinePictureBytes(address);
  if (!bytes) {
    p.loader->load(address);
    return;
  }
  p.loader->cancel();
  status(PictureLoader::loadingText());
  const quint64 mine = p.generation;
  // Shared by the worker, which fills it, and the callback, which reads it afterwards; a local
  // image would be gone by then.
  auto picture = std::make_shared<QImage>();
  p.inlineCancel = startJob(
      this, [bytes = *bytes, picture](JobContext&) { *picture = decodePicture(bytes); },
      [this, &p, mine, picture] {
        // This test must come first. If this load holds 3 and another address is typed, the
        // counter becomes 4, and the callback returns without touching the window or the newer
        // job's cancel flag.
        if (mine != p.generation) return;
        p.inlineCancel.reset();
        if (picture->isNull()) {
          status(p.name + QStringLiteral("：图片无法识别，请检查图片地址"));
          return;
        }
        status(QStringLiteral("%1已载入：%2 × %3").arg(p.name).arg(picture->width()).arg(picture->height()));
        p.shown(*picture);
      });
}

// Raising the counter also covers a decode that is already done but whose callback is still to
// come. Both closeEvent and the destructor call this; the second call finds no inline flags left
// to set.
void ClosableLayerTool::cancelLoads() {
  for (Picture* p : {&poster_, &layer_, &close_, &expand_}) {
    ++p->generation;
    if (p->inlineCancel) p->inlineCancel->store(true);
    p->inlineCancel.reset();
    if (p->loader) p->loader->cancel();
  }
}

void ClosableLayerTool::status(const QString& text) { ui_->海报设计器->statusLine()->setText(text); }

QPoint ClosableLayerTool::layerPos() const {
  return {fieldNumber(ui_->编辑框_关闭层距海报左), fieldNumber(ui_->编辑框_关闭层距海报顶)};
}

// Places all three boxes from the fields: with the layer at 100, 50 and a close offset of 10, 5,
// the close button goes to 110, 55.
void ClosableLayerTool::placeButtons() {
  const QPoint layer = layerPos();
  layerBox_->move(layer);
  closeBox_->move(layer + QPoint(fieldNumber(ui_->编辑框_关闭按钮距海报左), fieldNumber(ui_->编辑框_关闭按钮距海报顶)));
  expandBox_->move(layer + QPoint(fieldNumber(ui_->编辑框_展开按钮距海报左), fieldNumber(ui_->编辑框_展开按钮距海报顶)));
}

// A negative number counts as 0 here, so a typed -5 gives an empty box, not an invalid size. While
// a new picture writes its width and then its height, this runs once per changed field.
void ClosableLayerTool::sizeBoxes() {
  auto size = [](const QLineEdit* w, const QLineEdit* h) {
    return QSize(std::max(0, fieldNumber(w)), std::max(0, fieldNumber(h)));
  };
  ui_->海报设计器->setCanvasSize(size(ui_->背景海报宽度编辑框, ui_->背景海报高度编辑框));
  layerBox_->resize(size(ui_->编辑框_关闭层宽度, ui_->编辑框_关闭层高度));
  closeBox_->resize(size(ui_->编辑框_关闭层按钮宽度, ui_->编辑框_关闭层按钮高度));
  expandBox_->resize(size(ui_->编辑框_展开层按钮宽度, ui_->编辑框_展开层按钮高度));
}

void ClosableLayerTool::showLayerPicture() {
  // In code mode the layer is the seller's HTML, which the designer cannot draw.
  if (ui_->切换模式选择框->isChecked() || layerPicture_.isNull()) {
    layerBox_->setPixmap({});
    layerBox_->setText(ui_->切换模式选择框->isChecked() ? QStringLiteral("关闭层（代码内容）") : QStringLiteral("关闭层"));
    layerBox_->setStyleSheet(QStringLiteral("background:rgba(255,255,255,150); color:#333; border:1px dashed #333;"));
    return;
  }
  layerBox_->setStyleSheet({});
  layerBox_->setPixmap(QPixmap::fromImage(layerPicture_));
}

void ClosableLayerTool::buttonDropped(QLabel* box, QPoint at) {
  // Taken once before any setText, because a changed field moves the boxes again. Dropped at 310,
  // 65 over a layer at 100, 50, the button gets the offset 210, 15.
  const QPoint offset = at - layerBox_->pos();
  const bool both = overlapping(ui_->组合框_按钮);
  if (box == closeBox_ || both) {
    ui_->编辑框_关闭按钮距海报左->setText(QString::number(offset.x()));
    ui_->编辑框_关闭按钮距海报顶->setText(QString::number(offset.y()));
  }
  if (box == expandBox_ || both) {
    ui_->编辑框_展开按钮距海报左->setText(QString::number(offset.x()));
    ui_->编辑框_展开按钮距海报顶->setText(QString::number(offset.y()));
  }
  placeButtons();
}

void ClosableLayerTool::mirrorOffsets(QLineEdit* from, QLineEdit* to) {
  // The equality test ends the loop: setText on one field fires its signal, which calls this with
  // the fields swapped, and by then the texts match.
  if (!overlapping(ui_->组合框_按钮) || to->text() == from->text()) return;
  to->setText(from->text());
}

// Only disables and hides: the expand values stay in the fields, inputs() still reads them and
// layerFills still writes them, but they are no longer checked.
void ClosableLayerTool::toggleExpand(bool on) {
  for (QWidget* w : std::initializer_list<QWidget*>{ui_->编辑框_展开层按钮宽度, ui_->编辑框_展开层按钮高度,
                                                   ui_->编辑框_展开按钮距海报左, ui_->编辑框_展开按钮距海报顶,
                                                   ui_->编辑框_展开按钮图片})
    w->setEnabled(on);
  expandBox_->setVisible(on);
}

// Both modes keep their text while hidden, so switching back loses nothing; inputs() reads both,
// and the flag decides which one is used.
void ClosableLayerTool::toggleCodeMode(bool on) {
  ui_->关闭层代码内容编辑框->setVisible(on);
  for (QWidget* w : std::initializer_list<QWidget*>{ui_->编辑框_关闭层图片, ui_->编辑框_关闭层跳转链接,
                                                   ui_->标签_关闭层图片, ui_->标签_关闭层跳转链接})
    w->setVisible(!on);
  showLayerPicture();
  if (on) ui_->关闭层代码内容编辑框->setFocus();
  else ui_->编辑框_关闭层图片->setFocus();
}

void ClosableLayerTool::clearLayerContent() {
  // Empties the layer content of the current mode; the designer keeps what it shows.
  if (ui_->切换模式选择框->isChecked()) {
    ui_->关闭层代码内容编辑框->clear();
    ui_->关闭层代码内容编辑框->setFocus();
    return;
  }
  ui_->编辑框_关闭层跳转链接->clear();
  // Reaches loadPicture by way of textChanged; an empty address there only cancels the load, so
  // the picture and its size fields stay.
  ui_->编辑框_关闭层图片->clear();
  ui_->编辑框_关闭层图片->setFocus();
}

ClosableLayerInputs ClosableLayerTool::inputs() const {
  ClosableLayerInputs in;
  in.posterWidth = utf8(ui_->背景海报宽度编辑框->text());
  in.posterHeight = utf8(ui_->背景海报高度编辑框->text());
  in.posterAddress = utf8(ui_->背景海报地址编辑框->text());
  in.edition = ui_->旺铺版本组合框->currentIndex() >= 0 ? utf8(ui_->旺铺版本组合框->currentText()) : std::string();
  in.layerWidth = utf8(ui_->编辑框_关闭层宽度->text());
  in.layerHeight = utf8(ui_->编辑框_关闭层高度->text());
  in.layerLeft = utf8(ui_->编辑框_关闭层距海报左->text());
  in.layerTop = utf8(ui_->编辑框_关闭层距海报顶->text());
  in.codeMode = ui_->切换模式选择框->isChecked();
  in.layerPicture = utf8(ui_->编辑框_关闭层图片->text());
  in.layerLink = utf8(ui_->编辑框_关闭层跳转链接->text());
  in.layerCode = utf8(ui_->关闭层代码内容编辑框->toPlainText());
  in.closeWidth = utf8(ui_->编辑框_关闭层按钮宽度->text());
  in.closeHeight = utf8(ui_->编辑框_关闭层按钮高度->text());
  in.closeLeft = utf8(ui_->编辑框_关闭按钮距海报左->text());
  in.closeTop = utf8(ui_->编辑框_关闭按钮距海报顶->text());
  in.closePicture = utf8(ui_->编辑框_关闭按钮图片->text());
  in.showExpand = ui_->选择框_是否显示展开按钮->isChecked();
  in.expandWidth = utf8(ui_->编辑框_展开层按钮宽度->text());
  in.expandHeight = utf8(ui_->编辑框_展开层按钮高度->text());
  in.expandLeft = utf8(ui_->编辑框_展开按钮距海报左->text());
  in.expandTop = utf8(ui_->编辑框_展开按钮距海报顶->text());
  in.expandPicture = utf8(ui_->编辑框_展开按钮图片->text());
  in.effect = ui_->单选框_左右效果->isChecked()   ? LayerEffect::ScrollX
              : ui_->单选框_上下效果->isChecked() ? LayerEffect::ScrollY
              : ui_->单选框_渐隐效果->isChecked() ? LayerEffect::Fade
                                                  : LayerEffect::None;
  in.carousel = ui_->轮播专用选择框1->isChecked();
  return in;
}

Generation ClosableLayerTool::generation() {
  // The function owns copies of the fields and the store, so it can run off the window's thread
  // while the form is edited.
  return [in = inputs(), store = TemplateStore::fromSettings()] {
    if (auto bad = checkClosableLayer(in)) return *bad;
    return generateClosableLayer(in, store);
  };
}

}  // namespace velmora
