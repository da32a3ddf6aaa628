#include "core/ui/live_preview.h"

#include <QAbstractButton>
#include <QEnterEvent>
#include <QPainter>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QSplitter>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <optional>
#include <unistd.h>
#include <QCoreApplication>
#include <QOpenGLContext>
#include <QDir>
#include <QLibrary>

#include "core/ui/event_hook.h"
#include "core/ui/job.h"
#include "core/ui/qt_text.h"
#include "core/ui/screen_fit.h"
#include "core/ui/shop_preview.h"
#include "core/ui/user_settings.h"

Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);

namespace velmora::ui {

namespace {

bool g_remembered = false;
LivePreview::SurfaceFactory& surfaceFactory() {
  static LivePreview::SurfaceFactory f;
  return f;
}

const QString kOpenKey = QStringLiteral("livePreviewOpen");

// What one run hands back to the GUI thread.
struct Shown {
  Outcome outcome;
  std::string page;  // the preview page, when the outcome delivered code
};

// The pane's switch: the caption one character under the other, as Chinese is written
// in a narrow column, with an arrow pointing where the pane goes.
class SideTab : public QAbstractButton {
 public:
  using QAbstractButton::QAbstractButton;
  QSize sizeHint() const override {
    const QFontMetrics fm(font());
    return {fm.height() + 10, (int(text().size()) + 1) * fm.lineSpacing() + 16};
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const QColor back = isChecked() ? QColor(0xfd, 0xe8, 0xe3) : underMouse() ? QColor(0xee, 0xee, 0xee) : QColor(0xf6, 0xf6, 0xf6);
    p.fillRect(rect(), back);
    p.setPen(QColor(0xd0, 0xd0, 0xd0));
    p.drawLine(0, 0, 0, height());
    p.setPen(isChecked() ? QColor(0xe8, 0x4a, 0x3c) : palette().color(QPalette::ButtonText));
    QStringList column;
    for (const QChar c : text()) column << QString(c);
    column << (isChecked() ? QStringLiteral("◂") : QStringLiteral("▸"));
    p.drawText(rect(), Qt::AlignCenter, column.join(QLatin1Char('\n')));
  }
  void enterEvent(QEnterEvent* e) override {
    QAbstractButton::enterEvent(e);
    update();
  }
  void leaveEvent(QEvent* e) override {
    QAbstractButton::leaveEvent(e);
    update();
  }
};

QString webViewMissingText() { return QStringLiteral("实时预览的网页组件未能加载，请重新安装本程序。"); }

// The engine draws through a GL context shared with the toolkit. The toolkit makes that
// context with the application object when asked beforehand, and making it loads the GL
// driver (under a software rasteriser, tens of megabytes and most of start-up) whether
// or not a preview is ever opened; so it is made here, just before the engine loads.
// Setting it is exported by the toolkit but declared in no public header.
void shareGlContexts() {
  if (QOpenGLContext::globalShareContext()) return;
  auto* context = new QOpenGLContext(qApp);  // goes with the application, after the engine
  if (!context->create()) {  // no GL on this display (offscreen): the engine draws in software
    delete context;
    return;
  }
  qt_gl_set_global_share_context(context);
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

// The web view lives in a module of its own, loaded on first use: the web engine's
// libraries are large, and the program starts without them.
PreviewSurface* webSurface(QWidget* parent) {
  using Create = PreviewSurface* (*)(QWidget*);
  static const Create create = [] () -> Create {
    shareGlContexts();
    const QString here = QCoreApplication::applicationDirPath();
    for (const QString& folder : {here, QDir(here).filePath(QStringLiteral("../lib/velmora"))}) {
      QLibrary module(QDir(folder).filePath(QStringLiteral("velmora-webview")));
      if (auto f = reinterpret_cast<Create>(module.resolve("velmoraCreateWebPreviewSurface"))) return f;
    }
    return nullptr;
  }();
  return create ? create(parent) : nullptr;
}

}  // namespace

void prepareWebViews() {
  if (::geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}

void LivePreview::setRemembered(bool on) { g_remembered = on; }
bool LivePreview::remembered() { return g_remembered; }
void LivePreview::setSurfaceFactory(SurfaceFactory factory) { surfaceFactory() = std::move(factory); }

LivePreview::LivePreview(QWidget* window, Prepare prepare)
    : QObject(window), window_(window), prepare_(std::move(prepare)) {
  // The form as the window built it becomes the splitter's first side: its layout and
  // every widget of its own move into a plain container.
  form_ = new QWidget;
  form_->setObjectName(QStringLiteral("表单区域"));
  const QSize formSize = window->size();
  // Reparenting below drops the focus again: the window's choice is put back at the end.
  QPointer<QWidget> focused = window->focusWidget();
  moveForm(window, form_);
  if (!form_->layout()) form_->setMinimumSize(formSize);  // a form placed by hand keeps its size

  // Beside the form, a narrow upright tab that opens and closes the pane: it takes no
  // height, so windows that size themselves to their rows keep their heights.
  auto* formSide = new QWidget;
  auto* formRow = new QHBoxLayout(formSide);
  formRow->setContentsMargins(0, 0, 0, 0);
  formRow->setSpacing(0);
  formRow->addWidget(form_, 1);
  toggle_ = new SideTab;
  toggle_->setObjectName(QStringLiteral("实时预览按钮"));
  toggle_->setText(QStringLiteral("实时预览"));
  toggle_->setCheckable(true);
  toggle_->setFocusPolicy(Qt::NoFocus);
  toggle_->setToolTip(QStringLiteral("在店铺页面里实时查看生成的效果"));
  formRow->addWidget(toggle_, 0, Qt::AlignTop);

  // The pane: a title strip with its close button over either the page or a message.
  pane_ = new QWidget;
  pane_->setObjectName(QStringLiteral("实时预览面板"));
  auto* paneColumn = new QVBoxLayout(pane_);
  paneColumn->setContentsMargins(0, 0, 0, 0);
  paneColumn->setSpacing(0);
  auto* head = new QHBoxLayout;
  head->setContentsMargins(8, 4, 4, 4);
  auto* title = new QLabel(QStringLiteral("实时预览"));
  title->setStyleSheet(QStringLiteral("font-weight:bold;"));
  auto* hint = new QLabel(QStringLiteral("停止输入后自动更新，与复制的代码相同"));
  hint->setStyleSheet(QStringLiteral("color:#8a8a8a;"));
  auto* close = new QToolButton;
  close->setObjectName(QStringLiteral("关闭实时预览按钮"));
  close->setText(QStringLiteral("✕"));
  close->setAutoRaise(true);
  close->setFocusPolicy(Qt::NoFocus);
  close->setToolTip(QStringLiteral("关闭实时预览"));
  head->addWidget(title);
  head->addSpacing(8);
  head->addWidget(hint, 1);
  head->addWidget(close);
  paneColumn->addLayout(head);
  stack_ = new QStackedWidget;
  stack_->setObjectName(QStringLiteral("实时预览内容"));
  message_ = new QLabel;
  message_->setObjectName(QStringLiteral("实时预览提示"));
  message_->setAlignment(Qt::AlignCenter);
  message_->setWordWrap(true);
  message_->setMargin(24);
  message_->setStyleSheet(QStringLiteral("color:#c0392b; background:#fafafa; font-size:14px;"));
  message_->setText(QStringLiteral("正在生成预览…"));
  stack_->addWidget(message_);
  paneColumn->addWidget(stack_, 1);

  splitter_ = new QSplitter(Qt::Horizontal);
  splitter_->setObjectName(QStringLiteral("实时预览分隔条"));
  splitter_->setChildrenCollapsible(true);
  splitter_->addWidget(formSide);
  splitter_->addWidget(pane_);
  splitter_->setCollapsible(0, false);
  splitter_->setStretchFactor(0, 0);
  splitter_->setStretchFactor(1, 1);
  pane_->hide();
  auto* outer = new QHBoxLayout(window);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(splitter_);
  window->resize(formSize.width() + toggle_->sizeHint().width(), formSize.height());

  timer_ = new QTimer(this);
  timer_->setSingleShot(true);
  timer_->setInterval(kPauseMs);
  connect(timer_, &QTimer::timeout, this, &LivePreview::refresh);
  connect(toggle_, &QAbstractButton::toggled, this, [this](bool on) {
    setOpen(on);
    storeChoice();
  });
  connect(close, &QToolButton::clicked, this, [this] {
    setOpen(false);
    storeChoice();
  });
  // Dragging the pane shut closes it.
  connect(splitter_, &QSplitter::splitterMoved, this, [this] {
    if (open_ && splitter_->sizes().value(1) == 0) {
      setOpen(false);
      storeChoice();
    }
  });
  if (focused) focused->setFocus();
  watchForm(form_);
  // The hooks go with the widgets they watch, which this pane may not outlive.
  QPointer<LivePreview> self(this);
  onEvent(window, QEvent::Close, [self] {
    if (!self) return;
    // Nothing reaches a closed window, even before it is deleted.
    self->closed_ = true;
    self->timer_->stop();
    if (self->cancel_) self->cancel_->store(true);
  });
  // The web view is made when the pane first shows, not with the window.
  onEvent(pane_, QEvent::Show, [self] {
    if (self && self->open_) self->ensureSurface();
  });

  setOpen(g_remembered && userFlag(kOpenKey, true));
}

LivePreview::~LivePreview() {
  if (cancel_) cancel_->store(true);
}

void LivePreview::watchForm(QWidget* form) {
  for (QLineEdit* w : form->findChildren<QLineEdit*>()) connect(w, &QLineEdit::textChanged, this, &LivePreview::schedule);
  for (QPlainTextEdit* w : form->findChildren<QPlainTextEdit*>())
    connect(w, &QPlainTextEdit::textChanged, this, &LivePreview::schedule);
  for (QComboBox* w : form->findChildren<QComboBox*>())
    connect(w, &QComboBox::currentTextChanged, this, &LivePreview::schedule);
  for (QAbstractButton* w : form->findChildren<QAbstractButton*>())
    if (w->isCheckable()) connect(w, &QAbstractButton::toggled, this, &LivePreview::schedule);
  for (QSpinBox* w : form->findChildren<QSpinBox*>()) connect(w, &QSpinBox::valueChanged, this, &LivePreview::schedule);
}

void LivePreview::storeChoice() const {
  if (g_remembered) setUserFlag(kOpenKey, open_);
}

void LivePreview::setOpen(bool open) {
  if (closed_) return;
  const bool changed = open != open_;
  open_ = open;
  {
    const QSignalBlocker block(toggle_);
    toggle_->setChecked(open);
  }
  if (!changed) return;
  QWidget* w = window_;
  if (open) {
    // Before the window shows, its own size is the form's.
    const int formWidth = w->isVisible() ? splitter_->widget(0)->width() : w->width();
    widthBeforeOpen_ = w->width();
    pane_->show();
    splitter_->setSizes({formWidth, paneWidth_});
    w->resize(formWidth + splitter_->handleWidth() + paneWidth_, w->height());
    // Queued: the window may still be building its form.
    QMetaObject::invokeMethod(this, &LivePreview::refresh, Qt::QueuedConnection);
  } else {
    if (const int shown = pane_->width(); shown > 0 && pane_->isVisible()) paneWidth_ = std::max(shown, 320);
    timer_->stop();
    if (cancel_) cancel_->store(true);
    pane_->hide();
    // Back to the width the window had before the pane opened, once the layout no longer
    // counts the pane in the window's minimum.
    if (QLayout* layout = w->layout()) {
      splitter_->updateGeometry();
      layout->invalidate();
      layout->activate();
    }
    if (widthBeforeOpen_ > 0) w->resize(std::max(widthBeforeOpen_, w->minimumSizeHint().width()), w->height());
  }
}

void LivePreview::schedule() {
  // Restarted by every edit: the pane follows once the typing pauses.
  if (open_ && !closed_) timer_->start();
}

void LivePreview::refresh() {
  if (!open_ || closed_ || !window_) return;
  timer_->stop();
  Generation generation = prepare_();
  ShopColumn column = ShopColumn::Taobao950;
  if (auto* edition = window_->findChild<QComboBox*>(QStringLiteral("旺铺版本组合框")))
    column = columnForEdition(utf8(edition->currentText()));

  // The newest run wins; an older one still running is told to stop.
  if (cancel_) cancel_->store(true);
  cancel_ = std::make_shared<std::atomic<bool>>(false);
  const quint64 run = ++latest_;
  auto slot = std::make_shared<std::optional<Shown>>();
  startJob(
      this, cancel_,
      [slot, generation = std::move(generation), column](JobContext& job) {
        Shown shown{generation(), {}};
        if (!job.cancelled() && shown.outcome.delivered()) shown.page = shopPreviewPage(shown.outcome.text, column);
        slot->emplace(std::move(shown));
      },
      [this, slot, run, column] {
        if (run != latest_ || !*slot || closed_ || !open_) return;
        show((*slot)->outcome, qstr((*slot)->page), column);
      });
}

void LivePreview::show(const Outcome& outcome, const QString& page, ShopColumn column) {
  if (outcome.delivered()) {
    shownText_ = qstr(outcome.text);
    shownMessage_.clear();
    ensureSurface();
    if (surface_) {
      surface_->showPage(page, column);
      stack_->setCurrentWidget(surface_);
    } else {
      message_->setText(webViewMissingText());
      stack_->setCurrentWidget(message_);
    }
  } else {
    // Never the last good page: it would look like what the button now gives.
    shownText_.clear();
    shownMessage_ = qstr(outcome.message);
    message_->setText(shownMessage_);
    stack_->setCurrentWidget(message_);
  }
  emit updated();
}

void LivePreview::ensureSurface() {
  if (surface_ || webViewMissing_) return;
  const SurfaceFactory& make = surfaceFactory();
  surface_ = make ? make(stack_) : webSurface(stack_);
  if (!surface_) {
    webViewMissing_ = true;
    return;
  }
  stack_->addWidget(surface_);
}

}  // namespace velmora::ui
