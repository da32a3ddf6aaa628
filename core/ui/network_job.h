#pragma once
// The fetching forms of a window's job. The work receives an Extraction made on the
// window's settings (read when the job starts) with the job's cancel flag, so no window
// builds one; the address-checking form first checks the typed address on the GUI
// thread. Kept apart from tool_window.h so a window that fetches nothing does not pull
// in the fetch stack.
#include <QAbstractButton>
#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/extraction.h"
#include "core/http_client.h"
#include "core/settings.h"
#include "core/ui/generator.h"
#include "core/ui/job.h"
#include "core/ui/tool_window.h"
#include "core/web_address.h"

namespace velmora::ui {

// A block of rows (RowBlocks) as a progress value: the rows and the match number of the
// last of them.
struct RowBlock {
  std::vector<Row> rows;
  int lastNumber = 0;
};

// A generation that fetches a page first: it runs off the GUI thread and receives an
// Extraction made with the job's cancel flag, so closing the window stops the fetch.
using FetchingGeneration = std::function<Outcome(const Extraction&)>;
using PrepareFetchingGeneration = std::function<FetchingGeneration()>;

// What the forms below need of the window: its job and its messages.
struct NetworkJobs {
  template <typename Result>
  static void fetch(ToolWindow& window, QAbstractButton* button, const QString& busyCaption,
                    std::function<Result(const Extraction&, JobContext&)> work, std::function<void(Result)> finish) {
    window.runJob<Result>(
        button, busyCaption,
        [s = settings(), work = std::move(work)](JobContext& job) {
          return work(Extraction(HttpClient(s), job.cancelFlag()), job);
        },
        std::move(finish));
  }
  template <typename Result, typename Value>
  static void fetch(ToolWindow& window, QAbstractButton* button, const QString& busyCaption,
                    std::function<Result(const Extraction&, const Progress<Value>&)> work,
                    std::function<void(Value)> onProgress, std::function<void(Result)> finish) {
    window.runJob<Result, Value>(
        button, busyCaption,
        [s = settings(), work = std::move(work)](const Progress<Value>& progress) {
          return work(Extraction(HttpClient(s), progress.job().cancelFlag()), progress);
        },
        std::move(onProgress), std::move(finish));
  }
  static void generate(ToolWindow& window, QAbstractButton* button, const PrepareFetchingGeneration& prepare,
                       const GeneratorOptions& options) {
    if (options.check) {
      if (std::optional<Outcome> refused = options.check()) {
        window.deliverGenerated(*refused, options);
        return;
      }
    }
    fetch<Outcome>(
        window, button, options.busyCaption.isEmpty() ? QStringLiteral("正在获取...") : options.busyCaption,
        [generation = prepare()](const Extraction& extraction, JobContext&) { return generation(extraction); },
        [&window, options](Outcome outcome) { window.deliverGenerated(outcome, options); });
  }
  // The address to fetch, or nothing once the refusal has been shown.
  static std::optional<std::string> checkedAddress(ToolWindow& window, const std::string& control,
                                                   const std::string& typed, const std::string& emptyMessage) {
    if (auto invalid = checkAddress(control, typed, emptyMessage)) {
      window.deliver(*invalid);
      return std::nullopt;
    }
    return webAddress(typed);
  }
};

// A generator button whose generation fetches first (see ToolWindow::addGeneratorButton;
// the options' busy caption defaults to "正在获取..."). No live preview: the pane would
// fetch at every pause in typing.
inline void addFetchingGenerator(ToolWindow& window, QAbstractButton* button, PrepareFetchingGeneration prepare,
                                 GeneratorOptions options) {
  QObject::connect(button, &QAbstractButton::clicked, &window,
                   [&window, button, prepare = std::move(prepare), options = std::move(options)] {
                     NetworkJobs::generate(window, button, prepare, options);
                   });
}

// runJob whose work receives the ready Extraction.
template <typename Result>
void fetchJob(ToolWindow& window, QAbstractButton* button, const QString& busyCaption,
              std::function<Result(const Extraction&, JobContext&)> work, std::function<void(Result)> finish) {
  NetworkJobs::fetch<Result>(window, button, busyCaption, std::move(work), std::move(finish));
}
// The same with a progress channel (see ToolWindow::runJob).
template <typename Result, typename Value>
void fetchJob(ToolWindow& window, QAbstractButton* button, const QString& busyCaption,
              std::function<Result(const Extraction&, const Progress<Value>&)> work,
              std::function<void(Value)> onProgress, std::function<void(Result)> finish) {
  NetworkJobs::fetch<Result, Value>(window, button, busyCaption, std::move(work), std::move(onProgress),
                                    std::move(finish));
}

// A fetch of a typed address: checks it (`emptyMessage` when it is empty, the http(s)
// request otherwise; the refusal points at the box named `control`), then runs `work`
// with the extraction and the address to fetch. False when the check failed.
template <typename Result>
bool runNetworkJob(ToolWindow& window, QAbstractButton* button, const QString& busyCaption,
                   const std::string& control, const std::string& typed, const std::string& emptyMessage,
                   std::function<Result(const Extraction&, const std::string& url, JobContext&)> work,
                   std::function<void(Result)> finish) {
  const auto url = NetworkJobs::checkedAddress(window, control, typed, emptyMessage);
  if (!url) return false;
  NetworkJobs::fetch<Result>(
      window, button, busyCaption,
      [url = *url, work = std::move(work)](const Extraction& extraction, JobContext& job) {
        return work(extraction, url, job);
      },
      std::move(finish));
  return true;
}
template <typename Result, typename Value>
bool runNetworkJob(ToolWindow& window, QAbstractButton* button, const QString& busyCaption,
                   const std::string& control, const std::string& typed, const std::string& emptyMessage,
                   std::function<Result(const Extraction&, const std::string& url, const Progress<Value>&)> work,
                   std::function<void(Value)> onProgress, std::function<void(Result)> finish) {
  const auto url = NetworkJobs::checkedAddress(window, control, typed, emptyMessage);
  if (!url) return false;
  NetworkJobs::fetch<Result, Value>(
      window, button, busyCaption,
      [url = *url, work = std::move(work)](const Extraction& extraction, const Progress<Value>& progress) {
        return work(extraction, url, progress);
      },
      std::move(onProgress), std::move(finish));
  return true;
}

}  // namespace velmora::ui
