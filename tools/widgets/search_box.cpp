/*
 * Turns the search box form into shop search code, in steps that can also be called alone.
 * makeSearchBox runs the checks, reads the shop id from the shop's page and passes it to
 * generateSearchBox, which picks the Taobao or Tmall form of the code and fills the template. The
 * platform comes from the configured domains found in the typed address, and both the checks and
 * the fills depend on it.
 */
#include "tools/widgets/search_box.h"

#include "core/markup_escape.h"
#include "core/numbers.h"
#include "core/page_id.h"
#include "core/settings.h"
#include "core/web_address.h"

namespace velmora {

ShopPlatform shopPlatformOf(const std::string& address) {
  const std::string tmall = settings().host("tmall_domain"), taobao = settings().host("taobao_domain");
  // The empty test matters because find("") succeeds at position 0, so an unset domain would claim
  // every address.
  if (!tmall.empty() && address.find(tmall) != std::string::npos) return ShopPlatform::Tmall;
  if (!taobao.empty() && address.find(taobao) != std::string::npos) return ShopPlatform::Taobao;
  return ShopPlatform::None;
}

std::optional<std::string> searchButtonWidth(const std::string& width, const std::string& inputWidth) {
  // Both widths are needed: with one of them empty the result would be a bare "-600".
  if (width.empty() || inputWidth.empty()) return std::nullopt;
  // Each width is truncated before the subtraction: "950.7" and "600.9" give 950 - 600 = "350".
  return formatInt(truncateToInt(parseNumber(width)) - truncateToInt(parseNumber(inputWidth)));
}

std::optional<Outcome> checkSearchBox(const SearchBoxInputs& in) {
  // The list order decides which message the user sees when several fields fail. The required
  // entry stands before the number entry of the same field, so an empty field gets its own
  // message. Size, indent and button width have no required entry and may stay empty.
  return firstFailure({
      required("搜索框整体宽度编辑框", in.width, "请输入整体宽度"),
      number("搜索框整体宽度编辑框", in.width),
      required("搜索框整体高度编辑框", in.height, "请输入整体高度"),
      number("搜索框整体高度编辑框", in.height),
      required("搜索店铺地址编辑框", in.shopAddress, "请输入店铺地址"),
      required("搜索框图片编辑框", in.image, "请输入搜索框图片"),
      required("输入框宽度编辑框", in.inputWidth, "请输入输入框宽度"),
      number("输入框宽度编辑框", in.inputWidth),
      required("预设关键词编辑框", in.keyword, "请输入预设关键词"),
      required("输入框高度编辑框", in.inputHeight, "请输入输入框高度"),
      number("输入框高度编辑框", in.inputHeight),
      number("字体大小编辑框", in.size),
      number("字体缩进编辑框", in.indent),
      number("按钮宽度编辑框", in.buttonWidth),
      // An address of neither platform would leave the word "店铺ID" in the form action.
      failsWhen(shopPlatformOf(in.shopAddress) == ShopPlatform::None, "搜索店铺地址编辑框",
                "请输入有效的天猫或淘宝店铺地址"),
  });
}

Outcome generateSearchBox(const SearchBoxInputs& in, const std::string& shopId, const TemplateSource& store) {
  if (auto bad = checkSearchBox(in)) return *bad;
  const ShopPlatform platform = shopPlatformOf(in.shopAddress);
  // Without an id a Taobao shop has no address to post to, so this ends before the template is
  // used. A Tmall shop goes on with an empty id.
  if (platform == ShopPlatform::Taobao && shopId.empty()) return Outcome::notice(kIdNotFound);

  // This has to equal the template's shop address as it reads once TAOBAODOMAIN is filled but 店铺ID
  // is not. Hence the Tmall replacement comes after the domain fill and before the id fill; in
  // another order the text would no longer match.
  const std::string taobaoShop = "https://shop店铺ID." + settings().host("taobao_domain") + "/";
  TemplateJob job;
  job.formTemplate = "search_box.html";
  job.missingMessage = "搜索框数据缺失！";
  job.successMessage = "店铺搜索代码生成并复制成功！";
  job.fills = {
      computedFill("TAOBAODOMAIN", settings().host("taobao_domain")),
      attributeFill("整体宽度", in.width),
      attributeFill("高度", in.height),
      attributeFill("搜索框图片", in.image),
  };
  // A Tmall shop's search page lies under its own address.
  if (platform == ShopPlatform::Tmall) job.fills.push_back(attributeFill(taobaoShop, in.shopAddress + "/"));
  // For a Tmall shop the form address is already replaced, so this fill serves the places where
  // the id still stands, and an empty id simply removes the word.
  job.fills.push_back(computedFill("店铺ID", shopId));
  job.fills.push_back(attributeFill("输入框宽度", in.inputWidth));
  job.fills.push_back(attributeFill("预设关键词", in.keyword));
  if (in.font == "宋体" || in.font == "微软雅黑") job.fills.push_back(computedFill("字体", in.font));
  job.fills.push_back(attributeFill("颜色", in.colour));
  job.fills.push_back(attributeFill("大小", in.size));
  job.fills.push_back(attributeFill("缩进", in.indent));
  job.fills.push_back(attributeFill("按钮宽度", in.buttonWidth));
  return runTemplateJob(store, job);
}

std::optional<Outcome> checkSearchBoxFetch(const SearchBoxInputs& in) {
  if (auto bad = checkSearchBox(in)) return bad;
  return checkAddress("搜索店铺地址编辑框", in.shopAddress, "请输入店铺地址");
}

Outcome makeSearchBox(const SearchBoxInputs& in, const Extraction& extraction, const TemplateSource& store) {
  if (auto bad = checkSearchBoxFetch(in)) return *bad;
  // The dereference of webAddress relies on the address check above having passed. An id that is
  // not found is left for generateSearchBox to judge, since only Taobao needs it.
  const std::string shopId =
      idFromPage(extraction, *webAddress(in.shopAddress), kShopIdMarkers.left, kShopIdMarkers.right);
  return generateSearchBox(in, shopId, store);
}

}  // namespace velmora
