#pragma once
// Background-image downloader: every background picture a shop's stylesheets name,
// saved into a folder the user chose.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/download.h"
#include "core/extraction.h"

namespace velmora {

struct Settings;

// Every address, protocol-relative or with its scheme, written with "http://", the form
// the patterns below look for.
std::string withHttpSlashes(std::string_view text);
// The addresses of the shop's uploaded stylesheets on the asset CDN.
std::vector<std::string> shopStylesheetsIn(std::string_view page, const Settings& s);
// Every picture named by url(...) in the text: its address and its last path part as name.
std::vector<DownloadItem> backgroundImagesIn(std::string_view text);

inline constexpr const char* kBackgroundStarted = "正在检测中。。。";
std::string backgroundProgressTitle(int j, int total);  // "下载中(j/M)"

struct BackgroundResult {
  bool fetched = false;
  DownloadSummary summary;
};
// The window title a finished run leaves: how it went, and how many pictures failed.
std::string backgroundFinalTitle(const BackgroundResult& r);

// Fetches the shop page (`url`, the address to fetch) and its stylesheets, then saves the
// pictures into `folder`; `onFile` hears of every picture in order.
BackgroundResult downloadBackgroundImages(const Extraction& extraction, std::string_view url,
                                          const std::filesystem::path& folder, const Settings& s,
                                          const std::function<void(int j, int total, const DownloadResult&)>& onFile);

}  // namespace velmora
