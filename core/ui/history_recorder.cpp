#include "core/ui/history_recorder.h"

#include <QCoreApplication>
#include <QPointer>
#include <QWidget>

#include "core/ui/operations.h"
#include "core/ui/remembered_inputs.h"
#include "history/history.h"

namespace velmora::ui {
namespace {

bool g_recording = false;

// One history for the program's windows, opened on the first delivery and closed with
// the application (its database connection must not outlive Qt).
class ProgramHistory : public QObject {
 public:
  using QObject::QObject;
  velmora::History history;
};

velmora::History& programHistory() {
  static QPointer<ProgramHistory> holder;
  if (!holder) {
    holder = new ProgramHistory(QCoreApplication::instance());
    // A damaged database was set aside: say so once, without stopping the delivery.
    if (!holder->history.notice().isEmpty())
      showMessage(holder->history.notice(), QStringLiteral("历史记录"), MessageIcon::Warning);
  }
  return holder->history;
}

}  // namespace

void setHistoryRecording(bool on) { g_recording = on; }
bool historyRecording() { return g_recording; }

void recordDelivery(const QWidget* window, const QString& output) {
  if (!g_recording || !window) return;
  programHistory().add(window->windowTitle(), QString::fromLatin1(kHistoryWindow), formFieldValues(window), output);
}

void restoreRecordedInputs(QWidget* window, const QJsonObject& values) {
  // Twice: a choice (an edition list, a check box) may reset the fields after it, and
  // the second pass puts those back; choices already made are not made again.
  applyFormFieldValues(window, values);
  applyFormFieldValues(window, values);
}

}  // namespace velmora::ui
