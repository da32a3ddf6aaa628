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
  QMetaObject::invokeMethod(
      QCoreApplication::instance(), [owner, fn = std::move(fn)] {
        if (owner) fn();
      },
      Qt::QueuedConnection);
}

std::shared_ptr<std::atomic<bool>> startJob(QObject* owner, std::function<void(JobContext&)> work,
                                            std::function<void()> done) {
  auto cancel = std::make_shared<std::atomic<bool>>(false);
  QObject::connect(owner, &QObject::destroyed, [cancel] { cancel->store(true); });
  QPointer<QObject> guard(owner);
  pool().start([guard, cancel, work = std::move(work), done = std::move(done)]() mutable {
    JobContext ctx(guard, cancel);
    work(ctx);
    if (done) ctx.post(std::move(done));
  });
  return cancel;
}

void waitForJobs() { pool().waitForDone(); }

}  // namespace velmora::ui
