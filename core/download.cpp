#include "core/download.h"

#include "core/file_io.h"
#include "core/http_client.h"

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

}  // namespace velmora
