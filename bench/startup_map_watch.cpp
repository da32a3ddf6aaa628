// For bench/startup_probe.py: watches the X display for the first top-level window to be
// mapped and prints the wall clock when it is ("first-map <ns>"), then leaves. It prints
// "ready" once it listens, so the probe starts the program only after that. With --hold
// it only stays connected until it is killed: a display whose last client leaves may
// start over, and a launch in that moment cannot open it.
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>

int main(int argc, char** argv) {
  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(c)) {
    std::fprintf(stderr, "cannot open the display\n");
    return 1;
  }
  if (argc > 1 && std::strcmp(argv[1], "--hold") == 0) {
    std::printf("ready\n");
    std::fflush(stdout);
    // No events were asked for: this returns only when the connection is gone.
    while (xcb_generic_event_t* event = xcb_wait_for_event(c)) std::free(event);
    xcb_disconnect(c);
    return 0;
  }
  xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
  const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(c, screen->root, XCB_CW_EVENT_MASK, &mask);
  // A round trip, so the server has taken the mask before the program is started.
  std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
  std::printf("ready\n");
  std::fflush(stdout);
  while (xcb_generic_event_t* raw = xcb_wait_for_event(c)) {
    std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> event(raw, &std::free);
    if ((event->response_type & 0x7f) != XCB_MAP_NOTIFY) continue;
    // Menus and tooltips bypass the window manager; the main window does not.
    if (reinterpret_cast<xcb_map_notify_event_t*>(raw)->override_redirect) continue;
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    std::printf("first-map %lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
    std::fflush(stdout);
    break;
  }
  xcb_disconnect(c);
  return 0;
}
