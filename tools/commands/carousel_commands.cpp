// The three carousels as commands, built from the same configuration as their windows.
#include <string>

#include "core/settings.h"
#include "tools/commands/commands.h"
#include "tools/layout/carousel.h"

namespace velmora {
namespace {

// Lists the inputs a configuration calls for and attaches a run function that reads them back by
// key. The two halves are tied only by the key strings: a key renamed in one half alone would make
// value return an empty string in the other, without an error.
Command carouselCommand(std::string id, std::string title, const CarouselConfig& config) {
  Command cmd{std::move(id), std::move(title), {}, {}};
  // Used twice, to offer the edition input and later to read it, so the two cannot disagree.
  const bool edition = config.offset == OffsetRule::Edition;
  if (edition)
    cmd.inputs.push_back(
        choiceInput("edition", "旺铺版本组合框", "旺铺版本 (shop edition)", {"专业版", "天猫版", "基础版"}, "专业版"));
  cmd.inputs.push_back(textInput("width", "轮播宽度编辑框", "轮播宽度 (width, px)", config.defaultWidth));
  cmd.inputs.push_back(textInput("height", "轮播高度编辑框", "轮播高度 (height, px)"));
  // The values must stay plain digits, since run converts the chosen one with std::stoi.
  cmd.inputs.push_back(radioInput("slides", "屏数 (number of slides)",
                                  {{"2", "两屏单选框"}, {"3", "三屏单选框"}, {"4", "四屏单选框"}, {"5", "五屏单选框"}}, "3"));
  cmd.inputs.push_back(radioInput("effect", "轮播效果 (effect)",
                                  {{"none", "无效果单选框"},
                                   {"scroll-x", "左右轮播单选框"},
                                   {"scroll-y", "上下轮播单选框"},
                                   {"fade", "渐变轮播单选框"}},
                                  "scroll-x"));
  cmd.inputs.push_back(textInput("time", "轮播时间编辑框", "轮播时间 (seconds per slide)", config.defaultTime));
  cmd.inputs.push_back(textInput("speed", "轮播速度编辑框", "轮播速度 (change speed)", config.defaultSpeed));
  if (config.handleSwitch)
    cmd.inputs.push_back(radioInput("handles", "控制柄 (handles)", {{"hide", "控制柄不显示单选框"}, {"show", "控制柄显示单选框"}},
                                    "show"));
  // The thumbnail style exists only for some configurations and is then also the default: with the
  // flag set the choices are dots, squares and thumbnails, starting at thumbnails; without it they
  // are dots and squares, starting at dots.
  std::vector<std::pair<std::string, std::string>> styles = {{"dots", "圆点轮播单选框"}, {"squares", "方块轮播单选框"}};
  if (config.dotSquareAndThumbFiles) styles.emplace_back("thumbnails", "缩略图轮播单选框");
  cmd.inputs.push_back(
      radioInput("style", "控制柄样式 (handle style)", styles, config.dotSquareAndThumbFiles ? "thumbnails" : "dots"));
  cmd.inputs.push_back(textInput("normal-colour", "正常颜色编辑框1", "控制柄颜色 (handle colour)", config.defaultNormalColour));
  cmd.inputs.push_back(
      textInput("active-colour", "激活颜色编辑框1", "当前控制柄颜色 (active handle colour)", config.defaultActiveColour));
  cmd.inputs.push_back(radioInput("arrows", "箭头 (arrows)", {{"hide", "箭头不显示单选框"}, {"show", "箭头显示单选框"}}, "show"));
  // The address is read from the settings while the command is being built and kept as a fixed
  // default. The table is built once per process, so a later change to the settings does not reach
  // it.
  cmd.inputs.push_back(textInput("left-arrow", "左箭头编辑框", "左箭头图片地址 (left arrow picture)",
                                 settings().address(config.leftArrowSetting)));
  cmd.inputs.push_back(textInput("right-arrow", "右箭头编辑框", "右箭头图片地址 (right arrow picture)",
                                 settings().address(config.rightArrowSetting)));
  // All five slides get inputs whatever number is chosen, because the list is fixed before a
  // choice is made. Two keys per slide make ten inputs, such as image1 and link1 up to image5 and
  // link5.
  for (int k = 1; k <= 5; ++k) {
    const std::string n = std::to_string(k);
    if (config.slides == SlideKind::ImageAndLink) {
      cmd.inputs.push_back(textInput("image" + n, imageControl(k), "第" + n + "屏图片地址 (slide picture)"));
      cmd.inputs.push_back(textInput("link" + n, linkControl(k), "第" + n + "屏链接 (slide link)"));
    } else {
      cmd.inputs.push_back(textInput("content" + n, contentControl(k), "第" + n + "屏内容 (slide HTML)"));
      cmd.inputs.push_back(textInput("thumbnail" + n, thumbnailControl(k), "第" + n + "屏缩略图 (thumbnail picture)"));
    }
  }
  if (config.fixedLayer) {
    cmd.inputs.push_back(flagInput("layer", "固定层选择框1", "固定层 (fixed layer)"));
    cmd.inputs.push_back(
        radioInput("layer-side", "固定层位置 (layer side)", {{"left", "固定层居左单选框"}, {"right", "固定层居右单选框"}}, "left"));
    cmd.inputs.push_back(textInput("layer-width", "固定层宽度编辑框", "固定层宽度 (layer width, px)"));
    cmd.inputs.push_back(textInput("layer-height", "固定层高度编辑框", "固定层高度 (layer height; empty: the carousel's)"));
    cmd.inputs.push_back(textInput("layer-distance", "固定层距离中间编辑框", "固定层距离中间 (distance from the middle, px)"));
    cmd.inputs.push_back(textInput("layer-content", "固定层内容编辑框", "固定层内容 (layer HTML)"));
  }
  // These three let formValues read a saved form back: it matches the control name of each saved
  // field with the control names given to the inputs above.
  cmd.formFile = config.dataFile;
  cmd.formSection = config.dataSection;
  cmd.formFields = config.saved;
  // Holds config by reference, so the configuration must live as long as the command, which stays
  // in a static table. The flag edition is a local and is copied. The values are expected to come
  // complete and checked from resolveInputs.
  cmd.run = [&config, edition](const CommandValues& v, const CommandContext& c) {
    CarouselInputs in;
    in.width = value(v, "width");
    in.height = value(v, "height");
    in.normalColour = value(v, "normal-colour");
    in.activeColour = value(v, "active-colour");
    in.leftArrow = value(v, "left-arrow");
    in.rightArrow = value(v, "right-arrow");
    in.time = value(v, "time");
    in.speed = value(v, "speed");
    if (edition) in.edition = value(v, "edition");
    // std::stoi throws on empty or non-numeric text; the allowed list of the slides input,
    // enforced by resolveInputs, keeps it to 2, 3, 4 or 5.
    in.slideCount = std::stoi(value(v, "slides"));
    const std::string& effect = value(v, "effect");
    // The last branch takes "scroll-x" and also whatever matches no other name, so a newly listed
    // effect needs its own branch here or it would scroll sideways.
    in.effect = effect == "none"       ? CarouselEffect::None
                : effect == "scroll-y" ? CarouselEffect::ScrollY
                : effect == "fade"     ? CarouselEffect::Fade
                                       : CarouselEffect::ScrollX;
    const std::string& style = value(v, "style");
    in.style = style == "dots" ? HandleStyle::Dots : style == "squares" ? HandleStyle::Squares : HandleStyle::Thumbnails;
    // Compared with "hide" rather than "show" on purpose of the missing case: without a handle
    // switch there is no such key, value returns an empty string, and the handles are shown.
    in.showHandles = value(v, "handles") != "hide";
    in.showArrows = value(v, "arrows") != "hide";
    // Fills the four arrays for both kinds of carousel. Keys the configuration did not list read
    // as empty, so an image carousel leaves contents and thumbnails blank. Slide k goes to index k
    // - 1.
    for (int k = 1; k <= 5; ++k) {
      const std::string n = std::to_string(k);
      in.images[std::size_t(k - 1)] = value(v, "image" + n);
      in.links[std::size_t(k - 1)] = value(v, "link" + n);
      in.contents[std::size_t(k - 1)] = value(v, "content" + n);
      in.thumbnails[std::size_t(k - 1)] = value(v, "thumbnail" + n);
    }
    // Set before the layer's height, which depends on it: with a carousel height of 500 and no
    // layer height, a layer that is on gets 500 and one that is off stays empty. Without a fixed
    // layer the key is absent and isOn gives false.
    in.layer.on = isOn(v, "layer");
    in.layer.left = value(v, "layer-side") != "right";
    in.layer.width = value(v, "layer-width");
    // The window copies the carousel's height into the layer's while the layer is on.
    in.layer.height = in.layer.on && value(v, "layer-height").empty() ? in.height : value(v, "layer-height");
    in.layer.distance = value(v, "layer-distance");
    in.layer.content = value(v, "layer-content");
    return generateCarousel(config, in, c.store);
  };
  return cmd;
}

}  // namespace

// Ids and titles must differ from those of other commands, because the lookups return the first
// match in table order.
void addCarouselCommands(std::vector<Command>& out) {
  out.push_back(carouselCommand("general-carousel", "天猫淘宝通用轮播代码", generalCarouselConfig()));
  out.push_back(carouselCommand("custom-carousel", "天猫淘宝自定义轮播代码生成（切片、热点、嵌套）", customCarouselConfig()));
  out.push_back(carouselCommand("sidebar-carousel", "天猫淘宝侧边栏190轮播（详情左侧栏190）", sidebarCarouselConfig()));
}

}  // namespace velmora
