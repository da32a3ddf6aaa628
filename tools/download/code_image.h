#pragma once
// "一键下载代码中的图片到电脑本地": the pictures of the platforms' image stores named in a
// piece of pasted shop code, saved numbered in order of appearance.
#include <string>

#include "core/download.h"

namespace velmora {

struct Settings;

// The code with its picture addresses repaired (as the address-repair tool does) and the
// thumbnail suffixes and size tokens of the platforms' image services removed, so each
// address names the full-size picture.
std::string cleanImageCode(std::string code);

// Three passes over the cleaned code: image space, wholesale image bank, JD image zone.
// Numbers run on from one pass to the next, so no picture replaces an earlier one. With
// a non-empty `renameStem` the files are named after it.
Downloader codeImageDownloader(const Settings& s, const std::string& renameStem = {});

inline constexpr const char* kCodeImageCaption = "一键下载图片";
inline constexpr const char* kCodeImageBusy = "正在下载中...";
// The window title the code box's double-click puts back (with its leading blank).
inline constexpr const char* kCodeImageTitle = " 一键下载代码中的图片到电脑本地（天猫淘宝阿里京东）";
std::string codeImageProgress(int done, int total);  // "正在下载中（done/total）"
// "下载完毕！", with the counts when some failed, or the no-pictures text, followed by
// "（双击编辑框清空内容）".
std::string codeImageFinalTitle(const DownloadRun& run);

}  // namespace velmora
