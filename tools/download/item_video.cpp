/*
 * Works out which video file an address or an item page stands for and saves it. Both ways in end
 * in a VideoPlan: shareVideoPlan makes one straight from a cloud video address, while runItemVideo
 * fetches the page and lets itemVideoPlan search its text. downloadVideo then carries out the
 * plan, and videoFinalText words its result. Refusals travel as nullopt or as a status or stage,
 * so callers must look at these before using a plan.
 */
#include "tools/download/item_video.h"

#include "core/extraction.h"
#include "core/http_client.h"
#include "core/safe_file_name.h"
#include "core/settings.h"
#include "core/text_util.h"
#include "core/web_address.h"

namespace velmora {

namespace {

// Splits a path at its slashes, dropping the query, the fragment and empty segments:
// "/play/u//12?x=1" gives "play", "u", "12". The views point into the caller's text, which must
// outlive them.
std::vector<std::string_view> pathSegments(std::string_view path) {
  path = path.substr(0, path.find_first_of("?#"));
  std::vector<std::string_view> out;
  while (!path.empty()) {
    const std::size_t slash = path.find('/');
    if (slash != 0) out.push_back(path.substr(0, slash));
    // Needed to end the loop: npos + 1 wraps to 0, so remove_prefix would take nothing away and
    // the last segment would be pushed forever.
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return out;
}

// The host of an address as a request would use it (lower-cased), "" when none.
std::string hostOf(std::string_view typed) {
  const auto url = webAddress(typed);
  const auto parts = url ? splitUrl(*url) : std::nullopt;
  return parts ? parts->host : std::string();
}

// The Flash form of a cloud address turned into its MP4 form.
std::string mp4Form(std::string url) {
  url = replaceAll(std::move(url), "/e/1/", "/e/6/");
  // The length test keeps size() - 4 from wrapping around on a shorter address.
  if (url.size() > 4 && url.compare(url.size() - 4, 4, ".swf") == 0) url.replace(url.size() - 4, 4, ".mp4");
  return url;
}

}  // namespace

// For "/play/u/123/p/1/e/6/t/6/456.mp4" the owner is segment 2, "123", and the id is the last
// segment without its extension, "456". The segments between them are not checked.
std::optional<CloudVideoIds> cloudVideoIds(std::string_view address) {
  const auto url = webAddress(address);
  const auto parts = url ? splitUrl(*url) : std::nullopt;
  if (!parts) return std::nullopt;
  const std::vector<std::string_view> segments = pathSegments(parts->path);
  if (segments.size() < 4 || segments[0] != "play" || segments[1] != "u") return std::nullopt;
  std::string_view last = segments.back();
  // Without a dot rfind gives npos and the whole segment is kept, so an id with no extension is
  // accepted too.
  last = last.substr(0, last.rfind('.'));
  CloudVideoIds ids{digitsOnly(segments[2]), digitsOnly(last)};
  if (ids.owner.empty() || ids.id.empty()) return std::nullopt;
  return ids;
}

ShareVideoCheck shareVideoPlan(std::string_view typed, const Settings& s) {
  ShareVideoCheck check;
  // The address is filled in before any refusal, so the caller can show it whether or not a plan
  // follows.
  check.address = trim(typed);
  if (check.address.find("http") == std::string::npos) check.address = completeProtocolRelative(check.address);
  const std::string cloud = toLowerAscii(s.host("cloud_video_host"));
  // The parsed host, never the host's name somewhere in the path or the query.
  if (cloud.empty() || hostOf(check.address) != cloud) return check;
  const auto ids = cloudVideoIds(check.address);
  if (!ids) return check;
  // webAddress has a value here, since a host equal to the non-empty cloud host was just read from
  // the same address.
  check.plan = VideoPlan{mp4Form(*webAddress(check.address)), "淘宝视频" + ids->id + ".mp4"};
  return check;
}

VideoPlatform itemVideoPlatform(std::string_view typed, const Settings& s) {
  const std::string host = hostOf(typed);
  if (host.empty()) return VideoPlatform::Unknown;
  const std::string taobao = toLowerAscii(s.host("taobao_domain"));
  // Tested first, so a host that fits both rules counts as Taobao. An empty setting switches its
  // rule off.
  if (!taobao.empty() && hostUnder(host, taobao)) return VideoPlatform::Taobao;
  const std::string tmall = toLowerAscii(firstTwoLabels(s.host("tmall_item_host")));
  // A prefix test that includes the dot: if the two labels are "a.b", the host "a.b.c" fits but
  // "a.bc.d" does not.
  if (!tmall.empty() && host.rfind(tmall + ".", 0) == 0) return VideoPlatform::Tmall;
  return VideoPlatform::Unknown;
}

std::optional<VideoPlan> itemVideoPlan(VideoPlatform platform, std::string_view page, const Settings& s) {
  const std::string cloud = s.host("cloud_video_host");
  if (platform == VideoPlatform::Taobao) {
    // The first record on the page wins. It names the video before the owner, while the address
    // built below wants the owner first: id 456 and owner 123 give
    // "/play/u/123/p/1/e/6/t/6/456.mp4".
    const std::vector<Match> m = findMatches("\"videoId\":\"([^\"]+?)\",\"videoOwnerId\":\"([^\"]+?)\"", page);
    if (m.empty() || cloud.empty()) return std::nullopt;
    const std::string id = digitsOnly(m.front().group(1));
    const std::string owner = digitsOnly(m.front().group(2));
    if (id.empty() || owner.empty()) return std::nullopt;
    return VideoPlan{"http://" + cloud + "/play/u/" + owner + "/p/1/e/6/t/6/" + id + ".mp4", "淘宝主图视频" + id + ".mp4"};
  }
  if (platform == VideoPlatform::Tmall) {
    // The address lies inside the record's quotes.
    const std::vector<Match> m = findMatches("imgVedioUrl\":\"([^\"]+?).swf", page);
    if (m.empty()) return std::nullopt;
    std::string url = m.front().group(1);
    // An address without a scheme is completed only when it starts with "//"; a relative one is
    // refused.
    if (url.rfind("//", 0) == 0) url = "http:" + url;
    else if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) return std::nullopt;
    // The capture stops before ".swf", so it is put back for mp4Form to recognise and replace:
    // ".../e/1/.../456" ends as ".../e/6/.../456.mp4".
    url = mp4Form(url + ".swf");
    const auto ids = cloudVideoIds(url);
    if (!ids) return std::nullopt;
    return VideoPlan{url, "天猫主图视频" + ids->id + ".mp4"};
  }
  return std::nullopt;
}

DownloadResult downloadVideo(const Extraction& extraction, const VideoPlan& plan, const std::filesystem::path& folder) {
  const auto target = pathInside(folder, safeFileName(plan.fileName, ".mp4"));
  // A name that would not stay inside the folder ends here, before a folder is made or a request
  // is sent.
  if (!target) {
    DownloadResult r;
    r.status = DownloadStatus::UnsafePath;
    return r;
  }
  std::error_code ec;
  // With the error_code overload a failed create does not throw, and a folder that already exists
  // is no error.
  std::filesystem::create_directories(folder, ec);
  return downloadToFile(extraction.client(), plan.url, *target, extraction.cancelFlag());
}

ItemVideoRun runItemVideo(const Extraction& extraction, VideoPlatform platform, std::string_view url,
                          const std::filesystem::path& folder, const Settings& s) {
  ItemVideoRun run;
  const Page page = extraction.plainPage(url);
  if (!page.fetched) return run;
  const auto plan = itemVideoPlan(platform, page.text, s);
  if (!plan) {
    run.stage = ItemVideoRun::Stage::NoVideo;
    return run;
  }
  // Means only that a transfer was tried; whether the file was saved is told by run.result. The
  // two earlier returns leave plan and result at their defaults.
  run.stage = ItemVideoRun::Stage::Downloaded;
  run.plan = *plan;
  run.result = downloadVideo(extraction, *plan, folder);
  return run;
}

std::string videoFinalText(const DownloadResult& result) {
  switch (result.status) {
    case DownloadStatus::Saved: return kVideoSaved;
    case DownloadStatus::Empty: return "下载失败！视频内容为空";
    case DownloadStatus::UnsafePath:
    case DownloadStatus::WriteFailed: return "下载失败！无法写入桌面";
    // A cancelled run is no failure, so the button gets its resting caption back.
    case DownloadStatus::Cancelled: return kVideoCaption;
    case DownloadStatus::NoAnswer:
    case DownloadStatus::ErrorStatus: break;
  }
  return "下载失败！视频获取失败";
}

}  // namespace velmora
