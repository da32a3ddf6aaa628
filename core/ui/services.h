#pragma once
// Everything a tool window asks of the desktop goes through one replaceable service, so
// that tests can answer message boxes, folder choosers and colour pickers as told.
#include <QColor>
#include <QString>
#include <memory>
#include <optional>

#include "core/outcome.h"

class QWidget;

namespace velmora::ui {

using MessageIcon = ::velmora::Icon;

class UiServices {
 public:
  virtual ~UiServices() = default;
  virtual void showMessage(const QString& text, const QString& title, MessageIcon icon);
  // OK and Cancel; true for OK.
  // A box that closes itself after `ms` milliseconds (or when OK is pressed).
  virtual void showTimedMessage(const QString& text, const QString& title, MessageIcon icon, int ms);
  virtual bool ask(const QString& text, const QString& title, MessageIcon icon);
  // Empty when cancelled.
  virtual QString chooseFolder(const QString& prompt, const QString& startDir);
  virtual std::optional<QColor> chooseColour(const QColor& initial);
  virtual void openUrl(const QString& url);
  virtual void openFile(const QString& path);
};

UiServices& services();
// Installs another implementation (tests); returns the previous one.
std::unique_ptr<UiServices> setServices(std::unique_ptr<UiServices> s);

}  // namespace velmora::ui
