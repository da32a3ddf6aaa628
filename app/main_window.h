#pragma once
// The frameless main window: category column, paged launcher grid, title strip, notice
// strip and usage counter.
#include <QHash>
#include <QPointer>
#include <QWidget>

class QAction;
class QLabel;
class QMenu;
class QTabWidget;
class QTextBrowser;
class QTimer;

namespace velmora {

namespace ui {
class ToolWindow;
}
class CategoryButton;
class GlyphButton;

class MainWindow : public QWidget {
  Q_OBJECT
 public:
  explicit MainWindow(QWidget* parent = nullptr);
  ~MainWindow() override;

  // Selects a category exactly as a click on its button does.
  void selectCategory(const QString& buttonName);
  // Builds the launcher tiles if they are not there yet.
  void ensureLaunchers();
  // Opens (or brings forward) the tool of a launcher button; nullptr when not built.
  ui::ToolWindow* openTool(const QString& buttonName);
  // Ends the program at once, without asking.
  void quitNow();

  QMenu* trayMenu() const { return trayMenu_; }
  QAction* menuAction(const QString& text) const;
  QTextBrowser* noticeView() const { return noticeView_; }
  QTextBrowser* bannerView() const { return bannerView_; }
  QLabel* visitCountLabel() const { return visitCount_; }
  QTimer* visitCountTimer() const { return visitTimer_; }
  QTabWidget* pages() const { return pages_; }

 signals:
  // Just after the window's first paint: the start-up sequence begins here.
  void firstPainted();
  void helpRequested();
  void quitting();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void buildLeftColumn();
  void buildTitleStrip();
  void buildPages();
  void buildBottomStrip();
  void buildMenu();
  void showPage(int page, const QString& pageButton);
  void openWebsitePath(const QString& path);

  QWidget* leftColumn_ = nullptr;
  QTabWidget* pages_ = nullptr;
  QTextBrowser* noticeView_ = nullptr;
  QTextBrowser* bannerView_ = nullptr;
  QLabel* visitCount_ = nullptr;
  QTimer* visitTimer_ = nullptr;
  QTimer* noticeScroll_ = nullptr;
  QMenu* trayMenu_ = nullptr;
  QList<CategoryButton*> categories_;
  QHash<QString, GlyphButton*> pageButtons_;
  QHash<QString, QPointer<ui::ToolWindow>> openTools_;
  bool paintedOnce_ = false;
  bool launchersBuilt_ = false;
  bool quitting_ = false;
  QPoint dragOffset_;
  bool dragging_ = false;
};

}  // namespace velmora
