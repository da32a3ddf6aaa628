/*
 * Carries out the small operations that windows share, passing dialogs and browser launches to the
 * object services() returns and adding a rule or two on the way. Colours and the default save
 * folder are worked out here, and clipboard text goes to Qt directly. The main window sits in one
 * file-wide pointer filled by setMainWindow; until then, both functions that show it do nothing.
 */
#include "core/ui/operations.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QStandardPaths>
#include <QUrl>
#include <QWidget>

namespace velmora::ui {
namespace {
// A QPointer turns null when its widget is destroyed, so the null tests below also cover a main
// window that is already gone.
QPointer<QWidget> g_mainWindow;
}

void showMessage(const QString& text, const QString& title, MessageIcon icon) {
  services().showMessage(text, title.isEmpty() ? QStringLiteral("信息：") : title, icon);
}

bool askOkCancel(const QString& text, const QString& title, MessageIcon icon) {
  return services().ask(text, title, icon);
}

void copyToClipboard(const QString& text, const QString& message, const QString& title, MessageIcon icon) {
  QGuiApplication::clipboard()->setText(text);
  services().showMessage(message, title, icon);
}

QString chooseFolder(const QString& prompt, const QString& start) {
  return services().chooseFolder(prompt, start).trimmed();
}

QString defaultSaveFolder() {
  // The desktop as the user's folders name it (XDG user-dirs, which the standard paths
  // read), then the pictures folder, then home: the first that exists, so the field never
  // shows a folder that saving would fail in.
  QString folder = QDir::homePath();
  for (auto location : {QStandardPaths::DesktopLocation, QStandardPaths::PicturesLocation}) {
    const QString path = QStandardPaths::writableLocation(location);
    if (!path.isEmpty() && QDir(path).exists()) {
      folder = path;
      break;
    }
  }
  folder = QDir::cleanPath(folder);
  // cleanPath drops a trailing slash except on the root, so testing for one first keeps "/" from
  // becoming "//".
  return QDir::toNativeSeparators(folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/'));
}

QString colourToHex(unsigned value) {
  const QString hex = QString::number(value & 0xFFFFFF, 16).toUpper().rightJustified(6, QLatin1Char('0'));
  // The pairs are taken from the back: 0x102030 gives "102030", then "30", "20", "10", so
  // "#302010".
  return QLatin1Char('#') + hex.mid(4, 2) + hex.mid(2, 2) + hex.mid(0, 2);
}

QString colourToHex(const QColor& c) {
  return colourToHex(unsigned(c.red()) | (unsigned(c.green()) << 8) | (unsigned(c.blue()) << 16));
}

bool openAddress(const QString& url) {
  const QUrl u(url.trimmed());
  const QString scheme = u.scheme().toLower();
  // An address typed without a scheme has an empty one here and is refused too.
  if (!u.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) return false;
  services().openUrl(u.toString());
  return true;
}

void setMainWindow(QWidget* w) { g_mainWindow = w; }
QWidget* mainWindow() { return g_mainWindow; }

void showMainWindow() {
  if (!g_mainWindow) return;
  if (g_mainWindow->isMinimized()) g_mainWindow->showNormal();
  g_mainWindow->show();
}

void restoreMainWindow() {
  QWidget* w = g_mainWindow;
  if (!w) return;
  if (w->isMinimized() || w->isMaximized()) w->showNormal();
  w->show();
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    const QRect frame = w->frameGeometry();
    w->move(area.center() - QPoint(frame.width() / 2, frame.height() / 2));
  }
}

}  // namespace velmora::ui
