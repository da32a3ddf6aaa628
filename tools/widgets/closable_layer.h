#pragma once
// Closable layer: a layer (a linked picture or the seller's HTML) over a full-width
// poster, with a close button and an optional expand button that brings it back.
#include <optional>
#include <string>
#include <string_view>

#include "core/outcome.h"

namespace velmora {

class TemplateSource;

enum class LayerEffect { None, ScrollX, ScrollY, Fade };

struct ClosableLayerInputs {
  std::string posterWidth, posterHeight, posterAddress;
  std::string edition;  // "专业版", "天猫版", "基础版" or empty
  std::string layerWidth, layerHeight, layerLeft, layerTop;  // the layer on the poster
  bool codeMode = false;  // the layer is the seller's code, not a linked picture
  std::string layerPicture, layerLink, layerCode;
  // Button offsets are from the layer's top-left corner.
  std::string closeWidth, closeHeight, closeLeft, closeTop, closePicture;
  bool showExpand = true;
  std::string expandWidth, expandHeight, expandLeft, expandTop, expandPicture;
  LayerEffect effect = LayerEffect::None;
  bool carousel = false;  // only the part a carousel's floating fixed layer takes
};

inline constexpr const char* kClosableLayerFile = "可关闭层代码.txt";

// The ordered field checks; the window runs them on its own thread before the job.
std::optional<Outcome> checkClosableLayer(const ClosableLayerInputs& in);

// The linked-picture layer content.
std::string linkedPictureLayer(const std::string& picture, const std::string& link);

// Checks, then fills the template. The template is split at its first "【" and the "】"
// after it before any fill, so markers in the seller's values are never taken for its own.
Outcome generateClosableLayer(const ClosableLayerInputs& in, const TemplateSource& store);

}  // namespace velmora
