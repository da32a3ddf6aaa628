#pragma once
// Work off the GUI thread. A job owns copies of its inputs; what it reports reaches the
// window in order through queued calls, and is dropped when the window is gone.
#include <QObject>
#include <QPointer>
#include <atomic>
#include <functional>
#include <memory>

namespace velmora::ui {

class JobContext {
 public:
  JobContext(QPointer<QObject> owner, std::shared_ptr<std::atomic<bool>> cancel)
      : owner_(std::move(owner)), cancel_(std::move(cancel)) {}
  bool cancelled() const { return cancel_->load(); }
  // The flag a long transfer polls (HttpClient's cancel hook).
  const std::atomic<bool>* cancelFlag() const { return cancel_.get(); }
  // Runs fn on the GUI thread, after everything posted before it, if the owner lives.
  void post(std::function<void()> fn) const;

 private:
  QPointer<QObject> owner_;
  std::shared_ptr<std::atomic<bool>> cancel_;
};

// The most common progress value: steps done of a total.
struct Count {
  int done = 0;
  int total = 0;
};

// The worker's side of a progress channel: each report hands its value to the window's
// handler on the GUI thread, in order with everything else the job posts; reports after
// the window closed or the job was cancelled are dropped. The worker never sees a widget.
template <typename Value>
class Progress {
 public:
  using Handler = std::function<void(Value)>;
  Progress(const JobContext& job, std::shared_ptr<const Handler> handler)
      : job_(job), handler_(std::move(handler)) {}
  void report(Value value) const {
    job_.post([handler = handler_, value = std::move(value)]() mutable { (*handler)(std::move(value)); });
  }
  void operator()(Value value) const { report(std::move(value)); }
  const JobContext& job() const { return job_; }
  bool cancelled() const { return job_.cancelled(); }

 private:
  const JobContext& job_;
  std::shared_ptr<const Handler> handler_;
};

// Starts `work` on the job pool. `done` runs on the GUI thread afterwards, if the owner
// still exists. Destroying the owner sets the cancel flag.
std::shared_ptr<std::atomic<bool>> startJob(QObject* owner, std::function<void(JobContext&)> work,
                                            std::function<void()> done = {});
// The same with a cancel flag of the caller's.
void startJob(QObject* owner, std::shared_ptr<std::atomic<bool>> cancel, std::function<void(JobContext&)> work,
              std::function<void()> done = {});
// Waits for every job (program end, tests).
void waitForJobs();

}  // namespace velmora::ui
