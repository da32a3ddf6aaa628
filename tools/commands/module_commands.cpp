// Navigation, layers, posters, shop modules and the fetch-first widgets as commands.
#include <string>

#include "core/extraction.h"
#include "core/http_client.h"
#include "core/random_names.h"
#include "core/settings.h"
#include "core/text_util.h"
#include "tools/commands/commands.h"
#include "tools/image/code_repair.h"
#include "tools/widgets/barrage_poster.h"
#include "tools/widgets/brand_follow.h"
#include "tools/widgets/cart_button.h"
#include "tools/widgets/closable_layer.h"
#include "tools/widgets/drop_down_nav.h"
#include "tools/widgets/frame_animation.h"
#include "tools/widgets/message_board.h"
#include "tools/widgets/qr_popup.h"
#include "tools/widgets/search_box.h"
#include "tools/widgets/system_nav_css.h"

namespace velmora {
namespace {

// Shared by the drop-down navigation, system navigation and search box commands. Each names "宋体"
// as its default, so that entry has to stay in the list.
const std::vector<std::string> kFonts = {"宋体", "微软雅黑"};

// A sample of the settings as the window shows it (no host names inside).
std::string rawSample(const char* key) { return settings().get("samples", key); }

// A fetch with the user's settings, as the window's job makes it.
Extraction fetcher() { return Extraction(HttpClient(settings()), nullptr); }

// Builds the inputs of each category from a number and reads them back by the same keys when the
// command runs. The key stems here, such as "name" and "popup", must therefore match those in the
// run function, or a field is looked up under a key that was not declared.
void addDropDownNav(std::vector<Command>& out) {
  // Ten names are given for kNavCategories entries. A smaller constant would not compile; a larger
  // one would leave null pointers at the end, and making a std::string from a null pointer is
  // undefined, so extend the names along with the constant.
  static const char* const kNames[kNavCategories] = {"店铺首页", "全部宝贝", "连衣裙",   "呢大衣",   "羽绒服",
                                                     "手机专享", "每周新品", "转季清仓", "客服中心", "收藏店铺"};
  Command cmd{"drop-down-nav", "[天猫淘宝通用]自定义下拉导航（不支持详情）", {}, {}};
  // This assignment replaces the whole list, so it has to come before the push_back calls that add
  // the numbered fields.
  cmd.inputs = {choiceInput("edition", "旺铺版本组合框1", "旺铺版本 (shop edition)", {"天猫版", "专业版", "基础版"}, "天猫版"),
                textInput("header-height", "店招高度编辑框", "店招高度 (shop header height, px)", "120"),
                textInput("bar-height", "导航高度编辑框", "导航高度 (bar height, px)", "30"),
                choiceInput("font", "选择字体组合框", "字体 (font)", kFonts, "宋体"),
                textInput("font-size", "字体大小编辑框", "字体大小 (font size, px)", "13")};
  // Keys and control names count from 1, the default names from 0. For k = 3 the key is "name3",
  // the control "导航名称编辑框3" and the default kNames[2], "连衣裙".
  for (int k = 1; k <= kNavCategories; ++k) {
    const std::string n = std::to_string(k), item = "分类" + n + " ";
    cmd.inputs.push_back(textInput("name" + n, "导航名称编辑框" + n, item + "导航名称 (name)", kNames[k - 1]));
    cmd.inputs.push_back(textInput("link" + n, "分类链接编辑框" + n, item + "链接 (link address)", "#"));
    cmd.inputs.push_back(textInput("background" + n, "背景颜色编辑框" + n, item + "背景颜色 (background colour)"));
    cmd.inputs.push_back(textInput("colour" + n, "字体颜色编辑框" + n, item + "字体颜色 (font colour)"));
    cmd.inputs.push_back(flagInput("bold" + n, "是否加粗选择框" + n, item + "字体加粗 (bold)"));
  }
  // Placed between the two loops, so the list runs through the look of all categories, then the
  // header content, then the pop-up fields of all categories. That is why the pop-up fields have a
  // loop of their own.
  cmd.inputs.push_back(textInput("header-content", "店招内容编辑框", "店招内容 (shop header HTML)"));
  for (int k = 1; k <= kNavCategories; ++k) {
    const std::string n = std::to_string(k), item = "分类" + n + " ";
    cmd.inputs.push_back(flagInput("popup" + n, "开启选择框" + n, item + "开启下拉弹出 (pop-up panel on)"));
    cmd.inputs.push_back(textInput("x" + n, "弹出X轴编辑框" + n, item + "弹出X轴 (pop-up x offset, px)", "0"));
    cmd.inputs.push_back(textInput("y" + n, "弹出Y轴编辑框" + n, item + "弹出Y轴 (pop-up y offset, px)", "0"));
    cmd.inputs.push_back(textInput("content" + n, "下拉弹出内容编辑框" + n, item + "下拉弹出内容 (pop-up HTML)"));
  }
  // The window shows its two codes in a dialog with a button each.
  CommandInput part = choiceInput("part", {}, "输出哪段代码 (which code: the header navigation or the pop-ups)",
                                  {"navigation", "popups"}, "navigation");
  // This input has no window control, hence the empty control name. The run function compares it
  // with "navigation" and takes anything else as a request for the pop-ups.
  cmd.inputs.push_back(part);
  cmd.run = [](const CommandValues& v, const CommandContext& c) {
    DropDownNavInputs in;
    in.edition = value(v, "edition");
    in.headerHeight = value(v, "header-height");
    in.headerContent = value(v, "header-content");
    in.font = value(v, "font");
    in.fontSize = value(v, "font-size");
    in.barHeight = value(v, "bar-height");
    for (int k = 1; k <= kNavCategories; ++k) {
      const std::string n = std::to_string(k);
      // The reference makes the assignments below write straight into in.categories; a copy would
      // lose them. The keys ending in 4 fill element 3.
      NavCategory& cat = in.categories[std::size_t(k - 1)];
      cat.name = value(v, "name" + n);
      cat.link = value(v, "link" + n);
      cat.background = value(v, "background" + n);
      cat.fontColour = value(v, "colour" + n);
      cat.bold = isOn(v, "bold" + n);
      cat.popup = isOn(v, "popup" + n);
      cat.offsetX = value(v, "x" + n);
      cat.offsetY = value(v, "y" + n);
      cat.content = value(v, "content" + n);
    }
    // As many names are requested as there are categories. They must be in place before the
    // generator is called, because it receives them as part of the inputs.
    in.classNames = randomClassNames(kDropDownNavClassPrefix, kNavCategories);
    // One call produces both the navigation and the pop-up code; the part input merely selects
    // which of the two is handed back.
    const DropDownNavResult r = generateDropDownNav(in, c.store);
    // A refusal by the generator is returned as it is, whichever part was asked for, before either
    // code is looked at.
    if (!r.outcome.delivered()) return r.outcome;
    if (value(v, "part") == "navigation") return Outcome::deliver(r.navigation, "复制成功！将代码复制到店招模块里哦！");
    // With no category producing a pop-up there is no second code, and that is reported as a
    // failure instead of delivering empty text. The navigation was dealt with one line earlier, so
    // a menu without pop-ups can still be had.
    if (r.popups.empty()) return Outcome::failed("没有开启下拉弹出的分类，没有弹出代码");
    return Outcome::deliver(r.popups, navPopupDestination(in.edition));
  };
  // Ties the command to a data file, a section and a list of fields, all taken from the widget so
  // that the names are kept in one place. No other command built here sets these three members.
  cmd.formFile = kDropDownNavDataFile;
  cmd.formSection = kDropDownNavDataSection;
  cmd.formFields = dropDownNavSavedFields();
  // The command is moved into the list, so every member has to be set before this line.
  out.push_back(std::move(cmd));
}

// The two expand offsets are built ahead of the input list because each needs a derived function
// as well as its text. The list then takes copies of them at their place in the order.
void addClosableLayer(std::vector<Command>& out) {
  Command cmd{"closable-layer", "可关闭层代码效果", {}, {}};
  // With "重叠按钮" the expand button sits where the close button is: the window copies
  // each offset of one to the other.
  auto follows = [](std::string closeKey) {
    // The key is captured by value since the returned function outlives this call; a reference to
    // the parameter would dangle. With "重叠按钮" and close-left at 12, expand-left comes out as "12";
    // with "分开按钮" it comes out as "0".
    return [closeKey](const CommandValues& v) {
      return value(v, "buttons") == "重叠按钮" ? value(v, closeKey) : std::string("0");
    };
  };
  CommandInput expandLeft = textInput("expand-left", "编辑框_展开按钮距海报左", "展开按钮距关闭层左边 (expand button left offset, px; follows close-left with 重叠按钮)", "0");
  // Must be set before the input list is filled: the list holds copies, and a later change to this
  // variable would not reach them.
  expandLeft.derived = follows("close-left");
  CommandInput expandTop = textInput("expand-top", "编辑框_展开按钮距海报顶", "展开按钮距关闭层顶边 (expand button top offset, px; follows close-top with 重叠按钮)", "0");
  // The same rule for the vertical offset. The key given here has to match the close-top input in
  // the list below, just as "buttons" must for both.
  expandTop.derived = follows("close-top");
  cmd.inputs = {
      textInput("poster", "背景海报地址编辑框", "海报图片地址 (poster picture address)", rawSample("closable_poster_picture")),
      textInput("poster-width", "背景海报宽度编辑框", "海报宽度 (poster width, px)", "1920"),
      textInput("poster-height", "背景海报高度编辑框", "海报高度 (poster height, px)", "600"),
      editionInput(),
      textInput("layer-width", "编辑框_关闭层宽度", "关闭层宽度 (layer width, px)", "612"),
      textInput("layer-height", "编辑框_关闭层高度", "关闭层高度 (layer height, px)", "220"),
      textInput("layer-left", "编辑框_关闭层距海报左", "关闭层距海报左边 (layer left offset, px)", "460"),
      textInput("layer-top", "编辑框_关闭层距海报顶", "关闭层距海报顶边 (layer top offset, px)", "50"),
      flagInput("code-mode", "切换模式选择框", "切换代码形式 (the layer is your HTML, not a linked picture)"),
      choiceInput("buttons", "组合框_按钮", "按钮 (buttons: overlapping or apart)", {"重叠按钮", "分开按钮"}, "重叠按钮"),
      textInput("layer-picture", "编辑框_关闭层图片", "关闭层图片地址 (layer picture address)", rawSample("closable_layer_picture")),
      textInput("layer-link", "编辑框_关闭层跳转链接", "关闭层跳转链接 (layer link address)", rawSample("closable_layer_link")),
      textInput("layer-code", "关闭层代码内容编辑框", "关闭层代码 (layer HTML, with code-mode)"),
      textInput("close-width", "编辑框_关闭层按钮宽度", "关闭按钮宽度 (close button width, px)", "38"),
      textInput("close-height", "编辑框_关闭层按钮高度", "关闭按钮高度 (close button height, px)", "38"),
      textInput("close-left", "编辑框_关闭按钮距海报左", "关闭按钮距关闭层左边 (close button left offset, px)", "0"),
      textInput("close-top", "编辑框_关闭按钮距海报顶", "关闭按钮距关闭层顶边 (close button top offset, px)", "0"),
      textInput("close-picture", "编辑框_关闭按钮图片", "关闭按钮图片 (close button picture)", rawSample("closable_close_picture")),
      flagInput("show-expand", "选择框_是否显示展开按钮", "显示展开按钮 (show the expand button)", true),
      textInput("expand-width", "编辑框_展开层按钮宽度", "展开按钮宽度 (expand button width, px)", "38"),
      textInput("expand-height", "编辑框_展开层按钮高度", "展开按钮高度 (expand button height, px)", "38"),
      expandLeft,
      expandTop,
      textInput("expand-picture", "编辑框_展开按钮图片", "展开按钮图片 (expand button picture)", rawSample("closable_expand_picture")),
      radioInput("effect", "效果 (effect)",
                 {{"none", "单选框_无效果"}, {"scroll-x", "单选框_左右效果"}, {"scroll-y", "单选框_上下效果"}, {"fade", "单选框_渐隐效果"}},
                 "none"),
      flagInput("carousel", "轮播专用选择框1", "轮播专用 (the part for a carousel's fixed layer)"),
  };
  cmd.run = [](const CommandValues& v, const CommandContext& c) {
    ClosableLayerInputs in;
    in.posterWidth = value(v, "poster-width");
    in.posterHeight = value(v, "poster-height");
    in.posterAddress = value(v, "poster");
    in.edition = value(v, "edition");
    in.layerWidth = value(v, "layer-width");
    in.layerHeight = value(v, "layer-height");
    in.layerLeft = value(v, "layer-left");
    in.layerTop = value(v, "layer-top");
    // The flag, the picture with its link, and the HTML are all passed on together. No choice
    // between them is made here; that is left to the check and the generator.
    in.codeMode = isOn(v, "code-mode");
    in.layerPicture = value(v, "layer-picture");
    in.layerLink = value(v, "layer-link");
    in.layerCode = value(v, "layer-code");
    in.closeWidth = value(v, "close-width");
    in.closeHeight = value(v, "close-height");
    in.closeLeft = value(v, "close-left");
    in.closeTop = value(v, "close-top");
    in.closePicture = value(v, "close-picture");
    in.showExpand = isOn(v, "show-expand");
    in.expandWidth = value(v, "expand-width");
    in.expandHeight = value(v, "expand-height");
    // The buttons choice is not passed to the generator. Overlapping buttons take effect only
    // through the values of expand-left and expand-top, which the derived functions supply.
    in.expandLeft = value(v, "expand-left");
    in.expandTop = value(v, "expand-top");
    in.expandPicture = value(v, "expand-picture");
    const std::string& effect = value(v, "effect");
    // "none" has no test of its own: it falls to the last branch, as would any value not named
    // here. A new effect needs an entry in the radio list and a branch here, otherwise it would
    // come out as no effect.
    in.effect = effect == "scroll-x"   ? LayerEffect::ScrollX
                : effect == "scroll-y" ? LayerEffect::ScrollY
                : effect == "fade"     ? LayerEffect::Fade
                                       : LayerEffect::None;
    in.carousel = isOn(v, "carousel");
    // The check gets the complete inputs, and its refusal ends the run before anything is
    // generated or the store is passed on.
    if (auto bad = checkClosableLayer(in)) return *bad;
    return generateClosableLayer(in, c.store);
  };
  out.push_back(std::move(cmd));
}

// Each line of moving text has four fields, told apart by the line number at the end of the key,
// and the loop in the run function reads them back the same way.
void addBarragePoster(std::vector<Command>& out) {
  Command cmd{"barrage-poster", "全屏弹幕海报特效（天猫淘宝）", {}, {}};
  cmd.inputs = {textInput("width", "宽度编辑框", "宽度 (width, px)", "1920"),
                choiceInput("height", "高度编辑框", "高度 (height, px)", {"500", "550", "600", "650", "700", "750", "800"}, "500"),
                editionInput(), spacingInput({"10", "20"}),
                choiceInput("direction", "滚动方向组合框", "滚动方向 (direction)", {"从左到右", "从右到左"}, "从左到右"),
                textInput("background", "弹幕背景图片编辑框", "海报背景图 (poster picture address)", rawSample("effect_poster_picture"))};
  for (int k = 1; k <= kBarrageLines; ++k) {
    const std::string n = std::to_string(k), line = "弹幕" + n + " ";
    cmd.inputs.push_back(textInput("text" + n, "文本编辑框" + n, line + "文本 (text)", barrageSampleTexts()[std::size_t(k - 1)]));
    cmd.inputs.push_back(textInput("size" + n, "字号编辑框" + n, line + "文本大小 (font size, px)", "18"));
    cmd.inputs.push_back(textInput("colour" + n, "颜色编辑框" + n, line + "文本颜色 (colour)", "#FF0000"));
    cmd.inputs.push_back(textInput("speed" + n, "速度编辑框" + n, line + "滚动速度 (speed)", "10"));
  }
  cmd.run = [](const CommandValues& v, const CommandContext& c) {
    BarragePosterInputs in;
    in.width = value(v, "width");
    in.height = value(v, "height");
    in.edition = value(v, "edition");
    in.spacing = value(v, "spacing");
    in.direction = value(v, "direction");
    in.background = value(v, "background");
    for (int k = 1; k <= kBarrageLines; ++k) {
      const std::string n = std::to_string(k);
      const auto i = std::size_t(k - 1);
      in.texts[i] = value(v, "text" + n);
      in.sizes[i] = value(v, "size" + n);
      in.colours[i] = value(v, "colour" + n);
      in.speeds[i] = value(v, "speed" + n);
    }
    return generateBarragePoster(in, c.store);
  };
  out.push_back(std::move(cmd));
}

// The spacing choices here include "0", which the barrage poster does not offer.
void addFrameAnimation(std::vector<Command>& out) {
  out.push_back({"frame-animation",
                 "逐帧循环动画特效（天猫淘宝）",
                 {textInput("width", "宽度编辑框", "宽度 (width, px)", "1920"),
                  textInput("height", "高度编辑框", "高度 (height, px)", "742"), editionInput(),
                  spacingInput({"10", "20", "0"}),
                  textInput("speed", "速度编辑框", "动画速度 (speed, 1-9; smaller is faster)", "5"),
                  flagInput("pause-on-hover", "触动选择框", "鼠标触动暂停 (pause while the mouse is over it)"),
                  textInput("link", "点击地址编辑框", "点击链接 (link address)", rawSample("shop_home")),
                  textInput("pictures", "图片列表编辑框", "图片列表 (one picture address a line, one a frame)",
                            frameSamplePictures())},
                 [](const CommandValues& v, const CommandContext& c) {
                   FrameAnimationInputs in;
                   in.width = value(v, "width");
                   in.height = value(v, "height");
                   in.edition = value(v, "edition");
                   in.spacing = value(v, "spacing");
                   in.speed = value(v, "speed");
                   in.pauseOnHover = isOn(v, "pause-on-hover");
                   in.link = value(v, "link");
                   // The pictures stay one block of text with an address on each line, one for
                   // each frame; splitting it is left to the functions called below.
                   in.pictures = value(v, "pictures");
                   if (auto bad = checkFrameAnimation(in)) return *bad;
                   // Runs only on inputs that passed the check. The time stamp is taken here and
                   // handed in as an argument, so the result can depend on the moment of the run
                   // as well as on the fields.
                   return generateFrameAnimation(in, c.store, unixTimeStamp());
                 }});
}

void addSystemNavCss(std::vector<Command>& out) {
  Command cmd{"system-nav-css", "天猫淘宝系统导航CSS代码生成（CSS3特效）", {}, {}};
  // Saves repeating the "(colour)" ending: a meaning of "文字颜色" is shown as "文字颜色 (colour)".
  // Leaving out the last argument gives the field an empty default.
  auto colour = [](std::string key, std::string control, std::string meaning, std::string fallback = {}) {
    return textInput(std::move(key), std::move(control), std::move(meaning) + " (colour)", std::move(fallback));
  };
  // Gives the three divider style fields the same meaning text, choices and default, so they
  // differ only in key and control.
  auto style = [](std::string key, std::string control) {
    return choiceInput(std::move(key), std::move(control), "分割线样式 (divider style)", {"实线", "虚线"}, "实线");
  };
  // Many keys here are put together from parts when the command runs. A divider needs its flag key
  // plus the same key with "-colour" and "-style", and the second-, third- and sub- groups need
  // the same four endings. Renaming one key alone breaks that lookup.
  cmd.inputs = {
      textInput("height", "高度编辑框", "导航高度 (height, px)", "30"),
      choiceInput("font", "字体组合框", "字体 (font)", kFonts, "宋体"),
      textInput("font-size", "字体大小编辑框", "字体大小 (font size, px)", "12"),
      textInput("spacing", "分类间隔大小编辑框", "分类间隔 (space between links, px)", "20"),
      colour("background", "背景颜色编辑框1", "背景颜色", kNavBackgroundColour),
      colour("text", "文字颜色编辑框1", "文字颜色", "#ff0000"),
      colour("current-background", "当前页背景颜色编辑框", "当前页背景颜色"),
      colour("current-text", "当前页文字颜色编辑框", "当前页文字颜色"),
      colour("hover-background", "分类链接滑过背景色编辑框1", "滑过背景颜色"),
      colour("hover-text", "分类链接滑过文字色编辑框1", "滑过文字颜色", "#000"),
      flagInput("divider", "开启分割线选择框1", "显示分割线 (dividers)", true),
      colour("divider-colour", "分割线颜色编辑框1", "分割线颜色"),
      style("divider-style", "实线虚线组合框1"),
      flagInput("transition", "开启CSS3效果选择框", "开启CSS3效果 (CSS3 transition)", true),
      textInput("transition-time", "CSS3过渡时间编辑框", "过渡时间 (transition time, s)", "0.3"),
      flagInput("all-categories", "显示所有分类选择框", "显示所有分类 (show all categories)", true),
      colour("all-background", "所有分类背景颜色编辑框1", "所有分类背景颜色"),
      colour("all-hover-background", "所有分类滑过背景颜色编辑框1", "所有分类滑过背景颜色"),
      colour("all-text", "所有分类字体颜色编辑框1", "所有分类字体颜色"),
      colour("all-hover-text", "所有分类滑过字体颜色编辑框1", "所有分类滑过字体颜色"),
      flagInput("all-divider", "二级显示分割线选择框1", "所有分类显示分割线 (dividers in all categories)", true),
      colour("all-divider-colour", "二级分割线颜色编辑框1", "所有分类分割线颜色"),
      style("all-divider-style", "二级实线虚线组合框1"),
      colour("second-background", "弹出二级背景颜色编辑框", "弹出二级背景颜色"),
      colour("second-hover-background", "弹出二级滑过背景颜色编辑框", "弹出二级滑过背景颜色"),
      colour("second-text", "弹出二级文字颜色编辑框", "弹出二级文字颜色"),
      colour("second-hover-text", "弹出二级滑过文字颜色编辑框", "弹出二级滑过文字颜色"),
      colour("third-background", "弹出三级背景颜色编辑框", "弹出三级背景颜色"),
      colour("third-hover-background", "弹出三级滑过背景颜色编辑框", "弹出三级滑过背景颜色"),
      colour("third-text", "弹出三级文字颜色编辑框", "弹出三级文字颜色"),
      colour("third-hover-text", "弹出三级滑过文字颜色编辑框", "弹出三级滑过文字颜色"),
      textInput("sub-height", "高度编辑框1", "二级导航高度 (second level height, px)", "30"),
      flagInput("sub-divider", "二级显示分割线选择框2", "二级导航显示分割线 (second level dividers)", true),
      colour("sub-divider-colour", "二级分割线颜色编辑框2", "二级导航分割线颜色"),
      style("sub-divider-style", "实线虚线组合框2"),
      colour("sub-background", "弹出二级背景颜色编辑框1", "二级导航背景颜色"),
      colour("sub-hover-background", "弹出二级滑过背景颜色编辑框1", "二级导航滑过背景颜色"),
      colour("sub-text", "弹出二级文字颜色编辑框1", "二级导航文字颜色"),
      colour("sub-hover-text", "弹出二级滑过文字颜色编辑框1", "二级导航滑过文字颜色"),
  };
  cmd.run = [](const CommandValues& v, const CommandContext& c) {
    // The colour fields put a "#" in front of a colour typed without one.
    auto col = [&v](const std::string& key) { return navColourText(value(v, key)); };
    // The prefix is itself the key of the on/off flag. For "all-divider" this reads "all-divider",
    // "all-divider-colour" and "all-divider-style", and the colour goes through the same "#" rule
    // as the others.
    auto divider = [&v, &col](const std::string& prefix) {
      return NavDivider{isOn(v, prefix), col(prefix + "-colour"), value(v, prefix + "-style")};
    };
    SystemNavCssInputs in;
    in.height = value(v, "height");
    in.font = value(v, "font");
    in.fontSize = value(v, "font-size");
    in.spacing = value(v, "spacing");
    // Colours are read through col, while sizes, font and times are taken as typed. A new colour
    // field read with plain value() would miss the added "#".
    in.background = col("background");
    in.textColour = col("text");
    in.currentBackground = col("current-background");
    in.currentText = col("current-text");
    in.hoverBackground = col("hover-background");
    in.hoverText = col("hover-text");
    in.divider = divider("divider");
    in.transition = isOn(v, "transition");
    in.transitionTime = value(v, "transition-time");
    in.showAllCategories = isOn(v, "all-categories");
    in.allBackground = col("all-background");
    in.allHoverBackground = col("all-hover-background");
    in.allText = col("all-text");
    in.allHoverText = col("all-hover-text");
    in.allDivider = divider("all-divider");
    // The order of this array decides what each index of second, third and sub means: 0
    // background, 1 hover background, 2 text, 3 hover text. Reordering it would put colours in the
    // wrong slots without a compile error.
    const char* four[] = {"background", "hover-background", "text", "hover-text"};
    for (int i = 0; i < 4; ++i) {
      // With i = 1 the three lines read "second-hover-background", "third-hover-background" and
      // "sub-hover-background", each into element 1 of its own array.
      in.second[i] = col(std::string("second-") + four[i]);
      in.third[i] = col(std::string("third-") + four[i]);
      in.sub[i] = col(std::string("sub-") + four[i]);
    }
    in.subHeight = value(v, "sub-height");
    in.subDivider = divider("sub-divider");
    return generateSystemNavCss(in, c.store);
  };
  out.push_back(std::move(cmd));
}

// The input height and button width are prepared first, because their derived functions have to be
// attached before the list copies them.
void addSearchBox(std::vector<Command>& out) {
  Command cmd{"search-box", "生成天猫淘宝通用搜索框代码", {}, {}};
  // The input's height follows the overall height, and the button takes the width the
  // input leaves, as the window's linked fields do.
  CommandInput inputHeight = textInput("input-height", "输入框高度编辑框", "输入框高度 (input height, px; follows height)");
  // Returns the overall height as typed, so an empty height gives an empty input height too.
  inputHeight.derived = [](const CommandValues& v) { return value(v, "height"); };
  CommandInput buttonWidth =
      textInput("button-width", "按钮宽度编辑框", "按钮宽度 (button width, px; width minus input-width)");
  // The width may not be computable, for instance while one of the two boxes is still empty; the
  // optional then has no value and the field becomes empty text. By the rule in the label, 300
  // overall with a 220 input leaves 80.
  buttonWidth.derived = [](const CommandValues& v) {
    return searchButtonWidth(value(v, "width"), value(v, "input-width")).value_or("");
  };
  cmd.inputs = {textInput("width", "搜索框整体宽度编辑框", "整体宽度 (overall width, px)"),
                textInput("height", "搜索框整体高度编辑框", "整体高度 (overall height, px)"),
                textInput("shop", "搜索店铺地址编辑框", "店铺地址 (shop address; its page is fetched)"),
                textInput("image", "搜索框图片编辑框", "搜索框图片 (search bar picture address)"),
                textInput("input-width", "输入框宽度编辑框", "输入框宽度 (input width, px)"),
                textInput("keyword", "预设关键词编辑框", "预设关键词 (preset keyword)"),
                inputHeight,
                choiceInput("font", "选择字体组合框1", "字体 (font)", kFonts, "宋体"),
                textInput("colour", "字体颜色编辑框", "字体颜色 (font colour)", "#000000"),
                textInput("size", "字体大小编辑框", "字体大小 (font size, px)", "13"),
                textInput("indent", "字体缩进编辑框", "字体缩进 (text indent, px)", "5"),
                buttonWidth};
  cmd.run = [](const CommandValues& v, const CommandContext& c) {
    SearchBoxInputs in;
    in.width = value(v, "width");
    in.height = value(v, "height");
    in.shopAddress = value(v, "shop");
    in.image = value(v, "image");
    in.inputWidth = value(v, "input-width");
    in.keyword = value(v, "keyword");
    in.inputHeight = value(v, "input-height");
    in.font = value(v, "font");
    in.colour = value(v, "colour");
    in.size = value(v, "size");
    in.indent = value(v, "indent");
    in.buttonWidth = value(v, "button-width");
    // The fetcher is a temporary that lives until this call has finished, long enough for reading
    // the shop page. Derived fields were read like the others, so no width or height is worked out
    // here.
    return makeSearchBox(in, fetcher(), c.store);
  };
  out.push_back(std::move(cmd));
}

}  // namespace

// Appends to the list without clearing it, so the order of these calls and of the blocks after
// them is the order in which the commands stand in it.
void addModuleCommands(std::vector<Command>& out) {
  addDropDownNav(out);
  addClosableLayer(out);
  addBarragePoster(out);
  addFrameAnimation(out);
  addSystemNavCss(out);
  addSearchBox(out);
  out.push_back({"message-board",
                 "淘宝留言板（不支持天猫）",
                 {textInput("width", "留言宽度编辑框", "留言宽度 (width, px)"),
                  textInput("height", "留言高度编辑框", "留言高度 (height, px)"),
                  textInput("shop", "留言板店铺链接编辑框6", "淘宝店铺地址 (Taobao shop address; its page is fetched)")},
                 [](const CommandValues& v, const CommandContext& c) {
                   // The braces fill the fields by position, width, height, shop, and all three
                   // are text. A changed order would compile and mix them up.
                   return makeMessageBoard({value(v, "width"), value(v, "height"), value(v, "shop")}, fetcher(), c.store);
                 }});
  out.push_back({"cart-button",
                 "天猫淘宝添加购物车",
                 {textInput("item", "购物车宝贝编辑框1", "宝贝地址 (item address)"),
                  textInput("picture", "购物车图片编辑框2", "购物车图片 (cart picture address)")},
                 [](const CommandValues& v, const CommandContext& c) {
                   return generateCartButton({value(v, "item"), value(v, "picture")}, c.store);
                 }});
  // Has the same title as the command before it, so the key is what tells the two apart. This one
  // takes a whole piece of HTML instead of a single item and picture.
  out.push_back({"cart-button-batch",
                 "天猫淘宝添加购物车",
                 {textInput("code", "批量添加购物车编辑框1", "批量添加 (HTML whose links all become cart buttons)")},
                 [](const CommandValues& v, const CommandContext& c) { return generateCartBatch(value(v, "code"), c.store); }});
  out.push_back({"brand-follow",
                 "天猫品牌关注",
                 {textInput("link", "关注天猫店铺链接1", "天猫宝贝地址 (Tmall item address; its page is fetched)"),
                  textInput("picture", "关注按钮图片链接2", "关注按钮图片 (button picture address)")},
                 [](const CommandValues& v, const CommandContext& c) {
                   // Link first, then picture: both are text and matched by position. Unlike the
                   // cart button commands, this one also needs a fetcher, because the item's page
                   // is read.
                   return makeBrandFollow({value(v, "link"), value(v, "picture")}, fetcher(), c.store);
                 }});
  {
    // The block keeps cmd local to this command. The number of items, 3, stands in both loops and
    // in the request for class names, so the three have to change together, along with the arrays
    // of QrPopupInputs.
    Command cmd{"qr-popup", "鼠滑弹出二维码模块生成(天猫990模块)", {}, {}};
    for (int k = 1; k <= 3; ++k) {
      const std::string n = std::to_string(k), item = "宝贝" + n + " ";
      cmd.inputs.push_back(textInput("picture" + n, "宝贝图片编辑框" + n, item + "图片 (picture address)"));
      cmd.inputs.push_back(textInput("link" + n, "宝贝地址编辑框" + n, item + "地址 (item address; its page is fetched)"));
      cmd.inputs.push_back(textInput("price" + n, "宝贝价格编辑框" + n, item + "价格 (price)"));
    }
    cmd.run = [](const CommandValues& v, const CommandContext& c) {
      QrPopupInputs in;
      for (int k = 1; k <= 3; ++k) {
        const std::string n = std::to_string(k);
        // Keys count from 1 and the arrays from 0, so "picture3", "link3" and "price3" all go to
        // element 2 and stay one item.
        const auto i = std::size_t(k - 1);
        in.pictures[i] = value(v, "picture" + n);
        in.addresses[i] = value(v, "link" + n);
        in.prices[i] = value(v, "price" + n);
      }
      return makeQrPopup(in, fetcher(), c.store, randomClassNames("velmora_tanchu_", 3));
    };
    out.push_back(std::move(cmd));
  }
  out.push_back({"description-gap",
                 "消除描述空隙（天猫）",
                 {textInput("height", "高度编辑框", "描述高度 (description height, px)"),
                  textInput("content", "描述内容编辑框", "描述代码 (description HTML)")},
                 [](const CommandValues& v, const CommandContext&) {
                   // Works on the typed text and the website address from the settings, with
                   // neither a page fetch nor the store, which is why the context parameter has no
                   // name.
                   return descriptionGapCode(value(v, "height"), value(v, "content"), settings().address("website"));
                 }});
}

}  // namespace velmora
