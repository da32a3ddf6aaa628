// The link engine and the link tools' logic: the shop-link classifier, the mobile-address
// rules in both orders, the H5 chat link, the Wangwang, coupon, combo and preview pieces.
#include <gtest/gtest.h>

#include "core/extraction.h"
#include "core/link_rules.h"
#include "core/settings.h"
#include "core/text_util.h"
#include "core/web_address.h"
#include "tests/support/server/fixture_server.h"
#include "tests/support/server/link_fixtures.h"
#include "tools/extract/combo_link.h"
#include "tools/extract/coupon_link.h"
#include "tools/extract/shop_links.h"
#include "tools/extract/mobile_conversion.h"
#include "tools/extract/mobile_preview.h"
#include "tools/extract/mobile_wangwang_link.h"

using namespace velmora;

namespace {

// A fetch that must not happen.
const PageFetcher kNoFetch = [](const std::string& url, bool) -> std::string {
  // ADD_FAILURE marks the test failed but does not stop it, so the empty page goes back to the
  // converter and the later expectations still report their own results.
  ADD_FAILURE() << "fetched " << url;
  return {};
};

}  // namespace

// The rows fix three rules. Priority follows the order in which hosts are tried, not their
// position in the text, so a Tmall item host inside the query of a Taobao address still gives
// TmallItem. A generic shop host counts only when no item host occurs. Matching is case-sensitive,
// so an upper-case shop address gives None.
TEST(ShopLinkKind, FirstHostThatOccursWins) {
  const Settings& s = settings();
  struct Case { const char* address; ShopLinkKind kind; } cases[] = {
      {"https://detail.tmall.com/item.htm?id=520000000002", ShopLinkKind::TmallItem},
      // Both item hosts: the Tmall item host is tried first.
      {"https://item.taobao.com/item.htm?u=detail.tmall.com&id=5200000001", ShopLinkKind::TmallItem},
      {"https://velmora.tmall.com/", ShopLinkKind::TmallShop},
      {"https://item.taobao.com/item.htm?id=520000000001", ShopLinkKind::TaobaoItem},
      {"https://shop123.taobao.com", ShopLinkKind::TaobaoShop},
      {"https://item.jd.com/100012043978.html", ShopLinkKind::None},
      {"https://SHOP.TMALL.COM/", ShopLinkKind::None},
  };
  for (const Case& c : cases) EXPECT_EQ(classifyShopLink(c.address, s), c.kind) << c.address;
}

TEST(ShopLinkIds, ItemIdIsAWholeQueryKey) {
  // Both numbers have 6 digits and fit the range of 5 to 20, so only the key can tell them apart.
  // A plain search for "id=" would stop inside "userid=" and return 123456.
  EXPECT_EQ(queryDigits("https://item.taobao.com/item.htm?userid=123456&id=654321", "id", 5, 20), "654321");
  EXPECT_EQ(queryDigits("https://item.taobao.com/item.htm?userid=123456", "id", 5, 20), "");
  // The key matches here, but 1234 has 4 digits and the minimum is 5, so the result is empty, the
  // same as when the key is absent.
  EXPECT_EQ(queryDigits("https://item.taobao.com/item.htm?id=1234", "id", 5, 20), "");
  EXPECT_EQ(shopIdInPage("x shopId=57301234&y"), "57301234");
}

TEST(FavouriteLinks, BuiltFromSettingsAndRefusedWithoutId) {
  const Settings& s = settings();
  const Outcome item = favouriteLink(ShopLinkKind::TmallItem, "520000000002", FavouriteForm::Desktop, s);
  // Hosts and tokens come from the settings, so a changed setting does not break the test, while
  // the order of the parameters stays fixed. Items carry itemtype=1 and shops itemtype=0.
  EXPECT_EQ(item.text, "http://" + s.host("FAVHOST") + "/popup/add_collection.htm?id=520000000002&itemtype=1&scjjc=1&_tb_token_=" +
                           s.get("texts", "favourite_item_token"));
  EXPECT_EQ(item.message, "复制天猫宝贝收藏链接成功！");
  const Outcome shop = favouriteLink(ShopLinkKind::TaobaoShop, "57301234", FavouriteForm::Desktop, s);
  EXPECT_EQ(shop.text, "https://" + s.host("FAVHOST") + "/popup/add_collection.htm?spm=" + s.get("texts", "favourite_spm") +
                           "&_tb_token_=" + s.get("texts", "favourite_shop_token") + "&id=57301234&itemtype=0");
  EXPECT_EQ(shop.message, "复制淘宝店铺收藏链接成功！");
  // The expected links above are built from the same settings as the real ones, so an empty or cut
  // token would appear on both sides and still compare equal. The fixed lengths catch that.
  EXPECT_EQ(s.get("texts", "favourite_shop_token").size(), 14u);
  EXPECT_EQ(s.get("texts", "favourite_item_token").size(), 12u);

  const Outcome mobile = favouriteLink(ShopLinkKind::TaobaoShop, "57301234", FavouriteForm::Mobile, s);
  // The inner address is percent-encoded with lower-case hex, so its own "?", "&" and "=" stay
  // inside target_url. Decoded, it ends in "/popup/add_collection.htm?&id=57301234&itemtype=0".
  EXPECT_EQ(mobile.text, "http://" + s.host("H5HOST") + "/ecrm/jump-to-app.html?target_url=https%3a%2f%2f" + s.host("FAVHOST") +
                             "%2fpopup%2fadd_collection.htm%3f%26id%3d57301234%26itemtype%3d0");
  EXPECT_EQ(mobile.message, "复制淘宝店铺无线收藏链接成功！");
  EXPECT_EQ(favouriteLink(ShopLinkKind::TmallItem, "1", FavouriteForm::Mobile, s).text.substr(0, 7), "http://");

  // One shop kind and one item kind are enough here, because the refusal text depends only on
  // isItemLink. An empty id must give no link at all, not a link with an empty id parameter.
  for (auto kind : {ShopLinkKind::TmallShop, ShopLinkKind::TaobaoItem}) {
    const Outcome o = favouriteLink(kind, "", FavouriteForm::Desktop, s);
    EXPECT_FALSE(o.delivered());
    EXPECT_EQ(o.message, isItemLink(kind) ? kNoItemIdInAddress : kNoShopId);
  }
}

TEST(QrCodeLinks, SizeRangeAndWrittenAsInteger) {
  struct Case { const char* typed; std::optional<long long> size; } cases[] = {
      {"29", 29}, {"300", 300}, {"90px", 90}, {"９０", 90}, {"150.9", 150},
      {"28", std::nullopt}, {"301", std::nullopt}, {"", std::nullopt}, {"abc", std::nullopt}, {"300.5", std::nullopt},
  };
  // Both ends of the range, 29 and 300, are accepted. Full-width digits are read as digits and a
  // trailing unit is ignored. The range is checked before the fraction is dropped: 150.9 becomes
  // 150, but 300.5 is refused although cutting it first would give 300.
  for (const Case& c : cases) EXPECT_EQ(qrSize(c.typed), c.size) << c.typed;
  const Settings& s = settings();
  const std::string base = "https://" + s.host("QRHOST") + "/img";
  // Whole links are compared, so the parameter order is fixed for each kind: the Taobao item link
  // starts with type=ci, while the Tmall item link puts v=1 before type=bi.
  EXPECT_EQ(qrCodeLink(ShopLinkKind::TaobaoItem, "520000000001", 90, s).text, base + "?type=ci&item_id=520000000001&v=1&w=90&h=90");
  EXPECT_EQ(qrCodeLink(ShopLinkKind::TmallItem, "520000000002", 29, s).text, base + "?v=1&type=bi&item_id=520000000002&w=29&h=29");
  // With size 0 the shop link carries neither w nor h, unlike the item links above.
  EXPECT_EQ(qrCodeLink(ShopLinkKind::TaobaoShop, "57301234", 0, s).text, base + "?type=cs&shop_id=57301234");
  EXPECT_EQ(qrCodeLink(ShopLinkKind::TmallShop, "57301234", 0, s).message, "复制天猫店铺二维码链接成功！");
}

TEST(H5ChatLink, Base64OfUtf8Account) {
  const Settings& s = settings();
  // The padding shows which encoding was used. In UTF-8 "a店" is 61 E5 BA 97, which gives "YeW6"
  // and then "lw==". In GBK it would be 3 bytes and end without "=".
  const std::string prefix = "https://" + s.host("H5HOST") + "/ww/index.htm#!dialog-";
  // "店铺" is 6 bytes; "a店" is 4 bytes: 8 characters ending "=="; "abc" is 4 without "=".
  EXPECT_EQ(h5ChatLink("a店", s), prefix + "YeW6lw==");
  EXPECT_EQ(h5ChatLink("abc", s), prefix + "YWJj");
  // The item id follows the encoded account after a hyphen. It is read from the id key, so the spm
  // parameter before it has no effect.
  const Outcome withItem = mobileWangwangLink({"abc", true, "https://item.taobao.com/item.htm?spm=1&id=520000000001"}, s);
  EXPECT_EQ(withItem.text, prefix + "YWJj-520000000001");
  EXPECT_EQ(withItem.message, "提取成功");
  EXPECT_EQ(mobileWangwangLink({"", false, ""}, s).message, "请输入旺旺账号");
  // The outcome also names the input box concerned, so the message can be tied to the right field
  // when the item address is empty.
  EXPECT_EQ(mobileWangwangLink({"abc", true, ""}, s).control, "宝贝链接编辑框");
  // When an item is asked for and its address has no id, the whole link is refused. It does not
  // fall back to the plain chat link.
  EXPECT_FALSE(mobileWangwangLink({"abc", true, "https://item.taobao.com/item.htm"}, s).delivered());
  // With the flag off, the third field is not looked at, so leftover text in it can neither block
  // nor change the link.
  EXPECT_EQ(mobileWangwangLink({"abc", false, "ignored"}, s).text, prefix + "YWJj");
}

TEST(WangwangConvert, StatusAndChatPageLinks) {
  const Settings& s = settings();
  const std::string status = "https://" + s.host("wangwang_status_host") + "/msg.aw?v=2&uid=";
  const std::string prefix = "https://" + s.host("H5HOST") + "/ww/index.htm#!dialog-";
  // UTF-8 escapes (what the Wangwang code tool writes) and GBK escapes both give 店铺.
  EXPECT_EQ(wangwangAccountIn(status + "%E5%BA%97%E9%93%BA&site=cntaobao&s=1", s), "店铺");
  // B5 EA C6 CC is 店铺 in GBK. These bytes are not valid UTF-8, since B5 cannot start a character,
  // and that is what lets the two encodings be told apart. The upper-case SITE after the account
  // does no harm.
  EXPECT_EQ(wangwangAccountIn(status + "%B5%EA%C6%CC&SITE=cntaobao", s), "店铺");
  // "%2" has only one hex digit before the "&", so it is no complete escape and stays in the
  // account as typed.
  EXPECT_EQ(wangwangAccountIn(status + "ab%2&site=cntaobao", s), "ab%2");
  // The chat page names the account touid instead of uid, so the key to read depends on the host.
  EXPECT_EQ(wangwangAccountIn("https://" + s.host("taobao_main_host") + "/webww/ww.php?ver=3&touid=%E5%BA%97&siteid=cntaobao", s), "店");
  EXPECT_EQ(convertWangwangLink(status + "abc&site=cntaobao", s).text, prefix + "YWJj");
  // The second address has the right keys on a foreign host, which shows that the keys alone are
  // not enough to be taken for a Wangwang link.
  for (const char* bad : {"", "https://example.com/?uid=abc&site=x", "https://item.taobao.com/item.htm?id=1"}) {
    const Outcome o = convertWangwangLink(bad, s);
    EXPECT_FALSE(o.delivered()) << bad;
  }
}

namespace {

// One row holds the results of both rule orders for the same address, so a rule whose place
// differs shows up as two different links side by side. The link and the write-back are
// independent: an item row delivers a link and still leaves the box as it was.
struct RuleCase {
  const char* address;
  const char* mobileLink;   // R in "提取手机链接" ("" when refused)
  const char* linkBack;     // what it writes into the box ("" none)
  const char* preview;      // R in the preview ("" refused)
  const char* previewBack;  // what the preview writes back
};

}  // namespace

TEST(Converters, ALineBreakNeverReachesALink) {
  const Settings& s = settings();
  // The tail has the form of an HTTP header line, so a break that got through would start a new
  // line wherever the link is written out.
  const std::string injected = "https://x.tmall.com/?q=1\r\nSet-Cookie: a=1";
  for (auto order : {mobileLinkOrder(), mobilePreviewOrder()}) {
    // This question comes before the conversion, so it has to answer no for a broken address.
    // Otherwise a caller could go and load a page for an address that is refused anyway.
    EXPECT_FALSE(mobileConversionFetches(injected, order, s));
    const MobileConversion c = convertToMobile(injected, order, s, kNoFetch);
    EXPECT_FALSE(c.outcome.delivered());
    EXPECT_EQ(c.outcome.message, kAddressWithBreaks);
    EXPECT_TRUE(c.writeBack.empty());
  }
  // Blanks at the ends are trimmed, as before.
  const MobileConversion trimmed = convertToMobile("  https://x.tmall.com/?q=1 \r\n", mobileLinkOrder(), s, kNoFetch);
  // ASSERT ends the test here, because the text compared next means nothing unless a link was
  // delivered. Only breaks at the ends are forgiven; the same characters inside the address refuse
  // it, as the loop above shows.
  ASSERT_TRUE(trimmed.outcome.delivered());
  EXPECT_EQ(trimmed.outcome.text, "https://x.m.tmall.com/?q=1");

  const std::string campaign = "https://pages.tmall.com/campaign/x.htm\nX";
  // The landing-page helpers are checked one by one as well as through convertLandingPage, since a
  // caller can ask them directly. One refuses with an empty address, the other by saying that no
  // page is needed.
  EXPECT_TRUE(landingCampaignAddress(campaign, s).empty());
  EXPECT_FALSE(landingPageFetches("https://pages.taobao.com/dc/x.htm\r\n1", s));
  EXPECT_EQ(convertLandingPage(campaign, s, kNoFetch).outcome.message, kAddressWithBreaks);

  // A blank inside the address does not stop the kind from being recognised, but the id is
  // withheld. The refusal therefore arrives later, through favouriteLink, as the message about the
  // item id.
  const ShopLinkStart item = startShopLink("https://item.taobao.com/item.htm?id=520000000001 x", s);
  EXPECT_EQ(item.kind, ShopLinkKind::TaobaoItem);
  EXPECT_TRUE(item.itemId.empty());  // so the tool says it found no id and to check the address
  EXPECT_EQ(favouriteLink(item.kind, item.itemId, FavouriteForm::Desktop, s).message, kNoItemIdInAddress);
  EXPECT_FALSE(startShopLink("https://velmora.taobao.com/\r\n", s).shopPage.empty());  // the end trimmed
  // The X after the break puts the break inside the address, so trimming cannot remove it and
  // shopPage stays empty.
  EXPECT_TRUE(startShopLink("https://velmora.taobao.com/\r\nX", s).shopPage.empty());

  EXPECT_EQ(convertWangwangLink("https://amos.alicdn.com/msg.aw?uid=a\r\n&site=cntaobao", s).message,
            kAddressWithBreaks);
  // A tab inside the address counts as a break too and gives the same message.
  EXPECT_EQ(mobileWangwangLink({"店主", true, "https://item.taobao.com/item.htm?id=5200001\tX"}, s).message,
            kAddressWithBreaks);
  EXPECT_EQ(comboLink("https://meal.tmall.com/x?mainItemId=123456\r\nX", ComboForm::Mix, s, {}).message,
            kAddressWithBreaks);
  // Ids a page gives that would break a coupon link leave that coupon out.
  const std::string page = R"(data-value="5" data-sellerId="123456" data-actId="a b" )"
                           R"(data-value="9" data-sellerId="123456" data-actId="77")";
  // The first coupon's activity id is "a b", whose blank cannot stand in a link. It is dropped by
  // itself, and the reading goes on to the second coupon with id 77.
  const auto coupons = couponsIn(CouponPage::Campaign, page, false, s);
  // The size is asserted, not just expected, because indexing an empty vector on the next line
  // would be undefined behaviour.
  ASSERT_EQ(coupons.size(), 1u);
  EXPECT_EQ(coupons[0].label, "9");
}

TEST(MobileRules, TableThroughBothOrders) {
  const Settings& s = settings();
  // The category rows show the orders parting: the link order rewrites parentCatId=1234567 to
  // "#list?catId=1234567", while the preview keeps the page and only adds "m." to the host. In the
  // detail.ju row the write-back is the typed address without its underscores, item_id becoming
  // itemid and x_y becoming xy, yet the link still holds item_id.
  const RuleCase cases[] = {
      {"https://izhongchou.taobao.com/dreamdetail.htm?id=20071234", "http://h5.m.taobao.com/dream/detail.html?pid=20071234", "",
       "http://h5.m.taobao.com/dream/detail.html?pid=20071234", ""},
      {"https://shop123.taobao.com/category-1.htm?parentCatId=1234567", "http://shop123.m.taobao.com/#list?catId=1234567", "",
       "https://shop123.m.taobao.com/category-1.htm?parentCatId=1234567", ""},
      {"https://velmora.tmall.com/category.htm?parentCatId=7654321", "http://velmora.m.tmall.com/#list?catId=7654321", "",
       "https://velmora.m.tmall.com/category.htm?parentCatId=7654321", ""},
      {"https://item.taobao.com/item.htm?spm=a&id=520000000001", "http://h5.m.taobao.com/awp/core/detail.htm?id=520000000001", "",
       "http://h5.m.taobao.com/awp/core/detail.htm?id=520000000001", ""},
      {"https://detail.tmall.com/item.htm?userid=123456&id=654321", "https://detail.m.tmall.com/item.htm?id=654321", "",
       "https://detail.m.tmall.com/item.htm?id=654321", ""},
      {"https://items.alitrip.com/item.htm?id=5550001", "https://h5.m.taobao.com/trip/travel-detail/index/index.html?id=5550001", "",
       "https://h5.m.taobao.com/trip/travel-detail/index/index.html?id=5550001", ""},
      {"https://www.alitrip.com/", "https://www.m.tmall.com/", "https://www.m.tmall.com/", "https://www.m.tmall.com/", ""},
      {"https://detail.tmall.hk/hk/item.htm?id=6660001", "https://detail.m.tmall.hk/item.htm?id=6660001", "",
       "https://detail.m.tmall.hk/item.htm?id=6660001", ""},
      {"https://shop1.tmall.hk/", "https://shop1.m.tmall.hk/", "https://shop1.m.tmall.hk/", "https://shop1.m.tmall.hk/",
       "https://shop1.m.tmall.hk/"},
      {"https://detail.yao.95095.com/item.htm?id=7770001", "https://detail.m.tmall.com/item.htm?id=7770001", "",
       "https://detail.m.tmall.com/item.htm?id=7770001", ""},
      {"https://yao.95095.com/", "https://m.tmall.com/", "https://m.tmall.com/", "https://m.tmall.com/", ""},
      {"https://detail.ju.taobao.com/home.htm?item_id=8880001&x_y=1",
       "https://ju.taobao.com/m/jusp/alone/detailwap/mtp.htm?item_id=8880001", "https://detail.ju.taobao.com/home.htm?itemid=8880001&xy=1",
       "https://ju.taobao.com/m/jusp/alone/detailwap/mtp.htm?item_id=8880001", "https://detail.ju.taobao.com/home.htm?itemid=8880001&xy=1"},
      // The Tmall rule comes first in one order, the campaign rule in the other.
      {"https://pages.tmall.com/campaign/a.htm?x=1", "https://pages.m.tmall.com/campaign/a.htm?x=1",
       "https://pages.m.tmall.com/campaign/a.htm?x=1", "https://pages.m.tmall.com/h5/campaign/a.htm?x=1", ""},
      {"https://velmora.tmall.com/shop/view_shop.htm", "https://velmora.m.tmall.com/shop/view_shop.htm",
       "https://velmora.m.tmall.com/shop/view_shop.htm", "https://velmora.m.tmall.com/shop/view_shop.htm", ""},
      {"https://velmora.taobao.com/", "https://velmora.m.taobao.com/", "https://velmora.m.taobao.com/", "https://velmora.m.taobao.com/", ""},
      // Already mobile: the "m." is not added twice.
      {"https://m.tmall.com/", "https://m.tmall.com/", "https://m.tmall.com/", "https://m.tmall.com/", ""},
      {"https://detail.1688.com/offer/5566778899.html", "http://m.1688.com/offer/5566778899.html", "",
       "http://m.1688.com/offer/5566778899.html", ""},
      // A domain only inside the query is no address of that platform.
      {"https://example.com/?go=velmora.tmall.com", "", "", "", ""},
      {"https://VELMORA.TMALL.COM/", "", "", "", ""},
      {"https://item.jd.com/100012043978.html", "", "", "", ""},
      // An item address without its id.
      {"https://item.taobao.com/item.htm?userid=123456", "", "", "", ""},
  };
  for (const RuleCase& c : cases) {
    // No row may load a page, so each one runs with the fetcher that fails the test. Rules that
    // read a page have their own test below.
    const MobileConversion m = convertToMobile(c.address, mobileLinkOrder(), s, kNoFetch);
    // A refusal is turned into an empty string, so one column of the table can hold either the
    // expected link or the refusal.
    EXPECT_EQ(m.outcome.delivered() ? m.outcome.text : "", c.mobileLink) << c.address;
    EXPECT_EQ(m.writeBack, c.linkBack) << c.address;
    const MobileConversion p = convertToMobile(c.address, mobilePreviewOrder(), s, kNoFetch);
    EXPECT_EQ(p.outcome.delivered() ? p.outcome.text : "", c.preview) << c.address;
    EXPECT_EQ(p.writeBack, c.previewBack) << c.address;
    // The dereference tests the first character, so this branch runs for rows whose expected link
    // is empty. A refusal must carry a message, or the user would see nothing happen.
    if (!*c.mobileLink) {
      EXPECT_FALSE(m.outcome.message.empty()) << c.address;
    }
  }
  EXPECT_EQ(convertToMobile("https://item.taobao.com/item.htm?id=520000000001", mobileLinkOrder(), s, kNoFetch).outcome.message,
            "提取淘宝无线详情成功！");
  EXPECT_EQ(convertToMobile("https://JD.com/", mobileLinkOrder(), s, kNoFetch).outcome.message, kNoMobileRule);
}

TEST(MobileRules, PageRulesReadTheirPage) {
  const Settings& s = settings();
  int fetches = 0;
  const PageFetcher dcPage = [&](const std::string& url, bool plain) {
    ++fetches;
    EXPECT_TRUE(plain);
    return url.find("none") == std::string::npos ? std::string("x userId=2200733;") : std::string();
  };
  const char* dc = "https://pages.taobao.com/dc/user.htm";
  // The same address needs a page in one order and none in the other, because the first matching
  // rule decides. The answer therefore holds only for the order it was asked with.
  EXPECT_TRUE(mobileConversionFetches(dc, mobilePreviewOrder(), s));
  EXPECT_FALSE(mobileConversionFetches(dc, mobileLinkOrder(), s));  // the Taobao rule: no page
  EXPECT_EQ(convertToMobile(dc, mobilePreviewOrder(), s, dcPage).outcome.text,
            "https://h5.m.taobao.com/m-activity-out/contract1212.html?&userId=2200733&path=/dc-3773.htm");
  EXPECT_FALSE(convertToMobile("https://pages.taobao.com/dc/none.htm", mobilePreviewOrder(), s, dcPage).outcome.delivered());
  // Two conversions ran and each loaded its page once. The refused one did not try again after the
  // empty page.
  EXPECT_EQ(fetches, 2);
  // The shop's mobile address cannot be worked out from its host. It is taken from the winport
  // link in the page and put on m.1688.com, so an empty page leads to a refusal.
  const PageFetcher shop = [](const std::string&, bool) { return std::string("<a href=\"/winport/b2b-1688001.html\">"); };
  EXPECT_EQ(convertToMobile("https://shop1.1688.com/", mobileLinkOrder(), s, shop).outcome.text,
            "http://m.1688.com/winport/b2b-1688001.html");
  EXPECT_FALSE(convertToMobile("https://shop1.1688.com/", mobileLinkOrder(), s, [](const std::string&, bool) { return std::string(); })
                   .outcome.delivered());
}

TEST(LandingPage, CampaignThenDc) {
  const Settings& s = settings();
  const MobileConversion c = convertLandingPage("https://pages.tmall.com/campaign/a.htm", s, kNoFetch);
  EXPECT_EQ(c.outcome.text, "https://pages.m.tmall.com/h5/campaign/a.htm");
  EXPECT_EQ(c.outcome.message, "转换并复制成功");
  EXPECT_EQ(c.outcome.title, "成功提示：");
  // The new address also replaces the typed one here, whereas in the preview order a campaign
  // address delivers the same kind of link with an empty write-back.
  EXPECT_EQ(c.writeBack, c.outcome.text);
  const MobileConversion dc =
      convertLandingPage("https://pages.taobao.com/dc/user.htm", s, [](const std::string&, bool) { return std::string("userId=42"); });
  EXPECT_EQ(dc.outcome.text, "https://h5.m.taobao.com/m-activity-out/contract1212.html?&userId=42&path=/dc-3773.htm");
  // Neither marker, or a dc page without its id: refused, nothing to copy.
  EXPECT_FALSE(convertLandingPage("https://velmora.tmall.com/", s, kNoFetch).outcome.delivered());
  // The page is loaded but has no userId, so the contract address cannot be filled in and the
  // conversion is refused.
  EXPECT_FALSE(convertLandingPage("https://pages.taobao.com/dc/x.htm", s, [](const std::string&, bool) { return std::string(); })
                   .outcome.delivered());
}

TEST(Coupons, CampaignAndDcPatterns) {
  const Settings& s = settings();
  const std::string campaign = "<i data-value=\"5\" data-sellerId=\"1000001\" data-actId=\"act-a\"></i>";
  auto coupons = couponsIn(CouponPage::Campaign, campaign, false, s);
  ASSERT_EQ(coupons.size(), 1u);
  EXPECT_EQ(coupons[0].label, "5");
  EXPECT_EQ(coupons[0].link, "https://" + s.host("COUPONHOST") + "/coupon/unify_apply.htm?seller_id=1000001&activity_id=act-a");
  // The flag changes only the host and path of the link. The seller and activity ids are read from
  // the same attributes in both forms.
  coupons = couponsIn(CouponPage::Campaign, campaign, true, s);
  EXPECT_EQ(coupons[0].link, "https://" + s.host("MSHOPHOST") + "/shop/coupon.htm?seller_id=1000001&activity_id=act-a");
  // On a dc page the three parts lie apart: the seller id in the favourite link, the label in the
  // title span and the activity id in an attribute after it. The fragment keeps them in that
  // order.
  const std::string dc = "&itemtype=0&sellerid=3000001&scjjc=2 </span><span class=\"title\">满49减5</span> data-activity-id=\"dc-1\"";
  coupons = couponsIn(CouponPage::Dc, dc, false, s);
  ASSERT_EQ(coupons.size(), 1u);
  EXPECT_EQ(coupons[0].label, "满49减5");
  EXPECT_NE(coupons[0].link.find("seller_id=3000001&activity_id=dc-1"), std::string::npos);
  // Both markers: the dc page's meaning of the groups.
  EXPECT_EQ(couponPageOf("https://pages.taobao.com/dc/x.htm?from=tmall.com/campaign", s), CouponPage::Dc);
  EXPECT_EQ(couponPageOf("https://pages.tmall.com/campaign/x.htm", s), CouponPage::Campaign);
  EXPECT_EQ(couponPageOf("https://velmora.tmall.com/", s), CouponPage::None);
}

TEST(Combo, FormsAndSources) {
  const Settings& s = settings();
  const std::string h5 = "http://" + s.host("H5HOST");
  const std::string tmall = "https://meal.tmall.com/combo_list.htm?mainItemId=5550001";
  const std::string meal = "https://detail.tmall.com/meal_detail.htm?meal_id=111111&item_num_id=222222&seller_id=333333";
  const std::string tc = "https://tc.taobao.com/tc_combo.htm?meal_id=444444&item_num_id=555555&seller_id=666666";
  std::string url;
  bool plain = false;
  // The mix form takes its ids from the address, so no page is needed. The list form needs the
  // seller's user id, which this address does not hold, so comboPage asks for a page and sets
  // plain for its kind.
  EXPECT_FALSE(comboPage(tmall, ComboForm::Mix, s, url, plain));
  EXPECT_TRUE(comboPage(tmall, ComboForm::List, s, url, plain));
  EXPECT_FALSE(plain);
  EXPECT_TRUE(comboPage(tc, ComboForm::List, s, url, plain));
  EXPECT_TRUE(plain);
  EXPECT_EQ(comboLink(tmall, ComboForm::List, s, "x userid=99887766 y").text, h5 + "/weapp/view_page.htm?page=shop/combolist&userId=99887766");
  EXPECT_EQ(comboLink(tmall, ComboForm::Mix, s, "").text, h5 + "/detailplugin/mix.html?itemId=5550001&type=tmall");
  // The address already has seller_id=333333, but the list form uses the sellerId found in the
  // page, 11223344. Each source writes that id differently: userid= for the first, sellerId:" here
  // and seller_id= for tc.
  EXPECT_EQ(comboLink(meal, ComboForm::List, s, ",sellerId:\"11223344\",shopId:\"2\"").text,
            h5 + "/weapp/view_page.htm?page=shop/combolist&userId=11223344");
  // The mix form leaves out comboId but keeps the "&" after the "?", while the single form fills
  // that place with comboId=111111. The comparison is exact, so tidying the separator would fail
  // here.
  EXPECT_EQ(comboLink(meal, ComboForm::Mix, s, "").text, h5 + "/detailplugin/mix.html?&sellerId=333333&itemId=222222");
  EXPECT_EQ(comboLink(meal, ComboForm::Single, s, "").text, h5 + "/detailplugin/mix.html?comboId=111111&sellerId=333333&itemId=222222");
  EXPECT_EQ(comboLink(tc, ComboForm::List, s, "seller_id=55667788\" frameborder=").text,
            h5 + "/weapp/view_page.htm?page=shop/combolist&userId=55667788");
  EXPECT_EQ(comboLink(tc, ComboForm::Mix, s, "").text, h5 + "/detailplugin/mix.html?&sellerId=666666&itemId=555555");
  EXPECT_EQ(comboLink(tc, ComboForm::Single, s, "").text, h5 + "/detailplugin/mix.html?comboId=444444&sellerId=666666&itemId=555555");
  // Failures say so and give no link.
  EXPECT_EQ(comboLink("https://example.com/x", ComboForm::Mix, s, "").message, kNoComboLink);
  // An empty page gives the list form no user id, so it refuses, although the mix form delivers
  // from the same address without a page.
  EXPECT_FALSE(comboLink(tmall, ComboForm::List, s, "").delivered());
  EXPECT_FALSE(comboLink("https://tc.taobao.com/x.htm?meal_id=1", ComboForm::Single, s, "").delivered());
  EXPECT_EQ(comboLink("", ComboForm::Mix, s, "").message, "请输入PC套餐链接");
  EXPECT_EQ(comboLink(tmall, ComboForm::None, s, "").message, "亲，您还没选择套餐类型呢");

  // The buttons are narrower than comboLink: for this address the list and mix forms can be built,
  // as shown above, but only the single form is offered and preselected.
  const ComboButtons m = comboButtonsFor(meal, s);
  EXPECT_TRUE(m.applies && !m.listEnabled && !m.mixEnabled && m.singleEnabled && m.chosen == ComboForm::Single);
  const ComboButtons t = comboButtonsFor(tmall, s);
  EXPECT_TRUE(t.listEnabled && t.mixEnabled && !t.singleEnabled && t.chosen == ComboForm::Mix);
  EXPECT_FALSE(comboButtonsFor("https://example.com/", s).applies);
}

TEST(MobilePreview, PageEscapesTheAddress) {
  const Settings& s = settings();
  const std::string page = mobilePreviewPage("https://m.tmall.com/?a=1&b=\"x\"<y>", s);
  // The address goes into a quoted src attribute, where a raw quote would end the value early. The
  // "&" becomes "&amp;" once, and the entities made for the other characters are not escaped
  // again.
  EXPECT_NE(page.find("src=\"https://m.tmall.com/?a=1&amp;b=&quot;x&quot;&lt;y&gt;\""), std::string::npos);
  EXPECT_EQ(page.find("无线链接地址"), std::string::npos);
  EXPECT_NE(page.find("charset=gbk"), std::string::npos);
  EXPECT_NE(page.find("\r\n<title>电脑预览手机无线端页面（天猫淘宝京东）</title>\r\n"), std::string::npos);
  EXPECT_NE(page.find("background:url(data:image/svg+xml;base64,"), std::string::npos);
}

TEST(LinkFixtures, ShopIdFetchedOnce) {
  test::FixtureServer server;
  test::serveLinkPages(server);
  // The settings are made for this host so that requests to it reach the fixture server, which is
  // why its request log can be counted at the end.
  const Settings s = server.settingsFor({"velmora.taobao.com"});
  const Extraction extraction(HttpClient(s), nullptr);
  EXPECT_EQ(fetchShopId(extraction, "http://velmora.taobao.com/link/shop_with_id.htm"), test::kFixtureShopId);
  EXPECT_EQ(fetchShopId(extraction, "http://velmora.taobao.com/link/shop_without_id.htm"), "");
  EXPECT_EQ(fetchShopId(extraction, "http://velmora.taobao.com/link/empty.htm"), "");
  // Three lookups give exactly three requests, so neither a page without an id nor an empty one
  // leads to a second try.
  EXPECT_EQ(server.requests().size(), 3u);
}
