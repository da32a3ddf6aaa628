#pragma once
// A video player placed on a full-width poster where the designer put it.
#include <string>

#include "core/generation.h"

namespace velmora {

class TemplateSource;

struct PosterVideoInputs {
  std::string posterWidth, posterHeight, posterAddress;
  std::string videoWidth, videoHeight, videoAddress;
  std::string left, top;  // the video's place on the poster, in poster pixels
};

Outcome generatePosterVideo(const PosterVideoInputs& in, const TemplateSource& store);

// The player's style and autoplay live in the video address: "样式一" .. "样式三" (0 .. 2)
// rewrite its "t/N" part, autoplay its "p/N/e" part. Each is applied when its own
// control changes.
std::string videoAddressForStyle(std::string address, int style);
std::string videoAddressForAutoplay(std::string address, bool autoplay);

// A position text the poster refuses: one that sorts before "0" byte for byte (empty,
// "-20", a leading blank).
bool positionRefused(std::string_view text);
inline constexpr const char* kPositionRefused = "视频不能超过海报范围哦！";

}  // namespace velmora
