/*
 * Takes the program from its first shown window to ready in two background jobs, each of which
 * posts its result back for the GUI work. run() fetches the notice and looks for another instance.
 * onNotice() then either opens the update dialog, or installs the tray icon and goes on to end a
 * second instance or to fetch the counter page. onCounterPage() completes a normal start. The
 * branch taken emits finished, and counterPage_ carries the fetched text over to the timer, which
 * reads it again without a new request.
 */
#include "app/startup_sequence.h"

#include <QAbstractButton>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTimer>
#include <QLabel>

#include "app/main_window.h"
#include "app/startup_checks.h"
#include "app/startup_update_dialog.h"
#include "app/tray_controller.h"
#include "app/tray_icon.h"
#include "core/http_client.h"
#include "core/settings.h"
#include "core/text_util.h"
#include "core/ui/job.h"
#include "core/ui/operations.h"
#include "core/ui/qt_text.h"

namespace velmora {

using namespace ui;

StartupEnvironment StartupEnvironment::system(MainWindow* window) {
  StartupEnvironment env;
  env.processNames = [] { return startup::runningExecutableNames(); };
  env.ownName = startup::ownExecutableName();
  // The closure can outlive the window, so it holds a QPointer, which turns null when the window
  // is destroyed.
  QPointer<MainWindow> w(window);
  env.endProgram = [w] {
    if (w) w->quitNow();
  };
  return env;
}

StartupSequence::StartupSequence(MainWindow* window, TrayController* tray, StartupEnvironment env)
    : QObject(window), window_(window), tray_(tray), env_(std::move(env)) {
  connect(window_->visitCountTimer(), &QTimer::timeout, this, &StartupSequence::refreshVisitCount);
}

StartupSequence::StartupSequence(MainWindow* window, TrayController* tray)
    : StartupSequence(window, tray, StartupEnvironment::system(window)) {}

void StartupSequence::run() {
  if (started_) return;
  started_ = true;
  const Settings& s = settings();
  const std::string noticeUrl = trim(s.address("notice_url"));
  const std::string key = s.noticeKey;
  const uint8_t mask = s.maskByte;
  // The job gets copies of the settings and of the environment's values, so the worker reads
  // neither while the GUI thread may be using them.
  auto processNames = env_.processNames;
  const std::string ownName = env_.ownName;
  startJob(this, [this, noticeUrl, key, mask, processNames, ownName](JobContext& ctx) {
    bool update = false;
    if (!noticeUrl.empty()) {
      HttpRequest request;
      request.cancel = ctx.cancelFlag();
      update = startup::noticeRequiresUpdate(HttpClient().fetch(noticeUrl, request).body, key, mask);
    }
    // A required update wins: the process list is then not read at all. An environment without
    // processNames counts as having no other instance.
    const bool another = !update && processNames && startup::anotherInstanceRunning(processNames(), ownName);
    ctx.post([this, update, another] { onNotice(update, another); });
  });
}

void StartupSequence::onNotice(bool updateRequired, bool anotherInstance) {
  if (updateRequired) {
    updateDialog_ = new UpdateDialog;
    // The dialog deletes itself on close, so its destruction is the moment the user closed it.
    // finished(UpdateRequired) has long been emitted by then, because show() does not wait.
    connect(updateDialog_, &QObject::destroyed, this, [this] {
      window_->hide();
      if (env_.endProgram) env_.endProgram();
    });
    updateDialog_->show();
    emit finished(Result::UpdateRequired);
    return;
  }

  tray_->install();
  if (anotherInstance) {
    window_->activateWindow();
    window_->setFocus();
    showMessage(QStringLiteral("该程序已经运行,请勿重复运行!"), QStringLiteral("警告！"));
    restoreMainWindow();
    // Listeners hear the result before endProgram gets a chance to stop the event loop.
    emit finished(Result::SecondInstance);
    if (env_.endProgram) env_.endProgram();
    return;
  }

  if (auto* png = window_->findChild<QAbstractButton*>(QStringLiteral("png按钮1"))) {
    png->setIcon(velmoraIcon());
    png->setIconSize(QSize(16, 16));
  }
  QTimer* timer = window_->visitCountTimer();
  timer->setInterval(5000);
  // The timer may tick before the counter page arrives; refreshVisitCount then works on the still
  // empty text.
  timer->start();

  const std::string counterUrl = startup::counterAddress(settings().address("counter_url"),
                                                         settings().address("counter_id"));
  if (counterUrl.empty()) {
    // Without an address the last step runs at once with an empty page, so the views still reload
    // and finished is still emitted.
    onCounterPage(QString());
    return;
  }
  startJob(this, [this, counterUrl](JobContext& ctx) {
    // The counter page is GBK; kept as text for the label.
    const QString page = qstr(toUtf8(HttpClient().plainFetch(counterUrl, ctx.cancelFlag()).body));
    ctx.post([this, page] { onCounterPage(page); });
  });
}

void StartupSequence::onCounterPage(const QString& page) {
  counterPage_ = page;
  refreshVisitCount();
  window_->noticeView()->reload();
  window_->bannerView()->reload();
  // The fetches no longer freeze the window, so the user may already have chosen a
  // category; that choice stands.
  if (window_->pages()->currentIndex() == 0) window_->selectCategory(QStringLiteral("代码生成按钮"));
  emit finished(Result::Started);
}

void StartupSequence::refreshVisitCount() {
  const QString count = qstr(startup::visitCountFrom(utf8(counterPage_)));
  window_->visitCountLabel()->setText(count);
  // The caption shows with a number only: "使用次数：" over nothing looks unfinished.
  for (const QString& name : {QStringLiteral("使用次数标签"), QStringLiteral("使用次数值标签")})
    if (auto* label = window_->findChild<QLabel*>(name)) label->setVisible(!count.isEmpty());
}

}  // namespace velmora
