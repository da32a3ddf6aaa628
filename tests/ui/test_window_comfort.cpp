// Every catalogue window on a 1366 x 768 laptop screen (and at 200 %), the keyboard of a
// tool window, the focus and failed-check frames, and the default save folder.
#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QPlainTextEdit>
#include <QProcess>
#include <QScreen>
#include <QScrollArea>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "app/main_window.h"
#include "app/tool_catalogue.h"
#include "core/ui/keyboard.h"
#include "core/ui/live_preview.h"
#include "core/ui/operations.h"
#include "core/ui/screen_fit.h"
#include "core/ui/services.h"
#include "core/ui/skin.h"
#include "core/ui/tool_window.h"
#include "tests/support/recording_services.h"
#include "tests/support/user_folders.h"
#include "tests/support/window_driver.h"

using namespace velmora;
using namespace velmora::ui;
using test::clipboard;
using test::control;

namespace {

// A preview surface that drops each page handed to it, so the fit checks can open the preview pane
// and measure its effect on the layout without rendering anything.
class BlankSurface : public PreviewSurface {
 public:
  using PreviewSurface::PreviewSurface;
  void showPage(const QString&, ShopColumn) override {}
};

// Where a control can be brought into view: inside the window, or inside a scroll area
// that lies inside the window.
bool reachable(QWidget* window, QWidget* c) {
  // Climbs the parents up to the window. The first scroll area met takes the control's place and
  // the question is asked again for it, so nested scroll areas are tested from the inside out and
  // the control's own position within one does not count.
  for (QWidget* p = c->parentWidget(); p && p != window; p = p->parentWidget())
    if (auto* area = qobject_cast<QScrollArea*>(p)) return reachable(window, area);
  // Reached only when no scroll area lies between the control and the window. mapTo needs the
  // window to be an ancestor of the control. The test allows one pixel on each side: a control
  // starting at x = -1 still passes, one at x = -2 does not.
  const QRect at(c->mapTo(window, QPoint(0, 0)), c->size());
  return window->rect().adjusted(-1, -1, 1, 1).contains(at);
}

QString describe(const QSize& s) { return QStringLiteral("%1 x %2").arg(s.width()).arg(s.height()); }

}  // namespace

// Qt Test runs each private slot as one test. The same program also runs as a child at 200 %,
// marked by VELMORA_FIT_CHILD; the slots that test for that variable skip themselves there, which
// leaves the fit check to run at both scales.
class WindowComfortTest : public QObject {
  Q_OBJECT

  test::WindowDriver driver_;

  // Opens every built window, with its preview pane closed and open, and lists each way it
  // fails to fit the screen.
  QStringList misfits() {
    QStringList out;
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // Size and position are judged separately: room limits how large a frame may be, while screen
    // limits where it may lie, so a small enough window can still be listed as off the screen.
    const QSize room = roomFor(screen);
    for (const CatalogueEntry& e : toolCatalogue()) {
      if (!e.factory || e.page < 1) continue;
      ToolWindow* w = driver_.open(e.button);
      QCoreApplication::processEvents();
      // Adds to the list instead of failing at once, so one run reports the misfits of the whole
      // catalogue. The state text tells apart the three measurements of the same window.
      auto check = [&](const char* state) {
        // Lets pending layout and resize events run first; otherwise the frame could be measured
        // at its size from before the pane was switched.
        QCoreApplication::processEvents();
        const QRect frame = w->frameGeometry();
        const QString name = QString::fromUtf8(e.title) + QLatin1Char(' ') + QLatin1String(state);
        if (frame.width() > room.width() || frame.height() > room.height())
          out << name + QStringLiteral(": frame ") + describe(frame.size());
        if (!screen.contains(frame)) out << name + QStringLiteral(": off the screen");
        for (QWidget* c : w->findChildren<QWidget*>()) {
          // isVisibleTo leaves out controls hidden within the window, which nobody needs to reach
          // in this state. isWindow leaves out children that are top-level windows with a place of
          // their own.
          if (!c->isVisibleTo(w) || c->isWindow()) continue;
          // Only controls that a user clicks or types in must be reachable; labels and plain
          // containers may be cut off without being listed.
          if (!qobject_cast<QAbstractButton*>(c) && !qobject_cast<QLineEdit*>(c) && !qobject_cast<QPlainTextEdit*>(c) &&
              !qobject_cast<QComboBox*>(c))
            continue;
          if (!reachable(w, c)) out << name + QStringLiteral(": unreachable ") + c->objectName();
        }
      };
      check("(预览关闭)");
      // The window is measured again after the pane closes, which catches one that grew for the
      // preview and did not come back to a fitting size.
      if (auto* preview = w->findChild<LivePreview*>()) {
        preview->setOpen(true);
        check("(预览打开)");
        preview->setOpen(false);
        check("(预览再关闭)");
      }
      w->close();
      test::WindowDriver::closeTools();
    }
    return out;
  }

 private slots:
  void initTestCase() {
    // Sends the standard writable locations to Qt's test folders, so the run leaves the user's own
    // settings and data alone.
    QStandardPaths::setTestModeEnabled(true);
    // Must be in place before a test opens a window, since the fit checks open the preview panes.
    LivePreview::setSurfaceFactory([](QWidget* parent) { return new BlankSurface(parent); });
  }
  void cleanupTestCase() { LivePreview::setSurfaceFactory({}); }

  void everyWindowFitsALaptopScreen() {
    test::ScopedRecorder rec;
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    // Sizes here are in logical pixels: a ratio of 1 expects 1366 x 768, a ratio of 2 expects 683
    // x 384. Checking this first keeps the fit results from being measured against some other
    // screen.
    QCOMPARE(screen, QSize(1366, 768) / QGuiApplication::primaryScreen()->devicePixelRatio());
    const QStringList bad = misfits();
    QVERIFY2(bad.isEmpty(), qPrintable(bad.join(QLatin1Char('\n'))));
  }

  void everyWindowFitsAtDoubleScale() {
    // Keeps a child that reaches this slot from starting a further child.
    if (qEnvironmentVariableIsSet("VELMORA_FIT_CHILD")) QSKIP("this run is the one at 200 %");
    // The scale factor is read once when the program starts: the same checks run in a
    // second copy of this program.
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("2"));
    env.insert(QStringLiteral("VELMORA_FIT_CHILD"), QStringLiteral("1"));
    child.setProcessEnvironment(env);
    // Joins the child's error output to its normal output, so readAll below can put both into the
    // failure message.
    child.setProcessChannelMode(QProcess::MergedChannels);
    // Naming one slot limits the child to it, though initTestCase and cleanupTestCase still run
    // around it. The child inherits the platform string that main has set; it starts with
    // "offscreen", so the child writes a screen file of its own.
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("everyWindowFitsALaptopScreen")});
    // Allows four minutes; a timeout or a child that could not start gives false.
    QVERIFY(child.waitForFinished(240000));
    // The child's main returns the result of qExec, which is 0 only when no test failed.
    QVERIFY2(child.exitCode() == 0, child.readAll().constData());
  }

  void keyboardOfAToolWindow() {
    if (qEnvironmentVariableIsSet("VELMORA_FIT_CHILD")) QSKIP("keyboard checks run once");
    test::ScopedRecorder rec;
    ToolWindow* w = driver_.open("通用全屏代码按钮");
    auto* width = control<QLineEdit>(w, "宽度编辑框");
    auto* height = control<QLineEdit>(w, "高度编辑框");
    auto* content = control<QPlainTextEdit>(w, "全屏代码内容编辑框");
    auto* generate = control<QAbstractButton>(w, "点击生成按钮1");
    // The test sets no main action on this window, so the generate button has to be found without
    // its help.
    QCOMPARE(mainAction(w), generate);

    // Tab leaves the code box; Ctrl+Tab types a tab into it.
    content->setFocus();
    content->setPlainText("<p>");
    content->moveCursor(QTextCursor::End);
    QTest::keyClick(content, Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(content->toPlainText(), QStringLiteral("<p>\t"));
    QCOMPARE(QApplication::focusWidget(), content);
    QTest::keyClick(content, Qt::Key_Tab);
    QCOMPARE(content->toPlainText(), QStringLiteral("<p>\t"));
    QVERIFY(QApplication::focusWidget() != content);

    // Enter in a single-line field runs the main action: its checks and its delivery.
    width->setFocus();
    // The width is still empty, so the message asking for it shows that Enter went through the
    // generate button's checks.
    QTest::keyClick(width, Qt::Key_Return);
    QCOMPARE(rec->lastMessage(), QStringLiteral("请输入宽度"));
    width->setText("950");
    height->setText("500");
    content->setPlainText("<img src=\"a.jpg\">");
    height->setFocus();
    // The keypad's Enter is a different key code from Return, and it is sent from the other field,
    // so both keys and both fields are covered.
    QTest::keyClick(height, Qt::Key_Enter, Qt::KeypadModifier);
    QVERIFY(clipboard().contains("width:950px"));

    // Escape closes the window by its close button's road.
    QPointer<ToolWindow> guard(w);
    width->setFocus();
    QTest::keyClick(width, Qt::Key_Escape);
    // A deleteLater is normally carried out only once control returns to the event loop.
    // Delivering it here lets the guard pointer turn null before the next line looks at it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(guard.isNull());
  }

  void anExplicitMainActionWinsAndSeveralMarkedOnesRunNothing() {
    if (qEnvironmentVariableIsSet("VELMORA_FIT_CHILD")) QSKIP("keyboard checks run once");
    ToolWindow w;
    auto* field = new QLineEdit(&w);
    auto* first = new QPushButton(QStringLiteral("一"), &w);
    auto* second = new QPushButton(QStringLiteral("二"), &w);
    // No layout places these children, so the buttons are moved below the field by hand to keep
    // them from overlapping.
    first->move(0, 30);
    second->move(0, 60);
    first->setProperty("primary", true);
    second->setProperty("primary", true);
    int firstRuns = 0, secondRuns = 0;
    connect(first, &QAbstractButton::clicked, [&] { ++firstRuns; });
    connect(second, &QAbstractButton::clicked, [&] { ++secondRuns; });
    w.show();
    QApplication::setActiveWindow(&w);
    // Keyboard focus depends on the window being active; without this wait the setFocus below
    // might not take effect before the key is sent.
    QVERIFY(QTest::qWaitForWindowActive(&w));
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(firstRuns + secondRuns, 0);  // two marked buttons: Enter cannot tell which
    // The explicit choice settles the tie although both buttons keep their "primary" mark.
    setMainAction(&w, second);
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(secondRuns, 1);
    second->setEnabled(false);  // a running job: Enter starts nothing
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(secondRuns, 1);
    QCOMPARE(firstRuns, 0);
  }

  void focusUsesTheAccentAndAFailedCheckIsRed() {
    if (qEnvironmentVariableIsSet("VELMORA_FIT_CHILD")) QSKIP("runs once");
    test::ScopedRecorder rec;
    ToolWindow* w = driver_.open("通用全屏代码按钮");
    auto* width = control<QLineEdit>(w, "宽度编辑框");
    // Samples the middle of the top pixel row, which belongs to the frame and stays clear of the
    // corners: a grab 120 pixels wide is read at x = 60, y = 0.
    const auto frameColour = [](QWidget* field) {
      QImage shot = field->grab().toImage();
      return shot.pixelColor(shot.width() / 2, 0);
    };
    width->setFocus();
    QCoreApplication::processEvents();
    QCOMPARE(frameColour(width), kAccentColour);
    // The width is empty and already has the focus, so the next colour check also shows that red
    // wins over the accent.
    control<QAbstractButton>(w, "点击生成按钮1")->click();
    QCOMPARE(rec->lastMessage(), QStringLiteral("请输入宽度"));
    QCoreApplication::processEvents();
    QCOMPARE(frameColour(width), kFailedColour);
    QTest::keyClicks(width, "9");  // the first edit takes the red away
    QCoreApplication::processEvents();
    QCOMPARE(frameColour(width), kAccentColour);
    w->close();
  }

  void messageBoxesSitOverTheirWindowInTheSkin() {
    if (qEnvironmentVariableIsSet("VELMORA_FIT_CHILD")) QSKIP("runs once");
    ToolWindow* w = driver_.open("通用全屏代码按钮");
    QWidget* parent = nullptr;
    QAbstractButton* ok = nullptr;
    int offCentre = -1;
    // showMessage blocks until the box is closed, so the timer is set beforehand and fires inside
    // the box's own event loop. Results go into the outer variables because a QVERIFY in the
    // lambda leaves only the lambda; if no box is found, parent stays null and offCentre stays -1,
    // and the checks below fail.
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      parent = box->parentWidget();
      ok = box->button(QMessageBox::Ok);
      QVERIFY(ok->icon().isNull());
      QVERIFY(ok->property("primary").toBool());
      QCOMPARE(ok->text(), QStringLiteral("确定"));
      // Adds the horizontal and vertical distances between the centres: 10 and 12 give 22, which
      // passes the limit below, while 12 and 12 give 24, which does not.
      offCentre = (box->frameGeometry().center() - w->frameGeometry().center()).manhattanLength();
      // Ends the modal loop, which lets showMessage return.
      box->accept();
    });
    services().showMessage(QStringLiteral("生成成功！"), QStringLiteral("信息："), MessageIcon::None);
    QCOMPARE(parent, w);
    QVERIFY(ok);
    QVERIFY2(offCentre >= 0 && offCentre < 24, qPrintable(QString::number(offCentre)));
    w->close();
  }

  void defaultSaveFolderIsTheDesktopThatExists() {
    if (qEnvironmentVariableIsSet("VELMORA_FIT_CHILD")) QSKIP("runs once");
    test::ScopedUserFolders home;
    QVERIFY(home.ok());
    struct Case { const char* make; const char* want; };
    // The cases build on each other in one home folder, so their order matters. With neither
    // folder the home itself is expected, then 图片 once it exists, and finally 桌面, which must win
    // although 图片 is still there.
    const Case cases[] = {{nullptr, ""}, {"图片", "图片/"}, {"桌面", "桌面/"}};
    for (const Case& c : cases) {
      if (c.make) QVERIFY(home.make(QString::fromUtf8(c.make)));
      QCOMPARE(defaultSaveFolder(), home.home() + QLatin1Char('/') + QString::fromUtf8(c.want));
    }
  }
};

int main(int argc, char** argv) {
  // A laptop screen with a window manager's frames on the offscreen platform (a real
  // display, such as an Xvfb of 1366 x 768, is taken as it is).
  QTemporaryDir dir;
  const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
  // Only an unset or offscreen platform gets the made-up screen. Its dpr of 1 leaves the ratio to
  // QT_SCALE_FACTOR, which is how the child reaches 2.
  if (platform.isEmpty() || platform.startsWith("offscreen")) {
    const QString config = dir.filePath(QStringLiteral("screen.json"));
    QFile f(config);
    if (!f.open(QIODevice::WriteOnly)) return 2;
    f.write(R"({"windowFrameMargins": true, "screens": [{"name": "laptop", "x": 0, "y": 0, "width": 1366,)"
            R"( "height": 768, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    // Flushes the file to disk before the platform plugin reads it. The temporary folder lives
    // until main ends, so the file outlasts the application object.
    f.close();
    // Has to happen before QApplication is constructed, because the platform is chosen there.
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toUtf8());
  }
  QApplication app(argc, argv);
  applySkin(app);
  WindowComfortTest t;
  return QTest::qExec(&t, argc, argv);
}

#include "test_window_comfort.moc"
