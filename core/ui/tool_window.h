#pragma once
// The base of every tool window: non-modal, no owner, deleted on close, returns to the
// main window when it closes, and carries the shared field conventions.
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/generation.h"
#include "core/settings.h"
#include "core/ui/generator.h"
#include "core/ui/job.h"
#include "core/ui/qt_text.h"

class QAbstractButton;
class QComboBox;
class QLabel;
class QTemporaryDir;
class QLineEdit;
class QPlainTextEdit;
class QTimer;

namespace velmora::ui {

class LivePreview;
class RememberedInputs;

class ToolWindow : public QWidget {
  Q_OBJECT
 public:
  explicit ToolWindow(QWidget* parent = nullptr);
  ~ToolWindow() override;

  // Windows that leave the main window alone when they close.
  void setRestoresMainWindow(bool on) { restoresMainWindow_ = on; }
  bool restoresMainWindow() const { return restoresMainWindow_; }

  // Closes every open tool window without touching the main window (program end).
  static void closeAll();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;

  // Select-all on mouse release for every single-line field of the form. Call once
  // after setupUi; fields added later can be passed to selectAllOnRelease.
  void applyFieldConventions();
  static void selectAllOnRelease(QLineEdit* field);
  // Select-all whenever the field gets the focus, by click or by key.
  static void selectAllOnFocus(QLineEdit* field);
  // Content field: tooltip "双击清空！", double-click clears, and the hint label lying
  // over it while it is empty.
  void setupContentField(QPlainTextEdit* field, QLabel* hint = nullptr);
  // The second code-form check: a code field that changes to text without "<" is emptied.
  void requireCodeOnChange(QPlainTextEdit* field);
  // The third: an image-address field that starts with "<" is emptied.
  void requireAddressOnChange(QLineEdit* field);
  // The flashing tutorial link; `addressKey` names its address in the settings.
  void setupTutorialLink(QLabel* link, const QString& addressKey);
  // A label that opens an example picture of the effect; its address is a setting.
  void setupExampleLabel(QLabel* label, const QString& addressKey);
  // A colour button writes "#RRGGBB" into its field.
  void pairColourPicker(QAbstractButton* picker, QLineEdit* field);
  // Folder field with its choose button; the field starts with the desktop folder.
  void setupFolderChooser(QAbstractButton* button, QLineEdit* field, const QString& prompt);
  // For tools that save: an empty folder field says so and opens the chooser.
  bool ensureFolder(QLineEdit* field, const QString& prompt);
  // The spacing box of the full-width tools: choosing "自定义" makes it editable, empty
  // and focused; choosing a number again makes it a plain list.
  void setupSpacingBox(QComboBox* box);
  // Parts of a form numbered from the first (a screen, a slide), each one or more controls:
  // those past the number `count` gives are greyed out, as they are not generated. The
  // number is read again whenever one of `choices` is toggled.
  void greyOutUnusedParts(std::vector<std::vector<QWidget*>> parts, const std::vector<QAbstractButton*>& choices,
                          std::function<int()> count);

  // A private folder (mode 0700) in the system temporary folder for files handed to the
  // browser; made on first use and removed with its files when the window closes.
  // Empty when it cannot be made.
  QString privateTempFolder();

  // Applies a generation's outcome: message, focus, output box and clipboard.
  void deliver(const Outcome& outcome, QPlainTextEdit* outputBox = nullptr);
  // Wires a generator window from its one prepare: `button` delivers what it makes, and
  // the live preview pane beside the form shows the same generation. Call once, after
  // setupUi and after the form's own changes to its layout.
  LivePreview* setupGenerator(QAbstractButton* button, PrepareGeneration prepare, GeneratorOptions options = {});
  // A further button of a generator window delivering a generation of its own (not shown
  // in the pane).
  void addGeneratorButton(QAbstractButton* button, PrepareGeneration prepare, GeneratorOptions options = {});
  // Focuses a control by objectName, first showing the tab page it lies on.
  void focusControl(const QString& objectName, bool clear = false);

  // Runs work off the GUI thread. The button is disabled and shows `busyCaption` until
  // the job ends; reports posted through the context arrive in order and are dropped
  // once the window is gone; closing the window cancels the job.
  void runJob(QAbstractButton* button, const QString& busyCaption,
              std::function<void(JobContext&)> work, std::function<void()> done = {});
  // The same with a result: `work` returns it by value off the GUI thread and `finish`
  // receives it on the GUI thread. Neither a closed window nor a cancelled job finishes.
  template <typename Result>
  void runJob(QAbstractButton* button, const QString& busyCaption, std::function<Result(JobContext&)> work,
              std::function<void(Result)> finish) {
    auto slot = std::make_shared<std::optional<Result>>();
    runJob(
        button, busyCaption, [slot, work = std::move(work)](JobContext& job) { slot->emplace(work(job)); },
        [slot, finish = std::move(finish)] {
          if (*slot) finish(std::move(**slot));
        });
  }
  // The same with a progress channel: `work` reports values through its Progress and
  // `onProgress` receives each on the GUI thread, in order, before `finish`.
  template <typename Result, typename Value>
  void runJob(QAbstractButton* button, const QString& busyCaption,
              std::function<Result(const Progress<Value>&)> work, std::function<void(Value)> onProgress,
              std::function<void(Result)> finish) {
    auto handler = std::make_shared<const typename Progress<Value>::Handler>(std::move(onProgress));
    runJob<Result>(
        button, busyCaption,
        [handler, work = std::move(work)](JobContext& job) { return work(Progress<Value>(job, handler)); },
        std::move(finish));
  }
  // The fetching and address-checking forms (core/ui/network_job.h) and the downloaders'
  // panel run the window's job and show its messages.
  friend struct NetworkJobs;
  friend class DownloadPanel;

 public:
  bool jobRunning() const { return jobRunning_; }

 private:
  void runGenerator(QAbstractButton* button, const PrepareGeneration& prepare, const GeneratorOptions& options);
  void deliverGenerated(const Outcome& outcome, const GeneratorOptions& options);

  bool restoresMainWindow_ = true;
  bool jobRunning_ = false;
  std::shared_ptr<std::atomic<bool>> cancel_;
  std::unique_ptr<QTemporaryDir> tempFolder_;
  RememberedInputs* remembered_ = nullptr;
};

}  // namespace velmora::ui
