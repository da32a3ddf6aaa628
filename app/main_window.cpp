/*
 * Builds the frameless main window by hand and routes clicks to tool windows, pages and web
 * addresses. The constructor lays out the fixed-position parts; the launcher tiles wait until the
 * first paint or the first request for a page. Categories go through selectCategory() and
 * showPage(), which switch the tab pages and mark the chosen button by disabling it. Tiles,
 * search, clipboard links and history meet in openTool(), which reuses a tool's window while it is
 * open. quitNow() and closeEvent() share quitting_, so leaving through the former closes without a
 * question.
 */
#include "app/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTimer>

#include "app/clipboard_bar.h"
#include "app/history_window.h"
#include "app/picture_buttons.h"
#include "app/tool_catalogue.h"
#include "app/tool_search.h"
#include "core/settings.h"
#include "core/ui/operations.h"
#include "core/ui/tool_window.h"

// Resources of a static library are registered by hand.
static void initResources() { Q_INIT_RESOURCE(resources); }

namespace velmora {

using namespace ui;

namespace {

const QColor kColumnTop(0x27, 0x2E, 0x3D), kColumnBottom(0x1C, 0x22, 0x2E);

// Pages 4 and 7 share a colour because both belong to the other-tools category; 1 to 3 are the
// code generators.
QColor pageAccent(int page) {
  switch (page) {
    case 1: case 2: case 3: return QColor(0xE8, 0x4A, 0x3C);
    case 4: case 7: return QColor(0x2F, 0x80, 0xED);
    case 5: return QColor(0x8E, 0x44, 0xAD);
    case 6: return QColor(0x27, 0xAE, 0x60);
  }
  return QColor(0x7F, 0x8C, 0x8D);
}

QLabel* transparentLabel(const QString& name, const QString& text, const QRect& geometry, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->setGeometry(geometry);
  label->setAttribute(Qt::WA_TranslucentBackground);
  return label;
}

}  // namespace

// Without a system frame the window draws its own border and title strip and handles dragging
// itself.
MainWindow::MainWindow(QWidget* parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("MainWindow"));
  setWindowTitle(QStringLiteral("Velmora装修助手"));
  setFixedSize(737, 455);
  // Must come before buildPages(), which loads the banner from a qrc address.
  initResources();
  // The order sets the stacking: later children lie above earlier ones, so the pages come first.
  // buildMenu() must precede the clipboard bar, which receives trayMenu_.
  buildPages();
  buildLeftColumn();
  buildTitleStrip();
  buildBottomStrip();
  buildMenu();
  // Both build what they need on first use, so start-up stays as quick as before.
  new ToolSearchBox(this, [this](const QString& b) { openTool(b); });
  auto* bar = new ClipboardBar(this, trayMenu_, [this](const QString& b) { return openTool(b); });
  // The bar takes the top of the tile area: the tiles move down under it, never behind it.
  connect(bar, &ClipboardBar::shownChanged, this, [this, bar](bool shown) {
    // With the 24-pixel bar shown the pages start at 61 and are 376 high; hidden, they start at 37
    // and are 400 high. The lower edge stays at 437.
    const int top = 37 + (shown ? bar->height() : 0);
    pages_->setGeometry(127, top, 610, 437 - top);
  });
  pages_->setCurrentIndex(0);
  setMainWindow(this);
}

MainWindow::~MainWindow() = default;

void MainWindow::buildLeftColumn() {
  leftColumn_ = new QWidget(this);
  leftColumn_->setObjectName(QStringLiteral("图片框2"));
  leftColumn_->setGeometry(0, 0, 127, 455);
  leftColumn_->setAutoFillBackground(false);

  // Lies under the logo and does nothing, as it always has.
  auto* unused = new GlyphButton(GlyphButton::Kind::Page, QString(), leftColumn_);
  unused->setObjectName(QStringLiteral("添加倒计时按钮1"));
  unused->setGeometry(0, 0, 127, 114);
  unused->lower();
  unused->hide();

  auto* logo = new LogoButton(leftColumn_);
  logo->setObjectName(QStringLiteral("软件主界面按钮"));
  logo->setGeometry(0, 0, 127, 114);
  connect(logo, &QAbstractButton::clicked, this, [this] {
    selectCategory(QStringLiteral("代码生成按钮"));
    noticeView_->reload();
    bannerView_->reload();
  });

  struct Cat { const char* name; const char* glyph; const char* caption; };
  const Cat cats[] = {
      {"代码生成按钮", "码", "代码生成"}, {"其他工具按钮", "工", "其他工具"},
      {"活动模块按钮", "活", "活动模块"}, {"无线装修按钮", "无", "无线装修"},
      {"查看教程按钮", "教", "查看教程"}, {"访问官网按钮", "官", "访问官网"},
      {"官方店铺按钮", "店", "官方店铺"},
  };
  // Rows start right under the 114-pixel logo, 36 apart; the seventh runs from 330 to 366, clear
  // of the version label at 413.
  int top = 114;
  for (const Cat& c : cats) {
    auto* b = new CategoryButton(QString::fromUtf8(c.glyph), QString::fromUtf8(c.caption), leftColumn_);
    b->setObjectName(QString::fromUtf8(c.name));
    b->setGeometry(0, top, 127, 36);
    top += 36;
    categories_.append(b);
    const QString name = b->objectName();
    connect(b, &QAbstractButton::clicked, this, [this, name] { selectCategory(name); });
  }

  transparentLabel(QStringLiteral("当前版本标签"), QStringLiteral("版本号"), QRect(8, 413, 40, 16), leftColumn_)
      ->setStyleSheet(QStringLiteral("color:#8d97aa;"));
  transparentLabel(QStringLiteral("当前版本数标签"), QStringLiteral("2.4"), QRect(46, 413, 53, 16), leftColumn_)
      ->setStyleSheet(QStringLiteral("color:#c9d1e0;"));
  auto* help = new GlyphButton(GlyphButton::Kind::Help, QString(), leftColumn_);
  help->setObjectName(QStringLiteral("软件设置按钮"));
  help->setGeometry(107, 416, 12, 12);
  help->setToolTip(QStringLiteral("帮助说明"));
  connect(help, &QAbstractButton::clicked, this, &MainWindow::helpRequested);
}

void MainWindow::buildTitleStrip() {
  auto* frame = new QWidget(this);
  frame->setObjectName(QStringLiteral("外形框1"));
  frame->setGeometry(136, 11, 326, 18);
  noticeView_ = new QTextBrowser(frame);
  noticeView_->setObjectName(QStringLiteral("公告文本滚动_超文本浏览框"));
  noticeView_->setGeometry(0, 0, 326, 18);
  noticeView_->setFrameShape(QFrame::NoFrame);
  noticeView_->setLineWrapMode(QTextEdit::NoWrap);
  noticeView_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  noticeView_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Links are not followed inside the view; anchorClicked hands them to openAddress() instead.
  noticeView_->setOpenLinks(false);
  noticeView_->setStyleSheet(QStringLiteral("QTextBrowser{background:transparent;border:none;padding:0;}"));
  noticeView_->document()->setDocumentMargin(1);
  connect(noticeView_, &QTextBrowser::anchorClicked, this, [](const QUrl& u) { openAddress(u.toString()); });
  // The notice scrolls like a marquee and starts over at its end.
  noticeScroll_ = new QTimer(this);
  noticeScroll_->setInterval(40);
  connect(noticeScroll_, &QTimer::timeout, this, [this] {
    QScrollBar* bar = noticeView_->horizontalScrollBar();
    // One pixel every 40 ms is 25 a second, so text 500 pixels wider than the view takes about 20
    // seconds. Text that fits has a maximum of 0 and stays still.
    bar->setValue(bar->value() >= bar->maximum() ? 0 : bar->value() + 1);
  });
  noticeScroll_->start();

  auto* hiddenMenu = new QWidget(this);
  hiddenMenu->setObjectName(QStringLiteral("超级菜单1"));
  hiddenMenu->setGeometry(530, 4, 26, 26);
  hiddenMenu->hide();
  auto* png = new GlyphButton(GlyphButton::Kind::Video, QString(), this);
  png->setObjectName(QStringLiteral("png按钮1"));
  // Between the notice and the search box, which covers the strip's right-hand side.
  png->setGeometry(468, 8, 18, 15);
  // Its tool is a catalogue entry outside the grid: shown once that tool is built.
  const CatalogueEntry* pngTool = findCatalogueEntry(png->objectName());
  png->setToolTip(pngTool ? QString::fromUtf8(pngTool->title) : QString());
  png->setVisible(pngTool && pngTool->factory);
  connect(png, &QAbstractButton::clicked, this, [this] { openTool(QStringLiteral("png按钮1")); });
  auto* newest = transparentLabel(QStringLiteral("最新版本数标签"), QString(), QRect(359, -13, 36, 15), this);
  newest->hide();

  struct Strip { GlyphButton::Kind kind; const char* name; const char* tip; int left; };
  // These names are looked up again below with findChild() to connect the buttons, so the two
  // places must agree.
  const Strip strip[] = {
      {GlyphButton::Kind::Menu, "菜单按钮", "菜单", 671},
      {GlyphButton::Kind::Minimise, "最小化按钮", "最小化", 691},
      {GlyphButton::Kind::Close, "关闭软件按钮", "关闭软件", 711},
  };
  for (const Strip& s : strip) {
    auto* b = new GlyphButton(s.kind, QString(), this);
    b->setObjectName(QString::fromUtf8(s.name));
    b->setGeometry(s.left, 8, 15, 15);
    b->setToolTip(QString::fromUtf8(s.tip));
  }
  auto* menuButton = findChild<GlyphButton*>(QStringLiteral("菜单按钮"));
  connect(menuButton, &QAbstractButton::clicked, this, [this, menuButton] {
    // popup() wants screen coordinates. With the window at (100, 50), a button at (671, 8) and 15
    // high puts the menu at (771, 73), just under it.
    const QPoint at = geometry().topLeft() + QPoint(menuButton->x(), menuButton->y() + menuButton->height());
    trayMenu_->popup(at);
  });
  connect(findChild<GlyphButton*>(QStringLiteral("最小化按钮")), &QAbstractButton::clicked, this,
          &QWidget::showMinimized);
  connect(findChild<GlyphButton*>(QStringLiteral("关闭软件按钮")), &QAbstractButton::clicked, this,
          &MainWindow::quitNow);

  auto* divider = new QWidget(this);
  divider->setObjectName(QStringLiteral("分割线图片框"));
  divider->setGeometry(127, 36, 610, 1);
  divider->setStyleSheet(QStringLiteral("background:#e3e7ee;"));
}

void MainWindow::buildPages() {
  pages_ = new QTabWidget(this);
  pages_->setObjectName(QStringLiteral("高级选择夹1"));
  pages_->setGeometry(127, 37, 610, 400);
  pages_->tabBar()->hide();
  pages_->setDocumentMode(true);
  pages_->setStyleSheet(QStringLiteral("QTabWidget::pane{border:none;background:#f4f6f9;}"));
  // Page 0 holds the banner; 1 to 7 take launcher tiles, and a catalogue entry's page number is
  // the index here.
  for (int i = 0; i < 8; ++i) {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("page%1").arg(i));
    pages_->addTab(page, QString::number(i));
  }

  bannerView_ = new QTextBrowser(pages_->widget(0));
  bannerView_->setObjectName(QStringLiteral("轮播首焦_超文本浏览框"));
  bannerView_->setGeometry(14, 12, 582, 360);
  bannerView_->setOpenLinks(false);
  bannerView_->setFrameShape(QFrame::NoFrame);
  bannerView_->setSource(QUrl(QStringLiteral("qrc:/html/banner.html")));
  connect(bannerView_, &QTextBrowser::anchorClicked, this, [](const QUrl& u) { openAddress(u.toString()); });

  struct PageButton { const char* name; const char* text; int left; int page; };
  // A trailing 1 in the name marks the other-tools group, whose second page is tab 7; showPage()
  // tells the groups apart by that ending.
  const PageButton pageButtons[] = {
      {"第一页按钮", "1", 392, 1}, {"第二页按钮", "2", 424, 2}, {"第三页按钮", "3", 456, 3},
      {"第一页按钮1", "1", 405, 4}, {"第二页按钮1", "2", 437, 7},
  };
  for (const PageButton& pb : pageButtons) {
    // The parent is the window, not a page, so a button stays in place while the pages change
    // under it.
    auto* b = new GlyphButton(GlyphButton::Kind::Page, QString::fromUtf8(pb.text), this);
    b->setObjectName(QString::fromUtf8(pb.name));
    b->setGeometry(pb.left, 381, 18, 18);
    b->hide();
    pageButtons_.insert(b->objectName(), b);
    const int page = pb.page;
    const QString name = b->objectName();
    connect(b, &QAbstractButton::clicked, this, [this, page, name] { showPage(page, name); });
  }
}

// The first paint shows the banner page only; the 76 launchers on the other pages are
// built right after it (or at once when a page is asked for first).
void MainWindow::ensureLaunchers() {
  // Several paths lead here; the flag has the tiles built once, whichever comes first.
  if (launchersBuilt_) return;
  launchersBuilt_ = true;
  for (const CatalogueEntry& e : toolCatalogue()) {
    if (e.page < 1) continue;  // opened from elsewhere
    // e.page must not exceed 7: beyond the last tab widget() returns null and the tile would
    // become a window of its own.
    auto* tile = new LauncherTile(QString::fromUtf8(e.shortName), pageAccent(e.page), pages_->widget(e.page));
    tile->setObjectName(QString::fromUtf8(e.button));
    // Columns and rows count from 1: column 2, row 3 lands at 14 + 119 = 133 and 15 + 210 = 225.
    tile->move(14 + 119 * (e.column - 1), 15 + 105 * (e.row - 1));
    tile->show();  // the window may be on screen already
    const QString title = QString::fromUtf8(e.title);
    if (title.isEmpty()) {
      tile->setToolTip(QStringLiteral("更多工具正在开发中，敬请期待"));
      continue;  // announces what is coming; opens nothing
    }
    tile->setToolTip(title);
    // A tile whose tool has no factory keeps its title as a tooltip but cannot be clicked.
    tile->setEnabled(e.factory != nullptr);
    const QString name = tile->objectName();
    connect(tile, &QAbstractButton::clicked, this, [this, name] { openTool(name); });
  }
}

void MainWindow::buildBottomStrip() {
  auto* strip = new QWidget(this);
  strip->setObjectName(QStringLiteral("分割线图片框1"));
  strip->setGeometry(127, 415, 610, 40);
  auto* newest = transparentLabel(QStringLiteral("最新版本标签"), QStringLiteral("最新版本"), QRect(8, 6, 48, 15), strip);
  newest->hide();
  transparentLabel(QStringLiteral("最新版本数标签1"), QString(), QRect(62, 6, 48, 15), strip)->hide();
  QLabel* caption = transparentLabel(QStringLiteral("使用次数标签"), QStringLiteral("使用次数："), QRect(480, 5, 60, 15), strip);
  caption->setStyleSheet(QStringLiteral("color:#6b7485;"));
  visitCount_ = transparentLabel(QStringLiteral("使用次数值标签"), QString(), QRect(539, 5, 60, 15), strip);
  visitCount_->setStyleSheet(QStringLiteral("color:#e84a3c;font-weight:bold;"));
  // No caption over an empty count: both show once there is a number (the start-up
  // sequence fills it in).
  caption->hide();
  visitCount_->hide();
  visitTimer_ = new QTimer(strip);
  visitTimer_->setObjectName(QStringLiteral("使用次数时钟"));
  visitTimer_->setInterval(5000);
  auto* deco = new QWidget(strip);
  deco->setObjectName(QStringLiteral("图片框1"));
  deco->setGeometry(588, 10, 15, 10);
  // The strip begins at 415 while the pages reach down to 437, so it is kept on top of them.
  strip->raise();
}

void MainWindow::buildMenu() {
  trayMenu_ = new QMenu(QStringLiteral("托盘菜单"), this);
  trayMenu_->setObjectName(QStringLiteral("托盘菜单"));
  QMenu* share = trayMenu_->addMenu(QStringLiteral("分享软件"));
  for (const char* text : {"分享到QQ空间", "分享到新浪微博", "分享到腾讯微博", "分享到好友和群"})
    share->addAction(QString::fromUtf8(text))->setObjectName(QString::fromUtf8(text));
  QAction* help = trayMenu_->addAction(QStringLiteral("软件帮助"));
  connect(help, &QAction::triggered, this, &MainWindow::helpRequested);
  connect(trayMenu_->addAction(QStringLiteral("历史记录")), &QAction::triggered, this, [this] { HistoryWindow::open([this](const QString& b) { return openTool(b); }); });
  QAction* site = trayMenu_->addAction(QStringLiteral("访问官网"));
  connect(site, &QAction::triggered, this, [this] { openWebsitePath(QStringLiteral("/")); });
  QAction* show = trayMenu_->addAction(QStringLiteral("显示软件"));
  connect(show, &QAction::triggered, this, [] { restoreMainWindow(); });
  QAction* hide = trayMenu_->addAction(QStringLiteral("隐藏软件"));
  // Hiding bypasses closeEvent(), so no question is asked and the program goes on running.
  connect(hide, &QAction::triggered, this, &QWidget::hide);
  // Kept last: the clipboard bar inserts its switch before the last action, which places it above
  // this one.
  QAction* exit = trayMenu_->addAction(QStringLiteral("退出软件"));
  connect(exit, &QAction::triggered, this, &MainWindow::quitNow);
  for (QAction* a : trayMenu_->actions())
    if (a->objectName().isEmpty()) a->setObjectName(a->text());
}

QAction* MainWindow::menuAction(const QString& text) const {
  // The search goes through submenus too, so the share actions are found. Actions owned by another
  // object, such as the clipboard switch, are not children of the menu and are not found.
  for (QAction* a : trayMenu_->findChildren<QAction*>())
    if (a->text() == text) return a;
  return nullptr;
}

void MainWindow::selectCategory(const QString& buttonName) {
  ensureLaunchers();
  CategoryButton* chosen = findChild<CategoryButton*>(buttonName);
  if (!chosen) return;
  // Disabling stands for selected here; it also keeps a second click from repeating the category's
  // action.
  for (CategoryButton* b : categories_) b->setEnabled(b != chosen);

  auto showButtons = [this](const QStringList& visible) {
    // Buttons missing from the list are hidden, so an empty list clears the whole row.
    for (auto it = pageButtons_.begin(); it != pageButtons_.end(); ++it) it.value()->setVisible(visible.contains(it.key()));
  };
  if (buttonName == QStringLiteral("代码生成按钮")) {
    showButtons({QStringLiteral("第一页按钮"), QStringLiteral("第二页按钮"), QStringLiteral("第三页按钮")});
    showPage(1, QStringLiteral("第一页按钮"));
  } else if (buttonName == QStringLiteral("其他工具按钮")) {
    showButtons({QStringLiteral("第一页按钮1"), QStringLiteral("第二页按钮1")});
    showPage(4, QStringLiteral("第一页按钮1"));
  } else if (buttonName == QStringLiteral("活动模块按钮")) {
    showButtons({});
    pages_->setCurrentIndex(5);
  } else if (buttonName == QStringLiteral("无线装修按钮")) {
    showButtons({});
    pages_->setCurrentIndex(6);
  } else if (buttonName == QStringLiteral("查看教程按钮")) {
    // This category and the next two open addresses and leave the current page and its page
    // buttons as they are.
    openWebsitePath(QStringLiteral("/forum-56-1.html"));
  } else if (buttonName == QStringLiteral("访问官网按钮")) {
    openWebsitePath(QStringLiteral("/"));
  } else if (buttonName == QStringLiteral("官方店铺按钮")) {
    openAddress(qstr(settings().address("official_shop_1")));
    openAddress(qstr(settings().address("official_shop_2")));
  }
  if (auto* divider = findChild<QWidget*>(QStringLiteral("分割线图片框")); divider && pages_->currentIndex() > 0)
    divider->show();
}

void MainWindow::showPage(int page, const QString& pageButton) {
  ensureLaunchers();
  pages_->setCurrentIndex(page);
  // Siblings of the same category: the chosen one shows as selected (disabled).
  const bool codeGroup = page >= 1 && page <= 3;
  for (auto it = pageButtons_.begin(); it != pageButtons_.end(); ++it) {
    // True when button and page belong to the same group. On page 2 codeGroup is true, so names
    // without a final 1 match; on page 4 it is false, so names with it match. Buttons of the other
    // group keep their state.
    const bool sameGroup = it.key().endsWith(QLatin1Char('1')) != codeGroup;
    if (sameGroup) it.value()->setEnabled(it.key() != pageButton);
  }
}

void MainWindow::openWebsitePath(const QString& path) {
  // Trailing slashes are removed because path brings its own: a site ending in two slashes and the
  // path "/" give one slash. An empty setting opens nothing.
  QString site = qstr(settings().address("website"));
  if (site.isEmpty()) return;
  while (site.endsWith(QLatin1Char('/'))) site.chop(1);
  openAddress(site + path);
}

ToolWindow* MainWindow::openTool(const QString& buttonName) {
  const CatalogueEntry* e = findCatalogueEntry(buttonName);
  // Null tells callers that nothing opened; the clipboard bar and the history window test for it
  // before filling in fields.
  if (!e || !e->factory) return nullptr;
  // A window already open for this name is brought forward instead of a second one being made. It
  // must be restored first when minimised, as raise() alone would leave it so.
  if (QPointer<ToolWindow> open = openTools_.value(buttonName)) {
    if (open->isMinimized()) open->showNormal();
    open->raise();
    open->activateWindow();
    return open;
  }
  ToolWindow* w = e->factory();
  w->setWindowTitle(QString::fromUtf8(e->title));
  w->setRestoresMainWindow(e->closing == Closing::RestoresMainWindow);
  openTools_.insert(buttonName, w);
  w->show();
  return w;
}

void MainWindow::quitNow() {
  // Set first, so the close() below passes closeEvent() without the question and without repeating
  // these steps.
  quitting_ = true;
  emit quitting();
  ToolWindow::closeAll();
  close();
  // Needed because the application is set not to quit when its last window closes.
  QApplication::quit();
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (!quitting_) {
    if (!askOkCancel(QStringLiteral("关闭软件，请点击‘确定’\r\n\r\n继续使用，请点击‘取消’"),
                     QStringLiteral("是否退出软件？"), MessageIcon::Question)) {
      // Cancelling leaves quitting_ false, so the next attempt asks again.
      event->ignore();
      return;
    }
    quitting_ = true;
    emit quitting();
    ToolWindow::closeAll();
    // Delayed until the event loop runs again, so this close event is finished before the
    // application quits.
    QTimer::singleShot(0, qApp, &QApplication::quit);
  }
  event->accept();
}

void MainWindow::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), QColor(0xF4, 0xF6, 0xF9));
  // Title strip of the content area.
  p.fillRect(QRect(127, 0, width() - 127, 36), Qt::white);
  // Left column.
  QLinearGradient g(0, 0, 0, height());
  g.setColorAt(0, kColumnTop);
  g.setColorAt(1, kColumnBottom);
  p.fillRect(QRect(0, 0, 127, height()), g);
  // Bottom strip.
  p.fillRect(QRect(127, 415, width() - 127, 40), Qt::white);
  p.setPen(QColor(0xE3, 0xE7, 0xEE));
  p.drawLine(127, 415, width(), 415);
  p.setPen(QColor(0x9A, 0xA2, 0xB1));
  QFont f = font();
  f.setPixelSize(11);
  p.setFont(f);
  p.drawText(QRect(140, 415, 300, 40), Qt::AlignVCenter | Qt::AlignLeft,
             QStringLiteral("天猫 · 淘宝 · 京东 店铺装修好帮手"));
  p.setPen(QColor(0xD0, 0xD5, 0xDE));
  // drawRect() with a one-pixel pen covers one pixel more than the given size, so the rectangle is
  // shrunk by 1 to keep the right and lower edges inside.
  p.drawRect(rect().adjusted(0, 0, -1, -1));
  if (!paintedOnce_) {
    paintedOnce_ = true;
    // What the first paint does not show is built once it is on screen (a timer set on
    // showing would run before the paint): the notice's document, the launchers, and then
    // the start-up sequence.
    QTimer::singleShot(0, this, [this] {
      noticeView_->setSource(QUrl(QStringLiteral("qrc:/html/notice.html")));
      ensureLaunchers();
      // The search index (pinyin of every title) takes a tenth of a second: built now,
      // off this thread, the first keystroke finds it ready.
      ToolSearchIndex::buildSharedSoon();
      emit firstPainted();
    });
  }
}

void MainWindow::mousePressEvent(QMouseEvent* event) {
  // Dragging starts only in the top 36 pixels, the height of the title strip; child buttons there
  // take their own presses.
  if (event->button() == Qt::LeftButton && event->position().y() < 36) {
    dragging_ = true;
    // The distance from the window's corner to the pointer stays fixed during the drag. Window at
    // (100, 50), press at (300, 60): the offset is (200, 10), so moving the pointer to (320, 75)
    // puts the window at (120, 65).
    dragOffset_ = event->globalPosition().toPoint() - frameGeometry().topLeft();
  }
}

void MainWindow::mouseMoveEvent(QMouseEvent* event) {
  if (dragging_) move(event->globalPosition().toPoint() - dragOffset_);
}

void MainWindow::mouseReleaseEvent(QMouseEvent*) { dragging_ = false; }

}  // namespace velmora
