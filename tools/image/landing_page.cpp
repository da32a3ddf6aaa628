/*
 * Loads a campaign picture and cuts two rectangles out of it into BMP files. landingLoad judges
 * the fetched bytes, decodes them and keeps a copy on disk; landingCut takes the decoded picture
 * and the region numbers and reports which pieces were written. landingLoadAndCut chains the two
 * for a run without a window and is stricter about the result, since there a warning about the
 * saved copy ends the run before anything is cut.
 */
#include "tools/image/landing_page.h"

#include <QDir>
#include <algorithm>
#include <cmath>
#include <limits>

#include "core/extraction.h"
#include "core/numbers.h"
#include "core/paths.h"
#include "tools/image/landing_page_run.h"
#include "tools/image/picture_engine.h"

namespace velmora {

int leadingInt(std::string_view field) {
  const double v = parseNumber(field);
  if (std::isnan(v)) return 0;
  // Clamping happens while the value is still a double, because converting an out-of-range double
  // to int is undefined behaviour.
  constexpr double lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
  return int(truncateToInt(std::clamp(v, lo, hi)));
}

LandingRegions LandingRegions::fromFields(const std::array<std::string, 8>& f) {
  return {leadingInt(f[0]), leadingInt(f[1]), leadingInt(f[2]), leadingInt(f[3]),
          leadingInt(f[4]), leadingInt(f[5]), leadingInt(f[6]), leadingInt(f[7])};
}

qint64 customHeight(const LandingRegions& r, int pictureHeight) {
  // The subtraction is done in 64 bits, as y2 may be any int. With h2 = 0 and y2 = 320, a picture
  // 2000 high gives 1680; one only 300 high gives -20, which is left to the clamping in
  // landingCut.
  return r.h2 > 0 ? qint64(r.h2) : qint64(pictureHeight) - r.y2;
}

namespace {

QString inFolder(const QString& folder, const char* name) {
  return QDir(folder).filePath(QString::fromUtf8(name));
}

std::string describe(const char* label, qint64 x, qint64 y, qint64 w, qint64 h) {
  return QStringLiteral("%1（左%2，顶%3，宽%4，高%5）")
      .arg(QString::fromUtf8(label))
      .arg(x)
      .arg(y)
      .arg(w)
      .arg(h)
      .toStdString();
}

}  // namespace

LandingLoad landingLoad(bool fetched, int status, const QByteArray& bytes, const QString& folder) {
  LandingLoad out;
  // fetched alone decides whether the load failed; the status only selects the message.
  if (!fetched) {
    if (status >= 400)
      out.message = "图片下载失败（HTTP " + std::to_string(status) + "），未载入";
    else if (status >= 200 && status < 300 && bytes.isEmpty())
      out.message = "图片地址返回的内容为空，未载入";
    else
      out.message = "图片下载失败，请检查图片地址和网络";
    return out;
  }
  picture::Decoded decoded = picture::decode(bytes);
  if (!decoded.ok()) {
    out.message = decoded.error + "，未载入";
    return out;
  }
  // The picture is set before the copy is written, so a failed save returns both a picture and a
  // message. Callers have to look at both: the window shows the picture with a warning, while
  // landingLoadAndCut gives up.
  out.picture = std::move(decoded.image);
  QString error;
  if (!QDir().mkpath(folder) || !picture::writeBytesAtomic(bytes, inFolder(folder, kLandingBackgroundFile), &error))
    out.message = "图片已载入，但" + std::string(kLandingBackgroundFile) + "无法保存到" + folder.toStdString() +
                  "，请检查保存目录";
  return out;
}

Outcome landingCut(const QImage& picture, const LandingRegions& r, const QString& folder, const QString& folderName) {
  const int W = picture.width(), H = picture.height();
  struct Piece {
    const char* label;
    const char* file;
    qint64 x, y, w, h;
    std::optional<QRect> region;
    bool written = false;
  };
  Piece pieces[] = {{"头图", kLandingHeadFile, r.x1, r.y1, r.w1, r.h1, {}},
                    {"自定义内容区", kLandingCustomFile, r.x2, r.y2, r.w2, customHeight(r, H), {}}};
  std::string emptyParts, failed;
  // A folder that cannot be made does not end the run here: the regions are still checked, and
  // each one that has content is then listed as not writable.
  bool folderMade = QDir().mkpath(folder);
  for (Piece& p : pieces) {
    p.region = picture::clampRegion(W, H, p.x, p.y, p.w, p.h);
    // No region and an empty region are treated alike; the message shows the numbers as requested,
    // not as clamped.
    if (!p.region || p.region->isEmpty()) {
      emptyParts += (emptyParts.empty() ? "" : "、") + describe(p.label, p.x, p.y, p.w, p.h);
      continue;
    }
    const QString path = inFolder(folder, p.file);
    QString error;
    p.written = folderMade && picture::writeRegionBmp(picture, *p.region, path, &error);
    if (!p.written) failed += (failed.empty() ? "" : "、") + std::string(p.file);
  }
  const std::string where = folderName.toStdString();
  // A write failure outranks an empty region: when one piece fails and the other lies outside the
  // picture, only the failure is reported.
  if (!failed.empty())
    return Outcome::notice(failed + "无法写入" + folder.toStdString() + "，请检查保存目录是否可写");
  if (pieces[0].written && pieces[1].written) return Outcome::info("截取成功！请到" + where + "查看哦！");
  // From here on nothing failed to write and at least one region was empty, so emptyParts has text
  // and at most one piece was written.
  const std::string outside = emptyParts + "超出图片范围（图片" + std::to_string(W) + "×" + std::to_string(H) +
                              "），未生成文件";
  for (const Piece& p : pieces)
    if (p.written) return Outcome::notice(std::string(p.label) + "已截取，请到" + where + "查看哦！" + outside + "。");
  return Outcome::notice(outside + "。");
}

Outcome landingLoadAndCut(const Extraction& extraction, const std::string& url,
                          const std::array<std::string, 8>& fields, const std::filesystem::path& folder) {
  const QString where = QString::fromStdString(pathToUtf8(folder));
  const Page page = extraction.plainPage(url);
  const LandingLoad load =
      landingLoad(page.fetched, page.status, QByteArray(page.bytes.data(), qsizetype(page.bytes.size())), where);
  // A picture loaded whose copy could not be kept is a file lost, as a failed cut is.
  if (load.picture.isNull() || !load.message.empty()) return Outcome::failed(load.message);
  const Outcome cut = landingCut(load.picture, LandingRegions::fromFields(fields), where, QDir::toNativeSeparators(where));
  // landingCut returns Info only when both pieces were written, so the three names delivered below
  // all stand for files that exist by then.
  if (cut.kind != Outcome::Kind::Info) return cut;
  return Outcome::deliver(std::string(kLandingBackgroundFile) + "\n" + kLandingHeadFile + "\n" + kLandingCustomFile + "\n",
                          cut.message);
}

}  // namespace velmora
