#pragma once
// Saving a fetched file. Only a complete answer with a success status and at least one
// byte is written, whole and atomically; anything else writes nothing, so an existing
// file of that name is kept.
#include <atomic>
#include <filesystem>
#include <string>
#include <functional>
#include <string_view>
#include <vector>

namespace velmora {

class HttpClient;

enum class DownloadStatus {
  Saved,
  NoAnswer,     // no complete answer (connection, time limit, cut-off body)
  ErrorStatus,  // the server answered with a status outside 2xx
  Empty,        // a success status with no bytes
  UnsafePath,   // the name would not land inside the chosen folder
  WriteFailed,  // the file could not be written
  Cancelled,
};

struct DownloadResult {
  DownloadStatus status = DownloadStatus::NoAnswer;
  int httpStatus = 0;
  std::filesystem::path path;  // where the file was (or would have been) written
  bool saved() const { return status == DownloadStatus::Saved; }
};

// A plain GET of `url`, its body written to `target` when the answer deserves it.
DownloadResult downloadToFile(const HttpClient& client, std::string_view url,
                              const std::filesystem::path& target,
                              const std::atomic<bool>* cancel = nullptr);

struct DownloadItem {
  std::string url;
  std::string name;  // outside text: made safe before it names a file
};

struct DownloadSummary {
  int total = 0;
  int saved = 0;
  int failed = 0;
  bool cancelled = false;
};

// One file per item, saved in `folder` under its safe name with `defaultExtension`
// when its own is not allowed. A failure writes nothing. `onFile` hears of every
// item, in order, after its download; a cancel stops between files and aborts the one
// under way, which is then neither saved nor counted as failed.
DownloadSummary downloadFiles(const HttpClient& client, const std::vector<DownloadItem>& items,
                              const std::filesystem::path& folder, std::string_view defaultExtension,
                              const std::function<void(int j, int total, const DownloadResult&)>& onFile,
                              const std::atomic<bool>* cancel = nullptr);

}  // namespace velmora
