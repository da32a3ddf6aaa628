/*
 * Pins the rules that turn outside text into a file name and keep the resulting path inside one
 * folder. The name is cleaned first: separators, parent steps and control characters are replaced,
 * the extension is checked and the length is cut on whole characters. The path check then accepts
 * just a plain name and follows links, so the two are used one after the other, cleaning before
 * checking. Numbered variants of a name have to keep the same length limit.
 */
#include "core/safe_file_name.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

namespace fs = std::filesystem;
using namespace velmora;

using velmora::test::TempFolder;

// Each ".." and each separator becomes one underscore, so "../../x.sh" starts with four of them. A
// leading dot is dropped before the extension is looked for, which is why ".jpg" becomes
// "jpg.jpg". Device names get an underscore in front whatever their extension; com10 is not one of
// them. The default extension may be given with or without its dot.
TEST(SafeFileName, NamesFromOutsideText) {
  struct Case {
    const char* name;
    const char* defaultExtension;
    const char* expected;
  };
  const Case cases[] = {
      {"O1CN01bg.jpg", "jpg", "O1CN01bg.jpg"},
      {"Banner.PNG", "jpg", "Banner.png"},
      {"主图01.jpeg", "jpg", "主图01.jpeg"},
      {"clip.mp4", "mp4", "clip.mp4"},
      {"page.html", ".txt", "page.html"},
      // Separators and parent steps never survive.
      {"../../x.sh", "jpg", "____x.jpg"},
      {"/etc/x", "jpg", "_etc_x.jpg"},
      {"..\\..\\boot.ini", "jpg", "____boot.jpg"},
      {"a/../../../etc/passwd", "jpg", "a_______etc_passwd.jpg"},
      {"..", "jpg", "_.jpg"},
      {"...", "jpg", "_.jpg"},
      // Extensions off the allow-list give way to the tool's default.
      {"x.sh", "jpg", "x.jpg"},
      {"run.exe", ".jpg", "run.jpg"},
      {"noextension", "jpg", "noextension.jpg"},
      {"O1CN01bg.jpg?v=2", "jpg", "O1CN01bg.jpg"},
      // Control and reserved characters.
      {"a\r\nb.jpg", "jpg", "a__b.jpg"},
      {"a:b*c?d\"e<f>g|h.png", "jpg", "a_b_c_d_e_f_g_h.png"},
      {"tab\there.gif", "jpg", "tab_here.gif"},
      // Hidden files, trailing dots and blanks, empty names, device names.
      {".bashrc", "jpg", "bashrc.jpg"},
      {"name. . ", "jpg", "name.jpg"},
      {"", "jpg", "file.jpg"},
      {".jpg", "jpg", "jpg.jpg"},
      {"CON", "jpg", "_CON.jpg"},
      {"nul.txt", "jpg", "_nul.txt"},
      {"com1.png", "jpg", "_com1.png"},
      {"com10.png", "jpg", "com10.png"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(safeFileName(c.name, c.defaultExtension), c.expected) << "name: " << c.name;
}

// Two hundred characters of three bytes each make 600 bytes, so the stem must be cut while the
// extension stays. The 4 subtracted below is the length of ".jpg".
TEST(SafeFileName, LongNamesAreCutOnWholeCharacters) {
  std::string name;
  for (int i = 0; i < 200; ++i) name += "图";
  const std::string safe = safeFileName(name + ".jpg", "jpg");
  EXPECT_LT(safe.size(), 255u);
  EXPECT_EQ(safe, std::string(safe.substr(0, safe.size() - 4)) + ".jpg");
  EXPECT_EQ((safe.size() - 4) % 3, 0u);  // no character split in the middle
}

// Each invalid byte is replaced by one U+FFFD, which takes three bytes, so two bad bytes become
// six.
TEST(SafeFileName, InvalidUtf8IsRepaired) {
  const std::string safe = safeFileName(std::string("a\xFF\xFE") + ".jpg", "jpg");
  EXPECT_EQ(safe, "a\xEF\xBF\xBD\xEF\xBF\xBD.jpg");
}

// All or nothing: "12a" gives an empty string, not "12". Full-width digits are refused here,
// unlike in a typed page number.
TEST(SafeFileName, DigitIds) {
  EXPECT_EQ(digitsOnly("100012043978"), "100012043978");
  for (const char* bad : {"", "12a", "../1", " 12", "１２", "-1"}) EXPECT_EQ(digitsOnly(bad), "") << bad;
}

TEST(PathInside, AcceptsOnlyPlainNamesDirectlyInTheFolder) {
  TempFolder folder;
  const auto ok = pathInside(folder.path(), "a.jpg");
  ASSERT_TRUE(ok);
  // The returned path is resolved, so it has to be compared with the resolved folder; the
  // temporary folder's own path may contain a link.
  EXPECT_EQ(ok->parent_path(), fs::weakly_canonical(folder.path()));

  // A folder typed with a trailing separator, or not created yet, works the same.
  EXPECT_TRUE(pathInside(folder.path().string() + "/", "a.jpg"));
  EXPECT_TRUE(pathInside(folder.path() / "new", "a.jpg"));

  for (const char* bad : {"", ".", "..", "../x.jpg", "/etc/x", "a/b.jpg", "..\\x.jpg"})
    EXPECT_FALSE(pathInside(folder.path(), bad)) << bad;
  EXPECT_FALSE(pathInside(fs::path(), "a.jpg"));
}

TEST(PathInside, RefusesALinkThatLeadsOutOfTheFolder) {
  TempFolder folder, elsewhere;
  // The link's target does not exist, so a check that relies on the file being there would miss
  // it. The name itself is plain, and following the link is what reveals that it leads elsewhere.
  fs::create_symlink(elsewhere.path() / "target.jpg", folder.path() / "dangling.jpg");
  std::ofstream(elsewhere.path() / "there.jpg") << "x";
  fs::create_symlink(elsewhere.path() / "there.jpg", folder.path() / "link.jpg");
  EXPECT_FALSE(pathInside(folder.path(), "dangling.jpg"));
  EXPECT_FALSE(pathInside(folder.path(), "link.jpg"));
  // Every safe name still lands inside, whatever the page said.
  for (const char* hostile : {"../../x.sh", "/etc/x", "..", "a/../../b"}) {
    const auto p = pathInside(folder.path(), safeFileName(hostile, "jpg"));
    ASSERT_TRUE(p) << hostile;
    EXPECT_EQ(p->parent_path(), fs::weakly_canonical(folder.path())) << hostile;
  }
}

// The stems take 320, 240 and 300 bytes, with characters of four, three and one byte, so each has
// to be cut.
TEST(SafeFileName, EveryNameSavesWithinTwoHundredBytes) {
  TempFolder folder;
  std::string emoji, cjk, ascii;
  for (int i = 0; i < 80; ++i) emoji += "\xF0\x9F\x98\x80";  // U+1F600
  for (int i = 0; i < 80; ++i) cjk += "图";
  for (int i = 0; i < 300; ++i) ascii += "a";
  for (const std::string& stem : {emoji, cjk, ascii}) {
    const std::string safe = safeFileName(stem + ".jpeg", "jpg");
    EXPECT_LE(safe.size(), kMaxFileNameBytes);
    EXPECT_EQ(safe.substr(safe.size() - 5), ".jpeg");
    // Numbered names keep the limit too, and every one of them can be written.
    for (int n : {1, 2, 99999}) {
      // The first file keeps the plain name and numbering starts at 2. The suffix "_99999" needs
      // six bytes, so the stem of a name already at the limit has to give way to it.
      const std::string name = n == 1 ? safe : numberedFileName(safe, n);
      EXPECT_LE(name.size(), kMaxFileNameBytes) << n;
      const auto path = pathInside(folder.path(), name);
      ASSERT_TRUE(path) << name;
      std::ofstream(*path) << "x";
      EXPECT_TRUE(fs::exists(*path)) << name;
    }
  }
  EXPECT_EQ(numberedFileName("a.jpg", 2), "a_2.jpg");
  EXPECT_EQ(numberedFileName("file", 3), "file_3");
}

// Direction marks and zero-width characters are removed, while C1 controls become underscores. The
// device check ignores blanks before the first dot, so "nul .a.jpg" is caught. In "CON..png" the
// two dots turn into an underscore, which leaves no extension and brings in the default. The BOM
// literal is split because the d after it would be read as another hex digit.
TEST(SafeFileName, InvisibleAndDeviceTricks) {
  struct Case {
    const char* name;
    const char* expected;
  } cases[] = {
      // Right-to-left override: "a\u202Egpj.exe" shows as "aexe.jpg".
      {"a\xE2\x80\xAEgpj.exe", "agpj.jpg"},
      {"b\xE2\x81\xA6x\xE2\x81\xA9.png", "bx.png"},             // isolates
      {"c\xC2\x85\xC2\x9F.png", "c__.png"},                       // C1 controls
      {"\xEF\xBB\xBF" "d\xE2\x80\x8B.png", "d.png"},                 // BOM, zero-width space
      {"nul .a.jpg", "_nul .a.jpg"},
      {"CON..png", "CON_png.jpg"},
      {"aux. .txt", "_aux.txt"},
  };
  for (const Case& c : cases) EXPECT_EQ(safeFileName(c.name, "jpg"), c.expected) << c.name;
}
