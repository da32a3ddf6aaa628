// The tag scanner the repair tools rewrite by: names, attributes and byte ranges.
#include <gtest/gtest.h>

#include "core/html_tags.h"

using namespace velmora;

namespace {

// Cuts the value out of the source by its byte range, so a wrong range shows even when the
// ready-made value is right. The range leaves the quotes out.
std::string valueOf(std::string_view html, const HtmlAttribute& a) {
  return std::string(html.substr(a.valueBegin, a.valueEnd - a.valueBegin));
}

}  // namespace

TEST(HtmlTags, AttributesWithEveryKindOfQuote) {
  struct Case {
    const char* html;
    const char* name;
    const char* value;
    char quote;
  };
  const Case cases[] = {
      {R"(<img src="a.jpg">)", "src", "a.jpg", '"'},
      {R"(<img SRC='a "b".jpg'>)", "src", "a \"b\".jpg", '\''},
      {R"(<img src=a/b.jpg>)", "src", "a/b.jpg", 0},
      {R"(<img src = "a.jpg" >)", "src", "a.jpg", '"'},
      {R"(<img alt="x>y" src="a.jpg">)", "src", "a.jpg", '"'},
      {"<img\r\n  src=\"a.jpg\"/>", "src", "a.jpg", '"'},
      {R"(<area usemap="#Map" nohref>)", "nohref", "", 0},
  };
  for (const Case& c : cases) {
    const auto tags = scanHtmlTags(c.html);
    ASSERT_EQ(tags.size(), 1u) << c.html;
    const HtmlAttribute* a = tags[0].attribute(c.name);
    ASSERT_NE(a, nullptr) << c.html;
    EXPECT_EQ(a->value, c.value) << c.html;
    EXPECT_EQ(valueOf(c.html, *a), c.value) << c.html;
    // A quote of 0 stands for an unquoted value; nohref, which has no value at all, gives 0 too,
    // with an empty range.
    EXPECT_EQ(a->quote, c.quote) << c.html;
    EXPECT_EQ(tags[0].end, std::string_view(c.html).size()) << c.html;
  }
}

TEST(HtmlTags, SkipsCommentsScriptsAndText) {
  // One img text sits in a comment and one in a script, so neither may be reported, and the
  // bracket in "a < b" opens no tag.
  const std::string html =
      "a < b <!-- <img src=\"x\"> --><!DOCTYPE html><P class=x>t</p>"
      "<script>if (a<b) document.write('<img src=y>');</script><style>p>a{}</style><br/>";
  const auto tags = scanHtmlTags(html);
  std::vector<std::string> names;
  for (const auto& t : tags) names.push_back((t.closing ? "/" : "") + t.name);
  EXPECT_EQ(names, (std::vector<std::string>{"p", "/p", "script", "/script", "style", "/style", "br"}));
  EXPECT_EQ(html.substr(tags[0].nameBegin, tags[0].nameEnd - tags[0].nameBegin), "P");
  EXPECT_EQ(html.substr(tags[0].begin, tags[0].end - tags[0].begin), "<P class=x>");
}

TEST(HtmlTags, CutOffTagsEndWithTheText) {
  const std::string html = "<img src=\"a.jpg";
  const auto tags = scanHtmlTags(html);
  ASSERT_EQ(tags.size(), 1u);
  EXPECT_EQ(tags[0].end, html.size());
  // Without its closing quote the value also runs to the end of the text.
  EXPECT_EQ(tags[0].attribute("src")->value, "a.jpg");
  EXPECT_TRUE(scanHtmlTags("<!-- open").empty());
}

TEST(HtmlTags, EditsKeepEverythingElse) {
  // Ranges are half open and count in the original text: {4, 5} replaces e alone, and the empty
  // {3, 3} inserts before d.
  EXPECT_EQ(applyEdits("abcdef", {{4, 5, "E"}, {0, 1, "AA"}, {3, 3, "+"}}), "AAbc+dEf");
  EXPECT_EQ(applyEdits("abc", {}), "abc");
  // At one offset: insertions first (in the order given), then the replacement starting
  // there, whatever order the list has; many such pairs in a row sort the same way.
  EXPECT_EQ(applyEdits("<a><b>", {{3, 5, "<B"}, {3, 3, "1"}, {3, 3, "2"}, {0, 2, "<A"}}), "<A>12<B>");
  std::vector<TextEdit> many;
  std::string text, expected;
  for (int i = 0; i < 40; ++i) {
    const std::size_t at = text.size();
    text += "<i>";
    // This insertion shares its offset with the replacement that starts the next round's tag, so
    // the closing bracket must come out before it.
    many.push_back({at + 3, at + 3, "]"});
    many.push_back({at, at + 2, "[<I"});
    expected += "[<I>]";
  }
  EXPECT_EQ(applyEdits(text, many), expected);
  // Overlapping edits (a caller's mistake) never copy a byte twice.
  EXPECT_EQ(applyEdits("abcdef", {{1, 4, "X"}, {2, 3, "Y"}}), "aXYef");
}
