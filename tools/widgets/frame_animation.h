#pragma once
// Frame-by-frame animation: the platform's carousel without transition, one picture a frame.
#include <optional>
#include <string>
#include <vector>

#include "core/generation.h"

namespace velmora {

class TemplateSource;

inline constexpr int kMaxFrames = 100;

struct FrameAnimationInputs {
  std::string width;
  std::string height;
  std::string edition;
  std::string spacing;
  std::string speed;     // one digit 1–9
  bool pauseOnHover = false;
  std::string link;
  std::string pictures;  // one address a line
};

// The picture list the form starts with: the settings' sample pattern ("{n}" numbered
// 1 to 79), one address a line; empty when the settings hold none.
std::string frameSamplePictures();
// The speed as one half-width digit 1–9 (a full-width digit folded), else nullopt.
std::optional<std::string> frameSpeed(const std::string& typed);
// The non-blank lines of the list, split at any line break.
std::vector<std::string> framePictures(const std::string& list);
// The ordered field checks; nullopt when the form can generate.
std::optional<Outcome> checkFrameAnimation(const FrameAnimationInputs& in);
Outcome generateFrameAnimation(const FrameAnimationInputs& in, const TemplateSource& store,
                               const std::string& timeStamp);

}  // namespace velmora
