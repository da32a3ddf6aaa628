#include "core/ui/readable_fields.h"

#include <QAction>
#include <QBuffer>
#include <QColor>
#include <QEvent>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QRegularExpression>

#include "core/settings.h"
#include "core/ui/event_hook.h"
#include "core/ui/picture_decoder.h"
#include "core/ui/qt_text.h"

namespace velmora::ui {
namespace {

const char* const kReadableProperty = "velmoraReadable";

bool isHexColour(const QString& t) {
  static const QRegularExpression hex(QStringLiteral("^#(?:[0-9a-fA-F]{3}|[0-9a-fA-F]{6})$"));
  return hex.match(t.trimmed()).hasMatch();
}

bool isDataPicture(const QString& t) { return t.startsWith(QStringLiteral("data:image/"), Qt::CaseInsensitive); }

QImage decodeDataPicture(const QString& t) {
  const qsizetype comma = t.indexOf(QLatin1Char(','));
  if (comma < 0) return {};
  const QString head = t.left(comma);
  const QByteArray body = t.mid(comma + 1).toLatin1();
  const QByteArray bytes = head.endsWith(QStringLiteral(";base64"), Qt::CaseInsensitive)
                               ? QByteArray::fromBase64(body)
                               : QByteArray::fromPercentEncoding(body);
  // A vector picture (the built-in arrows) is drawn at thumbnail size, so it never takes
  // more than that; every other picture goes through the one decoder and its limit.
  if (head.contains(QStringLiteral("svg"), Qt::CaseInsensitive)) {
    QByteArray data = bytes;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "svg");
    const QSize size = reader.size();
    if (size.isEmpty()) return {};
    reader.setScaledSize(size.scaled(16, 16, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    return reader.read();
  }
  return picture::decode(bytes).image;
}

QIcon swatch(const QColor& c) {
  QPixmap pm(14, 14);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QColor(0x88, 0x88, 0x88));
  p.setBrush(c);
  p.drawRoundedRect(QRectF(0.5, 0.5, 13, 13), 2, 2);
  return QIcon(pm);
}

QIcon thumbnail(const QImage& image) {
  QPixmap pm(16, 16);
  pm.fill(QColor(0xEE, 0xEE, 0xEE));
  QPainter p(&pm);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  if (!image.isNull()) {
    const QImage scaled = image.scaled(16, 16, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    p.drawImage((16 - scaled.width()) / 2, (16 - scaled.height()) / 2, scaled);
  } else {
    p.setPen(QColor(0x99, 0x99, 0x99));
    p.drawRect(2, 2, 11, 11);
  }
  return QIcon(pm);
}

class Readable : public QObject {
 public:
  explicit Readable(QLineEdit* field) : QObject(field), field_(field) {
    marker_ = field->addAction(QIcon(), QLineEdit::LeadingPosition);
    marker_->setVisible(false);
    name_ = new QLabel(field);
    name_->setAttribute(Qt::WA_TransparentForMouseEvents);
    name_->setStyleSheet(QStringLiteral("color:#555; background:palette(base); padding-left:2px;"));
    name_->hide();
    onEvent(field, QEvent::FocusIn, [this] { name_->hide(); });
    onEvent(field, QEvent::FocusOut, [this] {
      field_->setCursorPosition(0);
      update();
    });
    onEvent(field, QEvent::Resize, [this] { place(); });
    onEvent(field, QEvent::Show, [this] { place(); });
    connect(field, &QLineEdit::textChanged, this, [this] { update(); });
    update();
  }

 private:
  void update() {
    const QString text = field_->text();
    if (isHexColour(text)) {
      marker_->setIcon(swatch(QColor(text.trimmed())));
      marker_->setToolTip(text.trimmed());
      marker_->setVisible(true);
      name_->hide();
    } else if (isDataPicture(text)) {
      marker_->setIcon(thumbnail(decodeDataPicture(text)));
      marker_->setVisible(true);
      name_->setText(builtInPictureName(text));
      name_->setToolTip(QStringLiteral("内置图片；点击后可改为自己的图片地址"));
      name_->setVisible(!field_->hasFocus());
      place();
    } else {
      marker_->setVisible(false);
      name_->hide();
    }
    // A long address the program put in shows where it starts (never while typing).
    if (!field_->hasFocus() && !field_->isModified()) field_->setCursorPosition(0);
  }

  void place() {
    // Over the text area only, right of the thumbnail.
    const QRect r = field_->rect().adjusted(24, 2, -2, -2);
    name_->setGeometry(r);
  }

  QLineEdit* field_;
  QAction* marker_;
  QLabel* name_;
};

}  // namespace

QString builtInPictureName(const QString& text) {
  if (!isDataPicture(text)) return {};
  struct Known {
    const char* key;
    const char* name;
  };
  static const Known known[] = {
      {"carousel_left_arrow", "默认左箭头"}, {"carousel_right_arrow", "默认右箭头"},
      {"sidebar_left_arrow", "默认左箭头"},  {"sidebar_right_arrow", "默认右箭头"},
  };
  const std::string value = utf8(text.trimmed());
  for (const Known& k : known)
    if (settings().address(k.key) == value) return QString::fromUtf8(k.name);
  return QStringLiteral("内置图片");
}

void makeReadable(QLineEdit* field) {
  if (!field || field->property(kReadableProperty).toBool()) return;
  field->setProperty(kReadableProperty, true);
  new Readable(field);
}

}  // namespace velmora::ui
