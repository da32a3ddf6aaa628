/*
 * Shows the help notes and paints their pictures in code instead of loading image files. The
 * constructor reads the account name from the settings, draws a pixmap to the size of its label
 * and ties two of the pictures to contactSupport() and joinGroups(). Those handlers read their
 * addresses again at click time and do nothing when none is configured. closeEvent() brings the
 * main window back, which is why the base class is told not to.
 */
#include "app/help_window.h"

#include <QCloseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <utility>

#include "app/share_links.h"
#include "app/tray_icon.h"
#include "app/ui_help_window.h"
#include "core/settings.h"
#include "core/ui/event_hook.h"
#include "core/ui/operations.h"

namespace velmora {

using namespace ui;

namespace {

const QColor kRed(0xE8, 0x4A, 0x3C), kBlue(0x2F, 0x80, 0xED), kGreen(0x1A, 0xAD, 0x5B), kInk(0x3A, 0x43, 0x56);

// Sizes are in pixels, not points, so text keeps its fit in pictures drawn at fixed pixel offsets.
QFont pixelFont(const QFont& base, int px, bool bold = false) {
  QFont f = base;
  f.setPixelSize(px);
  f.setBold(bold);
  return f;
}

QPixmap canvas(QSize size) {
  QPixmap pm(size);
  pm.fill(Qt::transparent);
  return pm;
}

// A speech bubble, the mark of a chat contact.
void drawBubble(QPainter& p, const QRectF& r, const QColor& fill) {
  QPainterPath path;
  // The body takes the top 78% of the height and the tail starts 24% above the bottom, so the two
  // overlap by 2%. For a height of 50 the body ends at 39 and the tail begins at 38.
  path.addRoundedRect(r.adjusted(0, 0, 0, -r.height() * 0.22), r.height() * 0.3, r.height() * 0.3);
  QPolygonF tail;
  tail << QPointF(r.left() + r.width() * 0.25, r.bottom() - r.height() * 0.24)
       << QPointF(r.left() + r.width() * 0.18, r.bottom())
       << QPointF(r.left() + r.width() * 0.48, r.bottom() - r.height() * 0.24);
  path.addPolygon(tail);
  p.setPen(Qt::NoPen);
  p.setBrush(fill);
  // simplified() merges the overlapping outlines; under the path's odd-even fill the shared area
  // would otherwise be left as a hole.
  p.drawPath(path.simplified());
}

QPixmap contactBadge(QSize size, const QFont& font) {
  QPixmap pm = canvas(size);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF r(0.5, 2.5, size.width() - 1.0, size.height() - 5.0);
  p.setPen(Qt::NoPen);
  p.setBrush(kBlue);
  p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
  // The bubble is a square 3 pixels in from the pill's top and bottom. A badge 20 high has a pill
  // of 15 and so a bubble of 9, and the text's area begins 14 from the pill's left edge.
  const qreal h = r.height() - 6;
  drawBubble(p, QRectF(r.left() + 4, r.top() + 3, h, h), Qt::white);
  p.setPen(Qt::white);
  p.setFont(pixelFont(font, 10, true));
  p.drawText(r.adjusted(h + 5, 0, -3, 0), Qt::AlignCenter, QStringLiteral("在线"));
  return pm;
}

QPixmap groupBadge(QSize size, const QFont& font) {
  QPixmap pm = canvas(size);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF r(0.5, 0.5, size.width() - 1.0, size.height() - 1.0);
  QLinearGradient g(0, 0, 0, size.height());
  g.setColorAt(0, QColor(0xFF, 0x7A, 0x45));
  g.setColorAt(1, kRed);
  p.setPen(Qt::NoPen);
  p.setBrush(g);
  p.drawRoundedRect(r, 5, 5);
  // Three heads: a group.
  p.setBrush(Qt::white);
  const qreal cy = r.center().y();
  for (int i = 0; i < 3; ++i) {
    // Centres fall at 12, 19 and 26; the middle head is full size and opaque, the outer two are
    // smaller and fainter.
    const qreal cx = 12 + i * 7;
    const qreal big = i == 1 ? 1.0 : 0.8;
    p.setOpacity(i == 1 ? 1.0 : 0.75);
    p.drawEllipse(QPointF(cx, cy - 4 * big), 3.2 * big, 3.2 * big);
    // Angles count in sixteenths of a degree: 180 * 16 is the upper half of the ellipse, which
    // makes the shoulders.
    p.drawPie(QRectF(cx - 6 * big, cy + 1, 12 * big, 10 * big), 0, 180 * 16);
  }
  p.setOpacity(1);
  p.setPen(Qt::white);
  p.setFont(pixelFont(font, 13, true));
  p.drawText(r.adjusted(34, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("加入交流群"));
  return pm;
}

// The public account's card: its name, to be searched in the messenger.
QPixmap accountCard(QSize size, const QFont& font, const QString& account) {
  QPixmap pm = canvas(size);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF r(0.5, 0.5, size.width() - 1.0, size.height() - 1.0);
  p.setPen(QColor(0xD5, 0xDA, 0xE3));
  p.setBrush(Qt::white);
  p.drawRoundedRect(r, 6, 6);
  QPainterPath card;
  card.addRoundedRect(r, 6, 6);
  p.save();
  // The clip gives the square-cornered green band the card's rounded top corners; restore() lifts
  // it before the text.
  p.setClipPath(card);
  p.fillRect(QRectF(r.left(), r.top(), r.width(), 30), kGreen);
  p.restore();
  p.setPen(Qt::white);
  p.setFont(pixelFont(font, 13, true));
  p.drawText(QRectF(r.left(), r.top(), r.width(), 30), Qt::AlignCenter, QStringLiteral("微信公众号"));
  // Two overlapping bubbles.
  drawBubble(p, QRectF(r.center().x() - 30, 40, 40, 32), kGreen);
  drawBubble(p, QRectF(r.center().x() - 6, 52, 36, 28), QColor(0x7E, 0xD3, 0x9A));
  p.setBrush(Qt::white);
  p.setPen(Qt::NoPen);
  for (qreal x : {r.center().x() - 18, r.center().x() - 4}) p.drawEllipse(QPointF(x, 52), 2.5, 2.5);
  p.setPen(kInk);
  p.setFont(pixelFont(font, 11));
  p.drawText(QRectF(r.left() + 4, 90, r.width() - 8, 18), Qt::AlignCenter, QStringLiteral("微信搜索关注"));
  p.setPen(kGreen);
  p.setFont(pixelFont(font, 12, true));
  p.drawText(QRectF(r.left() + 4, 108, r.width() - 8, 34), Qt::AlignCenter | Qt::TextWordWrap, account);
  return pm;
}

// A shop-front awning over a palette: what the program is for.
QPixmap decoration(QSize size, const QFont& font) {
  QPixmap pm = canvas(size);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  const qreal w = size.width(), h = size.height();
  QLinearGradient g(0, 0, w, 0);
  g.setColorAt(0, QColor(0xFF, 0xF4, 0xF2));
  g.setColorAt(1, QColor(0xEE, 0xF5, 0xFE));
  p.setPen(Qt::NoPen);
  p.setBrush(g);
  p.drawRoundedRect(QRectF(0, 0, w, h), 8, 8);
  // Awning stripes.
  const qreal aw = 70, ax = 12, ay = 10;
  // Five stripes of 70 / 5 = 14 pixels, red at 0, 2 and 4 and white between. Each joins a
  // rectangle with an ellipse that hangs 6 pixels lower.
  for (int i = 0; i < 5; ++i) {
    p.setBrush(i % 2 ? QColor(Qt::white) : kRed);
    QPainterPath scallop;
    scallop.addRect(QRectF(ax + i * aw / 5, ay, aw / 5, 16));
    scallop.addEllipse(QRectF(ax + i * aw / 5, ay + 10, aw / 5, 12));
    p.drawPath(scallop.simplified());
  }
  p.setBrush(QColor(0xFF, 0xFF, 0xFF));
  p.setPen(QPen(QColor(0xD5, 0xDA, 0xE3), 1));
  // Wall and door both end 8 pixels above the picture's bottom. At a height of 90 the wall runs
  // from 32 to 82 and the door from 40 to 82.
  p.drawRect(QRectF(ax + 4, ay + 22, aw - 8, h - ay - 30));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0xFF, 0xD2, 0x4A));
  p.drawRect(QRectF(ax + 12, ay + 30, 18, h - ay - 38));
  p.setBrush(kBlue);
  p.drawRect(QRectF(ax + 36, ay + 30, 22, 18));
  p.setPen(kRed);
  p.setFont(pixelFont(font, 16, true));
  p.drawText(QRectF(96, 12, w - 104, 26), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Velmora装修助手"));
  p.setPen(kInk);
  p.setFont(pixelFont(font, 12));
  p.drawText(QRectF(96, 40, w - 100, 30), Qt::AlignLeft | Qt::AlignVCenter,
             QStringLiteral("天猫淘宝京东 装修好帮手"));
  return pm;
}

}  // namespace

HelpWindow::HelpWindow(QWidget* parent) : ToolWindow(parent), ui_(std::make_unique<Ui::HelpWindow>()) {
  ui_->setupUi(this);
  setObjectName(QStringLiteral("HelpWindow"));
  setWindowTitle(QStringLiteral("☆软件帮助说明☆"));
  setWindowIcon(velmoraIcon());
  setFixedSize(size());
  // It shows the main window itself when it closes, without centring it.
  setRestoresMainWindow(false);

  const QString account = [] {
    const QString a = qstr(settings().address("wechat_account"));
    return a.isEmpty() ? QString::fromUtf8(share::kProductName.data(), qsizetype(share::kProductName.size())) : a;
  }();
  for (QLabel* l : {ui_->透明标签1, ui_->透明标签2, ui_->透明标签3, ui_->透明标签4, ui_->透明标签19}) {
    l->setAttribute(Qt::WA_TranslucentBackground);
    l->setStyleSheet(QStringLiteral("color:#3a4356;"));
  }
  ui_->透明标签19->setStyleSheet(QStringLiteral("color:#8a93a3;"));
  placeContactPicture();
  ui_->加入QQ群->setPixmap(groupBadge(ui_->加入QQ群->size(), font()));
  ui_->图片框2->setPixmap(accountCard(ui_->图片框2->size(), font(), account));
  ui_->图片框3->setPixmap(decoration(ui_->图片框3->size(), font()));
  const std::pair<QLabel*, void (HelpWindow::*)()> pictures[] = {{ui_->QQ在线图片框1, &HelpWindow::contactSupport},
                                                                   {ui_->加入QQ群, &HelpWindow::joinGroups}};
  for (const auto& [picture, act] : pictures) {
    picture->setCursor(Qt::PointingHandCursor);
    // act = act makes an ordinary copy, since a structured binding could not be captured by name
    // before C++20.
    onEvent(picture, QEvent::MouseButtonRelease, [this, act = act](QEvent* e) {
      if (!isLeftButton(e)) return false;
      (this->*act)();
      return true;
    });
  }

  // The forum's address is the site's, so the link opens it here; the shared set-up
  // gives it the flashing timer.
  QLabel* forum = ui_->点击访问论坛超级链接框1;
  setupTutorialLink(forum, QString());
  // The timer can be found only after the set-up call above, so the order matters; the check
  // covers a set-up that made none.
  if (auto* timer = forum->findChild<QTimer*>()) timer->setObjectName(QStringLiteral("点击访问论坛时钟1"));
  connect(forum, &QLabel::linkActivated, this, [] {
    if (!trim(settings().address("website")).empty())
      openAddress(qstr(share::forumPage(share::Config::fromSettings(settings()))));
  });
}

HelpWindow::~HelpWindow() = default;

void HelpWindow::placeContactPicture() {
  // The picture sits in the blank stretch of the feedback line, wherever the font puts it.
  QLabel* line = ui_->透明标签3;
  const QFontMetrics fm(line->font());
  const QString text = line->text();
  // Measures the text before the first space. With no space, indexOf() gives -1 and left(-1)
  // returns the whole text, so the picture goes after the line's end.
  const int lead = fm.horizontalAdvance(text.left(text.indexOf(QLatin1Char(' '))));
  int blanks = 0;
  for (int i = text.indexOf(QLatin1Char(' ')); i >= 0 && i < text.size() && text[i] == QLatin1Char(' '); ++i) ++blanks;
  const int width = fm.horizontalAdvance(QString(blanks, QLatin1Char(' ')));
  QLabel* picture = ui_->QQ在线图片框1;
  // Leaves 2 pixels free on either side of the gap: a gap 60 wide gives a picture of 56. Below 44
  // the minimum of 40 applies, and the picture can reach past a narrow gap.
  picture->setGeometry(line->x() + lead + 2, line->y(), qMax(40, width - 4), line->height());
  picture->setPixmap(contactBadge(picture->size(), font()));
  picture->raise();
}

void HelpWindow::contactSupport() {
  const QString address = qstr(trim(settings().address("support_contact")));
  if (address.isEmpty()) return;  // not configured: nothing to say, nothing to open
  showMessage(QStringLiteral("请直接表明问题，谢谢配合！\r\n本软件以外的问题拒绝回答！"), QStringLiteral("温馨提示！"));
  openAddress(address);
}

void HelpWindow::joinGroups() {
  const QString first = qstr(trim(settings().address("user_group_1")));
  const QString second = qstr(trim(settings().address("user_group_2")));
  // One configured group is enough to go on, so either address may be empty in the two calls
  // below.
  if (first.isEmpty() && second.isEmpty()) return;
  showMessage(QStringLiteral("请遵守群规则，谢谢配合！\r\n禁止一切广告，敬请谅解！"), QStringLiteral("温馨提示！"));
  openAddress(first);
  openAddress(second);
}

void HelpWindow::closeEvent(QCloseEvent* event) {
  ToolWindow::closeEvent(event);
  // The base class handles the event first; if it is left not accepted, this window stays open and
  // the main window is not shown.
  if (event->isAccepted()) showMainWindow();
}

}  // namespace velmora
