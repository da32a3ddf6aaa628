#include "core/ui/services.h"

#include <QApplication>
#include <QColorDialog>
#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QUrl>

namespace velmora::ui {
namespace {

std::unique_ptr<UiServices>& current() {
  static std::unique_ptr<UiServices> s = std::make_unique<UiServices>();
  return s;
}

QMessageBox::Icon toQt(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::Information: return QMessageBox::Information;
    case MessageIcon::Warning: return QMessageBox::Warning;
    case MessageIcon::Question: return QMessageBox::Question;
    case MessageIcon::Critical: return QMessageBox::Critical;
    case MessageIcon::None: break;
  }
  return QMessageBox::NoIcon;
}

// Texts carry Windows line breaks; a label wants plain ones.
QString displayText(const QString& text) {
  QString t = text;
  return t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// The window a box belongs to: the active one (the tool whose button was pressed), else
// the main window. A box with a parent opens centred over it.
QWidget* owner() {
  if (QWidget* w = QApplication::activeWindow(); w && w->isVisible()) return w;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && w->objectName() == QLatin1String("MainWindow")) return w;
  return nullptr;
}

// The box's buttons in the skin's look: no stock icon; OK is the main action.
void styleButtons(QMessageBox& box) {
  for (QAbstractButton* b : box.buttons()) b->setIcon(QIcon());
  if (QAbstractButton* ok = box.button(QMessageBox::Ok)) {
    ok->setText(QStringLiteral("确定"));
    ok->setProperty("primary", true);
  }
  if (QAbstractButton* cancel = box.button(QMessageBox::Cancel)) cancel->setText(QStringLiteral("取消"));
}

// Shows a modal box over its owner; `ms` > 0 closes it by itself after that time. On the
// heap: the owner going away while the box is open takes the box with it, and exec()
// then returns instead of touching a destroyed box.
int runBox(QMessageBox::Icon icon, const QString& title, const QString& text, QMessageBox::StandardButtons buttons,
           int ms) {
  QPointer<QMessageBox> box = new QMessageBox(icon, title, displayText(text), buttons, owner());
  box->setWindowModality(Qt::ApplicationModal);
  styleButtons(*box);
  if (ms > 0) QTimer::singleShot(ms, box, &QMessageBox::accept);
  const int answer = box->exec();
  delete box.data();
  return answer;
}

}  // namespace

void UiServices::showMessage(const QString& text, const QString& title, MessageIcon icon) {
  runBox(toQt(icon), title, text, QMessageBox::Ok, 0);
}

void UiServices::showTimedMessage(const QString& text, const QString& title, MessageIcon icon, int ms) {
  runBox(toQt(icon), title, text, QMessageBox::Ok, ms);
}

bool UiServices::ask(const QString& text, const QString& title, MessageIcon icon) {
  return runBox(toQt(icon), title, text, QMessageBox::Ok | QMessageBox::Cancel, 0) == QMessageBox::Ok;
}

QString UiServices::chooseFolder(const QString& prompt, const QString& startDir) {
  return QFileDialog::getExistingDirectory(nullptr, prompt, startDir, QFileDialog::ShowDirsOnly);
}

std::optional<QColor> UiServices::chooseColour(const QColor& initial) {
  QColor c = QColorDialog::getColor(initial, nullptr, QStringLiteral("选择颜色"));
  if (!c.isValid()) return std::nullopt;
  return c;
}

void UiServices::openUrl(const QString& url) { QDesktopServices::openUrl(QUrl(url)); }

void UiServices::openFile(const QString& path) { QDesktopServices::openUrl(QUrl::fromLocalFile(path)); }

UiServices& services() { return *current(); }

std::unique_ptr<UiServices> setServices(std::unique_ptr<UiServices> s) {
  std::unique_ptr<UiServices> old = std::move(current());
  current() = s ? std::move(s) : std::make_unique<UiServices>();
  return old;
}

}  // namespace velmora::ui
