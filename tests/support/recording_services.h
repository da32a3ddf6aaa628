#pragma once
// A stand-in for the desktop services: records every message box, opened address and
// chooser, and answers as told beforehand.
#include <QColor>
#include <QList>
#include <QQueue>
#include <QString>
#include <QStringList>
#include <optional>

#include "core/ui/services.h"

namespace velmora::test {

struct RecordedMessage {
  QString text;
  QString title;
  ui::MessageIcon icon;
  bool asked;  // OK and Cancel
  int closesAfterMs = 0;  // a box that closes itself; 0 for one that waits
};

class RecordingServices : public ui::UiServices {
 public:
  void showMessage(const QString& text, const QString& title, ui::MessageIcon icon) override;
  void showTimedMessage(const QString& text, const QString& title, ui::MessageIcon icon, int ms) override;
  bool ask(const QString& text, const QString& title, ui::MessageIcon icon) override;
  QString chooseFolder(const QString& prompt, const QString& startDir) override;
  std::optional<QColor> chooseColour(const QColor& initial) override;
  void openUrl(const QString& url) override;
  void openFile(const QString& path) override;

  // Answers for the next calls; without one, ask() says OK, choosers cancel.
  QQueue<bool> askAnswers;
  QQueue<QString> folderAnswers;
  QQueue<std::optional<QColor>> colourAnswers;

  QList<RecordedMessage> messages;
  QStringList folderPrompts;
  QStringList openedUrls;
  QStringList openedFiles;

  QString lastMessage() const { return messages.isEmpty() ? QString() : messages.last().text; }
  QString lastTitle() const { return messages.isEmpty() ? QString() : messages.last().title; }
};

// Installs a recorder for the lifetime of the object and gives it back.
class ScopedRecorder {
 public:
  ScopedRecorder();
  ~ScopedRecorder();
  RecordingServices* operator->() const { return recorder_; }
  RecordingServices& operator*() const { return *recorder_; }

 private:
  RecordingServices* recorder_;
  std::unique_ptr<ui::UiServices> previous_;
};

}  // namespace velmora::test
