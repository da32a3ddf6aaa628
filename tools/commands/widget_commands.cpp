// Small widgets, effects and campaign modules as commands.
#include <cstdio>
#include <ctime>
#include <map>
#include <string>

#include "core/random_names.h"
#include "core/settings.h"
#include "tools/commands/commands.h"
#include "tools/widgets/auto_float.h"
#include "tools/widgets/back_to_top.h"
#include "tools/widgets/campaign_module.h"
#include "tools/widgets/countdown.h"
#include "tools/widgets/favourite_coupon.h"
#include "tools/widgets/flash_pendant.h"
#include "tools/widgets/full_screen_scroll.h"
#include "tools/widgets/group_buy.h"
#include "tools/widgets/hover_shadow_border.h"
#include "tools/widgets/hover_switch.h"
#include "tools/widgets/jd_float.h"
#include "tools/widgets/marquee.h"
#include "tools/widgets/mobile_coupon_link.h"
#include "tools/widgets/module_gap.h"
#include "tools/widgets/multi_layer_ease.h"
#include "tools/widgets/popup_layer.h"
#include "tools/widgets/rotating_view.h"
#include "tools/widgets/scroll_box.h"
#include "tools/widgets/share_button.h"
#include "tools/widgets/wangwang_code.h"

namespace velmora {
namespace {

// The group-buy date fields start at the moment the window opens.
CommandInput clockInput(std::string key, std::string control, std::string meaning) {
  // Gives each field key its index in the values array inside the lambda below, so the two orders
  // must stay in step. Being static, the map is built once, on the first call.
  static const std::map<std::string, int> part = {{"year", 0}, {"month", 1}, {"day", 2},
                                                  {"hour", 3}, {"minute", 4}, {"second", 5}};
  // The key is copied here, not moved, because the lookup on the next line still reads it.
  CommandInput in = textInput(key, std::move(control), std::move(meaning), "(now)");
  // at() throws std::out_of_range for a key outside these six, so a misspelt field name fails
  // while the commands are being registered and not when one is run.
  const int which = part.at(key);
  // The index is captured by value because the lambda is stored in the input and outlives this
  // call. It ignores the other inputs' values; its result depends on the clock alone and is worked
  // out again at each call.
  in.derived = [which](const CommandValues&) {
    const std::time_t now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    // std::tm counts years from 1900 and months from 0, so 124 and 10 become 2024 and 11. The
    // remaining parts need no shift.
    const int values[] = {t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec};
    char text[8];
    // Index 0 is the year and is printed plainly; the other parts are padded to two digits, so
    // minute 9 gives "09". A four-digit year with its terminator takes five of the eight bytes.
    std::snprintf(text, sizeof text, which == 0 ? "%d" : "%02d", values[which]);
    return std::string(text);
  };
  // sizeInput also sets derived but leaves this flag alone, so the flag tells a value taken from
  // the time apart from one worked out from other inputs.
  in.clock = true;
  return in;
}

// The size box follows the effect: 10 for a shadow, 1 for a border.
CommandInput sizeInput() {
  // The fixed default "10" agrees with what derived returns for a shadow, the effect that
  // hover-shadow-border selects by default. Change the two together.
  CommandInput in = textInput("size-px", "大小编辑框", "阴影或边框大小 (shadow or border size; 1 for a border)", "10");
  // Depends on the command also having an input with the key "effect" and the value "border".
  // Every other value of it gives "10".
  in.derived = [](const CommandValues& v) { return value(v, "effect") == "border" ? std::string("1") : std::string("10"); };
  return in;
}

}  // namespace

// Appends the commands to out in the order written and leaves what it already holds in place. Each
// entry has a command name, a title, its inputs and a run function. The run lambdas capture
// nothing and read their input through value() and isOn(), so a key must be spelt the same in the
// input list and in the lambda. Commands with numbered inputs are built in a local cmd first,
// because a loop cannot stand inside a braced list.
void addWidgetCommands(std::vector<Command>& out) {
  // The end time uses plain text inputs with fixed defaults, 2015-11-11 23:59:59, unlike
  // group-buy, whose date inputs take theirs from the clock.
  out.push_back({"countdown",
                 "天猫淘宝添加倒计时",
                 {textInput("year", "年编辑框", "年 (year)", "2015"), textInput("month", "月编辑框", "月 (month)", "11"),
                  textInput("day", "日编辑框", "日 (day)", "11"), textInput("hour", "时编辑框", "时 (hour)", "23"),
                  textInput("minute", "分编辑框", "分 (minute)", "59"), textInput("second", "秒编辑框", "秒 (second)", "59"),
                  textInput("background", "倒计时背景图片编辑框1", "背景图片地址 (background picture address)",
                            sampleValue("countdown_background")),
                  textInput("end-content", "倒计时结束显示编辑框1", "结束后显示的内容 (HTML shown at the end)")},
                 [](const CommandValues& v, const CommandContext& c) {
                   // The date parts are handed on as text, one field each; no number is parsed and
                   // no date is checked here, so that is left to the generator.
                   CountdownInputs in;
                   in.year = value(v, "year");
                   in.month = value(v, "month");
                   in.day = value(v, "day");
                   in.hour = value(v, "hour");
                   in.minute = value(v, "minute");
                   in.second = value(v, "second");
                   in.background = value(v, "background");
                   in.endContent = value(v, "end-content");
                   return generateCountdown(in, c.store);
                 }});
  out.push_back({"scroll-box",
                 "滚动条代码生成（天猫淘宝通用）",
                 {textInput("width", "滚动条宽度编辑框", "宽度 (width, px)"),
                  textInput("height", "滚动条高度编辑框", "高度 (height, px)"),
                  textInput("content", "滚动条内容编辑框", "内容 (HTML)")},
                 [](const CommandValues& v, const CommandContext& c) {
                   // The braces fill the generator's input struct by position: width, height,
                   // content. All three are text, so a swapped pair would still compile.
                   return generateScrollBox({value(v, "width"), value(v, "height"), value(v, "content")}, c.store);
                 }});
  // Both gaps default to "0", so a run that sets neither asks for no gap to be removed.
  out.push_back({"module-gap",
                 "天猫淘宝消除模块间隙（不能消除系统模块、基础版导航下10像素）",
                 {textInput("width", "宽度编辑框1", "宽度 (width, px)"), textInput("height", "高度编辑框2", "高度 (height, px)"),
                  textInput("top-gap", "消除上间距", "消除上间隙 (top gap to remove, px)", "0"),
                  textInput("bottom-gap", "消除下间距", "消除下间隙 (bottom gap to remove, px)", "0"),
                  textInput("content", "内容编辑框1", "内容 (HTML)")},
                 [](const CommandValues& v, const CommandContext& c) {
                   // Fields are assigned by name here, which keeps the two pairs of pixel values,
                   // width with height and top with bottom, from being swapped unnoticed.
                   ModuleGapInputs in;
                   in.width = value(v, "width");
                   in.height = value(v, "height");
                   in.topGap = value(v, "top-gap");
                   in.bottomGap = value(v, "bottom-gap");
                   in.content = value(v, "content");
                   return generateModuleGap(in, c.store);
                 }});
  out.push_back({"favourite-coupon",
                 "点击收藏再领券（天猫淘宝）",
                 {textInput("width", "模块宽度编辑框", "模块宽度 (width, px)", "990"),
                  textInput("height", "模块高度编辑框", "模块高度 (height, px)", "115"),
                  textInput("link", "点击地址编辑框", "收藏店铺地址 (favourite-the-shop address)",
                            sampleValue("favourite_coupon_link")),
                  textInput("picture", "图片地址编辑框", "图片地址 (picture address)", sampleValue("favourite_coupon_picture")),
                  textInput("shown-code", "被显示代码编辑框", "点击后显示的代码 (HTML shown after the click)",
                            sampleValue("favourite_coupon_code"))},
                 [](const CommandValues& v, const CommandContext& c) {
                   // Filled by position, so these five values must follow the member order of
                   // FavouriteCouponInputs. Reordering that struct means reordering this line.
                   FavouriteCouponInputs in{value(v, "width"), value(v, "height"), value(v, "link"), value(v, "picture"),
                                            value(v, "shown-code")};
                   return generateFavouriteCoupon(in, c.store);
                 }});

  {
    // Built in a local because its item inputs come from a loop: one size choice plus four items
    // of seven inputs makes 29. The enclosing block lets later commands reuse the name cmd.
    Command cmd{"campaign-module", "天猫淘宝活动模块生成器（带购物车按钮/各种活动必备）", {}, {}};
    // In each pair the first text is the value that run compares against and the second names the
    // window control.
    cmd.inputs.push_back(radioInput("size", "模块宽度 (module width)",
                                    {{"taobao-950", "淘宝950单选框"}, {"tmall-990", "天猫990单选框"}}, "taobao-950"));
    // Item numbers in the keys start at 1, giving "title1" to "title4". The loop in run rebuilds
    // the same keys, so both loops must keep the same bound.
    for (int k = 1; k <= 4; ++k) {
      // n goes into the key and the control name; item only starts the description, for example
      // "宝贝3 " for the third item.
      const std::string n = std::to_string(k), item = "宝贝" + n + " ";
      cmd.inputs.push_back(textInput("market-label" + n, "市场价编辑框" + n, item + "市场价文字 (list price label)", "市场价"));
      cmd.inputs.push_back(textInput("market-price" + n, "市场价格编辑框" + n, item + "市场价 (list price)", "399.00"));
      cmd.inputs.push_back(textInput("campaign-label" + n, "狂欢价编辑框" + n, item + "活动价文字 (sale price label)", "狂欢价"));
      cmd.inputs.push_back(textInput("campaign-price" + n, "狂欢价格编辑框" + n, item + "活动价 (sale price)", "99.00"));
      cmd.inputs.push_back(
          textInput("title" + n, "宝贝标题编辑框" + n, item + "标题 (title)", "秋冬韩版圆领长袖加厚打底套头针织衫毛衣"));
      cmd.inputs.push_back(textInput("link" + n, "宝贝地址编辑框" + n, item + "地址 (item address)", sampleValue("campaign_item")));
      cmd.inputs.push_back(
          textInput("picture" + n, "宝贝图片编辑框" + n, item + "图片 (picture address)", sampleValue("campaign_picture")));
    }
    cmd.run = [](const CommandValues& v, const CommandContext& c) {
      CampaignModuleInputs in;
      // The two-way size choice shrinks to a flag: "tmall-990" sets it and any other value means
      // the narrower module.
      in.wide = value(v, "size") == "tmall-990";
      for (int k = 1; k <= 4; ++k) {
        const std::string n = std::to_string(k);
        // Keys count from 1 but slots from 0, so "title3" lands in items[2]. The seven values fill
        // the item by position: list label and price, sale label and price, title, link, picture.
        in.items[std::size_t(k - 1)] = {value(v, "market-label" + n), value(v, "market-price" + n),
                                        value(v, "campaign-label" + n), value(v, "campaign-price" + n),
                                        value(v, "title" + n), value(v, "link" + n), value(v, "picture" + n)};
      }
      return generateCampaignModule(in, c.store);
    };
    // cmd is moved because it is not used again; a copy would duplicate all 29 inputs.
    out.push_back(std::move(cmd));
  }

  {
    // The fixed inputs are assigned first, then the animation choice and the carousel flag are
    // appended, because the animation options have to be collected from a list.
    Command cmd{"flash-pendant", "全屏Flash挂件海报代码（雪花、元宝、花瓣、烟花、荧火光）", {}, {}};
    cmd.inputs = {textInput("width", "宽度编辑框", "宽度 (width, px)", "1920"), textInput("height", "高度编辑框", "高度 (height, px)"),
                  editionInput(), spacingInput({"10", "20"}),
                  textInput("poster", "海报图片地址编辑框1", "海报图片地址 (poster picture address)",
                            sampleValue("effect_poster_picture")),
                  textInput("link", "宝贝链接地址编辑框1", "链接地址 (link address)", sampleValue("shop_home"))};
    // Turns the shared animation list into value and control pairs. Taking the options from
    // flashAnimations() keeps them the same as the list that run searches, so a new animation
    // needs no edit here.
    std::vector<std::pair<std::string, std::string>> animations;
    for (const FlashAnimation& a : flashAnimations()) animations.emplace_back(a.text, a.control);
    // The first animation is the default. front() on an empty list is undefined, so
    // flashAnimations() must return at least one entry.
    cmd.inputs.push_back(radioInput("animation", "挂件动画 (animation)", animations, flashAnimations().front().text));
    cmd.inputs.push_back(flagInput("carousel-only", "选择框_自定义轮播", "轮播专用 (the link element alone)"));
    cmd.run = [](const CommandValues& v, const CommandContext& c) {
      FlashPendantInputs in;
      in.width = value(v, "width");
      in.height = value(v, "height");
      in.edition = value(v, "edition");
      in.spacing = value(v, "spacing");
      in.poster = value(v, "poster");
      in.link = value(v, "link");
      // The chosen value is the animation's text, but the generator wants its position, so the
      // list is searched again at run time.
      const auto& list = flashAnimations();
      // Choosing the third animation's text gives index 2. The loop does not stop at a match, so
      // texts need to be distinct for the choice to be exact; with no match, in.animation keeps
      // the value the struct starts with.
      for (std::size_t i = 0; i < list.size(); ++i)
        if (value(v, "animation") == list[i].text) in.animation = int(i);
      in.carouselOnly = isOn(v, "carousel-only");
      return generateFlashPendant(in, c.store);
    };
    out.push_back(std::move(cmd));
  }

  // The new-window flag starts on, while the direction is one of two fixed texts that reach the
  // generator unchanged.
  out.push_back({"full-screen-scroll",
                 "全屏滚动特效代码（天猫淘宝通用）",
                 {textInput("width", "宽度编辑框", "宽度 (width, px)", "1920"),
                  textInput("height", "高度编辑框", "高度 (height, px)"), editionInput(), spacingInput({"10", "20"}),
                  textInput("speed", "滚动速度编辑框", "滚动速度 (speed)", "4"),
                  choiceInput("direction", "旺铺版本组合框1", "滚动方向 (direction)", {"从左到右", "从右到左"}, "从左到右"),
                  textInput("background", "滚动背景图片编辑框", "滚动背景图片地址 (scrolling background picture)",
                            sampleValue("effect_poster_picture")),
                  textInput("picture", "顶层透明图片编辑框", "顶层透明图片地址 (transparent picture on top)",
                            sampleValue("effect_layer_picture")),
                  textInput("link", "点击链接地址编辑框", "点击链接 (link address)", sampleValue("shop_home")),
                  flagInput("new-window", "选择框_新窗口", "新窗口打开 (open in a new window)", true)},
                 [](const CommandValues& v, const CommandContext& c) {
                   // Every field is filled before the check further down, because
                   // checkFullScreenScroll looks at the whole struct.
                   FullScreenScrollInputs in;
                   in.width = value(v, "width");
                   in.height = value(v, "height");
                   in.edition = value(v, "edition");
                   in.spacing = value(v, "spacing");
                   in.speed = value(v, "speed");
                   in.direction = value(v, "direction");
                   in.background = value(v, "background");
                   in.picture = value(v, "picture");
                   in.link = value(v, "link");
                   in.newWindow = isOn(v, "new-window");
                   // When the check returns something, that content becomes the result of the
                   // command and nothing is generated. Only an empty result lets the generator
                   // run.
                   if (auto bad = checkFullScreenScroll(in)) return *bad;
                   return generateFullScreenScroll(in, c.store);
                 }});
  // Has no inputs and ignores both arguments of run, so neither the values nor the store can
  // change the link it returns.
  out.push_back({"back-to-top", "返回顶部代码（天猫淘宝通用）", {},
                 [](const CommandValues&, const CommandContext&) { return backToTopLink(); }});
  // Carries the inputs of both countdown kinds at once: year to second belong to "running" and
  // days to minutes to "fixed". The clock inputs take the current time as their default, so a
  // running countdown needs an end time entered to have any time left.
  out.push_back({"group-buy",
                 "团购模块生成",
                 {choiceInput("size", "组合框1", "模块宽度 (module width)", {"天猫990", "淘宝950"}, "天猫990"),
                  textInput("picture", "图片地址编辑框", "宝贝图片地址 (picture address)", sampleValue("group_buy_picture")),
                  textInput("link", "宝贝链接编辑框", "宝贝链接 (item address)", sampleValue("group_buy_item")),
                  textInput("prefix", "编辑框_标题前缀", "标题前缀 (title prefix)", "今日团购："),
                  textInput("title", "宝贝标题编辑框", "宝贝标题 (title)", "冬季新款加厚保暖羽绒服女中长款"),
                  textInput("group-price", "优惠价编辑框", "优惠价 (group price)", "178.00"),
                  textInput("list-price", "原价编辑框", "原价 (list price)", "369.00"),
                  textInput("discount", "折扣编辑框", "折扣 (discount)", "4.5"),
                  textInput("buyers", "购买人数编辑框", "购买人数 (buyers)", "1180"),
                  radioInput("countdown", "倒计时方式 (countdown kind)",
                             {{"running", "单选框_真倒计时"}, {"fixed", "单选框_伪倒计时"}}, "running"),
                  clockInput("year", "编辑框_年", "结束年 (end year; running)"),
                  clockInput("month", "编辑框_月", "结束月 (end month; running)"),
                  clockInput("day", "编辑框_日", "结束日 (end day; running)"),
                  clockInput("hour", "编辑框_时", "结束时 (end hour; running)"),
                  clockInput("minute", "编辑框_分", "结束分 (end minute; running)"),
                  clockInput("second", "编辑框_秒", "结束秒 (end second; running)"),
                  textInput("days", "天数编辑框", "天数 (days; fixed)", "2"),
                  textInput("hours", "小时数编辑框", "小时数 (hours; fixed)", "2"),
                  textInput("minutes", "分钟数编辑框", "分钟数 (minutes; fixed)", "2")},
                 [](const CommandValues& v, const CommandContext& c) {
                   // Both sets of time fields are copied whichever kind is chosen; the running
                   // flag tells the generator which kind is wanted.
                   GroupBuyInputs in;
                   // Despite the field's name this is the choice text, such as "天猫990", and not a
                   // number. Changing the option texts above therefore changes what the generator
                   // receives.
                   in.width = value(v, "size");
                   in.picture = value(v, "picture");
                   in.link = value(v, "link");
                   in.title = value(v, "title");
                   in.prefix = value(v, "prefix");
                   in.groupPrice = value(v, "group-price");
                   in.listPrice = value(v, "list-price");
                   in.discount = value(v, "discount");
                   in.buyers = value(v, "buyers");
                   // "fixed", like any value other than "running", clears the flag.
                   in.running = value(v, "countdown") == "running";
                   in.year = value(v, "year");
                   in.month = value(v, "month");
                   in.day = value(v, "day");
                   in.hour = value(v, "hour");
                   in.minute = value(v, "minute");
                   in.second = value(v, "second");
                   in.days = value(v, "days");
                   in.hours = value(v, "hours");
                   in.minutes = value(v, "minutes");
                   return generateGroupBuy(in, c.store);
                 }});

  {
    // Two keys are easily confused here: "size" picks the module width, while "size-px", added by
    // sizeInput(), is the thickness of the shadow or border.
    Command cmd{"hover-shadow-border", "鼠滑弹出阴影边框（天猫淘宝990/950）", {}, {}};
    // sizeInput() works only alongside the "effect" radio in this list, since its derived default
    // reads that value.
    cmd.inputs = {choiceInput("size", "组合框1", "模块宽度 (module width)", {"天猫990", "淘宝950"}, "天猫990"),
                  flagInput("basic-edition", "选择框_基础版", "淘宝基础版 (basic edition)"),
                  textInput("height", "高度编辑框", "图片高度 (picture height, px)"),
                  radioInput("columns", "每排列数 (columns per row)", {{"3", "单选框_三格"}, {"4", "单选框_四格"}}, "4"),
                  radioInput("effect", "效果 (effect)", {{"shadow", "单选框_阴影"}, {"border", "单选框_边框"}}, "shadow"),
                  sizeInput(),
                  textInput("colour", "颜色编辑框", "阴影或边框颜色 (shadow or border colour)", "#777777")};
    // Eight picture and link pairs are offered, enough for the four-column layout. With three
    // columns run leaves the last two pairs unread.
    for (int i = 1; i <= 8; ++i) {
      const std::string n = std::to_string(i);
      cmd.inputs.push_back(
          textInput("picture" + n, "四格图片编辑框" + n, "图片地址" + n + " (picture address)", sampleValue("hover_border_picture")));
      cmd.inputs.push_back(
          textInput("link" + n, "四格链接编辑框" + n, "链接地址" + n + " (link address)", sampleValue("hover_border_link")));
    }
    cmd.run = [](const CommandValues& v, const CommandContext& c) {
      HoverShadowBorderInputs in;
      // Compared with the option text itself, so this literal must change along with the choice
      // list above; otherwise the flag would stay false for both widths.
      in.tmall990 = value(v, "size") == "天猫990";
      in.basicEdition = isOn(v, "basic-edition");
      in.fourColumns = value(v, "columns") == "4";
      in.border = value(v, "effect") == "border";
      in.height = value(v, "height");
      in.size = value(v, "size-px");
      in.colour = value(v, "colour");
      // The column count decides how many pairs are read: four columns give 8 and three give 6,
      // two full rows either way. fourColumns has to be set before this loop.
      for (int i = 1; i <= (in.fourColumns ? 8 : 6); ++i) {
        // Picture and link are appended in the same pass, so the same index in both lists belongs
        // to the same cell, and the list length follows the column count.
        in.pictures.push_back(value(v, "picture" + std::to_string(i)));
        in.links.push_back(value(v, "link" + std::to_string(i)));
      }
      return generateHoverShadowBorder(in, c.store);
    };
    out.push_back(std::move(cmd));
  }

  {
    // Five single inputs come first, then six picture and link pairs from the loop below.
    Command cmd{"hover-switch", "鼠标经过交互切换效果（天猫淘宝）", {}, {}};
    cmd.inputs = {textInput("width", "宽度编辑框", "宽度 (width, px)", "990"), textInput("height", "高度编辑框", "高度 (height, px)"),
                  editionInput(), flagInput("autoplay", "自动播放选择框", "自动播放 (autoplay)"),
                  textInput("top-edge", "顶边图片编辑框", "顶边图片地址 (top edge picture address)",
                            sampleValue("effect_poster_picture"))};
    // All six pairs share the same sample picture and shop address, so a run without arguments
    // still has a value for each slot.
    for (int k = 1; k <= 6; ++k) {
      const std::string n = std::to_string(k);
      cmd.inputs.push_back(
          textInput("picture" + n, "图片编辑框" + n, "图片地址" + n + " (picture address)", sampleValue("effect_item_picture")));
      cmd.inputs.push_back(textInput("link" + n, "链接编辑框" + n, "链接地址" + n + " (link address)", sampleValue("shop_home")));
    }
    cmd.run = [](const CommandValues& v, const CommandContext& c) {
      HoverSwitchInputs in;
      in.width = value(v, "width");
      in.height = value(v, "height");
      in.edition = value(v, "edition");
      in.autoplay = isOn(v, "autoplay");
      in.topEdge = value(v, "top-edge");
      // Unlike hover-shadow-border, which appends, this writes to existing slots: "picture6" goes
      // to pictures[5]. The bound must match both the input loop above and the room in the struct.
      for (int k = 1; k <= 6; ++k) {
        in.pictures[std::size_t(k - 1)] = value(v, "picture" + std::to_string(k));
        in.links[std::size_t(k - 1)] = value(v, "link" + std::to_string(k));
      }
      return generateHoverSwitch(in, c.store);
    };
    out.push_back(std::move(cmd));
  }

  // Each distance serves two cases: the side distance counts from whichever side is chosen, and
  // the vertical one from the top or the bottom according to "edge".
  out.push_back({"jd-float",
                 "京东万能悬浮代码生成工具",
                 {textInput("width", "悬浮宽度", "悬浮宽度 (width, px)"), textInput("height", "悬浮高度", "悬浮高度 (height, px)"),
                  radioInput("side", "悬浮位置 (side)",
                             {{"left", "左单选框"}, {"middle", "中单选框"}, {"right", "右单选框"}}, "left"),
                  radioInput("edge", "顶部或底部 (top or bottom)", {{"top", "顶部单选框"}, {"bottom", "底部单选框"}}, "top"),
                  textInput("side-distance", "悬浮距离屏幕左右编辑框", "距屏幕左右 (distance from the side, px)", "500"),
                  textInput("vertical-distance", "悬浮顶底部编辑框", "距顶部或底部 (distance from top or bottom, px)", "100"),
                  textInput("content", "悬浮内容", "悬浮内容 (HTML)")},
                 [](const CommandValues& v, const CommandContext& c) {
                   JdFloatInputs in;
                   in.width = value(v, "width");
                   in.height = value(v, "height");
                   const std::string& side = value(v, "side");
                   // "left" is not tested by name: whatever is neither "middle" nor "right"
                   // becomes Left, which is also the default of the input. A new side needs its
                   // own test here or it will silently act as Left.
                   in.side = side == "middle" ? JdFloatSide::Middle : side == "right" ? JdFloatSide::Right : JdFloatSide::Left;
                   // Only "bottom" sets the flag; "top" is its absence.
                   in.bottom = value(v, "edge") == "bottom";
                   in.sideDistance = value(v, "side-distance");
                   in.verticalDistance = value(v, "vertical-distance");
                   in.content = value(v, "content");
                   return generateJdFloat(in, c.store);
                 }});
  // Width, height, speed and content have no default text, while direction and behaviour always
  // start with a selected option.
  out.push_back({"marquee",
                 "图文滚动代码生成",
                 {textInput("width", "滚动宽度编辑框", "宽度 (width, px)"), textInput("height", "滚动高度编辑框", "高度 (height, px)"),
                  textInput("speed", "滚动速度编辑框", "速度 (speed)"),
                  radioInput("direction", "滚动方向 (direction)",
                             {{"left-to-right", "从左到右单选框"},
                              {"top-to-bottom", "从上到下单选框"},
                              {"right-to-left", "从右到左单选框"},
                              {"bottom-to-top", "从下到上单选框"}},
                             "right-to-left"),
                  radioInput("behaviour", "滚动方式 (behaviour)",
                             {{"once", "不重复滚动单选框"}, {"repeat", "重复滚动单选框"}, {"back-and-forth", "来回滚动单选框"}},
                             "repeat"),
                  textInput("content", "滚动代码内容编辑框", "滚动内容 (HTML or text)")},
                 [](const CommandValues& v, const CommandContext& c) {
                   MarqueeInputs in;
                   in.width = value(v, "width");
                   in.height = value(v, "height");
                   in.speed = value(v, "speed");
                   in.content = value(v, "content");
                   const std::string& d = value(v, "direction");
                   // Three directions are tested and the last branch takes the rest, so
                   // "right-to-left", the default, arrives there without a test of its own. A new
                   // direction must be added both to the radio list and to this chain.
                   in.direction = d == "left-to-right"   ? MarqueeDirection::LeftToRight
                                  : d == "top-to-bottom" ? MarqueeDirection::TopToBottom
                                  : d == "bottom-to-top" ? MarqueeDirection::BottomToTop
                                                         : MarqueeDirection::RightToLeft;
                   const std::string& b = value(v, "behaviour");
                   // Built the same way as the direction: "repeat" is the fallthrough case and
                   // matches the default of the input.
                   in.behaviour = b == "once"             ? MarqueeBehaviour::Once
                                  : b == "back-and-forth" ? MarqueeBehaviour::BackAndForth
                                                          : MarqueeBehaviour::Repeat;
                   return generateMarquee(in, c.store);
                 }});
  // The spacing choice offers "0" besides the "10" and "20" that flash-pendant and
  // full-screen-scroll have.
  out.push_back({"multi-layer-ease",
                 "鼠滑多层缓动特效（天猫淘宝）",
                 {textInput("width", "宽度编辑框", "宽度 (width, px)", "1920"),
                  textInput("height", "高度编辑框", "高度 (height, px)", "830"), editionInput(), spacingInput({"10", "20", "0"}),
                  textInput("link", "点击链接编辑框", "点击链接 (link address)", sampleValue("shop_home")),
                  textInput("background", "海报背景图片编辑框", "海报背景图片地址 (background picture address)",
                            sampleValue("effect_poster_picture")),
                  textInput("layer1", "图片层一编辑框", "图片层一 (top layer picture)", sampleValue("effect_layer_picture")),
                  textInput("layer2", "图片层二编辑框", "图片层二 (middle layer picture)", sampleValue("effect_layer_picture")),
                  textInput("layer3", "图片层三编辑框", "图片层三 (bottom layer picture)", sampleValue("effect_layer_picture"))},
                 [](const CommandValues& v, const CommandContext& c) {
                   MultiLayerEaseInputs in;
                   in.width = value(v, "width");
                   in.height = value(v, "height");
                   in.edition = value(v, "edition");
                   in.spacing = value(v, "spacing");
                   in.link = value(v, "link");
                   in.background = value(v, "background");
                   // The order carries meaning: the inputs describe layer1 as the top picture,
                   // layer2 as the middle one and layer3 as the bottom one.
                   in.layers = {value(v, "layer1"), value(v, "layer2"), value(v, "layer3")};
                   return generateMultiLayerEase(in, c.store);
                 }});
  // The trigger picture's size and address have no defaults; the panel opens at "中间" with both
  // offsets "0" unless told otherwise.
  out.push_back({"popup-layer",
                 "天猫淘宝弹出层代码（不支持详情页）",
                 {textInput("width", "弹出层宽度编辑框", "触点图片宽度 (trigger picture width, px)"),
                  textInput("height", "弹出层高度编辑框", "触点图片高度 (trigger picture height, px)"),
                  textInput("picture", "触点图片编辑框1", "触点图片地址 (trigger picture address)"),
                  choiceInput("side", "弹出方位组合框", "弹出方位 (where the panel opens)", {"中间", "上方", "下方", "左方", "右方"},
                              "中间"),
                  textInput("offset-x", "弹出X轴编辑框", "X轴偏移 (x offset, px)", "0"),
                  textInput("offset-y", "弹出Y轴编辑框", "Y轴偏移 (y offset, px)", "0"),
                  textInput("content", "弹出层内容编辑框1", "弹出层内容 (HTML)")},
                 [](const CommandValues& v, const CommandContext& c) {
                   // The side is passed on as its Chinese option text, so the generator has to
                   // know the same five words as the choice list.
                   PopupLayerInputs in;
                   in.width = value(v, "width");
                   in.height = value(v, "height");
                   in.picture = value(v, "picture");
                   in.side = value(v, "side");
                   in.offsetX = value(v, "offset-x");
                   in.offsetY = value(v, "offset-y");
                   in.content = value(v, "content");
                   // A fresh class name per run, as each click in the window draws one.
                   in.className = ClassNameDraw(std::string(kPopupClassPrefix)).next();
                   // Taken from the settings at each run and not from an input, so the user of the
                   // command cannot set it and a changed setting applies to the next run.
                   in.attribution = settings().get("texts", "popup_attribution");
                   return generatePopupLayer(in, c.store);
                 }});

  {
    // The width is limited to four texts, whereas the height is free text without a default.
    Command cmd{"rotating-view", "鼠滑切换视图（180度/360度）", {}, {}};
    cmd.inputs = {choiceInput("width", "视图宽度组合框", "视图宽度 (width, px)", {"990", "950", "790", "750"}, "990"),
                  textInput("height", "视图高度编辑框", "视图高度 (height, px)"),
                  textInput("link", "视图链接地址编辑框", "链接地址 (link address)", "#")};
    // Seven angle pictures with keys "picture1" to "picture7"; they share one link, so there is no
    // link per picture as in hover-switch.
    for (int k = 1; k <= 7; ++k)
      cmd.inputs.push_back(textInput("picture" + std::to_string(k), "角度图片地址编辑框" + std::to_string(k),
                                     "角度图片" + std::to_string(k) + " (angle picture address)",
                                     sampleValue("effect_item_picture")));
    cmd.run = [](const CommandValues& v, const CommandContext& c) {
      RotateViewInputs in;
      in.width = value(v, "width");
      in.height = value(v, "height");
      in.link = value(v, "link");
      // Shifts the one-based key to a zero-based slot, "picture7" to pictures[6], which keeps the
      // angles in the order of their numbers.
      for (int k = 1; k <= 7; ++k) in.pictures[std::size_t(k - 1)] = value(v, "picture" + std::to_string(k));
      return generateRotateView(in, c.store);
    };
    out.push_back(std::move(cmd));
  }

  out.push_back({"share-button",
                 "淘宝分享代码生成",
                 {textInput("width", "分享按钮宽度编辑框", "按钮宽度 (button width, px)"),
                  textInput("height", "分享按钮高度编辑框", "按钮高度 (button height, px)"),
                  textInput("image", "分享按钮图片编辑框", "按钮图片地址 (button picture address)"),
                  textInput("address", "分享地址编辑框", "分享地址 (address shared)"),
                  textInput("text", "分享文案编辑框", "分享文案 (share text)", "很喜欢这个宝贝，超赞的！")},
                 [](const CommandValues& v, const CommandContext& c) {
                   // Positional again: width, height, image, address, text. Address and share text
                   // sit next to each other and are both plain text, so check the order when the
                   // struct changes.
                   ShareButtonInputs in{value(v, "width"), value(v, "height"), value(v, "image"), value(v, "address"),
                                        value(v, "text")};
                   return generateShareButton(in, c.store);
                 }});

  {
    // Follows the pattern of the other numbered commands: fixed inputs, a loop adding five picture
    // and link pairs, then run reading the same keys back.
    Command cmd{"auto-float", "自动上下浮动代码", {}, {}};
    cmd.inputs = {choiceInput("width", "浮动宽度组合框", "宽度 (width, px)", {"950", "750"}, "950"),
                  textInput("height", "浮动高度编辑框", "高度 (height, px)"),
                  textInput("time", "浮动切换时间编辑框", "切换时间 (switch time)", "1"),
                  flagInput("auto", "是否自动浮动选择框", "自动浮动 (float by itself)", true)};
    for (int k = 1; k <= 5; ++k) {
      const std::string n = std::to_string(k);
      cmd.inputs.push_back(textInput("picture" + n, "浮动图片地址编辑框" + n, "图片地址" + n + " (picture address)",
                                     sampleValue("effect_item_picture")));
      // The link defaults to "#", a link to the page itself, so a picture without an address of
      // its own leads nowhere else.
      cmd.inputs.push_back(textInput("link" + n, "浮动链接地址编辑框" + n, "链接地址" + n + " (link address)", "#"));
    }
    cmd.run = [](const CommandValues& v, const CommandContext& c) {
      AutoFloatInputs in;
      in.width = value(v, "width");
      in.height = value(v, "height");
      in.time = value(v, "time");
      in.autoFloat = isOn(v, "auto");
      // Reads as many pairs as the loop above registers. Picture and link share the slot k - 1,
      // which keeps each link with its picture.
      for (int k = 1; k <= 5; ++k) {
        in.pictures[std::size_t(k - 1)] = value(v, "picture" + std::to_string(k));
        in.links[std::size_t(k - 1)] = value(v, "link" + std::to_string(k));
      }
      return generateAutoFloat(in, c.store);
    };
    out.push_back(std::move(cmd));
  }

  // One command covers two generators; the "output" choice picks between them and has "code" as
  // its default.
  out.push_back({"wangwang-code",
                 "旺旺代码生成（PC端）",
                 {textInput("account", "阿里旺旺账号编辑框1", "旺旺账号 (account, or main:sub)"),
                  radioInput("style", "旺旺风格 (style)", {{"1", "在线旺旺风格单选框1"}, {"2", "在线旺旺风格单选框2"}}, "1"),
                  choiceInput("output", "", "生成内容 (code: online code; link: chat link)", {"code", "link"}, "code")},
                 [](const CommandValues& v, const CommandContext& c) {
                   // The second member is a flag and not the style number: "2" makes it true and
                   // "1" leaves it false.
                   WangwangInputs in{value(v, "account"), value(v, "style") == "2"};
                   // Both generators take the same struct, so the style is passed along for a chat
                   // link as well. Anything but "link" gives the online code.
                   return value(v, "output") == "link" ? generateWangwangLink(in, c.store) : generateWangwangCode(in, c.store);
                 }});
  // The only command here with a single input; its conversion needs no store, so the context is
  // ignored.
  out.push_back({"mobile-coupon-link",
                 "生成无线端优惠劵链接",
                 {textInput("link", "PC端优惠劵链接编辑框1", "PC端优惠券链接 (PC coupon link)")},
                 [](const CommandValues& v, const CommandContext&) { return convertCouponLink(value(v, "link")); }});
}

}  // namespace velmora
