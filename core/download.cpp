#include "core/download.h"

#include "core/file_io.h"
#include "core/http_client.h"
#include "core/safe_file_name.h"

namespace velmora {

DownloadResult downloadToFile(const HttpClient& client, std::string_view url,
                              const std::filesystem::path& target, const std::atomic<bool>* cancel) {
  DownloadResult result;
  result.path = target;
  if (cancel && cancel->load()) {
    result.status = DownloadStatus::Cancelled;
    return result;
  }
  const HttpResult answer = client.plainFetch(url, cancel);
  result.httpStatus = answer.status;
  if (cancel && cancel->load()) result.status = DownloadStatus::Cancelled;
  else if (!answer.ok) result.status = DownloadStatus::NoAnswer;
  else if (answer.status < 200 || answer.status > 299) result.status = DownloadStatus::ErrorStatus;
  else if (answer.body.empty()) result.status = DownloadStatus::Empty;
  else if (!writeFileAtomic(target, answer.body)) result.status = DownloadStatus::WriteFailed;
  else result.status = DownloadStatus::Saved;
  return result;
}

DownloadSummary downloadFiles(const HttpClient& client, const std::vector<DownloadItem>& items, const std::filesystem::path& folder,
                                  std::string_view defaultExtension,
                                  const std::function<void(int, int, const DownloadResult&)>& onFile,
                              const std::atomic<bool>* cancel) {
  DownloadSummary summary;
  summary.total = static_cast<int>(items.size());
  for (int j = 1; j <= summary.total; ++j) {
    if (cancel && cancel->load()) {
      summary.cancelled = true;
      break;
    }
    const DownloadItem& item = items[static_cast<std::size_t>(j) - 1];
    DownloadResult result;
    if (auto target = pathInside(folder, safeFileName(item.name, defaultExtension))) {
      result = downloadToFile(client, item.url, *target, cancel);
    } else {
      result.status = DownloadStatus::UnsafePath;
    }
    if (result.status == DownloadStatus::Cancelled) {
      summary.cancelled = true;
      break;
    }
    if (result.saved()) ++summary.saved;
    else ++summary.failed;
    if (onFile) onFile(j, summary.total, result);
  }
  return summary;
}

}  // namespace velmora
