/*
 * Checks how INI text is parsed, edited and written back, how settings are built from it, how shop
 * offsets are worked out, and how files are read and replaced. The INI text is written inline and
 * goes straight to IniDocument::parse or Settings::fromIni, so just the file test touches the
 * disk, inside a temporary folder. Most tests stand alone. The one for bad limits relies on the
 * order of its own loads, because a warning given once is remembered by the process and not
 * repeated.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "core/file_io.h"
#include "core/ini_file.h"
#include "core/settings.h"
#include "core/shop_edition.h"
#include "tests/support/temp_folder.h"

using namespace velmora;

TEST(IniDocument, PrivateProfileReadingRules) {
  // The text mixes CRLF and LF endings and starts with a UTF-8 byte order mark, which must not
  // become part of the first section's name.
  auto doc = IniDocument::parse(
      "\xEF\xBB\xBF[One]\r\n key = value \r\nquoted=\"a b\"\r\nkey=second\r\n[two]\nx=1\n[ONE]\nlate=1\n");
  // The first of two equal keys wins, so "second" is not seen. Names match in either case, and the
  // spaces around key and value are dropped.
  EXPECT_EQ(doc.value("one", "KEY"), "value");
  EXPECT_EQ(doc.value("One", "quoted"), "a b");
  EXPECT_EQ(doc.value("two", "x"), "1");
  EXPECT_FALSE(doc.value("one", "late"));  // only the first section of a name counts
  EXPECT_FALSE(doc.value("three", "x"));
  EXPECT_EQ(doc.value("three", "x", "d"), "d");
}

TEST(IniDocument, SetValueKeepsOtherLines) {
  auto doc = IniDocument::parse("; note\r\n[a]\r\nk=1\r\n\r\n[b]\r\nz=2\r\n");
  doc.setValue("a", "k", "9");
  doc.setValue("a", "new", "x");
  doc.setValue("c", "y", "3");
  // A new key goes right after the section's last key, before the blank line that separates it
  // from [b]. A new section goes at the end, with CRLF like the rest.
  EXPECT_EQ(doc.serialize(), "; note\r\n[a]\r\nk=9\r\nnew=x\r\n\r\n[b]\r\nz=2\r\n[c]\r\ny=3\r\n");
  EXPECT_EQ(doc.keys("a"), (std::vector<std::string>{"k", "new"}));
}

// A second mark in front of the first section once hid it until the next save dropped
// the mark, and then a later section of the same name lost its values.
TEST(IniDocument, EveryLeadingByteOrderMarkGoes) {
  // The text ends in a section name with a byte that is not valid UTF-8 and a line without "=".
  // Both must survive the round trip below, or the section lists would differ.
  const std::string twoMarks = "\xEF\xBB\xBF\xEF\xBB\xBF[form]\nWIDTH=1\n[For\xE1]\nwid";
  auto doc = IniDocument::parse(twoMarks);
  EXPECT_EQ(doc.value("Form", "width"), "1");
  doc.setValue("Form", "code", "x");
  const auto again = IniDocument::parse(doc.serialize());
  EXPECT_EQ(again.value("Form", "code"), "x");
  EXPECT_EQ(again.sections(), doc.sections());
}

TEST(Settings, KeysNetworkAndHosts) {
  auto s = Settings::fromIni(
      "[keys]\ntemplate_key=ABCDEFGHIJKLMNOPQ\nnotice_key=123456\nmask_byte=0x21\n"
      "[network]\nconnect_timeout_ms=500\nconnect_to=a.com:80:127.0.0.1:9,b.com:443:127.0.0.1:9\n"
      "[hosts]\nDESIGNCDN=img.example\nASSETDOMAIN=assets.example\n");
  EXPECT_EQ(s.templateKey, "ABCDEFGHIJKLMNOPQ");
  EXPECT_EQ(s.noticeKey, "123456");
  EXPECT_EQ(s.maskByte, 0x21);
  EXPECT_EQ(s.connectTimeoutMs, 500);
  // The comma separates the entries; the colons stay inside each one.
  EXPECT_EQ(s.connectTo.size(), 2u);
  EXPECT_EQ(s.expandHosts("//DESIGNCDN/x.css ASSETDOMAIN"), "//img.example/x.css assets.example");
  // Without a file the fixed defaults hold.
  Settings d = Settings::fromIni("");
  EXPECT_EQ(d.templateKey.size(), 17u);
  EXPECT_EQ(d.noticeKey.size(), 6u);
}

TEST(ShopEditionOffsets, WidthHalvedAndSpacing) {
  struct Case { const char* width; const char* edition; const char* want; };
  // Half the width, plus 100 for 基础版, with the fraction cut: 951 gives 475.5 and so "475", or
  // 575.5 and so "575". Text that is not a number counts as 0.
  const Case cases[] = {{"950", "专业版", "475"}, {"950", "基础版", "575"}, {"951", "天猫版", "475"},
                        {"951", "基础版", "575"}, {"1920", "天猫版", "960"}, {"abc", "专业版", "0"}};
  for (const Case& c : cases)
    EXPECT_EQ(editionOffset(c.width, shopEditionFromText(c.edition)), std::optional<std::string>(c.want));
  EXPECT_FALSE(editionOffset("950", shopEditionFromText("")));
  EXPECT_EQ(bottomSpacing("500", "10"), "490");
  // The height loses its fraction before the subtraction, but the spacing keeps its own: 500 - 20
  // = 480, and 300 - 7.5 = 292.5. An empty spacing counts as 0.
  EXPECT_EQ(bottomSpacing("500.8", "20"), "480");
  EXPECT_EQ(bottomSpacing("300.9", "7.5"), "292.5");
  EXPECT_EQ(bottomSpacing("300", ""), "300");
}

TEST(FileIo, ReadAndAtomicWrite) {
  namespace fs = std::filesystem;
  const velmora::test::TempFolder temp;
  const fs::path& dir = temp.path();
  fs::create_directories(dir / "sub");
  EXPECT_FALSE(readFile(dir / "sub"));  // a folder is not a file, and must not throw
  EXPECT_FALSE(readFile(dir / "missing"));
  // The explicit length 3 keeps the zero byte in the string. Folder "a" does not exist yet, so the
  // write has to create it.
  ASSERT_TRUE(writeFileAtomic(dir / "a" / "b.txt", std::string("x\0y", 3)));
  EXPECT_EQ(readFile(dir / "a" / "b.txt"), std::string("x\0y", 3));
  // Writing over a folder fails and says so; the folder stays.
  EXPECT_FALSE(writeFileAtomic(dir / "sub", "data"));
  EXPECT_TRUE(fs::is_directory(dir / "sub"));
  // No temporary file is left behind either way.
  int entries = 0;
  for (const auto& e : fs::directory_iterator(dir / "a")) entries += e.is_regular_file();
  EXPECT_EQ(entries, 1);
}

TEST(Settings, BadLimitsKeepTheirDefaultsAndSaySo) {
  const Settings d;
  struct Case {
    const char* text;
    // True where the default must survive the given text.
    bool kept;
  } cases[] = {{"abc", true}, {"64MB", true}, {"", true}, {"-5", true}, {"0", true}, {"1.5", true},
               {"2048", false}, {" 2048 ", false}};
  for (const Case& c : cases) {
    // GoogleTest allows one stderr capture at a time, so this one has to be collected before the
    // next round starts.
    testing::internal::CaptureStderr();
    const std::string ini = std::string("[network]\nmax_body_bytes=") + c.text + "\ntotal_timeout_ms=" + c.text +
                            "\nconnect_timeout_ms=" + c.text + "\n";
    const Settings s = Settings::fromIni(ini);
    const std::string said = testing::internal::GetCapturedStderr();
    if (c.kept) {
      EXPECT_EQ(s.maxBodyBytes, d.maxBodyBytes) << c.text;
      EXPECT_EQ(s.totalTimeoutMs, d.totalTimeoutMs) << c.text;
      EXPECT_EQ(s.connectTimeoutMs, d.connectTimeoutMs) << c.text;
      EXPECT_NE(said.find("max_body_bytes"), std::string::npos) << c.text;
    } else {
      EXPECT_EQ(s.maxBodyBytes, 2048) << c.text;
      EXPECT_EQ(s.totalTimeoutMs, 2048) << c.text;
      EXPECT_TRUE(said.empty()) << said;
    }
  }
  // Said once, not at every load.
  testing::internal::CaptureStderr();
  // The loop's first case already reported this key with this text, so the same load is now
  // silent.
  Settings::fromIni("[network]\nmax_body_bytes=abc\n");
  EXPECT_TRUE(testing::internal::GetCapturedStderr().empty());
}
