// Link converters as commands. Those that need a page fetch it as the window does,
// through the settings' HTTP client.
#include <string>

#include "core/extraction.h"
#include "core/http_client.h"
#include "core/link_rules.h"
#include "core/settings.h"
#include "core/web_address.h"
#include "tools/commands/commands.h"
#include "tools/extract/combo_link.h"
#include "tools/extract/shop_links.h"
#include "tools/extract/mobile_conversion.h"
#include "tools/extract/mobile_wangwang_link.h"
#include "tools/image/image_move.h"

namespace velmora {
namespace {

// The first steps of the shop-link tools: an empty box, an address of no shop or item.
std::optional<Outcome> refuseShopLink(const std::string& typed, const ShopLinkStart& start) {
  // Emptiness is tested before the kind, so a blank box gets the request to type something instead
  // of the wrong-address message. The control name repeats the one given to the address input of
  // the three commands that come through here; rename them together.
  if (typed.empty()) return Outcome::invalid("店铺或宝贝地址编辑框", "请输入店铺或宝贝地址");
  if (start.kind == ShopLinkKind::None)
    return Outcome::invalid("店铺或宝贝地址编辑框", "不是天猫或淘宝的店铺、宝贝地址");
  // An empty optional means carry on, and from there callers can rely on start.kind not being
  // None.
  return std::nullopt;
}

// Goes to the network for start.shopPage, so callers come here only when the link is not an item
// link; an item link already has its id in start.itemId.
std::string shopIdOf(const ShopLinkStart& start) {
  const Settings& s = settings();
  return fetchShopId(Extraction(HttpClient(s), nullptr), start.shopPage);
}

Outcome favourite(const CommandValues& v, FavouriteForm form) {
  const std::string& typed = value(v, "address");
  const ShopLinkStart start = startShopLink(typed, settings());
  // Refusing comes before the id is looked up, so a blank or foreign address does not cost a fetch
  // of the shop page.
  if (auto bad = refuseShopLink(typed, start)) return *bad;
  const std::string id = isItemLink(start.kind) ? start.itemId : shopIdOf(start);
  return favouriteLink(start.kind, id, form, settings());
}

// Callers refuse an empty address first, as nothing here tests for it. The extraction is a local
// that stays alive until the conversion has returned, which covers every use of the page fetch
// made from it during the call.
MobileConversion converted(const std::string& typed, bool landing) {
  const Settings& s = settings();
  const Extraction extraction(HttpClient(s), nullptr);
  return landing ? convertLandingPage(typed, s, pageFetch(extraction))
                 : convertToMobile(typed, mobileLinkOrder(), s, pageFetch(extraction));
}

}  // namespace

void addLinkCommands(std::vector<Command>& out) {
  out.push_back({"combo-link",
                 "淘宝天猫无线套餐链接转换（无线端）",
                 {textInput("link", "PC套餐链接编辑框", "PC套餐链接 (desktop combo link)"),
                  choiceInput("form", "", "套餐形式 (auto: as the link says)", {"auto", "list", "mix", "single"}, "auto")},
                 [](const CommandValues& v, const CommandContext&) {
                   const Settings& s = settings();
                   const std::string& link = value(v, "link");
                   const std::string& f = value(v, "form");
                   // A form named by the user wins over the link. The value "auto", like any value
                   // not listed, falls to the last branch, where comboButtonsFor picks the form
                   // from the link itself.
                   ComboForm form = f == "list"     ? ComboForm::List
                                    : f == "mix"    ? ComboForm::Mix
                                    : f == "single" ? ComboForm::Single
                                                    : comboButtonsFor(link, s).chosen;
                   std::string url;
                   bool plain = false;
                   // The tests run left to right, so comboPage sees only a link that is not empty
                   // and a form other than None. If it returns false there is no page to fetch,
                   // and comboLink answers from empty page text. Only after it returns true are
                   // url and plain read.
                   if (link.empty() || form == ComboForm::None || !comboPage(link, form, s, url, plain))
                     return comboLink(link, form, s, {});
                   const Extraction extraction(HttpClient(s), nullptr);
                   const Page page = plain ? extraction.plainPage(url) : extraction.page(url);
                   // A failed fetch is passed on as empty text, the same as when no page was
                   // needed, so comboLink decides the outcome in both cases.
                   return comboLink(link, form, s, page.fetched ? page.text : std::string());
                 }});
  out.push_back({"mobile-wangwang-link",
                 "提取手机旺旺链接（天猫淘宝）",
                 {textInput("account", "输入旺旺编辑框", "旺旺账号 (account)"),
                  flagInput("send-item", "选择框_发送宝贝链接", "发送宝贝链接 (send an item link)"),
                  textInput("item", "宝贝链接编辑框", "宝贝链接 (item address)")},
                 [](const CommandValues& v, const CommandContext&) {
                   // The braces fill the fields by position: account, flag, item. Account and item
                   // are both text, so swapping them would still compile.
                   return mobileWangwangLink({value(v, "account"), isOn(v, "send-item"), value(v, "item")}, settings());
                 }});
  out.push_back({"wangwang-link-convert",
                 "PC旺旺链接转换无线旺旺链接",
                 {textInput("link", "编辑框_旺旺链接", "PC旺旺链接 (desktop chat link)")},
                 [](const CommandValues& v, const CommandContext&) { return convertWangwangLink(value(v, "link"), settings()); }});
  out.push_back({"mobile-link",
                 "提取手机链接（PC端转换无线）",
                 {textInput("address", "PC地址编辑框1", "PC端地址 (desktop address)")},
                 [](const CommandValues& v, const CommandContext&) {
                   const std::string& typed = value(v, "address");
                   if (typed.empty()) return Outcome::invalid("PC地址编辑框1", "请输入链接");
                   return converted(typed, false).outcome;
                 }});
  out.push_back({"landing-page-link",
                 "PC承接页转换无线链接",
                 {textInput("address", "编辑框_网址", "PC承接页地址 (desktop landing page address)")},
                 [](const CommandValues& v, const CommandContext&) {
                   const std::string& typed = value(v, "address");
                   if (typed.empty()) return Outcome::invalid("编辑框_网址", "请输入网址哦！", "温馨提示：");
                   return converted(typed, true).outcome;
                 }});
  // This command and the next share favourite() and differ only in the FavouriteForm they pass.
  out.push_back({"favourite-link",
                 "提取收藏链接（直接跳过确认）支持天猫淘宝",
                 {textInput("address", "店铺或宝贝地址编辑框", "店铺或宝贝地址 (shop or item address)")},
                 [](const CommandValues& v, const CommandContext&) { return favourite(v, FavouriteForm::Desktop); }});
  out.push_back({"mobile-favourite-link",
                 "提取手机无线收藏链接（天猫淘宝）",
                 {textInput("address", "店铺或宝贝地址编辑框", "店铺或宝贝地址 (shop or item address)")},
                 [](const CommandValues& v, const CommandContext&) { return favourite(v, FavouriteForm::Mobile); }});
  out.push_back({"qr-code-link",
                 "提取店铺和宝贝二维码链接（天猫淘宝通用）",
                 {textInput("address", "店铺或宝贝地址编辑框", "店铺或宝贝地址 (shop or item address)"),
                  textInput("size", "二维码大小编辑框1", "二维码大小 (QR size 29-300; items only)", "90")},
                 [](const CommandValues& v, const CommandContext&) {
                   const std::string& typed = value(v, "address");
                   const ShopLinkStart start = startShopLink(typed, settings());
                   if (auto bad = refuseShopLink(typed, start)) return *bad;
                   // A shop link returns before the size box is read, so a size of 5 is no
                   // obstacle for a shop address; 0 fills the unused place. For an item the same 5
                   // is refused below.
                   if (!isItemLink(start.kind)) return qrCodeLink(start.kind, shopIdOf(start), 0, settings());
                   const auto size = qrSize(value(v, "size"));
                   if (!size) return Outcome::invalid("二维码大小编辑框1", "二维码大小为29~300之间");
                   return qrCodeLink(start.kind, start.itemId, *size, settings());
                 }});
  out.push_back({"image-move",
                 "淘宝图片搬家转换工具（配合淘宝助理）",
                 {textInput("code", kImageMoveBox, "描述代码 (description code whose pictures get short links)")},
                 [](const CommandValues& v, const CommandContext& c) {
                   const std::string& code = value(v, "code");
                   const Settings& s = settings();
                   const std::string host = s.host("short_link_host");
                   // The check runs before moveImages starts its requests, and both get the same
                   // host value read once above.
                   if (auto stop = imageMoveCheck(code, host)) return *stop;
                   // One line per address asked for, as the window's bar counts them.
                   const ImageMoveResult r = moveImages(
                       code, HttpClient(s), host,
                       [&c](int done, int total) {
                         // The progress callback may be unset, so it is tested before each call.
                         // After 3 of 12 addresses it receives "3/12". The lambda holds c by
                         // reference and so must not be kept after this command returns.
                         if (c.progress) c.progress(std::to_string(done) + "/" + std::to_string(total));
                       },
                       nullptr);
                   return imageMoveOutcome(r);
                 }});
}

}  // namespace velmora
