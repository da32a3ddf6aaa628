// The landing-page cutter's logic: region numbers, the two cuts on coded pictures, and
// loads that must write nothing when they fail.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <climits>
#include <filesystem>

#include "tests/support/temp_folder.h"
#include "tools/image/landing_page.h"

using namespace velmora;
namespace fs = std::filesystem;

namespace {

// Paints each pixel with its own coordinates, so a cut can be traced to where it came from. Red
// and green hold x and y modulo 256, and blue holds the overflow of both: (626, 320) becomes red
// 114, green 64, blue 2 + 8 * 1 = 10. The code stays unique up to 2048 wide, because x / 256 must
// remain below 8.
QImage codedPicture(int W, int H) {
  QImage img(W, H, QImage::Format_RGB32);
  for (int y = 0; y < H; ++y) {
    // Format_RGB32 stores one 32-bit value per pixel, which is what lets a scan line be written as
    // an array of QRgb.
    auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = 0; x < W; ++x) line[x] = qRgb(x % 256, y % 256, (x / 256 + 8 * (y / 256)) % 256);
  }
  return img;
}

QString folderOf(const test::TempFolder& f) { return QString::fromStdString(f.path().string()); }

// The file's picture must be the region of the coded picture starting at (x, y).
void expectRegion(const fs::path& file, int x, int y, int w, int h) {
  SCOPED_TRACE(file.filename().string());
  const QImage img(QString::fromStdString(file.string()));
  // The size must match before any pixel is read. A failed ASSERT leaves this helper only, so the
  // calling test goes on to its next check.
  ASSERT_EQ(img.size(), QSize(w, h));
  // Samples a grid instead of the whole picture: an 830 x 300 region is read every 20 columns and
  // every 8 rows. The lower bound of 1 keeps the loops moving when a side is smaller than the
  // divisor.
  for (int j = 0; j < h; j += std::max(1, h / 37))
    for (int i = 0; i < w; i += std::max(1, w / 41)) {
      const int px = x + i, py = y + j;
      // The mask drops the alpha byte, so just the colours count. They are compared exactly, which
      // a lossy file format would not survive.
      ASSERT_EQ(img.pixel(i, j) & 0xFFFFFF, qRgb(px % 256, py % 256, (px / 256 + 8 * (py / 256)) % 256) & 0xFFFFFF)
          << i << "," << j;
    }
  // The last row and column too: an off-by-one at the edges shows there.
  const int px = x + w - 1, py = y + h - 1;
  EXPECT_EQ(img.pixel(w - 1, h - 1) & 0xFFFFFF, qRgb(px % 256, py % 256, (px / 256 + 8 * (py / 256)) % 256) & 0xFFFFFF);
}

// Encodes in memory so that the test holds the very bytes a download would deliver. JPEG alters
// pixels, so LandingLoad compares bytes and size, not colours.
QByteArray jpegOf(const QImage& img) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter(&buffer, "jpg").write(img);
  return bytes;
}

}  // namespace

TEST(LandingRegions, FieldsReadAsTheirLeadingInteger) {
  // Leading spaces are skipped and reading stops at the first character that isn't a digit, so
  // "12.9" is cut to 12 and not rounded. Text without a number gives 0, values outside int stop at
  // its limits, and full-width digits count as digits.
  struct Case {
    const char* text;
    int want;
  } cases[] = {{"626", 626}, {"  12px", 12}, {"12.9", 12}, {"-5", -5}, {"abc", 0}, {"", 0},
               {"99999999999", INT_MAX}, {"-99999999999", INT_MIN}, {"１２０", 120}};
  for (const Case& c : cases) EXPECT_EQ(leadingInt(c.text), c.want) << c.text;

  // The eight fields run x, y, width, height for the first region and then the same for the
  // second; checking both ends of each group catches a shift in that order.
  const LandingRegions r = LandingRegions::fromFields({"1", "2", "3", "4", "5", "6", "7", "8"});
  EXPECT_EQ(r.x1, 1);
  EXPECT_EQ(r.h1, 4);
  EXPECT_EQ(r.x2, 5);
  EXPECT_EQ(r.h2, 8);
}

TEST(LandingCut, RegionsOnCodedPictures) {
  const LandingRegions defaults;
  LandingRegions farLeft = defaults, atEdge = defaults, tallField = defaults, hugeWidth = defaults;
  farLeft.x1 = 2000;
  // Column 1920 of a 1920-wide picture is one past the last, so nothing remains to cut; this is
  // the boundary next to the plainly outside 2000.
  atEdge.x1 = 1920;
  tallField.h2 = 100;
  hugeWidth.x1 = 10;
  hugeWidth.w1 = INT_MAX;  // x + w past the 32-bit range is clamped, not wrapped
  struct Case {
    const char* name;
    int W, H;
    LandingRegions r;
    // Expected rectangles are the fields clipped to the picture. At 1440 wide, the head keeps 1440
    // - 626 = 814 columns and the custom region 1440 - 466 = 974. At 300 high, the custom region
    // would start at row 320, below the picture, so it has no file.
    QRect head, custom;  // null: no file
  } cases[] = {
      {"1920 x 900, defaults", 1920, 900, defaults, {626, 0, 830, 300}, {466, 320, 990, 580}},
      {"1440 wide", 1440, 900, defaults, {626, 0, 814, 300}, {466, 320, 974, 580}},
      {"300 high", 1920, 300, defaults, {626, 0, 830, 300}, {}},
      {"head left at 2000", 1920, 900, farLeft, {}, {466, 320, 990, 580}},
      {"head left at the width", 1920, 900, atEdge, {}, {466, 320, 990, 580}},
      {"custom height field", 1920, 900, tallField, {626, 0, 830, 300}, {466, 320, 990, 100}},
      {"huge width", 1920, 900, hugeWidth, {10, 0, 1910, 300}, {466, 320, 990, 580}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new folder for each case, so a file left by the case before can't pass for one written
    // now.
    test::TempFolder folder;
    const Outcome o = landingCut(codedPicture(c.W, c.H), c.r, folderOf(folder), QStringLiteral("桌面"));
    const fs::path head = folder.path() / kLandingHeadFile, custom = folder.path() / kLandingCustomFile;
    EXPECT_EQ(fs::exists(head), !c.head.isNull());
    EXPECT_EQ(fs::exists(custom), !c.custom.isNull());
    if (!c.head.isNull()) expectRegion(head, c.head.x(), c.head.y(), c.head.width(), c.head.height());
    if (!c.custom.isNull()) expectRegion(custom, c.custom.x(), c.custom.y(), c.custom.width(), c.custom.height());
    // The success text needs both files. If one region fell outside, the message must name that
    // region and must not contain the success words, even though the other file was written.
    if (!c.head.isNull() && !c.custom.isNull()) {
      EXPECT_EQ(o.message, "截取成功！请到桌面查看哦！");
    } else {
      EXPECT_EQ(o.message.find("截取成功"), std::string::npos) << o.message;
      EXPECT_NE(o.message.find(c.head.isNull() ? "头图（左" : "自定义内容区（左"), std::string::npos) << o.message;
    }
  }
}

TEST(LandingCut, MessageNamesAChosenFolderAndAnUnwritableOne) {
  test::TempFolder folder;
  // The last argument is the folder's name as shown to the user and is independent of where the
  // files go: the message says /srv/pages while the pictures land in the temporary folder.
  const Outcome ok = landingCut(codedPicture(1920, 900), {}, folderOf(folder), QStringLiteral("/srv/pages"));
  EXPECT_EQ(ok.message, "截取成功！请到/srv/pages查看哦！");

  // A file where the folder should be: a message, and no file half-written anywhere.
  const fs::path blocker = folder.path() / "blocker";
  { QFile f(QString::fromStdString(blocker.string())); ASSERT_TRUE(f.open(QIODevice::WriteOnly)); }
  const Outcome bad = landingCut(codedPicture(1920, 900), {}, QString::fromStdString(blocker.string()), "x");
  EXPECT_NE(bad.message.find("无法写入"), std::string::npos) << bad.message;
  EXPECT_TRUE(fs::is_regular_file(blocker));
}

TEST(LandingLoad, OnlyAPictureIsSavedAndFailuresKeepTheOldFile) {
  test::TempFolder folder;
  const fs::path saved = folder.path() / kLandingBackgroundFile;
  const QByteArray jpeg = jpegOf(codedPicture(64, 48));

  // The arguments are whether the fetch succeeded, its HTTP status, the body and the target
  // folder. A good load returns the picture with an empty message.
  const LandingLoad good = landingLoad(true, 200, jpeg, folderOf(folder));
  ASSERT_FALSE(good.picture.isNull());
  EXPECT_TRUE(good.message.empty()) << good.message;
  EXPECT_EQ(good.picture.size(), QSize(64, 48));
  QFile f(QString::fromStdString(saved.string()));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), jpeg);  // the fetched bytes, unchanged
  // Closed here because the loop below opens the same QFile again, and opening one that is already
  // open fails.
  f.close();

  struct Case {
    const char* name;
    bool fetched;
    int status;
    QByteArray bytes;
    const char* says;
  } cases[] = {{"404", false, 404, "not found", "HTTP 404"},
               {"empty 200", false, 200, "", "为空"},
               {"no answer", false, 0, "", "下载失败"},
               {"html page", true, 200, "<html><body>页面</body></html>", "未载入"},
               {"truncated header", true, 200, jpeg.left(20), "未载入"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const LandingLoad bad = landingLoad(c.fetched, c.status, c.bytes, folderOf(folder));
    EXPECT_TRUE(bad.picture.isNull());
    EXPECT_NE(bad.message.find(c.says), std::string::npos) << bad.message;
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Read again after each failure: the picture saved by the good load must still be there byte
    // for byte.
    EXPECT_EQ(f.readAll(), jpeg);
    f.close();
  }
}
