#include "core/ui/job.h"

#include <QCoreApplication>
#include <QThreadPool>

namespace velmora::ui {
namespace {

QThreadPool& pool() {
  // Its own pool: the global one has as many threads as cores, and downloads wait on
  // the network, not the processor.
  static QThreadPool* p = [] {
    auto* pool = new QThreadPool;
    pool->setMaxThreadCount(16);
    return pool;
  }();
  return *p;
}

}  // namespace

void JobContext::post(std::function<void()> fn) const {
  QPointer<QObject> owner = owner_;
  // qApp outlives every window; the owner is checked on the GUI thread, where it dies.
  // A cancelled job (its window closed) reports nothing more.
  QMetaObject::invokeMethod(
      QCoreApplication::instance(), [owner, cancel = cancel_, fn = std::move(fn)] {
        if (owner && !cancel->load()) fn();
      },
      Qt::QueuedConnection);
}

std::shared_ptr<std::atomic<bool>> startJob(QObject* owner, std::function<void(JobContext&)> work,
                                            std::function<void()> done) {
  auto cancel = std::make_shared<std::atomic<bool>>(false);
  startJob(owner, cancel, std::move(work), std::move(done));
  return cancel;
}

void startJob(QObject* owner, std::shared_ptr<std::atomic<bool>> cancel, std::function<void(JobContext&)> work,
              std::function<void()> done) {
  QObject::connect(owner, &QObject::destroyed, [cancel] { cancel->store(true); });
  QPointer<QObject> guard(owner);
  pool().start([guard, cancel, work = std::move(work), done = std::move(done)]() mutable {
    JobContext ctx(guard, cancel);
    work(ctx);
    if (done) ctx.post(std::move(done));
  });
}

void waitForJobs() { pool().waitForDone(); }

}  // namespace velmora::ui
