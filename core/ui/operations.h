#pragma once
// The operations every tool window shares: messages, clipboard delivery, pickers,
// colours, addresses and the main window's return.
#include <QColor>
#include <QString>

#include "core/ui/services.h"

class QWidget;

namespace velmora::ui {

// A modal box with OK; the title defaults to "信息：".
void showMessage(const QString& text, const QString& title = {}, MessageIcon icon = MessageIcon::None);
bool askOkCancel(const QString& text, const QString& title, MessageIcon icon = MessageIcon::Question);
// Puts the text on the clipboard, then shows the message in a box without a title
// (or with the title a tool gives its success box).
void copyToClipboard(const QString& text, const QString& message, const QString& title = {},
                     MessageIcon icon = MessageIcon::None);
// The folder browser; the chosen path trimmed, or empty when cancelled.
QString chooseFolder(const QString& prompt = QStringLiteral("请选择一个文件夹"), const QString& start = {});
// The user's desktop folder with a trailing separator.
QString defaultSaveFolder();
// "#RRGGBB" from a colour value holding red in its lowest byte, then green, then blue.
QString colourToHex(unsigned value);
QString colourToHex(const QColor& c);
// Opens an address in the browser; only http and https addresses are opened.
bool openAddress(const QString& url);

// The main window that tool windows return to when they close.
void setMainWindow(QWidget* w);
QWidget* mainWindow();
// Shows the main window, restored from minimised or maximised, centred on the primary screen.
void restoreMainWindow();
// Shows it without moving it (the help window's way).
void showMainWindow();

}  // namespace velmora::ui
