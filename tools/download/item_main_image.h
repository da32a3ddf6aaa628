#pragma once
// "一键下载宝贝主图和颜色主图": an item's main and colour pictures on six platforms, each
// platform one downloader configuration of the engine in core/download.h.
#include <string>
#include <string_view>

#include "core/download.h"

namespace velmora {

struct Settings;

enum class ItemPlatform { Unknown, Tmall, Taobao, Jd, Yihaodian, Dangdang, Alibaba };

// The platform of an item address, by the first host marker it contains, in the order
// Tmall, Taobao, JD, Yihaodian, Dangdang, wholesale.
ItemPlatform itemMainImagePlatform(std::string_view address, const Settings& s);
Downloader itemMainImageDownloader(ItemPlatform platform, const Settings& s);

inline constexpr const char* kMainImageStarted = "正在下载中...";
inline constexpr const char* kMainImageDone = "下载完毕！";
std::string mainImageProgress(int done, int total);  // "正在下载宝贝主图(done/total)"

}  // namespace velmora
