#pragma once
// The "实时预览" pane of a generator window: the tool's current output inside the shop
// preview page, refreshed once the seller stops typing. It runs the window's own
// generation (the one its generate button delivers), off the GUI thread, so the pane
// never shows what the clipboard would not get. The pane is a splitter side beside the
// form; the seller can close it, and that choice is kept. The web view is made only
// when the pane is first shown, so a window with the pane closed costs nothing.
#include <QPointer>
#include <QString>
#include <QWidget>
#include <atomic>
#include <functional>
#include <memory>

#include "core/outcome.h"
#include "core/preview_page.h"
#include "core/ui/generator.h"

class QLabel;
class QSplitter;
class QStackedWidget;
class QTimer;
class QAbstractButton;

namespace velmora::ui {

// What the web view needs before the application object exists (main() and tests that
// show pages call it): no Chromium sandbox when running as root, where the sandbox
// refuses to start.
void prepareWebViews();

// Where the pane puts a page: the web view, or a recorder in tests.
class PreviewSurface : public QWidget {
 public:
  using QWidget::QWidget;
  virtual void showPage(const QString& html, ShopColumn column) = 0;
};

class LivePreview : public QObject {
  Q_OBJECT
 public:
  using Generation = ui::Generation;
  using Prepare = PrepareGeneration;
  using SurfaceFactory = std::function<PreviewSurface*(QWidget* parent)>;

  static constexpr int kPauseMs = 400;

  // Puts the window's form and the pane side by side; call after setupUi. Generator
  // windows get theirs from ToolWindow::setupGenerator.
  LivePreview(QWidget* window, Prepare prepare);
  ~LivePreview() override;

  // Whether the open/closed choice is read from and kept in the user's settings (main()
  // turns it on, and the pane then starts open). Off, every pane starts closed and the
  // choice is not kept: windows in tests do not start a browser each.
  static void setRemembered(bool on);
  static bool remembered();
  // Replaces the web view (tests); an empty factory brings the web view back.
  static void setSurfaceFactory(SurfaceFactory factory);

  bool isOpen() const { return open_; }
  void setOpen(bool open);

  // What the pane shows now: the generated code, or the message of the check that failed.
  QString shownText() const { return shownText_; }
  QString shownMessage() const { return shownMessage_; }
  // The page surface; null until the pane is first shown.
  PreviewSurface* surface() const { return surface_; }
  QWidget* pane() const { return pane_; }

 signals:
  // After each update of the pane (a page or a message).
  void updated();

 private:
  void watchForm(QWidget* form);
  void schedule();
  void refresh();
  void show(const Outcome& outcome, const QString& page, ShopColumn column);
  void ensureSurface();
  void storeChoice() const;

  QPointer<QWidget> window_;
  Prepare prepare_;
  QWidget* form_ = nullptr;
  QSplitter* splitter_ = nullptr;
  QWidget* pane_ = nullptr;
  QStackedWidget* stack_ = nullptr;
  QLabel* message_ = nullptr;
  QAbstractButton* toggle_ = nullptr;
  PreviewSurface* surface_ = nullptr;
  QTimer* timer_ = nullptr;
  bool open_ = false;
  bool closed_ = false;
  bool webViewMissing_ = false;  // the window has closed: nothing more is shown
  int paneWidth_ = 560;
  int widthBeforeOpen_ = 0;
  quint64 latest_ = 0;
  std::shared_ptr<std::atomic<bool>> cancel_;
  QString shownText_;
  QString shownMessage_;
};

}  // namespace velmora::ui
