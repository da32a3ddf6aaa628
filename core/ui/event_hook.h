#pragma once
// "On this event of that widget, do this" as one call, instead of an event filter class
// (or an eventFilter override) written for each.
#include <QEvent>
#include <QObject>
#include <functional>
#include <type_traits>
#include <utility>

namespace velmora::ui {

// The general form: `handle` sees each event of `type` that `watched` receives, before
// `watched` does, and returns true to consume it. The hook goes with `watched`. Hooks
// installed later run first, as event filters do.
void installEventHook(QObject* watched, QEvent::Type type, std::function<bool(QEvent*)> handle);

// The same for any handler: with or without the event as its argument; one that returns
// no bool lets the event through.
template <typename Handler>
void onEvent(QObject* watched, QEvent::Type type, Handler handle) {
  if constexpr (std::is_invocable_v<Handler&, QEvent*>) {
    if constexpr (std::is_same_v<std::invoke_result_t<Handler&, QEvent*>, bool>) {
      installEventHook(watched, type, std::move(handle));
    } else {
      installEventHook(watched, type, [h = std::move(handle)](QEvent* e) mutable {
        h(e);
        return false;
      });
    }
  } else if constexpr (std::is_same_v<std::invoke_result_t<Handler&>, bool>) {
    installEventHook(watched, type, [h = std::move(handle)](QEvent*) mutable { return h(); });
  } else {
    installEventHook(watched, type, [h = std::move(handle)](QEvent*) mutable {
      h();
      return false;
    });
  }
}

// Whether a mouse event is of the left button (other events: false).
bool isLeftButton(const QEvent* event);

}  // namespace velmora::ui
