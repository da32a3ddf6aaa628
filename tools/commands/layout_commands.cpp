// Full-screen, background, light-switch and video tools as commands.
#include <string>

#include "core/settings.h"
#include "tools/commands/commands.h"
#include "tools/layout/fixed_background.h"
#include "tools/layout/full_screen_code.h"
#include "tools/layout/home_video_poster.h"
#include "tools/layout/layered_background.h"
#include "tools/layout/light_switch.h"
#include "tools/layout/poster_video_locator.h"
#include "tools/layout/sign_full_screen.h"
#include "tools/layout/video_background.h"

namespace velmora {

// The commands here turn form values into HTML through a generator and return its outcome
// directly. They leave validation to the generators, write no files and send no progress lines.
void addLayoutCommands(std::vector<Command>& out) {
  out.push_back({"full-screen-code",
                 "天猫淘宝京东通用全屏代码（京东不用选择旺铺版本）",
                 {editionInput(),
                  flagInput("footer", "页尾全屏选择框", "页尾全屏 (footer block; not for 基础版)"),
                  textInput("width", "宽度编辑框", "宽度 (width, px)"),
                  textInput("height", "高度编辑框", "高度 (height, px)"), spacingInput(),
                  textInput("content", "全屏代码内容编辑框", "全屏内容 (HTML code)")},
                 [](const CommandValues& v, const CommandContext& c) {
                   // Values are copied by their id, so the order of the inputs above affects the
                   // form and not the result. An id that is changed there has to be changed here
                   // too.
                   FullScreenCodeInputs in;
                   in.edition = value(v, "edition");
                   // A footer flag set together with 基础版 is dropped silently instead of being
                   // refused. This line has to run before the width is chosen, because the width
                   // depends on the corrected flag: 天猫版 with footer and a typed width of 990 gives
                   // "1920", while without the footer the 990 stays.
                   in.footer = isOn(v, "footer") && in.edition != "基础版";
                   // The Tmall footer block is always 1920 wide: the window fixes the field.
                   in.width = in.footer && in.edition == "天猫版" ? "1920" : value(v, "width");
                   in.height = value(v, "height");
                   in.spacing = value(v, "spacing");
                   in.content = value(v, "content");
                   // The store is passed along with the inputs. The fixed background and sign
                   // commands below need no store and take a single picture address.
                   return generateFullScreenCode(in, c.store);
                 }});
  // The simplest form of a command: one input, handed to the generator as typed, with an empty or
  // unusable address left for it to judge.
  out.push_back({"fixed-background",
                 "生成天猫淘宝固定背景代码",
                 {textInput("picture", "固定背景图片编辑框1", "背景图片地址 (background picture address)")},
                 [](const CommandValues& v, const CommandContext&) { return generateFixedBackground(value(v, "picture")); }});
  out.push_back({"sign-full-screen",
                 "基础版店招全屏代码生成（不支持详情页）",
                 {textInput("picture", "页头背景图片编辑框1", "页头背景图片地址 (header background picture address)")},
                 [](const CommandValues& v, const CommandContext&) { return generateSignFullScreen(value(v, "picture")); }});
  out.push_back({"home-video-poster",
                 "首页视频海报",
                 {textInput("poster-width", "视频海报宽度编辑框", "海报宽度 (poster width, px)"),
                  textInput("poster-height", "视频海报高度编辑框", "海报高度 (poster height, px)"),
                  textInput("video-width", "视频宽度编辑框", "视频宽度 (video width, px)"),
                  textInput("video-height", "视频高度编辑框", "视频高度 (video height, px)"),
                  textInput("top", "视频顶部编辑框", "视频距顶部 (video top offset, px)"),
                  textInput("left", "视频左边编辑框", "视频距左边 (video left offset, px)"),
                  textInput("poster", "视频海报地址编辑框", "海报图片地址 (poster picture address)"),
                  textInput("video", "视频地址编辑框", "视频地址 (video address)")},
                 [](const CommandValues& v, const CommandContext&) {
                   // Eight of the ten fields come from the form. They all stay text, including the
                   // sizes, so a value that is not a number reaches the generator unchanged.
                   HomeVideoPosterInputs in;
                   in.posterWidth = value(v, "poster-width");
                   in.posterHeight = value(v, "poster-height");
                   in.videoWidth = value(v, "video-width");
                   in.videoHeight = value(v, "video-height");
                   in.top = value(v, "top");
                   in.left = value(v, "left");
                   in.posterAddress = value(v, "poster");
                   in.videoAddress = value(v, "video");
                   // These two are not asked of the user but taken from the settings at each run,
                   // so a change there shows in the next code generated.
                   in.contactHandle = settings().address("contact_handle");
                   in.playerDownloadPage = settings().address("flash_player_download");
                   return generateHomeVideoPoster(in);
                 }});
  // Here the defaults form a complete example: size, link, picture and video are filled in when
  // the list is built, so the command can be tried without typing those. The sample values come
  // from sampleValue.
  out.push_back({"video-background",
                 "全屏透明视频背景特效（天猫淘宝）",
                 {textInput("width", "宽度编辑框", "宽度 (width, px)", "1920"),
                  textInput("height", "高度编辑框", "高度 (height, px)", "830"),
                  editionInput(),
                  spacingInput(),
                  textInput("link", "点击链接编辑框", "点击链接 (link address)", sampleValue("video_background_link")),
                  textInput("picture", "透明图片编辑框", "透明图片地址 (transparent picture address)",
                            sampleValue("video_background_picture")),
                  textInput("video", "视频地址编辑框", "视频地址 (video address)", sampleValue("video_background_video"))},
                 [](const CommandValues& v, const CommandContext& c) {
                   // Edition and spacing come from the shared inputs editionInput and
                   // spacingInput, which is why their ids "edition" and "spacing" do not appear in
                   // the list above.
                   VideoBackgroundInputs in;
                   in.width = value(v, "width");
                   in.height = value(v, "height");
                   in.edition = value(v, "edition");
                   in.spacing = value(v, "spacing");
                   in.link = value(v, "link");
                   in.picture = value(v, "picture");
                   in.video = value(v, "video");
                   return generateVideoBackground(in, c.store);
                 }});

  {
    // Built step by step because the inputs come from a loop; the inputs and the run function
    // start empty and are filled below. The surrounding braces keep this cmd apart from the one
    // for the light switch.
    Command cmd{"layered-background", "多层固定背景代码生成(天猫版、专业版、基础版)", {}, {}};
    cmd.inputs.push_back(editionInput());
    // The option keys are digits because the run function turns the chosen one into a number with
    // std::stoi, which throws on text that does not start with one.
    cmd.inputs.push_back(radioInput("screens", "屏数 (number of screens)",
                                    {{"1", "一屏固定背景单选框"},
                                     {"2", "二屏固定背景单选框"},
                                     {"3", "三屏固定背景单选框"},
                                     {"4", "四屏固定背景单选框"}},
                                    "2"));
    // Index 0 is the first screen. The table has to keep as many entries as the loop below has
    // rounds, since it is read by index without a check.
    static const char* kOrdinal[] = {"第一屏", "第二屏", "第三屏", "第四屏"};
    for (int k = 0; k < 4; ++k) {
      // Both are std::string, so + joins them with literals. For k = 1 they are "2" and "第二屏",
      // which gives the id "width2" and the window name "第二屏宽度编辑框".
      const std::string n = std::to_string(k + 1), o = kOrdinal[k];
      // Width is the one field of a screen with a default. Height, background and content start
      // without one and have to be given for each screen in use.
      cmd.inputs.push_back(textInput("width" + n, o + "宽度编辑框", o + "宽度 (screen " + n + " width, px)", "1920"));
      cmd.inputs.push_back(textInput("height" + n, o + "高度编辑框", o + "高度 (screen " + n + " height, px)"));
      cmd.inputs.push_back(
          textInput("background" + n, o + "背景编辑框", o + "背景图片地址 (screen " + n + " background address)"));
      cmd.inputs.push_back(textInput("content" + n, o + "内容编辑框", o + "内容 (screen " + n + " HTML)"));
    }
    cmd.run = [](const CommandValues& v, const CommandContext&) {
      LayeredBackgroundInputs in;
      // Says how many of the four screens count; the copying below does not depend on it.
      in.screens = std::stoi(value(v, "screens"));
      // All four screens are copied even when fewer are chosen. With "2" the entries at index 2
      // and 3 are filled as well, and it is up to the generator to go by in.screens.
      for (int k = 0; k < 4; ++k) {
        const std::string n = std::to_string(k + 1);
        // The braces fill the screen by position: width, height, background, content. The ids are
        // rebuilt from k + 1, so index 0 reads "width1", matching the names made in the loop
        // above.
        in.screen[std::size_t(k)] = {value(v, "width" + n), value(v, "height" + n), value(v, "background" + n),
                                     value(v, "content" + n)};
      }
      in.edition = value(v, "edition");
      in.contactHandle = settings().address("contact_handle");
      return generateLayeredBackground(in);
    };
    // cmd is moved and not copied, so it must not be used after this line. The lambda captures
    // nothing, so it does not depend on this block's variables.
    out.push_back(std::move(cmd));
  }

  {
    Command cmd{"light-switch", "生成开关灯代码", {}, {}};
    // Each key joins the shop type and the column width. The run function compares these strings,
    // so a new size needs an entry here and a case there.
    cmd.inputs.push_back(radioInput("size", "店铺宽度 (shop column)",
                                    {{"tmall-990", "天猫店铺990单选框"},
                                     {"tmall-790", "天猫店铺790单选框"},
                                     {"taobao-950", "淘宝店铺950单选框"}},
                                    "tmall-990"));
    cmd.inputs.push_back(textInput("colour", "开关颜色编辑框", "遮罩颜色 (overlay colour)", "#000000"));
    cmd.inputs.push_back(textInput("opacity", "开关颜色透明度编辑框", "遮罩透明度 (overlay opacity)", "0.3"));
    cmd.inputs.push_back(radioInput("target", "链接打开方式 (where links open)",
                                    {{"new", "新窗口单选框"}, {"same", "本窗口单选框"}}, "new"));
    // Counts from 1 so that k can go into the ids and labels as it is: "image1" to "image6" and
    // "link1" to "link6", asked in pairs.
    for (int k = 1; k <= 6; ++k) {
      const std::string n = std::to_string(k);
      cmd.inputs.push_back(textInput("image" + n, "开关图片地址编辑框" + n, "图片地址" + n + " (picture address)"));
      cmd.inputs.push_back(textInput("link" + n, "开关链接地址编辑框" + n, "链接地址" + n + " (link address)"));
    }
    cmd.run = [](const CommandValues& v, const CommandContext& c) {
      LightSwitchInputs in;
      const std::string& size = value(v, "size");
      // Two sizes are compared and the third is the fallback, which agrees with the default
      // "tmall-990" of the radio input.
      in.size = size == "taobao-950"  ? LightSwitchSize::Taobao950
                : size == "tmall-790" ? LightSwitchSize::Tmall790
                                      : LightSwitchSize::Tmall990;
      in.colour = value(v, "colour");
      in.opacity = value(v, "opacity");
      // Counts from 0 for the arrays and adds 1 for the ids, so images[0] takes "image1" and
      // links[5] takes "link6". A picture and its link share an index, and empty ones are copied
      // too, which keeps the pairs aligned.
      for (int k = 0; k < 6; ++k) {
        const std::string n = std::to_string(k + 1);
        in.images[std::size_t(k)] = value(v, "image" + n);
        in.links[std::size_t(k)] = value(v, "link" + n);
      }
      // Any value but "same" means a new window, in line with the default "new".
      in.sameWindow = value(v, "target") == "same";
      return generateLightSwitch(in, c.store);
    };
    out.push_back(std::move(cmd));
  }

  // The style and autoplay inputs have no field of their own in the generator's inputs. They act
  // by changing the video address before it is handed over.
  out.push_back({"poster-video-locator",
                 "海报视频定位器",
                 {textInput("poster", "海报地址编辑框", "海报图片地址 (poster picture address)"),
                  textInput("video", "视频地址编辑框", "视频地址 (video address)"),
                  textInput("poster-width", "定位海报宽度编辑框", "海报宽度 (poster width, px)", "1920"),
                  textInput("poster-height", "定位海报高度编辑框", "海报高度 (poster height, px)", "500"),
                  textInput("video-width", "定位视频宽度编辑框", "视频宽度 (video width, px)", "350"),
                  textInput("video-height", "定位视频高度编辑框", "视频高度 (video height, px)", "300"),
                  textInput("left", "视频距离海报左边编辑框", "视频距海报左边 (video left on the poster, px)", "460"),
                  textInput("top", "视频距离海报顶边编辑框", "视频距海报顶边 (video top on the poster, px)", "50"),
                  choiceInput("style", "视频样式组合框", "视频样式 (player style, rewrites the address)",
                              {"样式一", "样式二", "样式三"}, "样式一"),
                  flagInput("autoplay", "自动播放视频选择框", "自动播放 (autoplay, rewrites the address)")},
                 [](const CommandValues& v, const CommandContext& c) {
                   // The sizes and offsets are copied as text and need no order among themselves;
                   // the video address does, because each later step works on what the one before
                   // left in it.
                   PosterVideoInputs in;
                   in.posterWidth = value(v, "poster-width");
                   in.posterHeight = value(v, "poster-height");
                   in.posterAddress = value(v, "poster");
                   in.videoWidth = value(v, "video-width");
                   in.videoHeight = value(v, "video-height");
                   in.left = value(v, "left");
                   in.top = value(v, "top");
                   // The window rewrites the address when the style or autoplay changes.
                   in.videoAddress = value(v, "video");
                   const std::string& style = value(v, "style");
                   // 样式一 keeps the address as typed. The other two are passed as an index counted
                   // from 0, so 样式二 gives 1 and anything else gives 2, which stands for 样式三.
                   if (style != "样式一") in.videoAddress = videoAddressForStyle(in.videoAddress, style == "样式二" ? 1 : 2);
                   // Runs after the style step so that autoplay is applied to the address already
                   // rewritten for the style. With the flag off the address is left alone, so an
                   // autoplay setting typed by the user is not touched by this step.
                   if (isOn(v, "autoplay")) in.videoAddress = videoAddressForAutoplay(in.videoAddress, true);
                   return generatePosterVideo(in, c.store);
                 }});
}

}  // namespace velmora
