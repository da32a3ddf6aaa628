#pragma once
// "一键下载描述图片": the pictures of an item's description on four platforms, numbered in
// description order, each platform one downloader configuration of the engine.
#include <string>
#include <string_view>

#include "core/download.h"

namespace velmora {

struct Settings;

enum class DescriptionPlatform { Unknown, Taobao, Tmall, Alibaba, Jd };

// By the first host it contains: Taobao item host, Tmall item host, wholesale domain,
// JD item host.
DescriptionPlatform descriptionPlatform(std::string_view address, const Settings& s);
// With a non-empty `renameStem` the pictures are named after it instead of the platform
// word and the item id.
Downloader descriptionDownloader(DescriptionPlatform platform, const Settings& s, const std::string& renameStem = {});

class Extraction;

// A run of the description downloader: the engine's run, and whether the item page
// arrived but held no description address.
struct DescriptionRun : DownloadRun {
  bool noDescriptionAddress = false;
};
// Fetches the item page once; when it names a description, the engine goes on from it.
DescriptionRun runDescriptionDownload(const Downloader& d, const Extraction& extraction, std::string_view address,
                                      const std::filesystem::path& folder, int connections,
                                      const std::function<void(int done, int total, const DownloadResult&)>& onFile);
// The final status text; an item page without a description address says so.
std::string descriptionFinalText(const DescriptionRun& run);
inline constexpr const char* kNoDescriptionAddress = "页面中没有找到详情描述地址，请检查宝贝地址是否正确";

inline constexpr const char* kDescriptionCaption = "下载详情图片";
inline constexpr const char* kDescriptionFetching = "正在下载中...";
inline constexpr const char* kDescriptionDone = "已下载完毕！";
std::string descriptionProgress(int done, int total);  // "下载中(done/total)"

}  // namespace velmora
