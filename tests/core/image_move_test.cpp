// The short-link conversion against the fixture server's short-link service.
#include <gtest/gtest.h>

#include "core/text_util.h"
#include "tests/support/server/short_link_fixtures.h"
#include "tools/image/image_move.h"

using namespace velmora;
using velmora::test::FixtureServer;

namespace {

const std::string kHost = "www.dwz.test";

std::string linkFor(const std::string& address) { return "https://dwz.test/" + test::shortLinkCode(address); }

class ImageMoveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::serveShortLinks(server_, kHost);
    settings_ = server_.settingsFor({kHost});
    // Kept short because slow.jpg in FailedAnswersKeepTheirAddresses is expected to end as a
    // failure, and the test has to sit out that wait.
    settings_.totalTimeoutMs = 1500;
  }
  // Runs one conversion with no cancel flag and leaves its progress calls in progress_. The steps
  // are gathered in a local list and assigned at the end, so a second run replaces the earlier
  // record instead of adding to it.
  ImageMoveResult run(const std::string& code) {
    std::vector<std::pair<int, int>> steps;
    ImageMoveResult r = moveImages(code, HttpClient(settings_), kHost,
                                   [&](int done, int total) { steps.emplace_back(done, total); }, nullptr);
    progress_ = steps;
    return r;
  }
  FixtureServer server_;
  Settings settings_;
  std::vector<std::pair<int, int>> progress_;
};

}  // namespace

TEST(ImageMoveParts, AddressesBodiesAndAnswers) {
  // Addresses come out trimmed and in order of first appearance: " a.jpg " counts as the a.jpg
  // already seen, a CSS background is found as well as an img, and an empty src yields nothing.
  EXPECT_EQ(movableAddresses(R"~(<img src="a.jpg"><img src=" a.jpg "><div style="background:url(b.png)"><img src="">)~"),
            (std::vector<std::string>{"a.jpg", "b.png"}));
  // The address must be encoded inside the form body; a raw "&c" would otherwise end the url field
  // and start a new one.
  EXPECT_EQ(shortLinkRequestBody("http://x/a?b=1&c"),
            "url=" + percentEncode("http://x/a?b=1&c") + "&alias=&access_type=web");
  struct Case {
    const char* answer;
    std::optional<std::string> link;
  };
  const Case cases[] = {
      {R"({"tinyurl":"https:\/\/www.dwz.test\/abc","status":"ok"})", "https://dwz.test/abc"},
      {R"({"tinyurl":"http://dwz.test/abc","status":"ok"})", "http://dwz.test/abc"},
      {R"({"tinyurl":"https:\/\/evil.example\/abc","status":"ok"})", std::nullopt},
      {R"({"tinyurl":"javascript:void","status":"ok"})", std::nullopt},
      {R"({"status":"ok"})", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(shortLinkFrom(c.answer, kHost), c.link) << c.answer;
}

TEST(ImageMoveParts, ChecksBeforeAnyRequest) {
  EXPECT_EQ(imageMoveCheck("", kHost)->message, "请输入源码内容");
  EXPECT_EQ(imageMoveCheck("", kHost)->control, kImageMoveBox);
  // A host of one space counts as not set, and the result is Failed.
  const auto unset = imageMoveCheck("<img src=\"a.jpg\">", " ");
  ASSERT_TRUE(unset);
  EXPECT_EQ(unset->kind, Outcome::Kind::Failed);
  // Markup without a single address still passes, since this check looks at whether there is code
  // and a host, not at what the code contains.
  EXPECT_FALSE(imageMoveCheck("<img>", kHost));
}

// Three places hold two distinct addresses. Both the https and the scheme-less form are sent as
// http, so the fixture sees the strings a and b, and the answer for b is written into the img and
// into the style after one request.
TEST_F(ImageMoveTest, EveryDistinctAddressOnceEncoded) {
  const std::string a = "http://img.test/a.jpg?x=1&y=2";
  const std::string b = "http://img.test/b.png";
  const ImageMoveResult r =
      run(R"~(<img src="https://img.test/a.jpg?x=1&y=2"><img src="//img.test/b.png"><p style="background:url(//img.test/b.png)">)~");
  EXPECT_EQ(r.addresses, 2);
  EXPECT_EQ(r.kept, 0);
  EXPECT_EQ(r.text, "<img src=\"" + linkFor(a) + "\"><img src=\"" + linkFor(b) + "\"><p style=\"background:url(" +
                        linkFor(b) + ")\">");
  const auto log = server_.requests();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].method, "POST");
  EXPECT_EQ(log[0].target, "/create.php");
  EXPECT_EQ(log[0].body, shortLinkRequestBody(a));
  // The address's own "&y=" must not show up raw in the body, or the service would shorten an
  // address cut off at "x=1".
  EXPECT_EQ(log[0].body.find("&y="), std::string::npos);
  // Progress starts with a (0, total) call before the first request finishes, then moves up by one
  // for each address.
  EXPECT_EQ(progress_, (std::vector<std::pair<int, int>>{{0, 2}, {1, 2}, {2, 2}}));
  EXPECT_EQ(imageMoveOutcome(r).message, "转换成功！快复制到淘宝助理搬家吧~");
}

// One address of six gets a usable answer. The other five cover a server error, an empty body, a
// link on another host, an answer without the field and a timeout; each stays in the text as it
// was and is counted in kept.
TEST_F(ImageMoveTest, FailedAnswersKeepTheirAddresses) {
  const std::string code =
      R"(<img src="http://img.test/fail500.jpg"><img src="http://img.test/empty.jpg">)"
      R"(<img src="http://img.test/elsewhere.jpg"><img src="http://img.test/nofield.jpg">)"
      R"(<img src="http://img.test/slow.jpg"><img src="http://img.test/ok.jpg">)";
  const ImageMoveResult r = run(code);
  EXPECT_EQ(r.addresses, 6);
  EXPECT_EQ(r.kept, 5);
  EXPECT_EQ(r.text, replaceAll(code, "http://img.test/ok.jpg", linkFor("http://img.test/ok.jpg")));
  const Outcome out = imageMoveOutcome(r);
  // A partly converted text is still delivered; the message carries the number left behind.
  EXPECT_TRUE(out.delivered());
  EXPECT_NE(out.message.find("5个"), std::string::npos);
}

// The first address is a prefix of the second. Replacing it throughout the text would also hit the
// start of the longer one and leave a short link followed by "?v=2".
TEST_F(ImageMoveTest, AnAddressInsideAnotherIsNotBroken) {
  const std::string code = R"~(<img src="http://img.test/a.jpg"><p style="background:url(http://img.test/a.jpg?v=2)">)~";
  const ImageMoveResult r = run(code);
  EXPECT_EQ(r.text, "<img src=\"" + linkFor("http://img.test/a.jpg") + "\"><p style=\"background:url(" +
                        linkFor("http://img.test/a.jpg?v=2") + ")\">");
}

TEST_F(ImageMoveTest, CancelStopsBeforeTheNextRequest) {
  // The flag is already set when the run starts, so the one address is counted as kept though
  // nothing was sent. The empty progress callback must be accepted too.
  std::atomic<bool> cancel{true};
  const ImageMoveResult r = moveImages(R"(<img src="a.jpg">)", HttpClient(settings_), kHost, {}, &cancel);
  EXPECT_EQ(r.kept, 1);
  EXPECT_TRUE(server_.requests().empty());
}
