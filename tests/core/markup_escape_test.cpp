// Escaping typed values for their place in generated code, and the video player markup.
#include <gtest/gtest.h>

#include "core/markup_escape.h"
#include "core/video_player.h"

using namespace velmora;

TEST(MarkupEscape, EachPlaceEscapesWhatCouldEndIt) {
  struct Case {
    const char* typed;
    const char* attribute;
    const char* script;
  };
  // The two places need different escapes. In a script only "<" is rewritten among the markup
  // characters, because "</script>" would end the element even inside a string, while "&" and ">"
  // stay. Line breaks and U+2028 or U+2029 can end a string literal in older JavaScript, so they
  // are escaped there but left alone in an attribute.
  const Case cases[] = {
      {"plain 中文", "plain 中文", "plain 中文"},
      {"a\"b", "a&quot;b", "a\\\"b"},
      {"it's", "it&#39;s", "it\\'s"},
      {"x&y<z>", "x&amp;y&lt;z&gt;", "x&y\\x3cz>"},
      {"</script><b>", "&lt;/script&gt;&lt;b&gt;", "\\x3c/script>\\x3cb>"},
      {"c:\\dir", "c:\\dir", "c:\\\\dir"},
      {"one\r\ntwo", "one\r\ntwo", "one\\r\\ntwo"},
      {"a\u2028b\u2029c", "a\u2028b\u2029c", "a\\u2028b\\u2029c"},
      {"&amp;", "&amp;amp;", "&amp;"},  // typed text is text, not a reference
      {"", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(escapeAttribute(c.typed), c.attribute) << c.typed;
    EXPECT_EQ(escapeScriptString(c.typed), c.script) << c.typed;
  }
  // A config string inside an attribute: the string's escapes, then the attribute's.
  EXPECT_EQ(escapeScriptInAttribute("say \"hi\" & 'bye'"), "say \\&quot;hi\\&quot; &amp; \\&#39;bye\\&#39;");
  // The browser undoes the attribute's escapes before the script is parsed, so they must be
  // applied last. Here a'b becomes a\'b and then a\&#39;b.
  const Fill f = configStringFill("分享文案", "a'b");
  EXPECT_TRUE(f.user);
  EXPECT_EQ(f.value, "a\\&#39;b");
}

TEST(MarkupEscape, AnUnquotedScriptNumberIsOnlyEverANumber) {
  struct Case {
    const char* typed;
    const char* written;
  };
  // 400 nines exceed the largest double, about 1.8e308. The string is declared outside the table
  // because the row keeps only a pointer into it.
  const std::string huge(400, '9');
  // Accepted numbers are written anew rather than copied, which removes blanks, leading zeros and
  // full-width digits. Anything else becomes 0, even 1e3, and so text such as "1,'x':alert(1)"
  // cannot add a second entry to the config.
  const Case cases[] = {
      {"3", "3"},
      {" -12.50 ", "-12.5"},
      {"\xEF\xBC\x90\xEF\xBC\x95", "5"},  // full-width "05"
      {"010", "10"},                      // never an octal literal
      {"+.5", "0.5"},
      {"", "0"},
      {"5px", "0"},
      {"1,'x':alert(1)", "0"},
      {"1e3", "0"},
      {"Infinity", "0"},
      {huge.c_str(), "0"},  // reads as a number, but not a finite one
  };
  for (const Case& c : cases) {
    const Fill f = scriptNumberFill("速度", c.typed);
    EXPECT_EQ(f.value, c.written) << c.typed;
    EXPECT_TRUE(f.user);
  }
  // An empty value takes the given default as it stands, so a default may hold a unit such as "%".
  // Without one it becomes 0.
  EXPECT_EQ(scriptNumberFill("X轴", "", "50%").value, "50%");
}

TEST(VideoPlayer, FlashOnlyForSwfAddresses) {
  struct Case {
    const char* address;
    bool flash;
  };
  // The ending is judged on the part before "?" or "#" and without regard to case. A ".swf" inside
  // the query, a folder called swf or a bare "swf" without its dot does not count.
  const Case cases[] = {
      {"https://v.example/a.swf", true},     {"https://v.example/a.SWF", true},
      {"https://v.example/a.swf?x=1", true}, {"https://v.example/a.swf#t", true},
      {"https://v.example/a.mp4", false},    {"https://v.example/swf/a.mp4", false},
      {"https://v.example/a.mp4?f=.swf", false}, {"swf", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(isFlashAddress(c.address), c.flash) << c.address;
}

TEST(VideoPlayer, Html5VideoPlaysMutedLoopedInline) {
  VideoPlayer p{.address = "https://v.example/a.mp4?x=1&y=\"2\"", .width = "350", .height = "300"};
  EXPECT_EQ(videoPlayerMarkup(p),
            "<video src=\"https://v.example/a.mp4?x=1&amp;y=&quot;2&quot;\" width=\"350\" height=\"300\" muted autoplay "
            "loop playsinline style=\"display:block;object-fit:cover;\"></video>");
  p.poster = "https://img.example/p.jpg";
  // The blank before poster and the word muted after it fix its place between the size and the
  // playback attributes.
  EXPECT_NE(videoPlayerMarkup(p).find(" poster=\"https://img.example/p.jpg\" muted"), std::string::npos);
}

TEST(VideoPlayer, SwfKeepsAVoidFlashEmbed) {
  VideoPlayer p{.address = "https://v.example/a.swf", .width = "400", .height = "300"};
  p.flashPluginPage = "https://flash.example/get";
  const std::string out = videoPlayerMarkup(p);
  // rfind with position 0 can match only at the start, so this is a prefix check that does not
  // search the rest of the markup.
  EXPECT_EQ(out.rfind("<embed src=\"https://v.example/a.swf\" width=\"400\" height=\"300\" "
                      "type=\"application/x-shockwave-flash\"", 0),
            0u)
      << out;
  EXPECT_NE(out.find(" pluginspage=\"https://flash.example/get\""), std::string::npos);
  // embed is a void element in HTML, so the markup has to end with its opening tag and carry no
  // closing one.
  EXPECT_EQ(out.back(), '>');
  EXPECT_EQ(out.find("</embed>"), std::string::npos);
  EXPECT_EQ(out.find("<video"), std::string::npos);
}
