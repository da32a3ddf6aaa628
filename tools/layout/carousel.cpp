/*
 * Turns the values of a carousel form into finished template text. Three configs, built once on
 * first use, hold what differs between the tools. generateCarousel checks the common fields, then
 * that the config's template files exist, then the fields of the chosen slides, and finally hands
 * runTemplateJob a file name and an ordered list of fills. The order of that list matters, because
 * some template words contain others and the fixed layer brings in words of its own.
 */
#include "tools/layout/carousel.h"

#include <algorithm>

#include "core/form_templates.h"
#include "core/markup_escape.h"
#include "core/numbers.h"
#include "core/random_names.h"
#include "core/shop_edition.h"
#include "core/template_store.h"
#include "core/text_util.h"

namespace velmora {
namespace {

// Indexed by slide number minus one. The texts are part of template words and saved-data keys such
// as "第一屏内容", so changing one breaks the match with both.
const char* const kSlideOrdinals[] = {"第一屏", "第二屏", "第三屏", "第四屏", "第五屏"};

// The floating fixed layer is a form-held template: a block pinned at a distance from the
// page centre, to the right of it as written.
constexpr const char* kFixedLayerTemplate = "carousel_fixed_layer.html";

std::string numbered(const char* word, int k) { return word + std::to_string(k); }

// Pairs a key in the data file with the control it belongs to. The width has to stay first, since
// makeSidebar changes the front entry.
std::vector<SavedField> commonSavedFields() {
  return {{"宽度", "轮播宽度编辑框"},   {"高度", "轮播高度编辑框"},
          {"正常颜色", "正常颜色编辑框1"}, {"激活颜色", "激活颜色编辑框1"},
          {"左箭头", "左箭头编辑框"},    {"右箭头", "右箭头编辑框"},
          {"时间", "轮播时间编辑框"},    {"速度", "轮播速度编辑框"}};
}

// Covers five slides whatever count is chosen, so the values of slides beyond the current count
// are saved too.
void addImageAndLinkFields(std::vector<SavedField>& fields) {
  for (int k = 1; k <= 5; ++k) {
    fields.push_back({numbered("图片", k), imageControl(k)});
    fields.push_back({numbered("链接", k), linkControl(k)});
  }
}

void addFixedLayerFields(std::vector<SavedField>& fields) {
  fields.push_back({"距离中间", "固定层距离中间编辑框"});
  fields.push_back({"固定层内容", "固定层内容编辑框"});
}

std::vector<std::string> imageAndLinkControls() {
  std::vector<std::string> out;
  for (int k = 1; k <= 5; ++k) out.push_back(imageControl(k));
  for (int k = 1; k <= 5; ++k) out.push_back(linkControl(k));
  return out;
}

// The configs copy this list while they are being built, so a config must not be requested from
// another file's global initialiser, which may run before this one.
const std::vector<std::string> kSizeAndColourControls = {"轮播宽度编辑框", "轮播高度编辑框", "正常颜色编辑框1",
                                                         "激活颜色编辑框1"};

std::vector<std::string> concat(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Also the starting point of makeCustom: a change here reaches the custom carousel unless that
// function overrides the field.
CarouselConfig makeGeneral() {
  CarouselConfig c;
  c.filePrefix = "通用轮播";
  c.dotSquareAndThumbFiles = true;
  c.slides = SlideKind::ImageAndLink;
  c.arrowWord = "是否显示箭头";
  c.offset = OffsetRule::Edition;
  c.handleSwitch = true;
  c.fixedLayer = true;
  c.missingMessage = "通用轮播数据缺失！";
  c.dataFile = "lunbo1.ini";
  c.dataSection = "全屏轮播";
  c.saved = commonSavedFields();
  addImageAndLinkFields(c.saved);
  addFixedLayerFields(c.saved);
  c.defaultNormalColour = "#ffffff";
  c.defaultActiveColour = "#ff0000";
  c.leftArrowSetting = "carousel_left_arrow";
  c.rightArrowSetting = "carousel_right_arrow";
  c.clearedControls = concat(kSizeAndColourControls, imageAndLinkControls());
  c.focusAfterClear = "轮播宽度编辑框";
  c.selectAllControls = concat(concat(kSizeAndColourControls, {"左箭头编辑框", "右箭头编辑框"}), imageAndLinkControls());
  return c;
}

CarouselConfig makeCustom() {
  // Default colours, arrow settings, offset rule, handle switch, fixed layer and the focus after
  // clearing are kept from the general config.
  CarouselConfig c = makeGeneral();
  c.filePrefix = "自定义轮播";
  c.slides = SlideKind::Html;
  // A non-empty value bypasses thumbnailHeight, so the carousel's size has no influence on the
  // thumbnails here.
  c.fixedThumbnailHeight = "50";
  c.arrowWord = "是否显示";
  c.missingMessage = "自定义轮播数据缺失！";
  c.dataFile = "lunbo2.ini";
  c.dataSection = "自定义轮播";
  // Assigned afresh rather than extended, which drops the general tool's image and link fields.
  c.saved = commonSavedFields();
  for (int k = 1; k <= 5; ++k) c.saved.push_back({numbered("缩略图地址", k), thumbnailControl(k)});
  for (int k = 1; k <= 5; ++k) c.saved.push_back({std::string(kSlideOrdinals[k - 1]) + "内容", contentControl(k)});
  addFixedLayerFields(c.saved);
  c.clearedControls = {"轮播宽度编辑框", "轮播高度编辑框"};
  for (int k = 1; k <= 5; ++k) c.clearedControls.push_back(contentControl(k));
  c.selectAllControls = concat(kSizeAndColourControls, {"左箭头编辑框", "右箭头编辑框", thumbnailControl(1)});
  return c;
}

CarouselConfig makeSidebar() {
  CarouselConfig c;
  c.filePrefix = "190侧栏轮播";
  // One template per slide count, so the handle style has no part in the file name, as in
  // "190侧栏轮播3.txt".
  c.dotSquareAndThumbFiles = false;
  c.slides = SlideKind::ImageAndLink;
  c.arrowWord = "是否显示";
  c.offset = OffsetRule::RemovedForFiveSlides;
  c.handleSwitch = false;
  c.fixedLayer = false;
  c.missingMessage = "190侧栏轮播数据缺失！";
  c.dataFile = "190_lunbo1.ini";
  c.dataSection = "190轮播";
  c.saved = commonSavedFields();
  c.saved.front().loaded = false;  // the width is saved but never loaded
  addImageAndLinkFields(c.saved);
  c.defaultWidth = "190";
  c.defaultNormalColour = "#484848";
  c.defaultActiveColour = "#686868";
  c.leftArrowSetting = "sidebar_left_arrow";
  c.rightArrowSetting = "sidebar_right_arrow";
  c.clearedControls = concat(kSizeAndColourControls, imageAndLinkControls());
  c.focusAfterClear = "轮播高度编辑框";
  c.selectAllControls = concat(concat(kSizeAndColourControls, {"左箭头编辑框", "右箭头编辑框"}), imageAndLinkControls());
  return c;
}

// Builds the fills for the floating block. When the layer is off, the single empty fill removes
// its word from the page. When it is on, the first fill inserts the block and the later ones fill
// the words that came with it, so the block has to stay first.
std::vector<Fill> fixedLayerFills(const FixedLayerInputs& layer) {
  if (!layer.on) return {computedFill("固定层内容", "")};
  // If the block's template cannot be found the block is empty, and the layer adds nothing to the
  // page.
  std::string block(formTemplate(kFixedLayerTemplate).value_or(std::string_view()));
  if (layer.left) {
    // Mirrors the block: "left:50%" with "margin-left" and "right:auto" becomes "right:50%" with
    // "margin-right" and "left:auto", so the distance is measured to the left of the centre.
    block = replaceAll(std::move(block), "right:auto", "left:auto");
    block = replaceAll(std::move(block), "left:50%", "right:50%");
    block = replaceAll(std::move(block), "margin-left", "margin-right");
  }
  // The block goes in with its own words, which the user's values then fill; the
  // side swap above touched the template only, never what the user typed.
  return {computedFill("固定层内容", block), attributeFill("固定层宽度", layer.width),
          attributeFill("固定层高度", layer.height), attributeFill("固定层距离中间", layer.distance),
          userFill("固定层内容", layer.content)};
}

// The order decides which message the user sees, since generateCarousel reports the first failure.
// For numeric fields the emptiness check precedes the number check, so an empty field gets its own
// prompt.
std::vector<FieldCheck> commonChecks(const CarouselConfig& config, const CarouselInputs& in) {
  std::vector<FieldCheck> checks = {
      required("轮播宽度编辑框", in.width, "请输入轮播宽度"),
      number("轮播宽度编辑框", in.width),
      required("轮播高度编辑框", in.height, "请输入轮播高度"),
      number("轮播高度编辑框", in.height),
      required("正常颜色编辑框1", in.normalColour, "请输入控制柄正常颜色值"),
      required("激活颜色编辑框1", in.activeColour, "请输入控制柄激活颜色值"),
      required("左箭头编辑框", in.leftArrow, "请左箭头图片链接"),
      required("右箭头编辑框", in.rightArrow, "请右箭头图片链接"),
      required("轮播时间编辑框", in.time, "请轮播时间"),
      number("轮播时间编辑框", in.time),
      required("轮播速度编辑框", in.speed, "请轮播速度"),
      number("轮播速度编辑框", in.speed),
  };
  // Values left in the layer's fields while it is switched off must not block a generation.
  if (config.fixedLayer && in.layer.on) {
    checks.push_back(required("固定层宽度编辑框", in.layer.width, "请输入固定层宽度"));
    checks.push_back(number("固定层宽度编辑框", in.layer.width));
    checks.push_back(required("固定层距离中间编辑框", in.layer.distance, "请输入固定层距离中间"));
    checks.push_back(number("固定层距离中间编辑框", in.layer.distance));
    checks.push_back(required("固定层内容编辑框", in.layer.content, "请输入固定层内容"));
  }
  return checks;
}

bool usesThumbnailFile(const CarouselConfig& config, HandleStyle style) {
  return config.dotSquareAndThumbFiles && style == HandleStyle::Thumbnails;
}

// Checks slides 1 to n and ignores what the later ones hold. The arrays have five entries, so n
// must not exceed 5; generateCarousel clamps it.
std::vector<FieldCheck> slideChecks(const CarouselConfig& config, const CarouselInputs& in, int n) {
  std::vector<FieldCheck> checks;
  for (int k = 1; k <= n; ++k) {
    if (config.slides == SlideKind::ImageAndLink) {
      checks.push_back(required(imageControl(k), in.images[k - 1], numbered("请输入图片地址", k)));
      checks.push_back(required(linkControl(k), in.links[k - 1], numbered("请输入链接", k)));
    } else {
      checks.push_back(required(contentControl(k), in.contents[k - 1],
                                std::string("请输入") + kSlideOrdinals[k - 1] + "轮播内容"));
    }
  }
  // Thumbnail addresses are asked for after the slide contents, and only when the chosen template
  // shows them. With picture slides the slide images fill the same "图片" words, so no extra field
  // is needed.
  if (config.slides == SlideKind::Html && usesThumbnailFile(config, in.style))
    for (int k = 1; k <= n; ++k)
      checks.push_back(required(thumbnailControl(k), in.thumbnails[k - 1], numbered("请输入缩略图地址", k)));
  return checks;
}

// Builds the replacements in the order in which they have to be applied. Before moving or adding
// one, check whether its word is part of another word in the list; the longer word has to go
// first. Like slideChecks, it needs n to be at most 5.
std::vector<Fill> carouselFills(const CarouselConfig& config, const CarouselInputs& in, int n) {
  // The active-handle rule is page-level and "!important": with a fixed class, the last
  // carousel of a tool on a page would colour the handles of all of them. Each
  // generation's navigation and active classes get their own suffix instead.
  std::vector<Fill> fills = {computedFill(kClassSuffixWord, randomClassNames("-", 1).front())};
  if (usesThumbnailFile(config, in.style)) {
    if (config.slides == SlideKind::Html)
      for (int k = 1; k <= n; ++k) fills.push_back(attributeFill(numbered("图片", k), in.thumbnails[k - 1]));
    // Before "高度", so the longer word stays whole.
    fills.push_back(computedFill("缩略图高度", config.fixedThumbnailHeight.empty()
                                                   ? thumbnailHeight(in.width, in.height)
                                                   : config.fixedThumbnailHeight));
  } else if (in.style == HandleStyle::Dots) {
    // Dots and squares share the F template, which is written with square corners. Dots round them
    // here, and Squares needs no fill.
    fills.push_back(computedFill("border-radius:0%", "border-radius:50%"));
  }
  fills.push_back(attributeFill("宽度", in.width));
  fills.push_back(attributeFill("高度", in.height));
  fills.push_back(attributeFill("正常颜色", in.normalColour));
  fills.push_back(attributeFill("激活颜色", in.activeColour));
  if (config.offset == OffsetRule::Edition) {
    // editionOffset may return nothing, in which case no fill for "偏移值" is added.
    if (auto offset = editionOffset(in.width, shopEditionFromText(in.edition)))
      fills.push_back(computedFill("偏移值", *offset));
  } else if (n == 5) {
    fills.push_back(computedFill("偏移值", ""));
  }
  // The templates declare "display:block;display:<word>;". "black" is no display value,
  // so browsers drop it and the block before it holds; "none" hides.
  if (config.handleSwitch) fills.push_back(computedFill("是否显示控制柄", in.showHandles ? "black" : "none"));
  // The template's placeholder is itself a valid effect name, so choosing ScrollX replaces the
  // word with itself.
  fills.push_back(computedFill("scrollx", effectName(in.effect)));
  // In the custom and sidebar configs this word is "是否显示", the beginning of "是否显示控制柄". The handle
  // fill above must come first, or the shorter word would eat into the longer one.
  fills.push_back(computedFill(config.arrowWord, in.showArrows ? "black" : "none"));
  // The layer's words "固定层宽度" and "固定层高度" contain "宽度" and "高度". Adding the block after those two
  // fills keeps the carousel's own size out of it.
  if (config.fixedLayer)
    for (Fill& f : fixedLayerFills(in.layer)) fills.push_back(std::move(f));
  for (int k = 1; k <= n; ++k) {
    if (config.slides == SlideKind::ImageAndLink) {
      fills.push_back(attributeFill(numbered("图片", k), in.images[k - 1]));
      fills.push_back(attributeFill(numbered("链接", k), in.links[k - 1]));
    } else {
      fills.push_back(userFill(std::string(kSlideOrdinals[k - 1]) + "内容", in.contents[k - 1]));
    }
  }
  fills.push_back(attributeFill("上一页图片", in.leftArrow));
  fills.push_back(attributeFill("下一页图片", in.rightArrow));
  fills.push_back(scriptNumberFill("时间", in.time));
  fills.push_back(scriptNumberFill("速度", in.speed));
  return fills;
}

}  // namespace

// The function-local static is built on the first call and lives until the program ends, so
// callers may keep the reference.
const CarouselConfig& generalCarouselConfig() {
  static const CarouselConfig c = makeGeneral();
  return c;
}
const CarouselConfig& customCarouselConfig() {
  static const CarouselConfig c = makeCustom();
  return c;
}
const CarouselConfig& sidebarCarouselConfig() {
  static const CarouselConfig c = makeSidebar();
  return c;
}

// The form and the checks both get control names from these four functions, so a refused field can
// be found again by name. Slides count from 1.
std::string imageControl(int slide) { return numbered("图片地址编辑框", slide); }
std::string linkControl(int slide) { return numbered("海报链接编辑框", slide); }
std::string contentControl(int slide) { return numbered("自定义轮播内容编辑框", slide); }
std::string thumbnailControl(int slide) { return numbered("缩略图地址编辑框", slide); }

// Lists the files for two to five slides: eight names with F and S files, four without. In the
// second case the style passed on is ignored by carouselFile.
std::vector<std::string> carouselFiles(const CarouselConfig& config) {
  std::vector<std::string> files;
  for (int n = 2; n <= 5; ++n) {
    if (config.dotSquareAndThumbFiles) {
      files.push_back(carouselFile(config, n, HandleStyle::Dots));
      files.push_back(carouselFile(config, n, HandleStyle::Thumbnails));
    } else {
      files.push_back(carouselFile(config, n, HandleStyle::Dots));
    }
  }
  return files;
}

std::string carouselFile(const CarouselConfig& config, int slideCount, HandleStyle style) {
  // Clamped as in generateCarousel, so a count of 7 names the five-slide file. With general
  // settings, 3 slides and thumbnails give "通用轮播3S.txt"; dots and squares both give "通用轮播3F.txt".
  std::string name = config.filePrefix + std::to_string(std::clamp(slideCount, 2, 5));
  if (config.dotSquareAndThumbFiles) name += style == HandleStyle::Thumbnails ? "S" : "F";
  return name + ".txt";
}

// For 950 by 450 this is 450 x 130 / 950 = 61.58, which becomes "62". Both sizes lose their
// fraction before the division, so a width of 0.9 counts as 0 and takes the early return.
std::string thumbnailHeight(const std::string& widthText, const std::string& heightText) {
  const long long w = truncateToInt(parseNumber(widthText));
  const long long h = truncateToInt(parseNumber(heightText));
  if (w == 0) return "0";
  return formatInt(roundHalfAway(static_cast<double>(h) * 130.0 / static_cast<double>(w)));
}

std::string effectName(CarouselEffect effect) {
  switch (effect) {
    case CarouselEffect::None: return "none";
    case CarouselEffect::ScrollX: return "scrollx";
    case CarouselEffect::ScrollY: return "scrolly";
    case CarouselEffect::Fade: return "fade";
  }
  // Reached only by a value outside the enum; it falls back to the form's default effect.
  return "scrollx";
}

// Runs the whole generation and returns at the first problem. Missing templates are reported after
// the common fields but before the slide fields, so the user is not asked to complete slides for a
// tool that cannot run.
Outcome generateCarousel(const CarouselConfig& config, const CarouselInputs& in, const TemplateSource& store) {
  if (auto bad = firstFailure(commonChecks(config, in))) return *bad;
  const std::vector<std::string> files = carouselFiles(config);
  // One missing file stops the tool for every slide count, even if the chosen file is there.
  for (const std::string& f : files)
    if (!store.exists(f)) return Outcome::failed(config.missingMessage);
  // Keeps the array accesses in slideChecks and carouselFills within the five slides.
  const int n = std::clamp(in.slideCount, 2, 5);
  if (auto bad = firstFailure(slideChecks(config, in, n))) return *bad;

  TemplateJob job;
  job.requiredFiles = files;
  job.file = carouselFile(config, n, in.style);
  job.fills = carouselFills(config, in, n);
  job.missingMessage = config.missingMessage;
  job.successMessage = "快放到店铺看看效果吧！";
  Outcome out = runTemplateJob(store, job);
  // The title announces a successful copy, so it is set only once the outcome counts as delivered.
  if (out.delivered()) out.title = "生成轮播并复制成功！";
  return out;
}

}  // namespace velmora
