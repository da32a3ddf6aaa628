#include "core/ui/readable_fields.h"

#include <QAction>
#include <QBuffer>
#include <QColor>
#include <QEvent>
#include <QImage>
#include <QFocusEvent>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <functional>
#include <utility>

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

// Whether the seller is working in a field: from a click, a key or a focus they move
// there, until the focus leaves it. The focus a window hands its first field when it
// opens, or gives back when it is activated again, is not editing: the tidy form stays
// until the seller acts.
class Editing : public QObject {
 public:
  Editing(QWidget* field, std::function<void()> changed) : QObject(field), changed_(std::move(changed)) {
    onEvent(field, QEvent::FocusIn, [this](QEvent* e) {
      if (!byTheWindow(static_cast<QFocusEvent*>(e)->reason())) set(true);
    });
    onEvent(field, QEvent::FocusOut, [this](QEvent* e) {
      if (!byTheWindow(static_cast<QFocusEvent*>(e)->reason())) set(false);
    });
    onEvent(field, QEvent::KeyPress, [this](QEvent* e) {
      if (edits(static_cast<QKeyEvent*>(e))) set(true);
    });
    onEvent(field, QEvent::MouseButtonPress, [this] { set(true); });
  }

  bool on() const { return on_; }
  void set(bool on) {
    if (on == on_) return;
    on_ = on;
    changed_();
  }

 private:
  static bool byTheWindow(Qt::FocusReason reason) {
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason || reason == Qt::MenuBarFocusReason;
  }
  // Keys that move on, close or run the window's action leave the field as it is shown.
  static bool edits(const QKeyEvent* e) {
    switch (e->key()) {
      case Qt::Key_Tab: case Qt::Key_Backtab: case Qt::Key_Escape: case Qt::Key_Return: case Qt::Key_Enter:
      case Qt::Key_Shift: case Qt::Key_Control: case Qt::Key_Alt: case Qt::Key_Meta:
        return false;
      default:
        return true;
    }
  }

  std::function<void()> changed_;
  bool on_ = false;
};

class Readable : public QObject {
 public:
  explicit Readable(QLineEdit* field) : QObject(field), field_(field) {
    marker_ = field->addAction(QIcon(), QLineEdit::LeadingPosition);
    marker_->setVisible(false);
    name_ = new QLabel(field);
    name_->setAttribute(Qt::WA_TransparentForMouseEvents);
    name_->setStyleSheet(QStringLiteral("color:#555; background:palette(base); padding-left:2px;"));
    name_->hide();
    editing_ = new Editing(field, [this] {
      if (!editing_->on()) field_->setCursorPosition(0);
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
      name_->setVisible(!editing_->on());
      place();
    } else {
      marker_->setVisible(false);
      name_->hide();
    }
    // A long address the program put in shows where it starts (never while typing).
    if (!editing_->on() && !field_->isModified()) field_->setCursorPosition(0);
  }

  void place() {
    // Over the text area only, right of the thumbnail.
    const QRect r = field_->rect().adjusted(24, 2, -2, -2);
    name_->setGeometry(r);
  }

  QLineEdit* field_;
  QAction* marker_;
  QLabel* name_;
  Editing* editing_;
};

// The list's lines as a seller reads them: a built-in picture as its thumbnail and name,
// every other line as it is. Lies over the text box's text area while the seller is not
// editing; a click on a line puts the cursor there.
class ReadableList : public QObject {
 public:
  // Past this many lines the box is shown as it is: the tidy form is for lists a seller
  // reads, not for pasted pages.
  static constexpr int kMostLines = 2000;
  // Thumbnails are drawn for this many pictures; later ones get the empty frame.
  static constexpr int kMostThumbnails = 200;

  explicit ReadableList(QPlainTextEdit* box) : QObject(box), box_(box) {
    view_ = new QListWidget(box);
    view_->setObjectName(QStringLiteral("可读列表"));
    view_->setFocusPolicy(Qt::NoFocus);
    view_->setFrameShape(QFrame::NoFrame);
    view_->setIconSize(QSize(16, 16));
    view_->setUniformItemSizes(true);
    // A long address of the seller's own ends in "…"; clicking it shows it whole.
    view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view_->setSelectionMode(QAbstractItemView::NoSelection);
    view_->setToolTip(QStringLiteral("内置图片；点击后可改为自己的图片地址"));
    view_->hide();
    // A press goes to the line under it in the box itself.
    onEvent(view_->viewport(), QEvent::MouseButtonPress, [this](QEvent* e) {
      const QListWidgetItem* item = view_->itemAt(static_cast<QMouseEvent*>(e)->position().toPoint());
      edit(item ? view_->row(item) : -1);
      return true;
    });
    editing_ = new Editing(box, [this] { refresh(); });
    onEvent(box, QEvent::Resize, [this] { place(); });
    onEvent(box, QEvent::Show, [this] { place(); });
    // A programmatic change (a load, a sample) is shown once the event loop turns; typing
    // happens while the tidy form is away and costs nothing here.
    connect(box, &QPlainTextEdit::textChanged, this, [this] {
      if (editing_->on() || pending_) return;
      pending_ = true;
      QTimer::singleShot(0, this, [this] {
        pending_ = false;
        refresh();
      });
    });
    refresh();
  }

 private:
  void refresh() {
    const bool shown = !editing_->on() && rebuild();
    // The box's own bars would show beside the view's: they are off while it lies there.
    if (shown && !barsSaved_) {
      barsSaved_ = true;
      bars_ = {box_->horizontalScrollBarPolicy(), box_->verticalScrollBarPolicy()};
      box_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
      box_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    } else if (!shown && barsSaved_) {
      barsSaved_ = false;
      box_->setHorizontalScrollBarPolicy(bars_.first);
      box_->setVerticalScrollBarPolicy(bars_.second);
    }
    if (!shown) {
      view_->hide();
      return;
    }
    place();
    view_->show();
    view_->raise();
  }

  // Fills the view from the box; false when the box holds no built-in picture to tidy.
  bool rebuild() {
    const QTextDocument* doc = box_->document();
    view_->clear();
    if (doc->blockCount() > kMostLines) return false;
    bool any = false;
    int pictures = 0;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
      const QString line = b.text();
      if (!isDataPicture(line.trimmed())) {
        view_->addItem(line);
        continue;
      }
      any = true;
      ++pictures;
      QString name = builtInPictureName(line);
      if (name == QStringLiteral("内置图片")) name += QStringLiteral(" %1").arg(pictures);
      const QImage picture = pictures <= kMostThumbnails ? decodeDataPicture(line.trimmed()) : QImage();
      auto* item = new QListWidgetItem(thumbnail(picture), name);
      item->setForeground(QColor(0x55, 0x55, 0x55));
      view_->addItem(item);
    }
    if (!any) view_->clear();
    return any;
  }

  // Inside the frame, over the box's own scroll bars too: the view scrolls by itself.
  void place() { view_->setGeometry(box_->contentsRect()); }

  // The seller edits the box at the start of this line (-1: at the end of the text).
  void edit(int line) {
    editing_->set(true);
    box_->setFocus(Qt::MouseFocusReason);
    QTextCursor cursor(box_->document());
    if (const QTextBlock block = box_->document()->findBlockByNumber(line); line >= 0 && block.isValid())
      cursor.setPosition(block.position());
    else
      cursor.movePosition(QTextCursor::End);
    box_->setTextCursor(cursor);
    box_->centerCursor();
  }

  QPlainTextEdit* box_;
  QListWidget* view_;
  Editing* editing_;
  bool pending_ = false;
  bool barsSaved_ = false;
  std::pair<Qt::ScrollBarPolicy, Qt::ScrollBarPolicy> bars_{Qt::ScrollBarAsNeeded, Qt::ScrollBarAsNeeded};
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

void makeReadable(QPlainTextEdit* list) {
  if (!list || list->property(kReadableProperty).toBool()) return;
  list->setProperty(kReadableProperty, true);
  new ReadableList(list);
}

}  // namespace velmora::ui
