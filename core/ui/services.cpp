#include "core/ui/services.h"

#include <QColorDialog>
#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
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

}  // namespace

void UiServices::showMessage(const QString& text, const QString& title, MessageIcon icon) {
  QMessageBox box(toQt(icon), title, displayText(text), QMessageBox::Ok);
  box.setWindowModality(Qt::ApplicationModal);
  box.button(QMessageBox::Ok)->setText(QStringLiteral("确定"));
  box.exec();
}

void UiServices::showTimedMessage(const QString& text, const QString& title, MessageIcon icon, int ms) {
  QMessageBox box(toQt(icon), title, displayText(text), QMessageBox::Ok);
  box.setWindowModality(Qt::ApplicationModal);
  box.button(QMessageBox::Ok)->setText(QStringLiteral("确定"));
  QTimer::singleShot(ms, &box, &QMessageBox::accept);
  box.exec();
}

bool UiServices::ask(const QString& text, const QString& title, MessageIcon icon) {
  QMessageBox box(toQt(icon), title, displayText(text), QMessageBox::Ok | QMessageBox::Cancel);
  box.setWindowModality(Qt::ApplicationModal);
  box.button(QMessageBox::Ok)->setText(QStringLiteral("确定"));
  box.button(QMessageBox::Cancel)->setText(QStringLiteral("取消"));
  return box.exec() == QMessageBox::Ok;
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
