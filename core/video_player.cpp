/*
 * Builds the HTML for one video block. videoPlayerMarkup asks isFlashAddress about the address and
 * returns an embed tag for a Flash file or a video tag for anything else, both with the same
 * escaped size attributes. Nothing is kept between calls.
 */
#include "core/video_player.h"

#include "core/markup_escape.h"

namespace velmora {

bool isFlashAddress(std::string_view address) {
  // Cutting at the first "?" or "#" makes "a.swf?v=2" count as Flash, while "a.mp4?x=.swf" does
  // not.
  const std::size_t end = address.find_first_of("?#");
  if (end != std::string_view::npos) address = address.substr(0, end);
  if (address.size() < 4) return false;
  const std::string_view tail = address.substr(address.size() - 4);
  for (std::size_t i = 0; i < 4; ++i) {
    const char c = tail[i] >= 'A' && tail[i] <= 'Z' ? char(tail[i] - 'A' + 'a') : tail[i];
    if (c != ".swf"[i]) return false;
  }
  return true;
}

std::string videoPlayerMarkup(const VideoPlayer& p) {
  const std::string size =
      " width=\"" + escapeAttribute(p.width) + "\" height=\"" + escapeAttribute(p.height) + "\"";
  if (isFlashAddress(p.address)) {
    std::string out = "<embed src=\"" + escapeAttribute(p.address) + "\"" + size +
                      " type=\"application/x-shockwave-flash\" quality=\"high\" wmode=\"" + p.flashMode + "\"";
    if (p.flashFullScreen) out += " allowfullscreen=\"true\"";
    // flashVars arrives in attribute form, so escaping it here would encode its ampersands twice.
    out += " allowscriptaccess=\"never\" flashvars=\"" + p.flashVars + "\"";
    if (!p.flashPluginPage.empty()) out += " pluginspage=\"" + escapeAttribute(p.flashPluginPage) + "\"";
    return out + ">";
  }
  // Browsers start only a muted video by themselves; playsinline keeps phones from
  // taking it full screen.
  std::string out = "<video src=\"" + escapeAttribute(p.address) + "\"" + size;
  if (!p.poster.empty()) out += " poster=\"" + escapeAttribute(p.poster) + "\"";
  return out + " muted autoplay loop playsinline style=\"display:block;object-fit:cover;\"></video>";
}

}  // namespace velmora
