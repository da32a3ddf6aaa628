// The four share addresses, byte for byte: query order, UTF-8 percent-encoding ("#" as
// %23), address values as they are.
#include <gtest/gtest.h>

#include "app/share_links.h"

using namespace velmora;
using share::Target;

namespace {

// The texts as a browser's encodeURIComponent-style encoder writes them (worked out
// outside the program).
const std::string kName = "Velmora%E8%A3%85%E4%BF%AE%E5%8A%A9%E6%89%8B";
// The share text is cut right after its second "#" (%23), because the Weibo title puts the account
// name at that point.
const std::string kTextHead =
    "%E5%98%BF%E5%98%BF%EF%BC%8C%E6%88%91%E5%8F%91%E7%8E%B0%E4%BA%86%E4%B8%80%E6%AC%BE%E8%A3%85%E4%BF%AE"
    "%E8%BD%AF%E4%BB%B6%23Velmora%E8%A3%85%E4%BF%AE%E5%8A%A9%E6%89%8B%23";
const std::string kTextTail =
    "%EF%BC%8C%E8%B6%85%E5%A4%9A%E4%BB%A3%E7%A0%81%E7%94%9F%E6%88%90%E5%8A%9F%E8%83%BD%EF%BC%8C%E6%96%B9"
    "%E4%BE%BF%E5%BF%AB%E6%8D%B7%E7%89%B9%E5%88%AB%E5%A5%BD%E7%94%A8%EF%BC%81%E5%88%86%E4%BA%AB%E7%BB%99"
    "%E5%A4%A7%E5%AE%B6%EF%BC%81";
// Built from the two constants above, which must stay defined before it: globals in one source
// file are initialised from top to bottom.
const std::string kText = kTextHead + kTextTail;
const std::string kSummary =
    "Velmora%E8%A3%85%E4%BF%AE%E5%8A%A9%E6%89%8B%E6%98%AF%E4%B8%80%E6%AC%BE%E6%B7%98%E5%AE%9D%E8%A3%85"
    "%E4%BF%AE%E7%9A%84%E8%BE%85%E5%8A%A9%E8%BD%AF%E4%BB%B6%EF%BC%8C%E6%8B%A5%E6%9C%89%E4%BB%A3%E7%A0%81"
    "%E5%BF%AB%E9%80%9F%E7%94%9F%E6%88%90%E5%8A%9F%E8%83%BD%EF%BC%8C%E6%94%AF%E6%8C%81%E5%BF%AB%E9%80%9F"
    "%E7%94%9F%E6%88%90%E5%85%A8%E5%B1%8F%E4%BB%A3%E7%A0%81%E3%80%81%E8%BD%AE%E6%92%AD%E4%BB%A3%E7%A0%81"
    "%E3%80%81%E8%A7%86%E9%A2%91%E6%B5%B7%E6%8A%A5%E3%80%81%E5%A4%9A%E5%B1%82%E5%9B%BA%E5%AE%9A%E8%83%8C"
    "%E6%99%AF%E3%80%81%E5%BC%B9%E5%87%BA%E5%B1%82%E3%80%81%E8%B4%AD%E7%89%A9%E8%BD%A6%E3%80%81%E5%80%92"
    "%E8%AE%A1%E6%97%B6%EF%BC%8C%E7%AD%89%E5%B8%B8%E7%94%A8%E6%B7%98%E5%AE%9D%E5%BA%97%E9%93%BA%E8%A3%85"
    "%E4%BF%AE%E4%BB%A3%E7%A0%81%E3%80%82";
// "@velmora设计" after the second "#".
const std::string kAccount = "%40velmora%E8%AE%BE%E8%AE%A1";
// The picture address has its own "?" and "&". The expected addresses carry it unencoded, so
// running it through the query encoder would break them.
const std::string kPic = "https://img.example.test/share.png?w=200&h=200";

// Fills in every service, so that a test can blank one field and see its effect alone. The Weibo
// address ends in a slash and the other three do not, yet the expected addresses have a single
// slash before the path in both cases. The account is given without "@", which the title adds.
share::Config config() {
  share::Config c;
  c.site = "http://www.velmora.test/";
  c.picture = kPic;
  c.weiboAccount = "velmora设计";
  c.weiboAppKey = "1234567";
  c.qzone = "https://qz.test";
  c.weibo = "https://wb.test/";
  c.tencentWeibo = "https://tw.test";
  c.friendsAndGroups = "https://qq.test";
  return c;
}

}  // namespace

TEST(ShareLinks, EachServiceExactly) {
  const struct {
    Target target;
    std::string expected;
  } cases[] = {
      {Target::Qzone, "https://qz.test/cgi-bin/qzshare/cgi_qzshare_onekey?url=http://www.velmora.test/&title=" +
                          kName + "&desc=" + kText + "&summary=" + kSummary + "&pics=" + kPic},
      {Target::Weibo, "https://wb.test/share/share.php?title=" + kTextHead + kAccount + kTextTail +
                          "&url=http://www.velmora.test/forum.php&source=bookmark&appkey=1234567&pic=" + kPic +
                          "&ralateUid="},
      {Target::TencentWeibo, "https://tw.test/index.php?c=share&a=index&title=" + kText +
                                 "&url=http://www.velmora.test/&pic=" + kPic},
      {Target::FriendsAndGroups, "https://qq.test/widget/shareqq/index.html?url=http://www.velmora.test/forum.php"
                                 "&showcount=0&desc=" + kText + "&site=" + kName + "&pics=" + kPic},
  };
  // Compares whole strings, so a change in parameter order, a lost empty parameter such as the
  // last one for Weibo, or a different encoding fails here.
  for (const auto& c : cases) EXPECT_EQ(share::shareAddress(c.target, config()), c.expected);
}

TEST(ShareLinks, UnconfiguredEntriesOpenNothing) {
  for (Target t : {Target::Qzone, Target::Weibo, Target::TencentWeibo, Target::FriendsAndGroups}) {
    share::Config noSite = config();
    // A site made of spaces counts as not set, just like an empty one.
    noSite.site = "  ";
    EXPECT_EQ(share::shareAddress(t, noSite), "");
  }
  // Clearing one service's address switches off that service alone; Qzone still gets its link.
  share::Config noEndpoint = config();
  noEndpoint.weibo.clear();
  EXPECT_EQ(share::shareAddress(Target::Weibo, noEndpoint), "");
  EXPECT_NE(share::shareAddress(Target::Qzone, noEndpoint), "");
}

TEST(ShareLinks, WeiboTitleWithoutAccountIsTheShareText) {
  EXPECT_EQ(share::weiboTitle(""), share::kShareText);
  // Ties the encoded text written out above to the program's own share text, so a change to either
  // one shows up here.
  EXPECT_EQ(share::queryEncode(share::weiboTitle("")), kText);
}

TEST(ShareLinks, QueryEncodingKeepsOnlyUnreservedCharacters) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"#", "%23"},
      {"a b&c=d?e/f+g@h%", "a%20b%26c%3Dd%3Fe%2Ff%2Bg%40h%25"},
      {"AZaz09-_.~", "AZaz09-_.~"},
      {"！", "%EF%BC%81"},
      {"", ""},
  };
  // A space becomes %20 and not "+", and "%" is itself encoded, so text that is already encoded
  // would be encoded twice. A character outside ASCII gives one upper-case escape per UTF-8 byte:
  // "！" has three.
  for (const auto& c : cases) EXPECT_EQ(share::queryEncode(c.in), c.out) << c.in;
}
