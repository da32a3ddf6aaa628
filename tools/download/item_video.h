#pragma once
// "下载淘宝视频（主图视频）" and "下载主图视频": one video of the platform's cloud video
// service saved as an MP4 file. A video is one transfer through the download engine's
// file writer: a failure writes nothing and keeps a file of the same name.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/download.h"

namespace velmora {

class Extraction;
struct Settings;

// Owner and video id of a cloud video address, path "/play/u/<owner>/p/<n>/e/<k>/t/<m>/
// <id>.<ext>"; nullopt unless both are digits.
struct CloudVideoIds {
  std::string owner, id;
};
std::optional<CloudVideoIds> cloudVideoIds(std::string_view address);

// What one video download fetches and the file name it writes (platform word + video id
// + ".mp4": the whole id, so two videos never share a name).
struct VideoPlan {
  std::string url;
  std::string fileName;
};

// A share address: "//" completed with "http:" when it names no scheme at all, then
// refused unless its host is the cloud video host and it names digit ids. The Flash form
// ("e/1", ".swf") becomes the MP4 form ("e/6", ".mp4").
struct ShareVideoCheck {
  std::string address;             // the completed address the box shows
  std::optional<VideoPlan> plan;   // nullopt: refused
};
ShareVideoCheck shareVideoPlan(std::string_view typed, const Settings& s);

enum class VideoPlatform { Unknown, Taobao, Tmall };
// By the address's host: under the Taobao domain, or of the Tmall item host's family
// (its first two labels).
VideoPlatform itemVideoPlatform(std::string_view typed, const Settings& s);
// The main-image video an item page names; nullopt when the page holds no video record
// with digit ids.
std::optional<VideoPlan> itemVideoPlan(VideoPlatform platform, std::string_view page, const Settings& s);

// Saves the video in `folder` under the plan's (safe) file name.
DownloadResult downloadVideo(const Extraction& extraction, const VideoPlan& plan, const std::filesystem::path& folder);

struct ItemVideoRun {
  enum class Stage { PageNotFetched, NoVideo, Downloaded };
  Stage stage = Stage::PageNotFetched;
  VideoPlan plan;
  DownloadResult result;
};
// Fetches the item page (plain GET), finds its video and saves it.
ItemVideoRun runItemVideo(const Extraction& extraction, VideoPlatform platform, std::string_view url,
                          const std::filesystem::path& folder, const Settings& s);

inline constexpr const char* kVideoCaption = "下载视频";
inline constexpr const char* kVideoBusy = "正在下载中,请稍候...";
inline constexpr const char* kVideoSaved = "下载成功！请到桌面查看！";
inline constexpr const char* kShareVideoRefused = "出错，请重新输入";
inline constexpr const char* kItemVideoAddress = "请输入宝贝地址哦！";
inline constexpr const char* kItemVideoMissing = "没有找到主图视频！";
// The caption after one video: saved, or why it failed.
std::string videoFinalText(const DownloadResult& result);

}  // namespace velmora
