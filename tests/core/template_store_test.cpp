/*
 * Checks the template file format from the cipher up to the store. The lower tests call
 * streamCipher, tagAndMask and verifyAndUnmask directly, with a local RC4 and a hand-computed
 * first keystream byte as independent references. A file is written by encryptTemplate and read by
 * streamDecrypt followed by verifyAndUnmask, which needs the same key and mask. The store tests
 * take that path through real files, first in a temporary folder and then over the templates in
 * the configuration folder.
 */
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>

#include "core/file_io.h"
#include "tests/support/temp_folder.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/template_store.h"
#include "core/text_util.h"

using namespace velmora;

namespace {

const std::string kKey = "Vm7#kQ2!pL9@xR4$z";
const uint8_t kMask = 0x5A;

// Textbook RC4, to show the file cipher is something else.
std::string rc4(std::string_view data, std::string_view key) {
  std::array<uint8_t, 256> S;
  for (int i = 0; i < 256; ++i) S[i] = uint8_t(i);
  for (int i = 0, j = 0; i < 256; ++i) {
    // The key repeats: with 17 characters, i = 17 reads key[0] again. It must not be empty,
    // because the modulo would divide by zero. The cast keeps a negative char from pushing j below
    // zero.
    j = (j + S[i] + uint8_t(key[i % key.size()])) % 256;
    std::swap(S[i], S[j]);
  }
  std::string out(data);
  for (std::size_t n = 0, i = 0, j = 0; n < out.size(); ++n) {
    i = (i + 1) % 256;
    j = (j + S[i]) % 256;
    std::swap(S[i], S[j]);
    out[n] = char(uint8_t(out[n]) ^ S[(S[i] + S[j]) % 256]);
  }
  return out;
}

using TempDir = velmora::test::TempFolder;

}  // namespace

TEST(StreamCipher, IsItsOwnInverseAndNotRc4) {
  const std::string plain = "0A1B2C3D4E5F" + templateTag(kKey);
  const std::string enc = streamCipher(plain, kKey);
  EXPECT_NE(enc, plain);
  EXPECT_EQ(streamCipher(enc, kKey), plain);
  EXPECT_NE(enc, rc4(plain, kKey));
  // An RC4 reading of a valid file does not yield a valid tagged text.
  EXPECT_FALSE(verifyAndUnmask(rc4(enc, kKey), kKey, kMask).has_value());
}

TEST(StreamCipher, KnownKeystreamStartsAtOddPositions) {
  // With a one-byte key of zero the schedule is fixed: recompute it independently.
  std::array<int, 256> S;
  for (int n = 0; n < 256; ++n) S[n] = n;
  int a = 0;
  for (int n = 0; n < 256; ++n) {
    // The position is one-based, and its extra 1 carries into the next round, unlike in RC4. Round
    // n = 0 leaves a at 1; round n = 1 gives 1 + 1 + 1 = 3 and swaps S[1] with S[2], where RC4
    // with a zero key would swap S[1] with itself.
    a = ((a + S[n] + 0) % 256) + 1;
    std::swap(S[n], S[a - 1]);
  }
  int x = ((0 + 1) % 256) + 1;           // 2 -> position 1
  int y = ((0 + S[x - 1]) % 256) + 1;
  std::swap(S[x - 1], S[y - 1]);
  const int first = S[(S[x - 1] + S[y - 1]) % 256];
  // Both strings are built by count because a "\0" literal would convert to an empty string. A
  // zero input byte leaves the bare keystream byte to compare.
  EXPECT_EQ(uint8_t(streamCipher(std::string(1, '\0'), std::string(1, '\0'))[0]), first);
}

TEST(TemplateFormat, RoundTripsWithAndWithoutCommas) {
  const std::string gbk = fromUtf8("<div>宽度 高度 全屏内容</div>\r\n");
  for (bool commas : {false, true}) {
    const std::string file = encryptTemplate(gbk, kKey, kMask, commas);
    EXPECT_EQ(file.find(',') != std::string::npos, commas);
    auto plain = verifyAndUnmask(streamDecrypt(file, kKey), kKey, kMask);
    ASSERT_TRUE(plain.has_value());
    EXPECT_EQ(*plain, gbk);
    // Lower-case hex digits in the file read the same.
    EXPECT_EQ(verifyAndUnmask(streamDecrypt(toLowerAscii(file), kKey), kKey, kMask), gbk);
  }
}

TEST(TemplateFormat, RefusesDamagedOrForeignFiles) {
  const std::string gbk = "abc";
  const std::string file = encryptTemplate(gbk, kKey, kMask);
  struct Case { const char* why; std::string text; std::string key; };
  // Each case must fail the tag check. The altered last digit becomes "1" if it was "0" and "0"
  // otherwise, so it differs from the original whatever the key produced.
  const Case cases[] = {
      {"other key", file, "another-key-00000"},
      {"trailing line break", file + "\n", kKey},
      {"one digit changed at the end", file.substr(0, file.size() - 1) + (file.back() == '0' ? "1" : "0"), kKey},
      {"empty file", "", kKey},
  };
  for (const Case& c : cases) EXPECT_FALSE(verifyAndUnmask(streamDecrypt(c.text, c.key), c.key, kMask)) << c.why;
  // A tag in lower-case hex is refused.
  std::string tagged = tagAndMask(gbk, kKey, kMask);
  std::string lowered = tagged.substr(0, tagged.size() - 9) + toLowerAscii(tagged.substr(tagged.size() - 9));
  // A tag made only of digits is unchanged by lowering and would rightly verify, hence the
  // condition.
  if (lowered != tagged) EXPECT_FALSE(verifyAndUnmask(lowered, kKey, kMask));
  // Shorter than the tag.
  EXPECT_FALSE(verifyAndUnmask("ABC", kKey, kMask));
}

TEST(TemplateFormat, TagIsTheDigestSlice) {
  const std::string digest = toUpperAscii(md5Hex(kKey));
  EXPECT_EQ(templateTag(kKey), digest.substr(2, 9));
  EXPECT_EQ(tagAndMask("", kKey, kMask), digest.substr(2, 9));
}

TEST(TemplateStoreFiles, ExistsLoadsAndRefuses) {
  TempDir dir;
  TemplateStore store(dir.path(), kKey, kMask);
  ASSERT_TRUE(writeFileAtomic(dir.path() / pathFromUtf8("全屏代码.txt"),
                              encryptTemplate(fromUtf8("宽度×高度"), kKey, kMask, true)));
  // Eight hex digits decode to four bytes, fewer than the nine of a tag.
  ASSERT_TRUE(writeFileAtomic(dir.path() / "bad.txt", "00112233"));
  EXPECT_TRUE(store.exists("全屏代码.txt"));
  EXPECT_FALSE(store.exists("缺失.txt"));
  // load gives UTF-8 back, while verifyAndUnmask returns the GBK bytes that were encoded.
  EXPECT_EQ(store.load("全屏代码.txt"), std::optional<std::string>("宽度×高度"));
  EXPECT_FALSE(store.load("bad.txt"));
  EXPECT_FALSE(store.load("缺失.txt"));
}

TEST(BuiltTemplates, EveryProtectedFileDecodesWithTheShippedKeys) {
  // The build writes 软件配置 beside the test program from templates/ and settings.ini.
  const auto dir = configDir();
  const Settings s = Settings::load(dir / "settings.ini");
  TemplateStore store(dir, s.templateKey, s.maskByte);
  int seen = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    if (entry.path().extension() != ".txt") continue;
    ++seen;
    auto text = store.load(pathToUtf8(entry.path().filename()));
    ASSERT_TRUE(text.has_value()) << entry.path();
    EXPECT_FALSE(text->empty()) << entry.path();
  }
  // Without this count the test would pass on a folder that holds no templates.
  EXPECT_GE(seen, 3);
}

TEST(StreamDecrypt, CommasAnywhereReadAsIfRemovedFirst) {
  const std::string key = "Vm7#kQ2!pL9@xR4$z";
  for (const char* text : {"", "A", "AB", "ABC", "AB,CD", "ABC,DE", "A,B,C,D,E", ",,AB,,C", "ABC,,", "0f,1E,a"}) {
    std::string plain;
    for (const char* c = text; *c; ++c)
      if (*c != ',') plain += *c;
    // Commas go before digits are paired: "ABC,DE" reads as AB, CD and a lone E, three bytes, not
    // as AB, C, DE.
    EXPECT_EQ(streamDecrypt(text, key), streamCipher(hexToBytes(plain), key)) << text;
  }
  // The cipher is its own inverse over long texts too (index arithmetic wraps often).
  std::string bytes;
  for (int i = 0; i < 100000; ++i) bytes += static_cast<char>(i * 7);
  EXPECT_EQ(streamCipher(streamCipher(bytes, key), key), bytes);
  // The length is given because the expected bytes contain NUL. The odd "x" is no hex digit and
  // still yields a zero byte.
  EXPECT_EQ(hexToBytes("00ff7Fx"), std::string("\x00\xff\x7f\x00", 4));
}
