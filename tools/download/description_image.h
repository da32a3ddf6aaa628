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

inline constexpr const char* kDescriptionCaption = "下载详情图片";
inline constexpr const char* kDescriptionFetching = "正在下载中...";
inline constexpr const char* kDescriptionDone = "已下载完毕！";
std::string descriptionProgress(int done, int total);  // "下载中(done/total)"

}  // namespace velmora
