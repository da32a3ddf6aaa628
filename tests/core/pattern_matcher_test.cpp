#include "core/pattern_matcher.h"
#include "core/utf8_text.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <thread>

using namespace velmora;

namespace {

// All match texts joined with "|", for compact expectations.
std::string allMatches(const PatternMatcher& m) {
  std::string out;
  for (int i = 1; i <= m.matchCount(); ++i) out += (i > 1 ? "|" : "") + m.matchText(i);
  return out;
}

std::string readFixture(const std::string& name) {
  std::ifstream in(std::string(VELMORA_FIXTURES_DIR) + "/pages/" + name, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

TEST(PatternMatcher, DocumentedExamples) {
  PatternMatcher m;
  ASSERT_TRUE(m.findAll("id=(\\d{5,15})", "x id=12345 y id=98765"));
  EXPECT_EQ(m.matchCount(), 2);
  EXPECT_EQ(m.subMatch(1, 1), "12345");
  EXPECT_EQ(m.subMatch(2, 1), "98765");

  ASSERT_TRUE(m.findAll("ID=(\\d+)", "id=7"));  // case is ignored by default
  EXPECT_EQ(m.subMatch(1, 1), "7");

  ASSERT_TRUE(m.findAll("(a)|(b)", "b"));
  EXPECT_EQ(m.matchCount(), 1);
  EXPECT_EQ(m.subMatch(1, 1), "");  // took no part
  EXPECT_EQ(m.subMatch(1, 2), "b");

  EXPECT_FALSE(m.findAll("data-sku=\"(.+?\" data-value=", "data-sku=\"1\" data-value="));
  EXPECT_EQ(m.matchCount(), 0);
  EXPECT_EQ(m.matchText(1), "");
  EXPECT_EQ(m.subMatch(1, 1), "");
}

TEST(PatternMatcher, Dialect) {
  struct Case {
    const char* pattern;
    std::string subject;
    const char* matches;  // every match text, joined with "|"
  };
  const Case cases[] = {
      // "." takes anything but a line feed, a carriage return included, and whole characters.
      {"a.b", "a\nb", ""},
      {"a.b", "a\rb", "a\rb"},
      {"^..$", "中文", "中文"},
      {"^x", "y\nx", "x"},          // multi-line by default
      {"y$", "y\nx", "y"},
      // Identity escapes: a backslash before a character without an escape meaning.
      {"\\<span\\>(.+?)</span\\>", "<span>红色</span>", "<span>红色</span>"},
      {"http:\\/\\/x\\.com", "http://x.com", "http://x.com"},
      {"\\\"(\\w+)\\\"", "\"abc\"", "\"abc\""},
      {"\\a\\e\\g\\h\\i\\j\\k\\l\\m\\o\\p\\q\\y\\z", "aeghijklmopqyz", "aeghijklmopqyz"},
      {"\\A\\C\\E\\G\\H\\K\\L\\N\\Q\\R\\U\\V\\X\\Z", "ACEGHKLNQRUVXZ", "ACEGHKLNQRUVXZ"},
      {"\\中", "中", "中"},
      {"[\\<\\q]+", "<q<", "<q<"},
      // ECMAScript escapes keep their meaning.
      {"\\x41\\u0042", "AB", "AB"},
      {"\\xZZ", "xZZ", "xZZ"},       // not hex: a plain x
      {"a\\vb", "a\x0B" "b", "a\x0B" "b"},  // a vertical tab, not a class
      {"a\\vb", "a\nb", ""},
      {"\\cJ", "\n", "\n"},
      {"\\t\\f", "\t\f", "\t\f"},
      // ASCII classes.
      {"\\w+", "中文abc_1", "abc_1"},
      {"\\d+", "１２3", "3"},
      {"\\s", "\xE3\x80\x80", ""},   // the ideographic space is not \s
      {"a\\sb", "a\tb", "a\tb"},
      // "[A-z]" is the raw range, six punctuation characters included.
      {"[A-z]+", "x[\\]^_`Z!", "x[\\]^_`Z"},
      {"[\\s|\\S]", "|", "|"},
      {"a[\\s\\S]b", "a\nb", "a\nb"},
      // Brackets that are not classes in ECMAScript.
      {"[\\w-.]+", "a-b.c", "a-b.c"},
      {"[.-\\d]+", "-1.", "-1."},
      {"[[:alpha:]]", "x:]", ":]"},
      {"a[]b", "ab", ""},
      {"a[^]b", "a\nb", "a\nb"},
      // A back-reference to a group that took no part matches the empty text.
      {"(x)?\\1y", "y", "y"},
      {"(x)\\1", "xx", "xx"},
      // Counted repetition forms.
      {"\\d{3}", "12345678", "123|456"},
      {"\\d{2,3}", "12345678", "123|456|78"},
      {"\\d{5,}", "1234 123456", "123456"},
      {"x{,2}", "x{,2}", "x{,2}"},  // not a count: literal text
      {"{a}|x{2", "{a} x{2", "{a}|x{2"},
      // Empty matches advance one character, as in ECMAScript.
      {"a*", "baa", "|aa|"},
      {"a*?", "ab", "||"},
      {"", "中文", "||"},
  };
  for (const Case& c : cases) {
    PatternMatcher m;
    ASSERT_TRUE(m.findAll(c.pattern, c.subject)) << c.pattern << " -> " << PatternMatcher::translatePattern(c.pattern);
    EXPECT_EQ(allMatches(m), c.matches) << c.pattern << " on " << c.subject;
  }
}

TEST(PatternMatcher, Flags) {
  PatternMatcher m;
  EXPECT_TRUE(m.findAll("ID=(\\d+)", "id=7", true));
  EXPECT_EQ(m.matchCount(), 0);

  EXPECT_TRUE(m.findAll("^x", "y\nx", false, false));  // single-line: ^ is the text's start
  EXPECT_EQ(m.matchCount(), 0);
  EXPECT_TRUE(m.findAll("y$", "y\n", false, false));   // and $ its very end
  EXPECT_EQ(m.matchCount(), 0);
  EXPECT_TRUE(m.findAll("y$", "x\ny", false, false));
  EXPECT_EQ(m.matchCount(), 1);

  EXPECT_TRUE(m.findAll("\\d", "a1b2c3", false, true, false));  // not global: the first only
  EXPECT_EQ(allMatches(m), "1");

  EXPECT_TRUE(m.findAll("data-sku=#引号(\\d+)#引号", "<li data-sku=\"42\">", false, true, true, true));
  EXPECT_EQ(m.pattern(), "data-sku=\"(\\d+)\"");
  EXPECT_EQ(m.subMatch(1, 1), "42");
  EXPECT_TRUE(m.findAll("#引号", "#引号"));  // without the flag the word is literal
  EXPECT_EQ(m.matchCount(), 1);
}

TEST(PatternMatcher, ReadsOutsideTheListAreEmpty) {
  PatternMatcher m;
  EXPECT_EQ(m.pattern(), "");
  EXPECT_EQ(m.matchCount(), 0);
  EXPECT_EQ(m.subMatchCount(), 0);
  EXPECT_EQ(m.matchText(1), "");

  ASSERT_TRUE(m.findAll("(a)(b)?", "a ab"));
  EXPECT_EQ(m.subMatchCount(), 2);
  std::size_t pos = 0;
  EXPECT_EQ(m.matchText(2, &pos), "ab");
  EXPECT_EQ(pos, 2u);
  EXPECT_EQ(m.subMatch(1, 2, &pos), "");
  EXPECT_EQ(pos, std::string::npos);
  const std::pair<int, int> outside[] = {{0, 1}, {3, 1}, {-1, 1}, {1, 0}, {1, 3}, {1, -1}};
  for (auto [i, j] : outside) EXPECT_EQ(m.subMatch(i, j), "") << i << "," << j;
  EXPECT_EQ(m.matchText(0), "");
  EXPECT_EQ(m.matchText(3), "");

  ASSERT_TRUE(m.findAll("(z)", "a"));
  EXPECT_EQ(m.subMatchCount(), 0);
}

TEST(PatternMatcher, ReplaceAll) {
  struct Case {
    const char* pattern;
    const char* replacement;
    bool global;
    const char* want;
  };
  const char* subject = "a id=1 b id=22";
  const Case cases[] = {
      {"id=(\\d+)", "[$1]", true, "a [1] b [22]"},
      {"id=(\\d+)", "$&!", true, "a id=1! b id=22!"},
      {"id=(\\d+)", "$$1", true, "a $1 b $1"},
      {"id=(\\d+)", "$2$0", true, "a $2$0 b $2$0"},  // no such group: the text stands
      {"id=(\\d+)", "$10", true, "a 10 b 220"},      // $1 followed by a 0
      {"id=(\\d+)", "<$`>", true, "a <a > b <a id=1 b >"},
      {"id=(\\d+)", "<$'>", true, "a < b id=22> b <>"},
      {"id=(\\d+)", "#", false, "a # b id=22"},
      {"(x)|id", "[$1]", true, "a []=1 b []=22"},
      {"zzz", "#", true, "a id=1 b id=22"},
  };
  for (const Case& c : cases) {
    PatternMatcher m;
    ASSERT_TRUE(m.findAll(c.pattern, subject, false, true, c.global));
    EXPECT_EQ(m.replaceAll(c.replacement), c.want) << c.pattern << " / " << c.replacement;
  }
  PatternMatcher failed;
  EXPECT_FALSE(failed.findAll("(", subject));
  EXPECT_EQ(failed.replaceAll("#"), subject);
}

TEST(PatternMatcher, InvalidUtf8IsRepairedOnce) {
  struct Case {
    std::string in, out;
  };
  const Case cases[] = {
      {"caf\xE9 ok", "caf\xEF\xBF\xBD ok"},          // a Latin-1 byte
      {"x\xE4\xB8", "x\xEF\xBF\xBD\xEF\xBF\xBD"},    // a cut-off sequence
      {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},      // overlong "/"
      {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // a surrogate
      {"\xF4\x90\x80\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // above U+10FFFF
      {"中文 😀 ok", "中文 😀 ok"},
  };
  for (const Case& c : cases) {
    std::string text = c.in;
    EXPECT_EQ(repairUtf8(text), c.in != c.out);
    EXPECT_EQ(text, c.out);
    EXPECT_TRUE(isValidUtf8(text));
  }

  PatternMatcher m;
  ASSERT_TRUE(m.findAll("caf(.) id=(\\d+)", "caf\xE9 id=123"));
  EXPECT_EQ(m.subMatch(1, 1), "\xEF\xBF\xBD");
  EXPECT_EQ(m.subMatch(1, 2), "123");
  EXPECT_EQ(m.subject(), "caf\xEF\xBF\xBD id=123");
}

// Case-insensitive runs fold as ECMAScript's RegExp does without the "u" flag: ASCII
// letters among themselves, other letters as before, and U+017F ("ſ") and U+212A (the
// Kelvin sign) only onto themselves, never onto "s" or "k".
TEST(PatternMatcher, CaseFoldingLikeEcmaScript) {
  struct Case {
    const char* pattern;
    std::string subject;
    const char* matches;
  };
  const Case cases[] = {
      {"data-sku=", "data-\xC5\xBFku= DATA-SKU= data-s\xE2\x84\xAAu=", "DATA-SKU="},
      {"k", "k K \xE2\x84\xAA", "k|K"},
      {"S", "s \xC5\xBF", "s"},
      {"\xC5\xBF", "s S \xC5\xBF", "\xC5\xBF"},
      {"\xE2\x84\xAA", "k K \xE2\x84\xAA", "\xE2\x84\xAA"},
      {"\\k\\x73\\u004B", "ksk kSK k\xC5\xBF\xE2\x84\xAA", "ksk|kSK"},
      {"s+", "ss\xC5\xBFS", "ss|S"},
      // Classes: ranges and letters take the ASCII partner only; negated classes let
      // the two signs through; class escapes and "[\s\S]" are as before.
      {"[a-z]+", "a\xC5\xBF" "b\xE2\x84\xAA" "C", "a|b|C"},
      {"[A-z]{3}", "jpg JPG j\xC5\xBFg", "jpg|JPG"},
      {"[^s]", "s\xC5\xBF", "\xC5\xBF"},
      {"[^k\\d]+", "1\xE2\x84\xAA" "2K", "\xE2\x84\xAA"},
      {"[\xC5\xBFx]", "s\xC5\xBFX", "\xC5\xBF|X"},
      {"[\\s\\S]", "\xC5\xBF", "\xC5\xBF"},
      {"\\w+", "sk\xC5\xBF", "sk"},
      // Other letters keep folding, and groups, look-arounds and back-references work.
      {"\xC3\xA9t\xC3\xA9", "\xC3\x89T\xC3\x89", "\xC3\x89T\xC3\x89"},
      {"(?:sk)+(?=u)", "SKsku", "SKsk"},
      {"(s)\\1", "xsS", "sS"},
  };
  for (const Case& c : cases) {
    PatternMatcher m;
    ASSERT_TRUE(m.findAll(c.pattern, c.subject)) << c.pattern << " -> " << PatternMatcher::translatePattern(c.pattern, true);
    EXPECT_EQ(allMatches(m), c.matches) << c.pattern << " -> " << PatternMatcher::translatePattern(c.pattern, true);
  }
  // Case-sensitive runs are untouched.
  PatternMatcher m;
  ASSERT_TRUE(m.findAll("sk", "sk SK", true));
  EXPECT_EQ(allMatches(m), "sk");
}

// Text every match must hold: runs outside groups, classes and escapes, cut before an
// optional atom, none at all when the pattern has alternatives at its top.
TEST(PatternMatcher, RequiredTextOfAPattern) {
  using List = std::vector<std::string>;
  const struct {
    const char* pattern;
    List literals;
  } cases[] = {
      {"site_instance_id([\\s\\S]*?)no such end", {"site_instance_id", "no such end"}},
      {"data-sku=\"(.+?)\" data-value=", {"\" data-value=", "data-sku=\""}},  // the longest first
      {"colou?r=", {"colo"}},                 // "u" is optional, so the run stops before it
      {"abcd*ef", {"abc"}},                   // "d" may be absent: "abc" and "ef" (too short)
      {"xyz+w", {"xyz"}},                     // "z" is there at least once, but may repeat
      {"ab{2}cde", {"cde"}},                  // counted atoms end the run
      {"(abc){2}defg", {"defg"}},             // a count's digits are no text
      {"\\x41\\u0042CDEF\\1GHI", {"CDEF", "GHI"}},  // escapes with a meaning break runs
      {"\\<span\\>宝贝", {"<span>宝贝"}},     // escaped punctuation is the character itself
      {"abc|defg", {}},                       // either may match
      {"(abc|defg)hij", {"hij"}},             // alternatives inside a group do not count
      {"[abc]de.fg", {}},
      {"a1-b2-c3-d4-e5", {"a1-b2-c3-d4-e5"}},
  };
  for (const auto& c : cases) EXPECT_EQ(PatternMatcher::requiredLiterals(c.pattern), c.literals) << c.pattern;
}

// A subject lacking the required text has no match, found without trying every position;
// a subject holding it in another case still matches when case is ignored.
TEST(PatternMatcher, MissingRequiredTextMeansNoMatch) {
  const std::string page = "<script>site_instance_id=1504;</script>" + std::string(200000, 'x') + "<b>NO SUCH END</b>";
  const struct {
    const char* pattern;
    bool caseSensitive;
    int matches;
  } cases[] = {
      {"site_instance_id([\\s\\S]*?)no such end", false, 1},
      {"site_instance_id([\\s\\S]*?)no such end", true, 0},
      {"site_instance_id([\\s\\S]*?)nowhere at all", false, 0},
      {"colou?r|site_", false, 1},
      {"SITE_instance_ID=(\\d+)", false, 1},
  };
  PatternMatcher m;
  for (const auto& c : cases) {
    ASSERT_TRUE(m.findAllIn(c.pattern, page, c.caseSensitive)) << c.pattern;
    EXPECT_EQ(m.matchCount(), c.matches) << c.pattern;
  }
  ASSERT_TRUE(m.findAllIn("id=(\\d+)", page));
  EXPECT_EQ(m.subMatchCount(), 1);
  ASSERT_TRUE(m.findAllIn("id=(\\d+)(nowhere)", page));
  EXPECT_EQ(m.matchCount(), 0);
}

// findAllIn reads the caller's text in place and still repairs invalid text privately.
TEST(PatternMatcher, FindAllInLeavesValidTextWhereItIs) {
  const std::string page = "<i data-sku=\"1\"><i data-sku=\"2\">";
  PatternMatcher m;
  ASSERT_TRUE(m.findAllIn("sku=\"(\\d)\"", page));
  EXPECT_EQ(m.subject().data(), page.data());
  EXPECT_EQ(m.matchCount(), 2);
  EXPECT_EQ(m.subMatch(2, 1), "2");
  EXPECT_EQ(m.replaceAll("[$1]"), "<i data-[1]><i data-[2]>");

  const std::string broken = "id=\xE9 id=7";
  ASSERT_TRUE(m.findAllIn("id=(.)", broken));
  EXPECT_NE(m.subject().data(), broken.data());
  EXPECT_EQ(m.subMatch(1, 1), "\xEF\xBF\xBD");
  EXPECT_EQ(m.subMatch(2, 1), "7");
}

// Text checked when it was made (a fetched page's) is matched where it lies without
// another check, also through a view of part of it; a view cut inside a character is no
// such text and gets mended like any other.
TEST(PatternMatcher, CheckedTextIsNotCheckedAgain) {
  const Utf8Text page(std::string(8000, 'x') + "id=\xE9 id=宝 " + std::string(8000, 'y'));
  EXPECT_NE(page.find("id=\xEF\xBF\xBD "), std::string::npos);  // mended when made
  const std::string_view whole = page;
  const std::size_t bao = page.find("宝");
  const std::string copy = page;
  const struct {
    std::string_view view;
    bool known;
  } cases[] = {
      {whole, true},
      {whole.substr(0, bao), true},
      {whole.substr(bao), true},
      {whole.substr(0, bao + 1), false},  // ends inside 宝
      {whole.substr(bao + 1), false},     // starts inside it
      {whole.substr(10, 100), false},     // short text: the matcher checks it itself
      {copy, false},                      // a copy is not the checked text
  };
  for (const auto& c : cases) EXPECT_EQ(isKnownUtf8(c.view), c.known) << c.view.size();

  PatternMatcher m;
  ASSERT_TRUE(m.findAllIn("id=(.)", whole));
  EXPECT_EQ(m.subject().data(), whole.data());
  EXPECT_EQ(m.subMatch(2, 1), "宝");
  ASSERT_TRUE(m.findAllIn("^(.)", whole.substr(bao + 1)));
  EXPECT_NE(m.subject().data(), whole.data() + bao + 1);
  EXPECT_EQ(m.subMatch(1, 1), "\xEF\xBF\xBD");
}

// Copies, moves and assignments keep every live text known; a text that is gone is not.
TEST(PatternMatcher, CheckedTextStaysKnownWhileItLives) {
  Utf8Text a(std::string(5000, 'a'));
  Utf8Text b = a;
  const std::string_view held = a;
  Utf8Text c = std::move(a);
  EXPECT_TRUE(a.empty());
  EXPECT_TRUE(isKnownUtf8(b));
  EXPECT_TRUE(isKnownUtf8(c));
  EXPECT_EQ(std::string_view(c).data(), held.data());  // the buffer moved with it
  Utf8Text d;
  d = std::move(c);
  b = d;
  EXPECT_TRUE(isKnownUtf8(d));
  EXPECT_TRUE(isKnownUtf8(b));

  auto gone = std::make_unique<Utf8Text>(std::string(5000, 'g'));
  const std::string_view view = *gone;
  EXPECT_TRUE(isKnownUtf8(view));
  gone.reset();
  EXPECT_FALSE(isKnownUtf8(view));  // only compared, never read: the text was withdrawn
}

TEST(PatternMatcher, IsAValueType) {
  PatternMatcher original;
  ASSERT_TRUE(original.findAll("id=(\\d+)", "id=1 id=2"));
  PatternMatcher copy = original;
  ASSERT_TRUE(original.findAll("(x)", "x"));
  EXPECT_EQ(copy.pattern(), "id=(\\d+)");
  EXPECT_EQ(copy.matchCount(), 2);
  EXPECT_EQ(copy.subMatch(2, 1), "2");
  EXPECT_EQ(copy.replaceAll("<$1>"), "<1> <2>");
  EXPECT_EQ(original.matchText(1), "x");

  // Each thread its own matcher, all at once.
  std::vector<std::thread> threads;
  std::vector<int> counts(4, -1);
  const std::string subject = "id=11111 id=22222 id=33333";
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&, t] {
      PatternMatcher m;
      for (int n = 0; n < 50; ++n) m.findAll("id=(\\d{5})", subject);
      counts[t] = m.matchCount();
    });
  for (auto& t : threads) t.join();
  EXPECT_EQ(counts, std::vector<int>(4, 3));
}

TEST(PatternMatcher, RunawayPatternsStopInsteadOfHanging) {
  PatternMatcher m;
  // Exponential backtracking: stops at the match limit and says the run failed.
  EXPECT_FALSE(m.findAll("(a+)+$", std::string(40, 'a') + "b"));
  EXPECT_EQ(m.matchCount(), 0);
}

TEST(PatternMatcher, FiveMegabyteOneLinePage) {
  // A review feed the size of a large item page, on one line, records far apart.
  std::string page = "jsonp({\"rateList\":[";
  int records = 0;
  while (page.size() < 5 * 1024 * 1024) {
    const std::string n = std::to_string(records);
    page += "{\"auctionSku\":\"颜色分类:红色" + n + "\",\"buyCount\":0,\"displayUserNick\":\"t***" + n +
            "\",\"pics\":[\"//img.alicdn.com/bao/uploaded/i1/O1CN01" + n + "_!!0-rate.jpg\"],\"rateContent\":\"质量很好" +
            n + "\",\"rateDate\":\"2023-05-01\",\"reply\":\"\"," + std::string(200, ' ') + "},";
    ++records;
  }
  page += "]})";

  PatternMatcher m;
  ASSERT_TRUE(m.findAll("auctionSku\\\":\\\"(.+?)\\\",[\\s|\\S]*?displayUserNick\\\":\\\"(.+?)\\\",[\\s|\\S]*?"
                        "rateContent\\\":\\\"(.+?)\\\",[\\s|\\S]*?rateDate\\\":\\\"(.+?)\\\",",
                        page));
  ASSERT_EQ(m.matchCount(), records);
  const std::string last = std::to_string(records - 1);
  EXPECT_EQ(m.subMatch(1, 1), "颜色分类:红色0");
  EXPECT_EQ(m.subMatch(records, 2), "t***" + last);
  EXPECT_EQ(m.subMatch(records, 3), "质量很好" + last);

  ASSERT_TRUE(m.findAll("//img.+?-rate.{4}", page));
  EXPECT_EQ(m.matchCount(), records);
  EXPECT_EQ(m.matchText(records), "//img.alicdn.com/bao/uploaded/i1/O1CN01" + last + "_!!0-rate.jpg");

  // One lazy span over the whole page, and one that runs to the end and finds nothing.
  ASSERT_TRUE(m.findAll("^jsonp\\(([\\s\\S]*?)\\)$", page));
  ASSERT_EQ(m.matchCount(), 1);
  EXPECT_EQ(m.subMatch(1, 1).size(), page.size() - 7);
  ASSERT_TRUE(m.findAll("rateList([\\s\\S]*?)no such end", page));
  EXPECT_EQ(m.matchCount(), 0);
  // A repeated group across the whole page needs a deep backtracking stack.
  ASSERT_TRUE(m.findAll("^(?:[^\\n]|\\n)*$", page));
  EXPECT_EQ(m.matchCount(), 1);
}

// The matcher against an ECMAScript engine (libstdc++'s, with its multiline flag) on
// shop pages. The pages keep line feeds only and the compared spans are ASCII-bounded,
// where a byte-wise engine and a character-wise one must agree.
TEST(PatternMatcher, AgreesWithAnEcmaScriptEngineOnShopPages) {
  struct Case {
    const char* page;
    const char* pattern;
    int atLeast;  // the page holds at least this many matches
  };
  const Case cases[] = {
      {"tmall_shop.html", "data-sku=\"(.+?)\" data-value=", 10},
      {"tmall_shop.html", "id=(\\d{5,15})", 12},
      {"tmall_shop.html", "site_instance_id=(\\d+)", 1},
      {"tmall_shop.html",
       "data-widgetid=\"(\\d+)\"  id=\"shop(\\d+)\"  data-componentid=\"(\\d+)\"  data-spm='(.+?)'  "
       "microscope-data='(.+?)' data-title=\"(.+?)\"",
       3},
      {"tmall_shop.html", "background.url\\((.+?)\\).+?>.+?\\<span\\>(.+?)</span\\>", 6},
      {"tmall_shop.html", "<a href=.#.><img src=.(.+?90.[A-z]{3})", 5},
      {"tmall_shop.html", "src=\"(\\S+\\w{3})\"", 10},
      {"tmall_shop.html", "http.?://\\w{3,5}.alicdn.com/imgextra/\\w{2}/\\d{5,12}/(.{20,50})\\.[A-z]{3}", 8},
      {"tmall_shop.html", "http.?://\\w{3,5}.alicdn.com/img/ibank/\\d{4}/\\d{3}/\\d{3}/(.+?)\\.[A-z]{3}", 1},
      {"tmall_shop.html", "http://img\\d{2}.360buyimg.com/imgzone/jfs/.+?/(\\w{15,25})\\.[A-z]{3}", 1},
      {"tmall_shop.html", "lazyload=.(.+?)..alt", 6},
      {"tmall_shop.html", "<span>(.*?)</span>", 3},
      {"tmall_shop.html", "^  <li>(.+)$", 5},
      {"tmall_reviews.txt",
       "auctionSku\\\":\\\"(.+?)\\\",[\\s|\\S]*?displayUserNick\\\":\\\"(.+?)\\\",[\\s|\\S]*?rateContent\\\":\\\"(.+?)"
       "\\\",[\\s|\\S]*?rateDate\\\":\\\"(.+?)\\\",",
       3},
      {"tmall_reviews.txt", "//img.+?-rate.{4}", 3},
      {"tmall_reviews.txt", "\"lastPage\":(\\d+)", 1},
  };
  for (const Case& c : cases) {
    const std::string page = readFixture(c.page);
    ASSERT_FALSE(page.empty()) << c.page;
    PatternMatcher m;
    ASSERT_TRUE(m.findAll(c.pattern, page)) << c.pattern;
    EXPECT_GE(m.matchCount(), c.atLeast) << c.pattern;

    const std::regex re(c.pattern, std::regex::ECMAScript | std::regex::icase | std::regex::multiline);
    int i = 0;
    for (auto it = std::sregex_iterator(page.begin(), page.end(), re); it != std::sregex_iterator(); ++it) {
      ++i;
      ASSERT_LE(i, m.matchCount()) << c.pattern;
      EXPECT_EQ(m.matchText(i), it->str()) << c.pattern << " match " << i;
      for (std::size_t j = 1; j < it->size(); ++j)
        EXPECT_EQ(m.subMatch(i, static_cast<int>(j)), (*it)[j].str()) << c.pattern << " match " << i << " group " << j;
    }
    EXPECT_EQ(i, m.matchCount()) << c.pattern;
  }
}
