/*
 * Turns the clipboard's text into shortcuts to the tools that accept it. Window activation and
 * clipboard changes lead to check(), which drops text already handled and passes the rest to
 * offer(); that names the kind and builds a row of links from the catalogue. A clicked link goes
 * through openWith(), which asks the owner's opener for the tool window and lets fillToolField()
 * place the text. A remembered digest decides what counts as new, and a stored user flag switches
 * the checking on or off.
 */
#include "app/clipboard_bar.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCryptographicHash>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QToolButton>

#include "app/tool_catalogue.h"
#include "core/clipboard_kinds.h"
#include "core/settings.h"
#include "core/ui/event_hook.h"
#include "core/ui/tool_window.h"
#include "core/ui/user_settings.h"

namespace velmora {
namespace {

const QString kSwitchKey = QStringLiteral("clipboard_recognition");
constexpr int kMostOffers = 4;

}  // namespace

ClipboardBar::ClipboardBar(QWidget* window, QMenu* menu, Opener open)
    : QWidget(window), open_(std::move(open)) {
  setObjectName(QStringLiteral("剪贴板识别条"));
  setAttribute(Qt::WA_StyledBackground);
  setGeometry(127, 37, 610, 24);
  setStyleSheet(QStringLiteral(
      "#剪贴板识别条{background:#fff7e6;border-bottom:1px solid #f5d9a8;}"
      "QLabel{color:#8a5a00;}QToolButton{border:none;color:#2f80ed;padding:0 2px;}"
      "QToolButton:hover{text-decoration:underline;}"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(10, 0, 4, 0);
  row->setSpacing(4);
  found_ = new QLabel(this);
  found_->setObjectName(QStringLiteral("剪贴板识别标签"));
  row->addWidget(found_);
  links_ = new QHBoxLayout;
  links_->setSpacing(2);
  row->addLayout(links_);
  row->addStretch();
  auto* dismiss = new QToolButton(this);
  dismiss->setObjectName(QStringLiteral("剪贴板识别关闭按钮"));
  dismiss->setText(QStringLiteral("×"));
  dismiss->setToolTip(QStringLiteral("关闭"));
  connect(dismiss, &QToolButton::clicked, this, &QWidget::hide);
  row->addWidget(dismiss);
  // Hidden explicitly, because a child left alone would appear together with its parent window.
  hide();

  switch_ = new QAction(QStringLiteral("剪贴板识别"), this);
  switch_->setObjectName(QStringLiteral("剪贴板识别"));
  switch_->setCheckable(true);
  // The stored state is set before toggled is connected, so restoring it does not write it back.
  switch_->setChecked(ui::userFlag(kSwitchKey, true));
  connect(switch_, &QAction::toggled, this, [this](bool on) {
    ui::setUserFlag(kSwitchKey, on);
    if (!on) hide();
  });
  if (menu) {
    const QList<QAction*> actions = menu->actions();
    // Goes before the menu's last action; a null position, for an empty menu, appends it.
    menu->insertAction(actions.isEmpty() ? nullptr : actions.last(), switch_);
  }
  // The hook is on the window, not the bar, so the guarded pointer turns a late activation into
  // nothing once the bar is destroyed.
  ui::onEvent(window, QEvent::WindowActivate, [bar = QPointer<ClipboardBar>(this)] {
    if (bar) bar->check();
  });
  // A copy made in another program while this window stays active is offered at once.
  connect(QApplication::clipboard(), &QClipboard::dataChanged, this, [this, window] {
    if (window->isActiveWindow()) check();
  });
}

void ClipboardBar::setVisible(bool visible) {
  // Comparing the state before and after keeps a repeated show() silent, so listeners hear of real
  // changes only.
  const bool was = !isHidden();
  QWidget::setVisible(visible);
  if (was != !isHidden()) emit shownChanged(!isHidden());
}

void ClipboardBar::check() {
  if (!switch_->isChecked()) return;
  const QString text = QApplication::clipboard()->text();
  const QByteArray digest = QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha1);
  if (text.isEmpty() || digest == lastSeen_) return;
  // Stored before anything is offered, so text that no tool accepts is not examined again on the
  // next activation.
  lastSeen_ = digest;
  offer(text);
}

void ClipboardBar::offer(const QString& text) {
  // takeAt() hands over the layout item but not its widget, so both are deleted here.
  while (QLayoutItem* item = links_->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  const ClipKind kind = recogniseClipboard(ui::utf8(text), settings());
  QStringList offered;
  if (kind != ClipKind::None) {
    for (const CatalogueEntry& e : toolCatalogue()) {
      const QString button = QString::fromUtf8(e.button);
      // Looked up by name, as openWith() does later, so the link describes the same entry that the
      // click will use.
      const CatalogueEntry* opens = findCatalogueEntry(button);
      if (offered.size() >= kMostOffers || offered.contains(button) || !opens || !opens->factory) continue;
      if (!acceptsKind(opens->accepts, kind)) continue;
      offered.append(button);
      if (!offered.isEmpty() && links_->count() > 0) links_->addWidget(new QLabel(QStringLiteral("·"), this));
      auto* link = new QToolButton(this);
      link->setObjectName(QStringLiteral("剪贴板打开_") + button);
      link->setText(QString::fromUtf8(opens->shortName));
      link->setToolTip(QString::fromUtf8(opens->title));
      link->setCursor(Qt::PointingHandCursor);
      // The link keeps its own copy of the text, so a click fills in what was recognised even if
      // the clipboard has changed since.
      connect(link, &QToolButton::clicked, this, [this, button, text] { openWith(button, text); });
      links_->addWidget(link);
    }
  }
  if (offered.isEmpty()) {
    hide();
    return;
  }
  found_->setText(QStringLiteral("检测到") + ui::qstr(std::string(clipKindLabel(kind))) + QStringLiteral("："));
  show();
  raise();
}

void ClipboardBar::openWith(const QString& button, const QString& text) {
  const CatalogueEntry* e = findCatalogueEntry(button);
  if (!e) return;
  ui::ToolWindow* tool = open_ ? open_(button) : nullptr;
  if (!tool) return;
  const ClipKind kind = recogniseClipboard(ui::utf8(text), settings());
  const bool code = kind == ClipKind::Code || kind == ClipKind::HotspotCode || kind == ClipKind::SliceCode;
  fillToolField(tool, ui::qstr(std::string(acceptField(e->accepts))), code, text.trimmed());
  hide();
}

bool fillToolField(ui::ToolWindow* tool, const QString& fieldName, bool code, const QString& text) {
  // A field name that matches nothing ends in false instead of falling back to the general search,
  // so the text cannot land in an unrelated field.
  if (!fieldName.isEmpty()) {
    if (auto* box = tool->findChild<QPlainTextEdit*>(fieldName)) {
      box->setPlainText(text);
      return true;
    }
    if (auto* line = tool->findChild<QLineEdit*>(fieldName)) {
      line->setText(text);
      line->setCursorPosition(0);
      return true;
    }
    return false;
  }
  if (code) {
    for (QPlainTextEdit* box : tool->findChildren<QPlainTextEdit*>())
      if (!box->isReadOnly()) {
        box->setPlainText(text);
        return true;
      }
    return false;
  }
  for (QLineEdit* line : tool->findChildren<QLineEdit*>())
    if (!line->isReadOnly() && line->isEnabled()) {
      line->setText(text);
      line->setCursorPosition(0);
      return true;
    }
  return false;
}

}  // namespace velmora
