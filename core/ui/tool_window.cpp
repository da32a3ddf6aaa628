/*
 * Gives form windows their shared behaviour: field wiring, remembered inputs, generator buttons,
 * background jobs and the clean-up when a window closes. A generator click goes through
 * runGenerator, which makes the outcome at once or through runJob, and deliverGenerated then hands
 * it to deliver, which fills the output box and clipboard or shows a message and focuses the
 * refused field. The window and its current job share one cancel flag, set when the window closes
 * or is destroyed, so that a late result is dropped. The setup functions only make connections and
 * set starting states, so they need the form's controls to exist already.
 */
#include "core/ui/tool_window.h"

#include "core/ui/history_recorder.h"
#include "core/ui/readable_fields.h"
#include "core/ui/remembered_inputs.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextCursor>
#include <QTextDocument>
#include <QDir>
#include <QTemporaryDir>
#include <QTimer>

#include "core/random_names.h"
#include "core/settings.h"
#include "core/ui/event_hook.h"
#include "core/ui/form_look.h"
#include "core/ui/job.h"
#include "core/ui/live_preview.h"
#include "core/ui/operations.h"
#include "core/ui/keyboard.h"
#include "core/ui/screen_fit.h"
#include "core/ui/skin.h"

namespace velmora::ui {

namespace {

// True only while closeAll runs. closeEvent reads it so that closing many windows at once does not
// bring the main window back.
bool g_closingAll = false;

}  // namespace

// An accepted close also deletes the window, so it must be created with new, and a plain pointer
// to it must not be used after closing.
ToolWindow::ToolWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
  setAttribute(Qt::WA_DeleteOnClose);
}

// Covers a window destroyed without a close event, for example by its parent. cancel_ is null
// until the first job starts, and the job's completion holds its own share of the flag, so the
// flag outlives the window.
ToolWindow::~ToolWindow() {
  if (cancel_) cancel_->store(true);
}

void ToolWindow::closeAll() {
  g_closingAll = true;
  // The list is a copy and close() only schedules the deletion, so the remaining pointers stay
  // valid during the loop. Each closeEvent runs inside close(), which is why the flag can be reset
  // right after the loop.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* tool = qobject_cast<ToolWindow*>(w)) tool->close();
  g_closingAll = false;
}

// Runs on every show, not just the first, so the steps here must bear repeating. Only the
// remembered inputs are guarded by a null check: loading them again would overwrite what the user
// has typed since.
void ToolWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Every window, whether or not it applies the field conventions, gets readable fields.
  for (QLineEdit* field : findChildren<QLineEdit*>())
    if (!qobject_cast<QComboBox*>(field->parentWidget()) && !qobject_cast<QAbstractSpinBox*>(field->parentWidget()))
      makeReadable(field);
  // The form is complete and titled by now: the seller's last values go back in.
  if (!remembered_ && RememberedInputs::enabled() && RememberedInputs::isGenerator(this))
    remembered_ = new RememberedInputs(this);
  installKeyboard(this);
  applyHouseLook(this);
  fitToScreen(this);
}

// The inputs are stored first, while the form still holds them. The main window comes back only
// for a single close, not during closeAll or while the application is shutting down.
void ToolWindow::closeEvent(QCloseEvent* event) {
  if (remembered_) remembered_->store();
  if (cancel_) cancel_->store(true);
  if (restoresMainWindow_ && !g_closingAll && !QCoreApplication::closingDown()) restoreMainWindow();
  QWidget::closeEvent(event);
  // Destroying the QTemporaryDir deletes the folder with its files, so this waits until the close
  // is really accepted; a window that stays open keeps the files it handed out.
  if (event->isAccepted()) tempFolder_.reset();
}

// Later calls return the same path. After a failure tempFolder_ is null again, so the next call
// makes a fresh attempt, and the caller must be ready for an empty path.
QString ToolWindow::privateTempFolder() {
  if (!tempFolder_) {
    // A folder of our own (mode 0700): nobody else can plant or read what we hand over.
    tempFolder_ = std::make_unique<QTemporaryDir>(QDir::temp().filePath(QStringLiteral("velmora-XXXXXX")));
    if (!tempFolder_->isValid()) {
      tempFolder_.reset();
      return {};
    }
  }
  return tempFolder_->path();
}

void ToolWindow::setupSpacingBox(QComboBox* box) {
  // Without this, pressing Enter on a typed spacing would add it to the list as a new entry.
  box->setInsertPolicy(QComboBox::NoInsert);
  connect(box, qOverload<int>(&QComboBox::activated), this, [box] {
    if (box->currentText() == QStringLiteral("自定义")) {
      box->setEditable(true);
      box->clearEditText();
      box->setFocus();
    } else if (box->isEditable()) {
      // The chosen index is read before the box stops being editable and set again afterwards, so
      // the picked number stays selected whatever the switch does to the box.
      const int index = box->currentIndex();
      box->setEditable(false);
      box->setCurrentIndex(index);
    }
  });
}

void ToolWindow::greyOutUnusedParts(std::vector<std::vector<QWidget*>> parts,
                                    const std::vector<QAbstractButton*>& choices, std::function<int()> count) {
  // Each connection gets its own copy of this function, with the widget pointers and count inside,
  // so the listed widgets must live as long as the choices can be toggled. With three parts and a
  // count of 2, parts 0 and 1 are enabled and part 2 is greyed out. Null widgets are skipped.
  auto apply = [parts = std::move(parts), count = std::move(count)] {
    const int used = count();
    for (std::size_t k = 0; k < parts.size(); ++k)
      for (QWidget* w : parts[k])
        if (w) w->setEnabled(int(k) < used);
  };
  for (QAbstractButton* choice : choices)
    if (choice) connect(choice, &QAbstractButton::toggled, this, apply);
  // Sets the starting state, since no choice has been toggled yet.
  apply();
}

// A drag with the left button also ends with the whole text selected. The field is the timer's
// context object, so nothing is called if it is destroyed before the timer fires.
void ToolWindow::selectAllOnRelease(QLineEdit* field) {
  onEvent(field, QEvent::MouseButtonRelease, [field](QEvent* e) {
    // After the line edit has handled the release itself.
    if (isLeftButton(e)) QTimer::singleShot(0, field, [field] { field->selectAll(); });
  });
}

void ToolWindow::selectAllOnFocus(QLineEdit* field) {
  // After the focus event, so a click's own cursor placement does not undo it.
  onEvent(field, QEvent::FocusIn, [field] { QTimer::singleShot(0, field, [field] { field->selectAll(); }); });
}

void ToolWindow::applyFieldConventions() {
  for (QLineEdit* field : findChildren<QLineEdit*>()) {
    // Editable combo boxes own a line edit too; they keep their own behaviour.
    if (qobject_cast<QComboBox*>(field->parentWidget())) continue;
    selectAllOnRelease(field);
    makeReadable(field);
  }
}

void ToolWindow::setupContentField(QPlainTextEdit* field, QLabel* hint) {
  field->setToolTip(QStringLiteral("双击清空！"));
  // Mouse events of a text edit arrive at its viewport, while focus events arrive at the edit
  // itself; that is why the handlers here are attached to different objects.
  onEvent(field->viewport(), QEvent::MouseButtonDblClick, [field] {
    field->clear();
    field->setFocus(Qt::MouseFocusReason);
    return true;
  });
  if (!hint) return;
  // The hint lies over the empty field, inside its viewport, wherever the layout puts it.
  hint->setParent(field->viewport());
  hint->move(6, 4);
  hint->adjustSize();
  hint->setCursor(Qt::IBeamCursor);
  hint->setStyleSheet(QStringLiteral("color:#9a9a9a; background:transparent;"));
  // Needed even for an empty field: setParent hides a widget, so the hint must be shown again
  // explicitly.
  hint->setVisible(field->document()->isEmpty());
  onEvent(hint, QEvent::MouseButtonRelease, [field, hint] {
    hint->hide();
    if (field->document()->isEmpty()) field->setFocus(Qt::MouseFocusReason);
    return true;
  });
  onEvent(field, QEvent::FocusIn, [hint] { hint->hide(); });
  onEvent(field, QEvent::FocusOut, [field, hint] {
    if (field->document()->isEmpty()) hint->show();
  });
  // The document's own emptiness: copying a pasted 10 MB text per keystroke would freeze typing.
  connect(field, &QPlainTextEdit::textChanged, hint, [field, hint] {
    // Text can also change without the focus, as when code fills or empties the field, and the
    // hint has to follow. An empty field that has the focus keeps the hint hidden until the focus
    // leaves.
    if (!field->document()->isEmpty()) hint->hide();
    else if (!field->hasFocus()) hint->show();
  });
}

void ToolWindow::requireCodeOnChange(QPlainTextEdit* field) {
  connect(field, &QPlainTextEdit::textChanged, this, [field] {
    // Searched in place: code holds its first "<" near the start, so a keystroke in a
    // huge pasted text costs no copy of it.
    QTextDocument* doc = field->document();
    // clear() below emits textChanged again. That nested call finds an empty document and stops
    // here, so the message appears once.
    if (doc->isEmpty() || !doc->find(QStringLiteral("<")).isNull()) return;
    showMessage(QStringLiteral("亲，这里放代码形式内容哦！！"));
    field->clear();
    field->setFocus();
  });
}

void ToolWindow::requireAddressOnChange(QLineEdit* field) {
  connect(field, &QLineEdit::textChanged, this, [field](const QString& text) {
    // The nested call caused by clear() brings an empty text, which does not start with "<", and
    // ends here.
    if (!text.startsWith(QLatin1Char('<'))) return;
    showMessage(QStringLiteral("请输入图片地址哦~"), QStringLiteral("内容出错！"));
    field->clear();
    field->setFocus();
  });
}

void ToolWindow::setupTutorialLink(QLabel* link, const QString& addressKey) {
  link->setTextFormat(Qt::RichText);
  // The label's own text becomes the link caption, escaped so that characters such as "&" or "<"
  // are shown and not read as markup. The "#" target is only a placeholder: QLabel emits
  // linkActivated while openExternalLinks is off, its default, and the handler looks up the real
  // address at each click.
  link->setText(QStringLiteral("<a href=\"#\">%1</a>").arg(link->text().toHtmlEscaped()));
  link->setCursor(Qt::PointingHandCursor);
  connect(link, &QLabel::linkActivated, this, [addressKey] {
    openAddress(qstr(settings().address(utf8(addressKey))));
  });
  // Owned by the label, so the flashing stops when the label is destroyed. At 100 ms the link
  // takes a new random colour about ten times a second, through the palette, which is where rich
  // text takes its link colour from.
  auto* timer = new QTimer(link);
  timer->setObjectName(QStringLiteral("时钟2"));
  timer->setInterval(100);
  connect(timer, &QTimer::timeout, link, [link] {
    const auto channel = [] { return randomInt(0, 255); };
    QPalette p = link->palette();
    p.setColor(QPalette::Link, QColor(channel(), channel(), channel()));
    p.setColor(QPalette::LinkVisited, QColor(channel(), channel(), channel()));
    link->setPalette(p);
  });
  timer->start();
}

void ToolWindow::setupExampleLabel(QLabel* label, const QString& addressKey) {
  label->setCursor(Qt::PointingHandCursor);
  onEvent(label, QEvent::MouseButtonRelease, [addressKey](QEvent* e) {
    if (!isLeftButton(e)) return false;
    openAddress(qstr(settings().address(utf8(addressKey))));
    return true;
  });
}

void ToolWindow::pairColourPicker(QAbstractButton* picker, QLineEdit* field) {
  // The swatch lies in the field; the button keeps its own look so that its caption
  // stays readable on any colour.
  makeReadable(field);
  connect(picker, &QAbstractButton::clicked, this, [field] {
    // QColor reads "#RRGGBB" and also colour names. Empty or unreadable text gives an invalid
    // colour, and the chooser then starts at white. If no colour comes back, the field keeps its
    // text.
    QColor initial(field->text().trimmed());
    if (auto c = services().chooseColour(initial.isValid() ? initial : QColor(Qt::white)))
      field->setText(colourToHex(*c));
  });
}

void ToolWindow::setupFolderChooser(QAbstractButton* button, QLineEdit* field, const QString& prompt) {
  field->setText(defaultSaveFolder());
  connect(button, &QAbstractButton::clicked, this,
          [field, prompt] { field->setText(chooseFolder(prompt, field->text())); });
}

// Returns false even when a folder has just been picked, so a caller that stops on false needs a
// second click, which then finds the field filled.
bool ToolWindow::ensureFolder(QLineEdit* field, const QString& prompt) {
  if (!field->text().isEmpty()) return true;
  showMessage(QStringLiteral("目录不能为空，请点击选择目录"));
  field->setText(chooseFolder(prompt));
  return false;
}

// Only a Delivered outcome reaches the output box, the clipboard and the history. An Invalid one
// names the control at fault, which is focused after the message.
void ToolWindow::deliver(const Outcome& outcome, QPlainTextEdit* outputBox) {
  const QString message = qstr(outcome.message), title = qstr(outcome.title);
  switch (outcome.kind) {
    case Outcome::Kind::Delivered:
      if (outputBox) outputBox->setPlainText(qstr(outcome.text));
      copyToClipboard(qstr(outcome.text), message, title, outcome.icon);
      recordDelivery(this, qstr(outcome.text));
      break;
    case Outcome::Kind::Invalid:
      showMessage(message, title, outcome.icon);
      focusControl(qstr(outcome.control), outcome.clearControl);
      break;
    case Outcome::Kind::Failed:
    case Outcome::Kind::Info:
      showMessage(message, title, outcome.icon);
      break;
  }
}

LivePreview* ToolWindow::setupGenerator(QAbstractButton* button, PrepareGeneration prepare,
                                        GeneratorOptions options) {
  // The button must get its copy of prepare before the next line moves the original into the
  // preview; in the other order the button could be left with an empty function.
  addGeneratorButton(button, prepare, std::move(options));
  return new LivePreview(this, std::move(prepare));
}

void ToolWindow::addGeneratorButton(QAbstractButton* button, PrepareGeneration prepare, GeneratorOptions options) {
  connect(button, &QAbstractButton::clicked, this,
          [this, button, prepare = std::move(prepare), options = std::move(options)] {
            runGenerator(button, prepare, options);
          });
}

void ToolWindow::runGenerator(QAbstractButton* button, const PrepareGeneration& prepare,
                              const GeneratorOptions& options) {
  // A refusal takes the same way out as a result, so beforeDelivery sees it too, and prepare is
  // not called.
  if (options.check) {
    if (std::optional<Outcome> refused = options.check()) {
      deliverGenerated(*refused, options);
      return;
    }
  }
  if (options.busyCaption.isEmpty()) {
    deliverGenerated(prepare()(), options);
    return;
  }
  // prepare() is evaluated here, on the GUI thread, while the arguments are built; only the
  // function it returns runs in the job. That function must therefore carry the form values it
  // needs and leave widgets alone.
  runJob<Outcome>(
      button, options.busyCaption, [generation = prepare()](JobContext&) { return generation(); },
      [this, options](Outcome outcome) { deliverGenerated(outcome, options); });
}

void ToolWindow::deliverGenerated(const Outcome& outcome, const GeneratorOptions& options) {
  if (options.beforeDelivery) options.beforeDelivery(outcome);
  deliver(outcome, options.outputBox);
}

void ToolWindow::focusControl(const QString& objectName, bool clear) {
  auto* w = findChild<QWidget*>(objectName);
  if (!w) return;
  // Show the tab page the control lies on before focusing it.
  for (QWidget* child = w, *parent = w->parentWidget(); parent; child = parent, parent = parent->parentWidget()) {
    // A QTabWidget keeps its pages in an inner QStackedWidget, so the switch goes through the tab
    // widget to keep its tab bar in step. At this point child is the page directly below the
    // stack. The walk goes on to the top, so nested tabs are opened as well.
    if (auto* stack = qobject_cast<QStackedWidget*>(parent)) {
      if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget())) tabs->setCurrentWidget(child);
      else stack->setCurrentWidget(child);
    }
  }
  if (clear) {
    if (auto* e = qobject_cast<QLineEdit*>(w)) e->clear();
    else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) p->clear();
    else if (auto* c = qobject_cast<QComboBox*>(w); c && c->isEditable()) c->clearEditText();
  }
  // Must follow the clearing above: the red frame lasts only until the text next changes, so
  // clearing afterwards would remove it.
  markFailedCheck(w);
  w->setFocus(Qt::OtherFocusReason);
}

void ToolWindow::runJob(QAbstractButton* button, const QString& busyCaption,
                        std::function<void(JobContext&)> work, std::function<void()> done) {
  // One job per window: a call made while another job runs is dropped without a message, and its
  // done is not called.
  if (jobRunning_) return;
  jobRunning_ = true;
  const QString caption = button ? button->text() : QString();
  if (button) {
    button->setEnabled(false);
    button->setText(busyCaption);
  }
  QPointer<QAbstractButton> guard(button);
  // Each job gets a flag of its own, so cancelling one cannot carry over to the next. cancel_
  // refers to the latest job.
  auto cancel = std::make_shared<std::atomic<bool>>(false);
  cancel_ = cancel;
  startJob(this, cancel, std::move(work), [this, guard, caption, cancel, done = std::move(done)] {
    // Reset before done is called, so that done may start a further job. The guard turns null if
    // the button has been destroyed in the meantime.
    jobRunning_ = false;
    if (guard) {
      guard->setText(caption);
      guard->setEnabled(true);
    }
    // A window closed while this step was queued still exists until its deletion runs:
    // it must not show a message, touch the clipboard or write a file any more.
    if (cancel->load()) return;
    if (done) done();
  });
}

}  // namespace velmora::ui
