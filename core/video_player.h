#pragma once
// The player a video block writes: an HTML5 video that today's browsers play, or, for a
// Flash file, the Flash embed it always was (current browsers no longer play it; the
// tool's window says so).
#include <string>
#include <string_view>

namespace velmora {

// Whether an address names a Flash file: its path, before any query or fragment, ends
// in ".swf" (any case).
bool isFlashAddress(std::string_view address);

struct VideoPlayer {
  std::string address{};              // as typed; escaped here for its attribute
  std::string width{}, height{};      // the numbers the tool computed, as text
  std::string poster{};               // a picture shown until the video plays; may be empty
  // The Flash form's parameters, kept as each tool wrote them.
  std::string flashMode = "transparent";
  std::string flashVars = "scene=taobao_shop";  // already in attribute form
  bool flashFullScreen = true;
  std::string flashPluginPage{};  // pluginspage, when the tool writes one
};

// `<video src muted autoplay loop playsinline>` at the given size (with the poster when
// there is one) for a video address; the void Flash `<embed>`, with no end tag, for a
// ".swf" address.
std::string videoPlayerMarkup(const VideoPlayer& player);

}  // namespace velmora
