/*
 * Lets a plain callback act as a Qt event filter. installEventHook wraps the callback in a small
 * QObject that filters one event type on one watched object.
 */
#include "core/ui/event_hook.h"

#include <QMouseEvent>

namespace velmora::ui {

namespace {

class EventHook : public QObject {
 public:
  // Being a child of watched, the hook is deleted with it and needs no other owner.
  EventHook(QObject* watched, QEvent::Type type, std::function<bool(QEvent*)> handle)
      : QObject(watched), type_(type), handle_(std::move(handle)) {}
  bool eventFilter(QObject*, QEvent* event) override { return event->type() == type_ && handle_(event); }

 private:
  QEvent::Type type_;
  std::function<bool(QEvent*)> handle_;
};

}  // namespace

void installEventHook(QObject* watched, QEvent::Type type, std::function<bool(QEvent*)> handle) {
  watched->installEventFilter(new EventHook(watched, type, std::move(handle)));
}

bool isLeftButton(const QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
      // The cast is valid only for the types listed above, which Qt delivers as QMouseEvent.
      return static_cast<const QMouseEvent*>(event)->button() == Qt::LeftButton;
    default:
      return false;
  }
}

}  // namespace velmora::ui
