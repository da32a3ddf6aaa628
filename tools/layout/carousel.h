#pragma once
// Image carousels of two to five slides for the platform's carousel widget. One engine
// serves three tools (general, custom-HTML and 190-pixel sidebar carousels); what
// differs between them is data in a CarouselConfig.
#include <array>
#include <string>
#include <vector>

#include "core/form_data_file.h"
#include "core/generation.h"

namespace velmora {

class TemplateSource;

enum class SlideKind {
  ImageAndLink,  // each slide is an image address and a link
  Html,          // each slide is the user's own HTML; thumbnails are separate images
};

enum class OffsetRule {
  Edition,              // "偏移值" from the width and the shop edition
  RemovedForFiveSlides, // only the five-slide template has the word, and it is removed
};

enum class HandleStyle { Dots, Squares, Thumbnails };
enum class CarouselEffect { None, ScrollX, ScrollY, Fade };

// The word after the navigation and active-handle classes in the templates; every
// generation fills it with its own suffix ("-aBc123").
inline constexpr const char* kClassSuffixWord = "类名后缀";

struct CarouselConfig {
  std::string filePrefix;          // "通用轮播" -> "通用轮播3F.txt"
  bool dotSquareAndThumbFiles;     // F and S file per count; else one file per count
  SlideKind slides;
  std::string fixedThumbnailHeight;  // empty: computed from the carousel's size
  std::string arrowWord;           // the arrows' show word in the templates
  OffsetRule offset;
  bool handleSwitch;               // "是否显示控制柄" is filled
  bool fixedLayer;                 // the floating fixed layer can be added
  std::string missingMessage;

  // Saved data.
  std::string dataFile;
  std::string dataSection;
  std::vector<SavedField> saved;

  // Form conventions.
  std::string defaultWidth;
  std::string defaultNormalColour;
  std::string defaultActiveColour;
  std::string defaultTime = "5";
  std::string defaultSpeed = "0.5";
  std::string leftArrowSetting;    // [addresses] keys of the stock arrow images
  std::string rightArrowSetting;
  std::vector<std::string> clearedControls;
  std::string focusAfterClear;
  std::vector<std::string> selectAllControls;
};

const CarouselConfig& generalCarouselConfig();
const CarouselConfig& customCarouselConfig();
const CarouselConfig& sidebarCarouselConfig();

struct FixedLayerInputs {
  bool on = false;
  bool left = true;  // "居左"; false is "居右"
  std::string width;
  std::string height;
  std::string distance;
  std::string content;  // the user's HTML
};

struct CarouselInputs {
  std::string width, height;
  std::string normalColour, activeColour;
  std::string leftArrow, rightArrow;
  std::string time, speed;
  std::string edition;  // "专业版", "天猫版", "基础版"; empty when the tool has none
  int slideCount = 3;   // 2..5
  HandleStyle style = HandleStyle::Thumbnails;
  CarouselEffect effect = CarouselEffect::ScrollX;
  bool showHandles = true;
  bool showArrows = true;
  std::array<std::string, 5> images, links;       // SlideKind::ImageAndLink
  std::array<std::string, 5> contents, thumbnails; // SlideKind::Html
  FixedLayerInputs layer;
};

// Every template file the tool may use; all must exist before one is chosen.
std::vector<std::string> carouselFiles(const CarouselConfig& config);
std::string carouselFile(const CarouselConfig& config, int slideCount, HandleStyle style);

// trunc(H) x 130 / trunc(W), halves away from zero; "0" when the width reads as 0.
std::string thumbnailHeight(const std::string& widthText, const std::string& heightText);
// The widget's effect name: "none", "scrollx", "scrolly", "fade".
std::string effectName(CarouselEffect effect);

// The control and message of the slide fields, for the form and the checks.
std::string imageControl(int slide);
std::string linkControl(int slide);
std::string contentControl(int slide);
std::string thumbnailControl(int slide);

Outcome generateCarousel(const CarouselConfig& config, const CarouselInputs& in, const TemplateSource& store);

}  // namespace velmora
