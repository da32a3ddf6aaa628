#include "core/ui/screen_fit.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QPointer>
#include <QRect>
#include <QScreen>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>

namespace velmora::ui {
namespace {

const char* const kFitName = "屏幕适配";
const char* const kPaneName = "实时预览面板";

// Watches one window: fits it when it shows and when its preview pane opens, and keeps
// it on its screen when it resizes itself.
class ScreenFit : public QObject {
 public:
  explicit ScreenFit(QWidget* window) : QObject(window), window_(window) {
    setObjectName(QString::fromUtf8(kFitName));
    window->installEventFilter(this);
  }

  void fit(bool laptopCap) {
    if (fitting_ || !window_) return;
    fitting_ = true;
    watchPane();
    // A window opens at its own size, never maximised past what a laptop shows; a window the
    // user maximises later is the screen's size by their choice.
    const Qt::WindowStates large = Qt::WindowMaximized | Qt::WindowFullScreen;
    if (!opened_) {
      opened_ = true;
      if (window_->windowState() & large) window_->setWindowState(window_->windowState() & ~large);
    }
    if (window_->windowState() & large) {
      fitting_ = false;
      return;
    }
    QScreen* screen = window_->screen() ? window_->screen() : QGuiApplication::primaryScreen();
    if (screen) fitOn(screen->availableGeometry(), laptopCap);
    fitting_ = false;
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    // The pane opening widens the window past what a laptop shows: cap it again.
    if (watched == pane_ && event->type() == QEvent::Show) schedule(true);
    // A window that resizes itself (a form switching panels) stays on its screen; a size
    // the user drags is theirs, as long as the screen holds it.
    if (watched == window_ && event->type() == QEvent::Resize && window_->isVisible()) schedule(false);
    return false;
  }

 private:
  void schedule(bool laptopCap) {
    capPending_ = capPending_ || laptopCap;
    if (pending_) return;
    pending_ = true;
    QTimer::singleShot(0, this, [this] {
      pending_ = false;
      const bool cap = capPending_;
      capPending_ = false;
      fit(cap);
    });
  }

  void watchPane() {
    if (pane_) return;
    if (QWidget* pane = window_->findChild<QWidget*>(QString::fromUtf8(kPaneName))) {
      pane_ = pane;
      pane->installEventFilter(this);
    }
  }

  void fitOn(const QRect& available, bool laptopCap) {
    const QSize room = laptopCap ? roomFor(available) : available.size();
    // The window manager's frame, once it is known; before the first show it counts as none.
    const QRect frame = window_->frameGeometry();
    const QSize margins(frame.width() - window_->width(), frame.height() - window_->height());
    const QSize client = (room - margins).expandedTo(QSize(100, 80));

    QSize need = window_->minimumSize();
    if (QLayout* layout = window_->layout()) need = need.expandedTo(layout->totalMinimumSize());
    if (need.width() > client.width() || need.height() > client.height()) scrollContents();

    const QSize target = window_->size().boundedTo(client).expandedTo(window_->minimumSize());
    if (target != window_->size()) window_->resize(target);

    // Inside the available area, the frame's left and top edges first.
    const QRect now = window_->frameGeometry();
    const int x = std::max(available.left(), std::min(now.left(), available.right() + 1 - now.width()));
    const int y = std::max(available.top(), std::min(now.top(), available.bottom() + 1 - now.height()));
    if (x != now.left() || y != now.top()) window_->move(x, y);
  }

  // The form moves into a scroll area as it is: its layout and every widget of its own,
  // so a form that cannot shrink to the screen keeps all its controls reachable.
  void scrollContents() {
    if (scrolled_) return;
    scrolled_ = true;
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("可滚动表单"));
    const QRect placed = window_->childrenRect();
    const QSize laidOut = window_->size().expandedTo(QSize(placed.right() + 1, placed.bottom() + 1));
    moveForm(window_, content);
    if (!content->layout()) content->setMinimumSize(laidOut);  // a form placed by hand keeps its size
    // A window fixed to its size hands that size to the form and becomes resizable.
    content->setMinimumSize(content->minimumSize().expandedTo(window_->minimumSize()));
    if (window_->maximumSize() != QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX)) content->setMaximumSize(window_->maximumSize());
    window_->setMinimumSize(0, 0);
    window_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);

    auto* area = new QScrollArea(window_);
    area->setObjectName(QStringLiteral("表单滚动区"));
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setWidget(content);
    auto* outer = new QVBoxLayout(window_);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(area);
  }

  QPointer<QWidget> window_;
  QPointer<QWidget> pane_;
  bool fitting_ = false;
  bool pending_ = false;
  bool capPending_ = false;
  bool scrolled_ = false;
  bool opened_ = false;
};

}  // namespace

void moveForm(QWidget* from, QWidget* into) {
  // Moving a widget to a new parent drops its focus: the window's choice is put back.
  QPointer<QWidget> focused = from->focusWidget();
  const QList<QWidget*> loose = from->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  if (QLayout* layout = from->layout()) into->setLayout(layout);  // takes the widgets it manages along
  for (QWidget* w : loose) {
    if (w->isWindow() || w->parentWidget() != from) continue;
    const QRect at = w->geometry();
    const bool hidden = w->isHidden();
    w->setParent(into);
    w->setGeometry(at);
    w->setVisible(!hidden);
  }
  if (focused) focused->setFocus();
}

QSize roomFor(const QRect& available) { return available.size().boundedTo(kLargestWindow); }

void fitToScreen(QWidget* window) {
  // One watcher per window, found by name (it carries no meta-object of its own).
  auto* fit = static_cast<ScreenFit*>(window->findChild<QObject*>(QString::fromUtf8(kFitName), Qt::FindDirectChildrenOnly));
  if (!fit) fit = new ScreenFit(window);
  fit->fit(true);
}

}  // namespace velmora::ui
