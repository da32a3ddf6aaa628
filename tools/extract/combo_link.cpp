/*
 * Turns a desktop combo link into a mobile one by searching text; nothing is fetched here. A link
 * is sorted by the hosts and page name it contains, then the ids are cut out by pattern. The list
 * form takes its seller id from a page, so the caller first asks comboPage for the address and
 * passes the fetched text to comboLink, while the other forms are built from the link alone. Both
 * functions sort links through sourceOf and so agree on the kind.
 */
#include "tools/extract/combo_link.h"

#include "core/extraction.h"
#include "core/link_rules.h"
#include "core/text_util.h"
#include "core/web_address.h"

namespace velmora {

namespace {

enum class Source { None, Tmall, MealDetail, Taobao };

// An empty piece counts as not found. Plain find would report it at position 0, and a host left
// empty in the settings would then fit every link.
bool has(std::string_view text, const std::string& piece) { return !piece.empty() && text.find(piece) != std::string_view::npos; }

// The kind of link a form is read from: the single form of a Tmall link goes on as a
// meal-detail link.
Source sourceOf(std::string_view link, ComboForm form, const Settings& s) {
  // The order matters for links that pass several tests. With the single form a Tmall link must
  // still pass one of the later tests, or it ends as None.
  if (has(link, s.host("tmall_combo_host")) && form != ComboForm::Single) return Source::Tmall;
  if (has(link, "meal_detail.htm")) return Source::MealDetail;
  if (has(link, s.host("taobao_combo_host"))) return Source::Taobao;
  return Source::None;
}

std::string listLink(const std::string& id, const Settings& s) {
  return "http://" + s.host("H5HOST") + "/weapp/view_page.htm?page=shop/combolist&userId=" + id;
}

Outcome found(std::string link) { return Outcome::deliver(std::move(link), {}); }

constexpr const char* kNoSeller = "没有找到店铺卖家ID，请检查套餐链接";
constexpr const char* kNoComboIds = "没有找到套餐ID，请检查套餐链接";

}  // namespace

ComboButtons comboButtonsFor(std::string_view link, const Settings& s) {
  ComboButtons b;
  // The tests are not exclusive and a later one overwrites an earlier one, so "meal_detail.htm"
  // has the last word. The Taobao line hands b.chosen through, which keeps a Mix set by the line
  // above.
  if (has(link, s.host("tmall_combo_host"))) b = {true, true, false, ComboForm::Mix, true};
  if (has(link, s.host("taobao_combo_host"))) b = {true, true, true, b.chosen, true};
  if (has(link, "meal_detail.htm")) b = {false, false, true, ComboForm::Single, true};
  return b;
}

// The two output parameters are written only when true is returned; on false the caller's values
// stay as they were.
bool comboPage(std::string_view link, ComboForm form, const Settings& s, std::string& url, bool& plain) {
  const Source src = sourceOf(link, form, s);
  if (form != ComboForm::List || src == Source::None) return false;
  const auto address = webAddress(link);
  if (!address) return false;
  url = *address;
  plain = src == Source::Taobao;
  return true;
}

Outcome comboLink(std::string_view typed, ComboForm form, const Settings& s, std::string_view page) {
  if (typed.empty()) return Outcome::invalid("PC套餐链接编辑框", "请输入PC套餐链接");
  const auto pasted = pastedAddress(typed);
  if (!pasted) return Outcome::invalid("PC套餐链接编辑框", kAddressWithBreaks);
  const std::string_view link = *pasted;
  if (form == ComboForm::None) return Outcome::failed("亲，您还没选择套餐类型呢");
  const std::string h5 = s.host("H5HOST");
  const Source src = sourceOf(link, form, s);
  if (src == Source::None) return Outcome::failed(kNoComboLink);

  if (form == ComboForm::List) {
    std::string id;
    if (src == Source::Tmall) id = firstGroup("userid=(\\d{5,20})", page);
    else if (src == Source::MealDetail) id = between(page, ",sellerId:\"", "\",shopId:\"");
    else id = between(page, "seller_id=", "\" frameborder=");
    // Without a seller id no link is built, as userId would be empty.
    if (id.empty()) return Outcome::failed(kNoSeller);
    return found(listLink(id, s));
  }
  if (src == Source::Tmall) {  // the mix form; the single form went on as meal detail
    // The id is taken from the link itself: "mainItemId=123456789" gives "itemId=123456789". Fewer
    // than 5 digits do not match.
    const std::string id = firstGroup("mainItemId=(\\d{5,20})", link);
    if (id.empty()) return Outcome::failed(kNoComboIds);
    return found("http://" + h5 + "/detailplugin/mix.html?itemId=" + id + "&type=tmall");
  }
  // The three ids must stand in this order in the link: combo, item, seller. A link with another
  // order gives no match.
  const auto meal = findMatches("meal_id=(\\d{5,15}).+?item_num_id=(\\d{5,15}).+?seller_id=(\\d{5,15})", link);
  if (form == ComboForm::Mix && src == Source::MealDetail) {
    // This form does without the combo id, so a shorter pattern is used, and the groups shift: the
    // item is 1 and the seller 2.
    const auto m = findMatches("item_num_id=(\\d{5,15}).+?seller_id=(\\d{5,15})", link);
    if (m.empty()) return Outcome::failed(kNoComboIds);
    return found("http://" + h5 + "/detailplugin/mix.html?&sellerId=" + m[0].group(2) + "&itemId=" + m[0].group(1));
  }
  // What gets this far is the single form, or the mix form of a Taobao link, and both take their
  // ids from the long pattern.
  if (meal.empty()) return Outcome::failed(kNoComboIds);
  if (form == ComboForm::Mix)
    return found("http://" + h5 + "/detailplugin/mix.html?&sellerId=" + meal[0].group(3) + "&itemId=" + meal[0].group(2));
  // For "meal_id=11111&item_num_id=22222&seller_id=33333" the query becomes
  // "comboId=11111&sellerId=33333&itemId=22222".
  return found("http://" + h5 + "/detailplugin/mix.html?comboId=" + meal[0].group(1) + "&sellerId=" + meal[0].group(3) +
               "&itemId=" + meal[0].group(2));
}

}  // namespace velmora
