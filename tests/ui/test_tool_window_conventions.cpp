// The conventions every tool window shares, on a small window built here.
#include <QBuffer>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QtTest>

#include "app/main_window.h"
#include "core/settings.h"
#include "core/ui/event_hook.h"
#include "core/ui/job.h"
#include "core/ui/live_preview.h"
#include "core/ui/network_job.h"
#include "core/ui/picture_loader.h"
#include "core/ui/operations.h"
#include "core/ui/tool_window.h"
#include "tests/support/recording_services.h"
#include "tests/support/server/fixture_server.h"

using namespace velmora;
using namespace velmora::ui;

namespace {

// A small tool window with one control for each convention under test. The constructor creates the
// controls and then hands them to the ToolWindow helpers, and the using declarations let the tests
// call the base class's helpers directly.
class SampleTool : public ToolWindow {
 public:
  SampleTool() {
    auto* layout = new QVBoxLayout(this);
    tabs = new QTabWidget(this);
    auto* first = new QWidget;
    auto* second = new QWidget;
    // The pages are created without a parent; addTab() takes ownership of them.
    tabs->addTab(first, "1");
    tabs->addTab(second, "2");
    field = new QLineEdit(first);
    // Messages and focusControl() find a field by this object name, so the tests refer to it by
    // the same text.
    field->setObjectName("字段");
    hidden = new QLineEdit(second);
    hidden->setObjectName("第二页字段");
    code = new QPlainTextEdit(this);
    image = new QLineEdit(this);
    colour = new QLineEdit(this);
    picker = new QPushButton("颜色", this);
    folder = new QLineEdit(this);
    choose = new QPushButton("选择", this);
    link = new QLabel("查看使用教程", this);
    example = new QLabel("查看示例", this);
    run = new QPushButton("开始", this);
    for (QWidget* w : std::initializer_list<QWidget*>{tabs, code, image, colour, picker, folder, choose, link, example, run})
      layout->addWidget(w);
    // The helpers run after every control exists, since each works on controls already created in
    // this window.
    applyFieldConventions();
    requireCodeOnChange(code);
    requireAddressOnChange(image);
    pairColourPicker(picker, colour);
    setupFolderChooser(choose, folder, "选择保存图片路径");
    // This name and the one on the next line are keys in the "addresses" settings. Tests that use
    // them install the settings before building the window.
    setupTutorialLink(link, "tutorial_sample");
    setupExampleLabel(example, "example_sample");
  }
  using ToolWindow::ensureFolder;
  using ToolWindow::focusControl;
  using ToolWindow::runJob;
  using ToolWindow::setupSpacingBox;
  QTabWidget* tabs;
  QLineEdit *field, *hidden, *image, *colour, *folder;
  QPlainTextEdit* code;
  QPushButton *picker, *choose, *run;
  QLabel *link, *example;
};

// A generator wired by setupGenerator: a field, its button and an output box. The
// generation refuses an empty field and records the thread it ran on.
class SampleGenerator : public ToolWindow {
 public:
  // The options arrive as a function because they may refer to controls that exist only once the
  // constructor has made them. It is called while the arguments of setupGenerator() are being
  // evaluated, so it may use `field`, `button` and `output`, but `preview` is not set yet.
  explicit SampleGenerator(std::function<GeneratorOptions(SampleGenerator*)> options = {}) {
    auto* layout = new QVBoxLayout(this);
    field = new QLineEdit(this);
    field->setObjectName("内容");
    button = new QPushButton("生成", this);
    output = new QPlainTextEdit(this);
    for (QWidget* w : std::initializer_list<QWidget*>{field, button, output}) layout->addWidget(w);
    preview = setupGenerator(
        button,
        [this]() -> Generation {
          // This outer step reads the widget. The closure it returns holds its own copy of the
          // text and a share of `ranOn`, touches no widget, and can therefore run on another
          // thread.
          ++prepared;
          return [text = utf8(field->text()), ranOn = ranOn] {
            *ranOn = QThread::currentThread();
            // "内容" is the object name given to the field above, which is how the refusal finds the
            // control to focus.
            if (text.empty()) return Outcome::invalid("内容", "请输入内容");
            return Outcome::deliver("<p>" + text + "</p>", "复制成功！");
          };
        },
        options ? options(this) : GeneratorOptions{});
  }
  QLineEdit* field;
  QPushButton* button;
  QPlainTextEdit* output;
  LivePreview* preview;
  // Counts every prepare, whether the button or an open preview pane asked for it.
  int prepared = 0;
  // Atomic because the generation may write it on a worker thread while the test reads it. Shared
  // so that a generation still running when the window goes has somewhere to write.
  std::shared_ptr<std::atomic<QThread*>> ranOn = std::make_shared<std::atomic<QThread*>>(nullptr);
};

// Keeps nothing: the pane only needs somewhere to put its page.
class NullSurface : public PreviewSurface {
 public:
  using PreviewSurface::PreviewSurface;
  void showPage(const QString&, ShopColumn) override {}
};

}  // namespace

// Each case builds the small windows it needs. There is no init() or cleanup() here, so a case
// that changes the settings or the surface factory puts them back itself. Several windows are
// created with new and never deleted by the test, because closing a tool window schedules its
// deletion.
class ConventionsTest : public QObject {
  Q_OBJECT
 private slots:
  // The number holds red in its lowest byte, so the byte pairs are reversed for the text. 0x0080FF
  // has red FF, green 80 and blue 00, and becomes #FF8000.
  void colourToHexReversesPairs() {
    struct Case { unsigned value; const char* want; };
    const Case cases[] = {{0, "#000000"}, {0xFFFFFF, "#FFFFFF"}, {0x0000FF, "#FF0000"},
                          {0x0080FF, "#FF8000"}, {0xFF0000, "#0000FF"}, {0x123456, "#563412"}};
    for (const Case& c : cases) QCOMPARE(colourToHex(c.value), QString(c.want));
    // QColor names its parts, so nothing is reversed here: 255, 128, 0 gives the same #FF8000.
    QCOMPARE(colourToHex(QColor(255, 128, 0)), QStringLiteral("#FF8000"));
  }

  // A refused entry causes a message and empties the field. The two checks are opposites: the code
  // box insists on markup, and the address field refuses it.
  void codeAndAddressChecksOnChange() {
    test::ScopedRecorder rec;
    SampleTool w;
    w.code->setPlainText("<p>ok</p>");
    QVERIFY(rec->messages.isEmpty());
    w.code->setPlainText("no tags");
    QCOMPARE(rec->lastMessage(), QStringLiteral("亲，这里放代码形式内容哦！！"));
    QVERIFY(w.code->toPlainText().isEmpty());
    w.image->setText("<img src=x>");
    QCOMPARE(rec->lastMessage(), QStringLiteral("请输入图片地址哦~"));
    QCOMPARE(rec->lastTitle(), QStringLiteral("内容出错！"));
    QVERIFY(w.image->text().isEmpty());
    w.image->setText("https://img.example/a.jpg");
    QCOMPARE(w.image->text(), QStringLiteral("https://img.example/a.jpg"));
  }

  // Answers are queued in the recorder before each click. A click that finds no queued answer acts
  // as a cancelled dialog.
  void pickersAndFolders() {
    test::ScopedRecorder rec;
    SampleTool w;
    QVERIFY(w.folder->text() == defaultSaveFolder());
    QVERIFY(w.folder->text().endsWith('/'));
    rec->colourAnswers.enqueue(QColor(255, 0, 0));
    QTest::mouseClick(w.picker, Qt::LeftButton);
    QCOMPARE(w.colour->text(), QStringLiteral("#FF0000"));
    QTest::mouseClick(w.picker, Qt::LeftButton);  // cancelled: the field keeps its colour
    QCOMPARE(w.colour->text(), QStringLiteral("#FF0000"));
    rec->folderAnswers.enqueue("  /tmp/pictures  ");
    QTest::mouseClick(w.choose, Qt::LeftButton);
    // The blanks around the chosen path are trimmed.
    QCOMPARE(w.folder->text(), QStringLiteral("/tmp/pictures"));
    QCOMPARE(rec->folderPrompts.last(), QStringLiteral("选择保存图片路径"));
    QTest::mouseClick(w.choose, Qt::LeftButton);  // cancelled: the field is emptied
    QVERIFY(w.folder->text().isEmpty());
    rec->folderAnswers.enqueue("/tmp/chosen");
    // With an empty field, ensureFolder() shows the message and fills in the chosen folder, yet
    // still returns false. The action that asked is meant to be started again, and the next call
    // finds the field filled and returns true.
    QVERIFY(!w.ensureFolder(w.folder, "选择保存图片路径"));
    QCOMPARE(rec->lastMessage(), QStringLiteral("目录不能为空，请点击选择目录"));
    QCOMPARE(w.folder->text(), QStringLiteral("/tmp/chosen"));
    QVERIFY(w.ensureFolder(w.folder, "选择保存图片路径"));
  }

  void linksOpenOnlyConfiguredWebAddresses() {
    test::ScopedRecorder rec;
    Settings saved = settings();
    Settings s = saved;
    s.ini.setValue("addresses", "tutorial_sample", "https://help.example/t1");
    // Configured, but not a web address, so the click on the example label must open nothing.
    s.ini.setValue("addresses", "example_sample", "javascript:alert(1)");
    setSettings(s);
    SampleTool w;
    emit w.link->linkActivated("#");
    QTest::mouseClick(w.example, Qt::LeftButton);
    QCOMPARE(rec->openedUrls, QStringList{"https://help.example/t1"});
    // The tutorial link flashes on a 100 ms timer.
    auto* timer = w.link->findChild<QTimer*>();
    QVERIFY(timer && timer->isActive());
    QCOMPARE(timer->interval(), 100);
    setSettings(saved);
  }

  // A control on a tab page that is not showing cannot take the focus, so focusControl() has to
  // switch pages first. The true argument also asks for the field to be emptied.
  void focusShowsTheHiddenPageFirst() {
    SampleTool w;
    w.show();
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.hidden->setText("x");
    w.focusControl("第二页字段", true);
    QCOMPARE(w.tabs->currentIndex(), 1);
    QVERIFY(w.hidden->text().isEmpty());
    QCOMPARE(QApplication::focusWidget(), w.hidden);
  }

  // The first half checks the order of posted steps and the button's state during a job. The
  // second closes the window under a running job.
  void jobsReportInOrderAndStopWithTheWindow() {
    auto* w = new SampleTool;
    QStringList seen;
    bool done = false;
    // The work runs beside the GUI, but the posted steps run on the GUI thread, so `seen` needs no
    // lock. Each step copies `i`, because the loop has moved on by the time it runs.
    w->runJob(w->run, "运行中...", [&seen](JobContext& ctx) {
      for (int i = 0; i < 50; ++i) ctx.post([&seen, i] { seen << QString::number(i); });
    }, [&done] { done = true; });
    QVERIFY(!w->run->isEnabled());
    QCOMPARE(w->run->text(), QStringLiteral("运行中..."));
    QTRY_VERIFY(done);
    // All 50 steps have run by the time the finishing step sets `done`.
    QCOMPARE(seen.size(), 50);
    for (int i = 0; i < 50; ++i) QCOMPARE(seen[i], QString::number(i));
    QVERIFY(w->run->isEnabled());
    QCOMPARE(w->run->text(), QStringLiteral("开始"));

    // Closing the window cancels the job; nothing reaches the destroyed window.
    std::atomic<bool> sawCancel{false};
    std::atomic<bool> finished{false};
    // Loops until it is cancelled, so it can end only if closing the window cancels it. It refers
    // to locals of this case, which is why the case must not return before the job has ended.
    w->runJob(w->run, "运行中...", [&](JobContext& ctx) {
      while (!ctx.cancelled()) QThread::msleep(5);
      sawCancel = true;
      // Posted after cancellation. It must be dropped, because by the time it could run `w` may
      // point to a destroyed window.
      ctx.post([w] { w->run->setText("never"); });
      finished = true;
    });
    w->close();
    // A deferred deletion normally waits for the event loop. Sending it now destroys the window at
    // a known point.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTRY_VERIFY(finished.load());
    QVERIFY(sawCancel.load());
    // Gives a step that was wrongly kept in the queue the chance to run and be noticed.
    QCoreApplication::processEvents();
    waitForJobs();
  }

  void typedJobsHandBackTheirResultAndNothingAfterClose() {
    test::ScopedRecorder rec;
    auto* w = new SampleTool;
    w->show();
    std::optional<int> got;
    // The template argument is the type of the work's result, which is passed as a value to the
    // finishing step on the GUI thread.
    w->runJob<int>(w->run, "运行中...", [](JobContext&) { return 42; }, [&got](int v) { got = v; });
    QTRY_VERIFY(got.has_value());
    QCOMPARE(*got, 42);

    // The window closes while the finishing step is already queued: the step must not
    // show a message or change the clipboard.
    QGuiApplication::clipboard()->setText("kept");
    // Holds the work back until the test releases it, so the moment when the finishing step is
    // queued is under control.
    std::atomic<bool> release{false};
    w->runJob<int>(
        w->run, "运行中...",
        [&release](JobContext&) {
          while (!release) QThread::msleep(1);
          return 1;
        },
        [](int) {
          showMessage("请检查是否输入正确");
          QGuiApplication::clipboard()->setText("changed");
        });
    release = true;
    waitForJobs();  // the finishing step now sits in the event queue
    // Closed before any events are processed. The finishing step is therefore delivered to a
    // window that is already closed, which is the moment this case is about.
    w->close();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(rec->messages.isEmpty());
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
  }

  // The window's handler hears every report, in order, before the result; a closed
  // window hears nothing more.
  void progressReachesTheHandlerInOrderBeforeTheResult() {
    auto* w = new SampleTool;
    QList<int> seen;
    std::optional<int> result;
    // Starts at -1 so that a finishing step that never ran cannot be taken for one that saw no
    // reports.
    qsizetype seenAtFinish = -1;
    w->runJob<int, int>(
        w->run, "运行中...",
        [](const Progress<int>& progress) {
          for (int i = 1; i <= 300; ++i) progress.report(i);
          return 300;
        },
        [&seen](int v) { seen << v; },
        [&](int r) {
          result = r;
          // Sampled inside the finishing step. Counting afterwards would not show whether a report
          // arrived later than the result.
          seenAtFinish = seen.size();
        });
    QTRY_VERIFY(result.has_value());
    QCOMPARE(seenAtFinish, 300);
    // Reports start at 1 and positions at 0, so position 0 holds 1 and position 299 holds 300.
    for (int i = 0; i < 300; ++i) QCOMPARE(seen[i], i + 1);

    std::atomic<bool> release{false};
    QList<int> late;
    bool finished = false;
    w->runJob<int, int>(
        w->run, "运行中...",
        [&release](const Progress<int>& progress) {
          while (!release) QThread::msleep(1);
          progress.report(1);
          return 0;
        },
        [&late](int v) { late << v; }, [&finished](int) { finished = true; });
    // The order here is the test: close, destroy, and only then release the work. Both the report
    // and the result are therefore produced when there is no window left to hear them.
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    release = true;
    waitForJobs();
    QCoreApplication::processEvents();
    QVERIFY(late.isEmpty());
    QVERIFY(!finished);
  }

  // The address-checking form refuses before any job starts; the fetching form's work
  // gets an extraction on the settings of the moment, cancel flag included.
  void networkJobChecksTheAddressThenFetches() {
    test::ScopedRecorder rec;
    test::FixtureServer server;
    server.on("/page", [](const httplib::Request&, httplib::Response& res) { res.set_content("<p>页面</p>", "text/html; charset=utf-8"); });
    setSettings(server.settingsFor({"shop.test"}));
    SampleTool w;
    struct Case {
      const char* typed;
      bool starts;
    } cases[] = {{"", false}, {"ftp://shop.test/page", false}, {"shop.test/page", true}};
    for (const Case& c : cases) {
      rec->messages.clear();
      // Declared inside the loop and captured by reference, so a started round must wait for its
      // result before it ends.
      std::optional<std::string> got;
      std::string fetchedUrl;
      // Returns at once and tells whether a job was started. "字段" is the object name of the field
      // that a refusal refers to.
      const bool started = runNetworkJob<std::string>(
          w, w.run, "获取中...", "字段", c.typed, "请输入地址",
          [&fetchedUrl](const Extraction& extraction, const std::string& url, JobContext&) {
            fetchedUrl = url;
            // A missing cancel flag is reported through the result text, so it surfaces as a
            // mismatch when the texts are compared on the test's own thread.
            return extraction.cancelFlag() ? extraction.page(url).text.str() : std::string("no cancel flag");
          },
          [&got](std::string text) { got = std::move(text); });
      QCOMPARE(started, c.starts);
      if (!c.starts) {
        // One message and a button that is still enabled show that the refusal came before any
        // job.
        QCOMPARE(rec->messages.size(), 1);
        QVERIFY(w.run->isEnabled());
        continue;
      }
      QVERIFY(rec->messages.isEmpty());
      QTRY_VERIFY(got.has_value());
      QCOMPARE(fetchedUrl, std::string("http://shop.test/page"));
      QCOMPARE(QString::fromStdString(*got), QStringLiteral("<p>页面</p>"));
    }
    // Back to default settings, so that later cases do not point to a server that no longer
    // exists.
    setSettings(Settings{});
  }

  void spacingBoxTurnsEditableForCustom() {
    SampleTool w;
    auto* box = new QComboBox(&w);
    box->addItems({"10", "20", "自定义"});
    w.setupSpacingBox(box);
    w.show();
    box->setCurrentIndex(2);
    // QComboBox sends activated only for a choice made by the user, not for setCurrentIndex(), so
    // the test emits it.
    emit box->activated(2);
    QVERIFY(box->isEditable());
    // The word for "custom" is cleared away so that it cannot be taken for a spacing value.
    QVERIFY(box->currentText().isEmpty());
    box->setEditText("15");
    QCOMPARE(box->currentText(), QStringLiteral("15"));
    box->setCurrentIndex(1);
    emit box->activated(1);
    // Choosing a listed value locks the box again and replaces the typed 15.
    QVERIFY(!box->isEditable());
    QCOMPARE(box->currentText(), QStringLiteral("20"));
  }

  // Starts a slow request and then a quick one, and checks that only the newer picture is
  // reported. After that, each kind of bad address must give one failure and no picture.
  void pictureLoaderNewestWinsAndFailuresKeepNothing() {
    test::FixtureServer server;
    // A picture made here; a slow one answered after the quick one was asked for.
    QImage red(30, 20, QImage::Format_RGB32);
    red.fill(Qt::red);
    QByteArray png;
    // The picture is encoded in memory, so the case needs no image file on disk.
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    red.save(&buf, "PNG");
    const std::string bytes = png.toStdString();
    server.on("/quick.png", [bytes](const httplib::Request&, httplib::Response& res) {
      res.set_content(bytes, "image/png");
    });
    server.on("/slow.png", [](const httplib::Request&, httplib::Response& res) {
      std::this_thread::sleep_for(std::chrono::milliseconds(400));
      // 5 by 5 pixels against the other picture's 30 by 20, so the size alone tells which answer
      // came through.
      QImage blue(5, 5, QImage::Format_RGB32);
      blue.fill(Qt::blue);
      QByteArray b;
      QBuffer out(&b);
      out.open(QIODevice::WriteOnly);
      blue.save(&out, "PNG");
      res.set_content(b.toStdString(), "image/png");
    });
    server.on("/junk.png", [](const httplib::Request&, httplib::Response& res) { res.set_content("not a picture", "image/png"); });
    setSettings(server.settingsFor({"pictures.test"}));

    // Declared before the loader, so it outlives it.
    QObject owner;
    PictureLoader loader(&owner);
    QList<QSize> sizes;
    QStringList failures;
    QObject::connect(&loader, &PictureLoader::loaded, [&](const QImage& p, const QByteArray&) { sizes << p.size(); });
    QObject::connect(&loader, &PictureLoader::failed, [&](const QString& why) { failures << why; });

    loader.load("http://pictures.test/slow.png");
    loader.load("pictures.test/quick.png");  // no scheme typed: http is assumed
    QTRY_COMPARE(sizes.size(), 1);
    QCOMPARE(sizes[0], QSize(30, 20));
    // Longer than the slow handler's 400 ms, so the late answer has had time to arrive before the
    // count is checked again.
    QTest::qWait(600);  // the slow answer arrives and is dropped
    QCOMPARE(sizes.size(), 1);
    QVERIFY(!loader.busy());

    const char* bad[] = {"http://pictures.test/junk.png", "http://pictures.test/status/404", "http://pictures.test/empty",
                         "ftp://pictures.test/a.png"};
    for (const char* address : bad) {
      failures.clear();
      loader.load(address);
      // Exactly one failure per load. The list is cleared each round, so an earlier failure cannot
      // satisfy this.
      QTRY_COMPARE(failures.size(), 1);
      QCOMPARE(sizes.size(), 1);
    }
    QVERIFY(failures[0].contains(QStringLiteral("http")));  // the last one: not fetched at all
    setSettings(Settings{});
  }

  void closingLeavesOrRestoresTheMainWindow() {
    MainWindow main;
    main.show();
    for (bool restores : {false, true}) {
      // Minimised again in each round, so the second round does not depend on how the first one
      // left the window.
      main.showMinimized();
      auto* w = new SampleTool;
      w->setRestoresMainWindow(restores);
      w->show();
      w->close();
      QCoreApplication::processEvents();
      // With restoring off the main window stays minimised; with it on, closing the tool brings it
      // back.
      QCOMPARE(main.isMinimized(), !restores);
    }
  }

  void copyToClipboardReplacesAndSays() {
    test::ScopedRecorder rec;
    QGuiApplication::clipboard()->setText("old");
    copyToClipboard("new", "复制成功！");
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("new"));
    QCOMPARE(rec->lastMessage(), QStringLiteral("复制成功！"));
    QCOMPARE(rec->lastTitle(), QString());
    // The default title applies when only the text is given; the copy message above passes its
    // own.
    showMessage("x");
    QCOMPARE(rec->lastTitle(), QStringLiteral("信息："));
  }

  // The button and the pane share one prepare step but treat its outcome differently. The pane
  // shows a refusal inside itself, while the button shows a message and moves the focus.
  void aGeneratorButtonAndItsPaneRunTheSamePrepare() {
    test::ScopedRecorder rec;
    // Installed before the generator window is built, so the pane gets this surface. The factory
    // is shared by the whole process, which is why it is cleared at the end.
    LivePreview::setSurfaceFactory([](QWidget* parent) { return new NullSurface(parent); });
    auto* w = new SampleGenerator([](SampleGenerator* g) { return GeneratorOptions().showIn(g->output); });
    w->show();
    QApplication::setActiveWindow(w);
    QVERIFY(QTest::qWaitForWindowActive(w));
    // Attached before the pane opens, so that its first update is not missed.
    QSignalSpy shown(w->preview, &LivePreview::updated);
    w->preview->setOpen(true);
    QVERIFY(shown.wait(5000));
    QCOMPARE(w->preview->shownMessage(), QStringLiteral("请输入内容"));

    // A refusal: its message and its focus, at once, on the GUI thread.
    QTest::mouseClick(w->button, Qt::LeftButton);
    QCOMPARE(rec->lastMessage(), QStringLiteral("请输入内容"));
    QCOMPARE(QApplication::focusWidget(), w->field);
    // Without offThread() the generation runs inside the click, on the thread that called it.
    QCOMPARE(w->ranOn->load(), QThread::currentThread());

    w->field->setText("甲乙");
    // Typing alone refreshes the pane. Waiting for that refresh first means the pane's text is
    // current when it is compared with the clipboard.
    QVERIFY(shown.wait(5000));
    QTest::mouseClick(w->button, Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("<p>甲乙</p>"));
    QCOMPARE(w->output->toPlainText(), QStringLiteral("<p>甲乙</p>"));
    QCOMPARE(w->preview->shownText(), QGuiApplication::clipboard()->text());
    w->close();
    LivePreview::setSurfaceFactory({});
  }

  // Uses three options together: the check decides on the GUI thread, the generation runs
  // elsewhere, and the delivery hook records the kind of each outcome.
  void anOffThreadGeneratorChecksFirstAndShowsItsBusyCaption() {
    test::ScopedRecorder rec;
    std::vector<Outcome::Kind> seen;
    auto* w = new SampleGenerator([&seen](SampleGenerator* g) {
      return GeneratorOptions()
          .offThread("生成中...")
          .checkFirst([g]() -> std::optional<Outcome> {
            // The last argument asks for the named field to be emptied along with the refusal.
            if (g->field->text() == "拒绝") return Outcome::invalid("内容", "不能生成", {}, true);
            return std::nullopt;
          })
          .beforeDelivering([&seen](const Outcome& out) { seen.push_back(out.kind); });
    });
    w->show();

    // Refused by the check: delivered before the click returns, nothing prepared or run.
    w->field->setText("拒绝");
    QTest::mouseClick(w->button, Qt::LeftButton);
    QCOMPARE(rec->lastMessage(), QStringLiteral("不能生成"));
    QVERIFY(w->field->text().isEmpty());  // the refusal asked for the field to be cleared
    QCOMPARE(w->prepared, 0);
    QVERIFY(w->button->isEnabled());
    // The hook hears refusals from the early check as well as generated results.
    QCOMPARE(seen, std::vector<Outcome::Kind>{Outcome::Kind::Invalid});

    // Passed: the generation runs off the GUI thread while the button waits.
    w->field->setText("丙");
    QGuiApplication::clipboard()->setText("old");
    QTest::mouseClick(w->button, Qt::LeftButton);
    // Preparing happens within the click, because it reads the widget. Only the generation moves
    // to another thread.
    QCOMPARE(w->prepared, 1);
    QVERIFY(!w->button->isEnabled());
    QCOMPARE(w->button->text(), QStringLiteral("生成中..."));
    // The button becomes usable again only when the job is over, so the clipboard and the recorded
    // thread can be checked after this.
    QTRY_VERIFY(w->button->isEnabled());
    QCOMPARE(w->button->text(), QStringLiteral("生成"));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("<p>丙</p>"));
    QVERIFY(w->ranOn->load() != QThread::currentThread());
    QCOMPARE(seen.back(), Outcome::Kind::Delivered);
    w->close();
  }

  // A hook that returns nothing lets the event pass on, while one that returns true ends its
  // journey.
  void eventHooksConsumeOnlyWhenTheySaySo() {
    QWidget host;
    auto* field = new QLabel("标签", &host);
    host.show();
    QStringList calls;
    // Installed later, run first: the consuming hook hides the release from the other.
    onEvent(field, QEvent::MouseButtonRelease, [&calls] { calls << "first"; });
    onEvent(field, QEvent::MouseButtonRelease, [&calls](QEvent* e) {
      calls << (isLeftButton(e) ? "left" : "other");
      return isLeftButton(e);
    });
    onEvent(field, QEvent::MouseButtonPress, [&calls] { calls << "press"; });
    QTest::mouseClick(field, Qt::LeftButton);
    QTest::mouseClick(field, Qt::RightButton);
    // The left click gives "press" and "left", and the release stops there. The right click gives
    // "press" and "other", then goes on to the hook installed earlier, which adds "first".
    QCOMPARE(calls, (QStringList{"press", "left", "press", "other", "first"}));
    // The hooks go with the widget.
    QPointer<QObject> hook = field->findChild<QObject*>();
    // A QPointer turns null when its object is destroyed, so it can show that deleting the label
    // also removed the hook.
    QVERIFY(hook);
    delete field;
    QVERIFY(!hook);
  }

  // The return value tells whether the address was passed on. Only the http and https addresses go
  // through, so two are recorded for five calls.
  void openAddressOnlyWeb() {
    test::ScopedRecorder rec;
    QVERIFY(openAddress("https://a.example/x"));
    QVERIFY(openAddress("http://a.example/"));
    QVERIFY(!openAddress("file:///etc/passwd"));
    QVERIFY(!openAddress("javascript:alert(1)"));
    QVERIFY(!openAddress(""));
    QCOMPARE(rec->openedUrls.size(), 2);
  }
};

// These cases need a GUI application, since they use widgets, focus and the clipboard.
QTEST_MAIN(ConventionsTest)
#include "test_tool_window_conventions.moc"
