/*
 * Implements the window driver and the free helpers that act on a window's controls and read back
 * the results. Controls are looked up by objectName, and a wrong name or item ends the program
 * through qFatal, while a job that runs too long only fails the current test. Closed windows are
 * deleted at once by sending their deferred deletes, so a later open does not meet an old window.
 */
#include "tests/support/window_driver.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

#include "app/main_window.h"
#include "core/file_io.h"
#include "core/ui/tool_window.h"

namespace velmora::test {

WindowDriver::WindowDriver() : main_(std::make_unique<MainWindow>()) {}

// The tool windows go first, while main_ still exists.
WindowDriver::~WindowDriver() { closeTools(); }

void WindowDriver::closeTools() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (qobject_cast<ui::ToolWindow*>(w)) w->close();
  // Deferred deletes otherwise wait for the event loop; sending them here means the closed windows
  // are gone on return.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

MainWindow& WindowDriver::main() { return *main_; }

ui::ToolWindow* WindowDriver::open(const char* launcher) {
  // A window closed a moment ago is deleted first, so the launcher opens a fresh one
  // instead of bringing the closing one forward.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ui::ToolWindow* w = main_->openTool(QString::fromUtf8(launcher));
  if (!w) qFatal("no tool behind %s", launcher);
  QApplication::setActiveWindow(w);
  if (!QTest::qWaitForWindowActive(w)) qWarning("window not active");
  return w;
}

void type(const QWidget* w, const char* field, const QString& text) {
  QWidget* c = control(w, field);
  if (auto* line = qobject_cast<QLineEdit*>(c)) {
    line->clear();
    bool ascii = true;
    for (QChar ch : text) ascii = ascii && ch.unicode() < 0x80;
    // One character from 0x80 up sends the whole text through insert: "950" is typed key by key,
    // "活动" arrives in one change.
    if (ascii) QTest::keyClicks(line, text);
    else line->insert(text);
  } else if (auto* box = qobject_cast<QPlainTextEdit*>(c)) {
    box->setPlainText(text);
  } else {
    qFatal("%s takes no typing", field);
  }
}

void click(const QWidget* w, const char* button) { control<QAbstractButton>(w, button)->click(); }

void mouseClick(QAbstractButton* button) {
  const bool box = qobject_cast<QCheckBox*>(button) || qobject_cast<QRadioButton*>(button);
  // A wide box's centre can lie outside its clickable part, so the click lands 8 pixels from the
  // left edge at half height. The null point used for other buttons means the centre.
  QTest::mouseClick(button, Qt::LeftButton, {}, box ? QPoint(8, button->height() / 2) : QPoint());
}

void mouseClick(const QWidget* w, const char* button) { mouseClick(control<QAbstractButton>(w, button)); }

void run(QAbstractButton* button, int timeoutMs) {
  QTest::mouseClick(button, Qt::LeftButton);
  // A click that starts no job leaves the button enabled, so the wait ends at once. On a timeout
  // qFail records the failure, but run still returns to its caller.
  if (!QTest::qWaitFor([button] { return button->isEnabled(); }, timeoutMs))
    QTest::qFail(qPrintable(button->objectName() + QStringLiteral(" still busy")), __FILE__, __LINE__);
  // Posted rows and the finish step are queued behind the re-enabling.
  QCoreApplication::processEvents();
}

void run(const QWidget* w, const char* button, int timeoutMs) { run(control<QAbstractButton>(w, button), timeoutMs); }

void choose(QComboBox* box, const QString& text) {
  const int i = box->findText(text);
  if (i < 0) qFatal("%s has no item %s", qPrintable(box->objectName()), qPrintable(text));
  box->setCurrentIndex(i);
  // setCurrentIndex does not send activated, which Qt keeps for a user's choice, so it is emitted
  // by hand.
  emit box->activated(i);
}

QStringList column(const QTreeWidget* list, int c) {
  QStringList out;
  for (int i = 0; i < list->topLevelItemCount(); ++i) out << list->topLevelItem(i)->text(c);
  return out;
}

QString clipboard() { return QGuiApplication::clipboard()->text(); }

QStringList filesIn(const QString& folder) {
  return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

std::string bytesOf(const QString& file) { return readFile(file.toStdString()).value_or("<missing>"); }
void setClipboard(const QString& text) { QGuiApplication::clipboard()->setText(text); }

ScopedSettings::ScopedSettings(std::initializer_list<std::tuple<const char*, const char*, std::string>> values)
    : previous_(settings()) {
  // The whole settings object is copied and later put back, so nested objects must end in reverse
  // order.
  Settings s = previous_;
  for (const auto& [section, key, value] : values) s.ini.setValue(section, key, value);
  setSettings(std::move(s));
}

ScopedSettings::~ScopedSettings() { setSettings(previous_); }

}  // namespace velmora::test
