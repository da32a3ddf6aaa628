/*
 * Pins down the text helpers with fixed inputs and literal results: cutting text between markers,
 * percent coding, conversion between UTF-8 and GBK, hex, digests and time stamps. The tests share
 * no state and can run in any order. Conversions are checked both by round trip and against known
 * bytes, since a round trip alone would miss an error made the same way in both directions.
 */
#include <gtest/gtest.h>

#include "core/text_util.h"

using namespace velmora;

TEST(Between, MarkersAndQuotes) {
  struct Case { const char* text; const char* l; const char* r; const char* want; };
  // The right marker counts only after the left one, so "]x[y]" gives "y". In a marker, #引号 stands
  // for a double quote.
  const Case cases[] = {
      {"a<b>c", "<", ">", "b"},
      {"<>", "<", ">", ""},
      {"abc", "x", "c", ""},
      {"abc", "a", "x", ""},
      {"]x[y]", "[", "]", "y"},
      {"id=\"42\" x", "id=#引号", "#引号", "42"},
      {"前【公告】后", "【", "】", "公告"},
  };
  for (const Case& c : cases) EXPECT_EQ(between(c.text, c.l, c.r), c.want) << c.text;
}

TEST(Between, IgnoreCaseAndStart) {
  EXPECT_EQ(between("xHREF='a' href='b'", "href='", "'"), "b");
  EXPECT_EQ(between("xHREF='a' href='b'", "href='", "'", 0, true), "a");
  // Offset 3 is the second "<", so the first piece is passed over; an offset past the end finds
  // nothing.
  EXPECT_EQ(between("<a><b>", "<", ">", 3), "b");
  EXPECT_EQ(between("ab", "a", "b", 99), "");
}

TEST(CollectBetween, TrimsSkipsEmptyKeepsDuplicates) {
  // The last "[" has no right marker, so "c" is dropped.
  auto got = collectBetween("[ a ][][b][ a ][c", "[", "]");
  EXPECT_EQ(got, (std::vector<std::string>{"a", "b", "a"}));
  EXPECT_TRUE(collectBetween("none here", "[", "]").empty());
  // The right marker of one piece can start the next.
  EXPECT_EQ(collectBetween("'x','y'", "'", "'"), (std::vector<std::string>{"x", ",", "y"}));
}

TEST(Percent, DecodeAndEncode) {
  EXPECT_EQ(percentDecode("%E4%BD%A0", true), "你");
  EXPECT_EQ(percentDecode("%c4%e3", false), "你");  // GBK bytes of 你
  EXPECT_EQ(percentDecode("a+b", false), "a+b");
  // A percent sign without two hex digits after it stays as text.
  EXPECT_EQ(percentDecode("100%", true), "100%");
  EXPECT_EQ(percentEncode("a\n"), "%61%0A");
  EXPECT_EQ(percentEncode("你"), "%E4%BD%A0");
}

TEST(Gbk, RoundTripKeepsEveryTypedCharacter) {
  // 𠀀 and 😀 lie outside GBK and survive only through the four-byte codes of GB18030.
  const std::string samples[] = {"天猫淘宝京东", "ASCII only", "€ 𠀀 emoji 😀", "～（）"};
  for (const auto& s : samples) EXPECT_EQ(toUtf8(fromUtf8(s)), s);
  EXPECT_EQ(fromUtf8("你"), "\xC4\xE3");
  EXPECT_EQ(toUtf8(""), "");
  EXPECT_EQ(decodeCharset("\xE4\xBD\xA0", "UTF-8"), "你");
  EXPECT_EQ(decodeCharset("\xC4\xE3", ""), "你");
}

// Text that grows more than Chinese text does in conversion comes out whole: invalid
// bytes (one byte in, three out), Latin letters (two bytes of UTF-8, four of GB18030).
TEST(Gbk, ConversionsThatGrowComeOutWhole) {
  std::string replaced;
  for (int i = 0; i < 1000; ++i) replaced += "\xEF\xBF\xBD";
  EXPECT_EQ(toUtf8(std::string(1000, '\x80')), replaced);
  EXPECT_EQ(decodeCharset(std::string(1000, '\xFF'), "utf-8"), replaced);
  std::string latin;
  for (int i = 0; i < 1000; ++i) latin += "ß";
  const std::string gb = fromUtf8(latin);
  // 2000 bytes of UTF-8 become 4000, whereas Chinese text usually shrinks from three bytes to two
  // per character.
  EXPECT_EQ(gb.size(), 4000u);
  EXPECT_EQ(toUtf8(gb), latin);
}

TEST(Hex, PairsAndOddTail) {
  EXPECT_EQ(hexToBytes("41626a"), "Abj");
  EXPECT_EQ(hexToBytes("4"), std::string(1, '\x04'));
  EXPECT_EQ(hexToBytes(""), "");
  EXPECT_EQ(bytesToHex("\x01\xAB"), "01AB");
}

TEST(Digests, Md5AndBase64) {
  EXPECT_EQ(md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
  // The short form is the middle of the full digest, digits 9 to 24.
  EXPECT_EQ(md5Hex("", false, true), "8f00b204e9800998");
  EXPECT_EQ(md5Hex("abc", true), "900150983CD24FB0D6963F7D28E17F72");
  EXPECT_EQ(base64Encode("abc"), "YWJj");
  EXPECT_EQ(base64Encode("ab"), "YWI=");
  EXPECT_EQ(base64Encode("a"), "YQ==");
  EXPECT_EQ(base64Encode(""), "");
}

TEST(TimeStamp, Lengths) {
  // Seconds have ten digits, and milliseconds add three.
  EXPECT_EQ(unixTimeStamp(true).size(), 10u);
  const std::string ms = unixTimeStamp(false);
  EXPECT_EQ(ms.size(), 13u);
  EXPECT_EQ(ms.find_first_not_of("0123456789"), std::string::npos);
}
