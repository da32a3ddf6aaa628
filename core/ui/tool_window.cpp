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
#include <random>

#include "core/settings.h"
#include "core/ui/job.h"
#include "core/ui/operations.h"

namespace velmora::ui {

std::string utf8(const QString& s) { return s.toUtf8().toStdString(); }
QString qstr(const std::string& s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

namespace {

bool g_closingAll = false;

// Small event filters, each owned by the widget it watches.
class SelectAllOnRelease : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* obj, QEvent* e) override {
    if (e->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
      if (auto* field = qobject_cast<QLineEdit*>(obj)) {
        // After the line edit has handled the release itself.
        QTimer::singleShot(0, field, [field] { field->selectAll(); });
      }
    }
    return false;
  }
};

class DoubleClickClears : public QObject {
 public:
  DoubleClickClears(QPlainTextEdit* field) : QObject(field), field_(field) {}
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::MouseButtonDblClick) {
      field_->clear();
      field_->setFocus(Qt::MouseFocusReason);
      return true;
    }
    return false;
  }

 private:
  QPlainTextEdit* field_;
};

class HintLabel : public QObject {
 public:
  HintLabel(QPlainTextEdit* field, QLabel* hint) : QObject(field), field_(field), hint_(hint) {}
  bool eventFilter(QObject* obj, QEvent* e) override {
    if (obj == hint_ && e->type() == QEvent::MouseButtonRelease) {
      hint_->hide();
      if (field_->document()->isEmpty()) field_->setFocus(Qt::MouseFocusReason);
      return true;
    }
    if (obj == field_ && e->type() == QEvent::FocusIn) hint_->hide();
    if (obj == field_ && e->type() == QEvent::FocusOut && field_->document()->isEmpty()) hint_->show();
    return false;
  }

 private:
  QPlainTextEdit* field_;
  QLabel* hint_;
};

// Runs an action when a plain widget (a label) is clicked.
class ClickFilter : public QObject {
 public:
  ClickFilter(QObject* parent, std::function<void()> action) : QObject(parent), action_(std::move(action)) {}
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
      action_();
      return true;
    }
    return false;
  }

 private:
  std::function<void()> action_;
};

}  // namespace

ToolWindow::ToolWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
  setAttribute(Qt::WA_DeleteOnClose);
}

ToolWindow::~ToolWindow() {
  if (cancel_) cancel_->store(true);
}

void ToolWindow::closeAll() {
  g_closingAll = true;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* tool = qobject_cast<ToolWindow*>(w)) tool->close();
  g_closingAll = false;
}

void ToolWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Every window, whether or not it applies the field conventions, gets readable fields.
  for (QLineEdit* field : findChildren<QLineEdit*>())
    if (!qobject_cast<QComboBox*>(field->parentWidget()) && !qobject_cast<QAbstractSpinBox*>(field->parentWidget()))
      makeReadable(field);
  // The form is complete and titled by now: the seller's last values go back in.
  if (!remembered_ && RememberedInputs::enabled() && RememberedInputs::isGenerator(this))
    remembered_ = new RememberedInputs(this);
}

void ToolWindow::closeEvent(QCloseEvent* event) {
  if (remembered_) remembered_->store();
  if (cancel_) cancel_->store(true);
  if (restoresMainWindow_ && !g_closingAll && !QCoreApplication::closingDown()) restoreMainWindow();
  QWidget::closeEvent(event);
  if (event->isAccepted()) tempFolder_.reset();
}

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
  box->setInsertPolicy(QComboBox::NoInsert);
  connect(box, qOverload<int>(&QComboBox::activated), this, [box] {
    if (box->currentText() == QStringLiteral("自定义")) {
      box->setEditable(true);
      box->clearEditText();
      box->setFocus();
    } else if (box->isEditable()) {
      const int index = box->currentIndex();
      box->setEditable(false);
      box->setCurrentIndex(index);
    }
  });
}

void ToolWindow::selectAllOnRelease(QLineEdit* field) {
  field->installEventFilter(new SelectAllOnRelease(field));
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
  field->viewport()->installEventFilter(new DoubleClickClears(field));
  if (!hint) return;
  // The hint lies over the empty field, inside its viewport, wherever the layout puts it.
  hint->setParent(field->viewport());
  hint->move(6, 4);
  hint->adjustSize();
  hint->setCursor(Qt::IBeamCursor);
  hint->setStyleSheet(QStringLiteral("color:#9a9a9a; background:transparent;"));
  hint->setVisible(field->document()->isEmpty());
  auto* filter = new HintLabel(field, hint);
  hint->installEventFilter(filter);
  field->installEventFilter(filter);
  // The document's own emptiness: copying a pasted 10 MB text per keystroke would freeze typing.
  connect(field, &QPlainTextEdit::textChanged, hint, [field, hint] {
    if (!field->document()->isEmpty()) hint->hide();
    else if (!field->hasFocus()) hint->show();
  });
}

void ToolWindow::requireCodeOnChange(QPlainTextEdit* field) {
  connect(field, &QPlainTextEdit::textChanged, this, [field] {
    // Searched in place: code holds its first "<" near the start, so a keystroke in a
    // huge pasted text costs no copy of it.
    QTextDocument* doc = field->document();
    if (doc->isEmpty() || !doc->find(QStringLiteral("<")).isNull()) return;
    showMessage(QStringLiteral("亲，这里放代码形式内容哦！！"));
    field->clear();
    field->setFocus();
  });
}

void ToolWindow::requireAddressOnChange(QLineEdit* field) {
  connect(field, &QLineEdit::textChanged, this, [field](const QString& text) {
    if (!text.startsWith(QLatin1Char('<'))) return;
    showMessage(QStringLiteral("请输入图片地址哦~"), QStringLiteral("内容出错！"));
    field->clear();
    field->setFocus();
  });
}

void ToolWindow::setupTutorialLink(QLabel* link, const QString& addressKey) {
  link->setTextFormat(Qt::RichText);
  link->setText(QStringLiteral("<a href=\"#\">%1</a>").arg(link->text().toHtmlEscaped()));
  link->setCursor(Qt::PointingHandCursor);
  connect(link, &QLabel::linkActivated, this, [addressKey] {
    openAddress(qstr(settings().address(utf8(addressKey))));
  });
  auto* timer = new QTimer(link);
  timer->setObjectName(QStringLiteral("时钟2"));
  timer->setInterval(100);
  auto rng = std::make_shared<std::mt19937>(std::random_device{}());
  connect(timer, &QTimer::timeout, link, [link, rng] {
    std::uniform_int_distribution<int> channel(0, 255);
    QPalette p = link->palette();
    p.setColor(QPalette::Link, QColor(channel(*rng), channel(*rng), channel(*rng)));
    p.setColor(QPalette::LinkVisited, QColor(channel(*rng), channel(*rng), channel(*rng)));
    link->setPalette(p);
  });
  timer->start();
}

void ToolWindow::setupExampleLabel(QLabel* label, const QString& addressKey) {
  label->setCursor(Qt::PointingHandCursor);
  label->installEventFilter(new ClickFilter(label, [addressKey] {
    openAddress(qstr(settings().address(utf8(addressKey))));
  }));
}

void ToolWindow::pairColourPicker(QAbstractButton* picker, QLineEdit* field) {
  // The swatch lies in the field; the button keeps its own look so that its caption
  // stays readable on any colour.
  makeReadable(field);
  connect(picker, &QAbstractButton::clicked, this, [field] {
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

bool ToolWindow::ensureFolder(QLineEdit* field, const QString& prompt) {
  if (!field->text().isEmpty()) return true;
  showMessage(QStringLiteral("目录不能为空，请点击选择目录"));
  field->setText(chooseFolder(prompt));
  return false;
}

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

void ToolWindow::focusControl(const QString& objectName, bool clear) {
  auto* w = findChild<QWidget*>(objectName);
  if (!w) return;
  // Show the tab page the control lies on before focusing it.
  for (QWidget* child = w, *parent = w->parentWidget(); parent; child = parent, parent = parent->parentWidget()) {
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
  w->setFocus(Qt::OtherFocusReason);
}

void ToolWindow::runJob(QAbstractButton* button, const QString& busyCaption,
                        std::function<void(JobContext&)> work, std::function<void()> done) {
  if (jobRunning_) return;
  jobRunning_ = true;
  const QString caption = button ? button->text() : QString();
  if (button) {
    button->setEnabled(false);
    button->setText(busyCaption);
  }
  QPointer<QAbstractButton> guard(button);
  auto cancel = std::make_shared<std::atomic<bool>>(false);
  cancel_ = cancel;
  startJob(this, cancel, std::move(work), [this, guard, caption, cancel, done = std::move(done)] {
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
