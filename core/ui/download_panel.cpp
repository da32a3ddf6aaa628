/*
 * Shows the course of a download run on a window's widgets. The set-up calls choose where status
 * goes and which input rows exist. A run then passes through begin, a showCount per reported
 * count, and a finish called by the run's owner. Status text goes to the label if there is one,
 * else to the window title if chosen, else to the button. rest undoes it, either from the timer or
 * at the start of the next run.
 */
#include "core/ui/download_panel.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTimer>

#include "core/paths.h"
#include "core/ui/operations.h"

namespace velmora::ui {

// The window becomes the QObject parent and so deletes the panel. The button needs its resting
// text before this call, because it is copied here.
DownloadPanel::DownloadPanel(ToolWindow* window, QAbstractButton* button, QProgressBar* bar)
    : QObject(window), window_(window), button_(button), bar_(bar), caption_(button->text()) {
  if (bar_) {
    // A range of 0 to 1 at value 0 is an empty bar; Qt draws a range of 0 to 0 as a busy one.
    bar_->setRange(0, 1);
    bar_->setValue(0);
  }
}

void DownloadPanel::showStatusIn(QLabel* label) { label_ = label; }

void DownloadPanel::showStatusInTitle(const QString& restingTitle) {
  inTitle_ = true;
  restingTitle_ = restingTitle;
}

// Without this call reset_ stays null and a final text in the button remains until the next run.
// Calling it again only changes the delay.
void DownloadPanel::resetCaptionAfter(int ms) {
  if (!reset_) {
    reset_ = new QTimer(this);
    reset_->setSingleShot(true);
    connect(reset_, &QTimer::timeout, this, &DownloadPanel::rest);
  }
  reset_->setInterval(ms);
}

void DownloadPanel::setFolderRow(QAbstractButton* chooser, QLineEdit* field, const QString& prompt) {
  folderField_ = field;
  folderPrompt_ = prompt;
  window_->setupFolderChooser(chooser, field, prompt);
}

void DownloadPanel::setRenameRow(QAbstractButton* check, QLineEdit* stem, const QString& emptyMessage) {
  renameCheck_ = check;
  renameField_ = stem;
  renameEmptyMessage_ = utf8(emptyMessage);
}

std::optional<std::string> DownloadPanel::renameStem() {
  // No rename row and an unchecked box both give "", which is different from the nullopt of a
  // refusal.
  if (!renameCheck_ || !renameCheck_->isChecked()) return std::string();
  std::string stem = utf8(renameField_->text());
  if (auto problem = checkRenameStem(utf8(renameField_->objectName()), stem, renameEmptyMessage_)) {
    window_->deliver(*problem);
    return std::nullopt;
  }
  return stem;
}

std::optional<std::filesystem::path> DownloadPanel::folder() {
  if (!folderField_) return pathFromUtf8(utf8(defaultSaveFolder()));
  if (!window_->ensureFolder(folderField_, folderPrompt_)) return std::nullopt;
  return pathFromUtf8(utf8(folderField_->text()));
}

void DownloadPanel::rest() {
  // A run's progress stays until it ends; its caption is the job's busy one.
  if (window_->jobRunning()) return;
  // begin also comes here, and a timer still pending from the last run would otherwise fire later
  // on.
  if (reset_) reset_->stop();
  button_->setText(caption_);
  if (inTitle_) window_->setWindowTitle(restingTitle_);
}

void DownloadPanel::begin(bool busyBar) {
  // The run starts from the resting caption, which the job puts back when it ends.
  rest();
  if (bar_) {
    bar_->setRange(0, busyBar ? 0 : 1);
    bar_->setValue(0);
  }
}

void DownloadPanel::showCount(Count count) {
  if (bar_) {
    // The range is set before the value because QProgressBar ignores a value outside its range.
    bar_->setRange(0, count.total);
    bar_->setValue(count.done);
  }
  // An empty std::function throws when called; without a progress text only the bar moves.
  if (progressText_) showStatus(qstr(progressText_(count.done, count.total)));
}

void DownloadPanel::showStatus(const QString& text) {
  if (label_) label_->setText(text);
  else if (inTitle_) window_->setWindowTitle(text);
  else button_->setText(text);
}

void DownloadPanel::finish(const QString& text, const DownloadSummary& summary) {
  showStatus(text);
  // The delay applies only to text in the button. A label keeps its text, and a title stays until
  // rest runs.
  if (reset_ && !label_ && !inTitle_) reset_->start();
  if (summary.writeFailed) showMessage(QString::fromUtf8(kFolderNotWritable), {}, MessageIcon::Warning);
}

void DownloadPanel::finish(const QString& text, bool complete) {
  // A maximum of 0 means that the bar is still busy, so it gets a real range to come to a stop. A
  // bar that was counting files keeps its last count.
  if (bar_ && bar_->maximum() == 0) {
    bar_->setRange(0, 1);
    bar_->setValue(complete ? 1 : 0);
  }
  if (text.isEmpty()) return;
  showStatus(text);
  if (reset_ && !label_ && !inTitle_) reset_->start();
}

}  // namespace velmora::ui
