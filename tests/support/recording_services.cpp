/*
 * Logs each service call in a list and returns without opening a window; questions and choosers
 * take their reply from the front of a queue filled beforehand. ScopedRecorder swaps a recorder in
 * through ui::setServices, keeps the services that call hands back and reinstalls them on
 * destruction.
 */
#include "tests/support/recording_services.h"

namespace velmora::test {

void RecordingServices::showMessage(const QString& text, const QString& title, ui::MessageIcon icon) {
  messages.append({text, title, icon, false});
}

void RecordingServices::showTimedMessage(const QString& text, const QString& title, ui::MessageIcon icon, int ms) {
  messages.append({text, title, icon, false, ms});
}

bool RecordingServices::ask(const QString& text, const QString& title, ui::MessageIcon icon) {
  messages.append({text, title, icon, true});
  return askAnswers.isEmpty() ? true : askAnswers.dequeue();
}

QString RecordingServices::chooseFolder(const QString& prompt, const QString&) {
  folderPrompts.append(prompt);
  return folderAnswers.isEmpty() ? QString() : folderAnswers.dequeue();
}

std::optional<QColor> RecordingServices::chooseColour(const QColor&) {
  // A queued nullopt and an empty queue both read as a cancelled chooser.
  return colourAnswers.isEmpty() ? std::nullopt : colourAnswers.dequeue();
}

void RecordingServices::openUrl(const QString& url) { openedUrls.append(url); }
void RecordingServices::openFile(const QString& path) { openedFiles.append(path); }

ScopedRecorder::ScopedRecorder() {
  auto r = std::make_unique<RecordingServices>();
  // Taken before the move, since r is null once ownership has passed to setServices.
  recorder_ = r.get();
  previous_ = ui::setServices(std::move(r));
}

ScopedRecorder::~ScopedRecorder() { ui::setServices(std::move(previous_)); }

}  // namespace velmora::test
