#pragma once
// The panel every downloader shares: its action button with a resting caption, the
// progress bar, the place where progress and the final text show (the button's caption,
// a label or the window title), the resting caption put back a moment after a run, and
// the folder row with its not-writable message. Runs are fetching jobs of the window; the
// worker reports counts and the panel shows them.
#include <QObject>
#include <QString>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "core/download.h"
#include "core/ui/network_job.h"

class QAbstractButton;
class QLabel;
class QLineEdit;
class QProgressBar;
class QTimer;

namespace velmora::ui {

class DownloadPanel : public QObject {
  Q_OBJECT
 public:
  // What a run's work hands its downloads (downloadFiles, runDownloader).
  using OnFile = std::function<void(int done, int total, const DownloadResult&)>;
  // The text a count shows while a run goes on.
  using ProgressText = std::function<std::string(int done, int total)>;

  // `button`'s caption now is its resting caption; `bar` may be null.
  DownloadPanel(ToolWindow* window, QAbstractButton* button, QProgressBar* bar);

  // Progress and the final text show in `label` instead of the button's caption.
  void showStatusIn(QLabel* label);
  // ... or in the window title; `restingTitle` is the title between runs.
  void showStatusInTitle(const QString& restingTitle);
  void setProgressText(ProgressText text) { progressText_ = std::move(text); }
  // The resting caption comes back `ms` after a final text in the caption (0: never).
  void resetCaptionAfter(int ms = 3000);
  // The folder row: the field starts with the desktop folder, the button chooses.
  void setFolderRow(QAbstractButton* chooser, QLineEdit* field, const QString& prompt);
  // The rename row: a check box and the stem box beside it; `emptyMessage` refuses an
  // empty stem.
  void setRenameRow(QAbstractButton* check, QLineEdit* stem, const QString& emptyMessage);
  // The stem files are named after: "" while the box is unchecked, nothing once a
  // refusal has been shown.
  std::optional<std::string> renameStem();
  // The chosen folder; nothing when the field is empty, which says so and opens the
  // chooser. Without a folder row: the desktop folder.
  std::optional<std::filesystem::path> folder();

  // Puts the resting caption (and title) back, never over a run's progress.
  void rest();
  // Runs `work` as the window's fetching job, with the bar emptied (a busy bar when
  // `busyBar`: one transfer of unknown length); each finished file shows its count.
  template <typename Result>
  void run(const QString& busyCaption, std::function<Result(const Extraction&, const OnFile&)> work,
           std::function<void(Result)> finish, bool busyBar = false) {
    // A second click while a run goes on leaves the panel alone (the job refuses it).
    if (window_->jobRunning()) return;
    begin(busyBar);
    NetworkJobs::fetch<Result, Count>(
        *window_, button_, busyCaption,
        [work = std::move(work)](const Extraction& extraction, const Progress<Count>& progress) {
          return work(extraction, [&progress](int done, int total, const DownloadResult&) {
            progress.report({done, total});
          });
        },
        [this](Count count) { showCount(count); }, std::move(finish));
  }
  // The end of a run: `text` in the status place (the caption put back later), the bar
  // full or empty as `complete` says when it was busy (an empty text leaves the status
  // alone), and the folder's refusal shown when it refused a file.
  void finish(const QString& text, const DownloadSummary& summary);
  void finish(const QString& text, bool complete);

  QAbstractButton* button() const { return button_; }
  QProgressBar* bar() const { return bar_; }

 private:
  void begin(bool busyBar);
  void showCount(Count count);
  void showStatus(const QString& text);

  ToolWindow* window_;
  QAbstractButton* button_;
  QProgressBar* bar_;
  QString caption_;
  QLabel* label_ = nullptr;
  bool inTitle_ = false;
  QString restingTitle_;
  ProgressText progressText_;
  QTimer* reset_ = nullptr;
  QAbstractButton* renameCheck_ = nullptr;
  QLineEdit* renameField_ = nullptr;
  std::string renameEmptyMessage_;
  QLineEdit* folderField_ = nullptr;
  QString folderPrompt_;
};

}  // namespace velmora::ui
