#pragma once
// "无线详情下载（仅限天猫，暂不支持淘宝）": every picture of a Tmall item's mobile
// description, numbered, one downloader configuration of the engine.
#include <string>
#include <string_view>

#include "core/download.h"

namespace velmora {

struct Settings;

// Addresses on the Taobao domain are refused (their mobile pages carry no such list).
bool isTaobaoAddress(std::string_view typed, const Settings& s);
// Pictures named "天猫无线" + item id + "01".."09", "10"... (no separator), or after
// `renameStem` + "_01".."_09", "_10"...
Downloader wirelessDetailDownloader(const std::string& renameStem = {});

inline constexpr const char* kWirelessCaption = "下载详情图片";
inline constexpr const char* kWirelessDone = "下载完毕！";
inline constexpr const char* kWirelessTaobao = "暂时不支持淘宝哦~";
std::string wirelessProgress(int done, int total);  // "下载中(done/total)"

}  // namespace velmora
