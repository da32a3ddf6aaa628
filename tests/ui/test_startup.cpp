// The start-up sequence against the loopback fixture server: the remote notice and its
// update dialog, the single-instance rule, the visit counter and the first category.
#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "app/main_window.h"
#include "app/startup_checks.h"
#include "app/startup_sequence.h"
#include "app/tray_controller.h"
#include "core/settings.h"
#include "core/template_store.h"
#include "core/text_util.h"
#include "tests/support/recording_services.h"
#include "tests/support/server/fixture_server.h"
#include "tests/support/temp_folder.h"

using namespace velmora;
using Result = StartupSequence::Result;

namespace {

// Builds a page as the notice reader expects it: the text is converted from UTF-8, tagged and
// masked with `key`, and set between 【 and 】. The mask byte comes from the current settings, so
// the settings must be in place before the call. A different `key` gives a well-formed page that
// the program must not accept.
std::string noticePage(const std::string& notice, const std::string& key) {
  return "<html><head><meta charset=\"utf-8\"></head><body><div class=\"post\">【" +
         tagAndMask(fromUtf8(notice), key, settings().maskByte) + "】</div></body></html>";
}

// One main window with its tray and start-up sequence, as main() builds them, and an
// environment whose process list and program end the test controls.
struct Shell {
  // The default lists the program's own name once, which is the normal case of a single running
  // copy. The list is copied into the lambda because it is asked for after the constructor has
  // returned.
  explicit Shell(std::vector<std::string> processes = {"velmora"}, std::string own = "velmora") {
    StartupEnvironment env;
    env.processNames = [processes] { return processes; };
    env.ownName = std::move(own);
    // Counts instead of ending the process, so a test can inspect the windows afterwards and tell
    // one end from two. The lambda holds `this`, so a Shell must stay where it was built.
    env.endProgram = [this] { ++ended; };
    init(std::move(env));
  }
  // For a ready-made environment. Its endProgram belongs to the caller, so `ended` stays 0 unless
  // the caller connects it.
  explicit Shell(StartupEnvironment env) { init(std::move(env)); }
  // The tray controller comes first because the sequence takes it as an argument. Nothing starts
  // here: the sequence waits for run().
  void init(StartupEnvironment env) {
    tray = new TrayController(&window);
    sequence = new StartupSequence(&window, tray, std::move(env));
    window.show();
  }
  // The spy is attached before run() so that it is listening in time. wait() returns true only for
  // a signal that arrives while it waits, so the finish must come from the event loop after run()
  // has returned. A timeout aborts the whole program.
  Result runAndWait(int timeoutMs = 15000) {
    QSignalSpy spy(sequence, &StartupSequence::finished);
    sequence->run();
    if (!spy.wait(timeoutMs)) qFatal("the start-up sequence did not finish");
    return spy.first().first().value<Result>();
  }
  QAbstractButton* button(const char* name) { return window.findChild<QAbstractButton*>(QString::fromUtf8(name)); }

  MainWindow window;
  TrayController* tray = nullptr;
  StartupSequence* sequence = nullptr;
  int ended = 0;
};

}  // namespace

// Each case gets a fresh fixture server and its own settings. The usual path is configure(), then
// serveNotice(), then a Shell and runAndWait(), after which the test checks the result, the
// windows and the list of requests the server received. That list proves the order of the steps:
// notice first, then the single-instance check, then the visit counter and the first category.
class StartupTest : public QObject {
  Q_OBJECT

  std::unique_ptr<test::FixtureServer> server;
  Settings saved;

  // Needs the running server, which supplies settings that lead the two test hosts to it. The
  // flags leave out the notice or counter address for cases that should not contact that service.
  void configure(bool notice = true, bool counter = true) {
    Settings s = server->settingsFor({"notice.test", "count.test"});
    s.ini.setValue("addresses", "notice_url", notice ? "http://notice.test/blog/post-1.html" : "");
    s.ini.setValue("addresses", "counter_url", counter ? "http://count.test/" : "");
    s.ini.setValue("addresses", "counter_id", "8848");
    s.ini.setValue("addresses", "support_contact", "https://support.test/chat?uin=1");
    setSettings(s);
  }
  // The body is copied into the handler, which answers later, when the caller's string may be
  // gone.
  void serveNotice(const std::string& body) {
    server->on("/blog/post-1.html", [body](const httplib::Request&, httplib::Response& res) {
      res.set_content(body, "text/html; charset=utf-8");
    });
  }
  // Converts the page once, at registration, and serves it under a GBK content type. Callers can
  // therefore write plain UTF-8 literals.
  void serveCounter(const std::string& utf8) {
    server->on("/count2/count.asp", [page = fromUtf8(utf8)](const httplib::Request&, httplib::Response& res) {
      res.set_content(page, "text/html; charset=gbk");
    });
  }
  // Path and query in order of arrival, such as /count2/count.asp?id=8848&sx=1&ys=5. Comparing the
  // whole list catches missing, repeated and reordered requests alike.
  QStringList requestTargets() const {
    QStringList targets;
    for (const auto& r : server->requests()) targets << QString::fromStdString(r.target);
    return targets;
  }

 private slots:
  void init() {
    saved = settings();
    server = std::make_unique<test::FixtureServer>();
    // A working counter page for every case. It holds a total of 12345 and 17 for today, and only
    // the total should reach the label.
    serveCounter("document.write('<span title=\"累计访问：12345&#10;今日访问：17\">');");
  }
  void cleanup() {
    // The server goes first, while the settings that point to it are still installed.
    server.reset();
    setSettings(saved);
  }

  // Follows an update notice to the end: the dialog blocks the rest of the start, the download
  // button opens the contact page, and closing the dialog ends the program.
  void updateNoticeOpensTheDialogAndClosingItEnds() {
    test::ScopedRecorder rec;
    configure();
    // Comes after configure(), because both the key and the mask byte are read from the installed
    // settings.
    serveNotice(noticePage("发现新版本，请尽快更新！", settings().noticeKey));
    Shell shell;
    QCOMPARE(shell.runAndWait(), Result::UpdateRequired);

    UpdateDialog* dialog = shell.sequence->updateDialog();
    QVERIFY(dialog && dialog->isVisible());
    QCOMPARE(dialog->windowTitle(), QStringLiteral("检测到有新版本..."));
    QCOMPARE(dialog->size(), QSize(200, 99));
    QVERIFY(dialog->isModal());
    auto* download = dialog->findChild<QPushButton*>(QStringLiteral("马上下载按钮"));
    QVERIFY(download);
    QCOMPARE(download->text(), QStringLiteral("立即下载更新"));
    QCOMPARE(download->geometry(), QRect(22, 11, 150, 48));
    QTest::mouseClick(download, Qt::LeftButton);
    QCOMPARE(rec->openedUrls, QStringList{"https://support.test/chat?uin=1"});
    QVERIFY(dialog->isVisible());  // stays open
    QCOMPARE(shell.ended, 0);

    // Nothing else of the sequence ran: no tray, no count, no category.
    QVERIFY(!shell.tray->trayIcon());
    // Only the notice was requested. A counter request here would mean that the start went on
    // behind the dialog.
    QCOMPARE(requestTargets(), QStringList{"/blog/post-1.html"});
    QCOMPARE(shell.window.pages()->currentIndex(), 0);

    dialog->close();
    // Polled, since the end may follow the close from the event loop. The comparison with 1 also
    // catches an end requested twice.
    QTRY_COMPARE(shell.ended, 1);
    QVERIFY(!shell.window.isVisible());
    QVERIFY(rec->messages.isEmpty());
  }

  // Qt Test calls this once, before init() of the first row, so the key and mask byte come from
  // the settings outside any case. Each row holds a complete page that must not count as an update
  // notice.
  void otherNoticesStartNormally_data() {
    QTest::addColumn<QByteArray>("page");
    const std::string key = settings().noticeKey;
    // Speaks of a new version but lacks 更新, the word that both the real update notice above and
    // the next row contain.
    QTest::newRow("notice without the word") << QByteArray::fromStdString(noticePage("欢迎使用新版本", key));
    QTest::newRow("update made with another key") << QByteArray::fromStdString(noticePage("请更新", "654321"));
    // Has the word in plain text but no 【】 around it, so there is no notice to read.
    QTest::newRow("no notice on the page") << QByteArray("<html><body>更新</body></html>");
    QTest::newRow("empty page") << QByteArray();
  }
  // Runs once per row, each time with its own server and settings. Every page must lead to the
  // same full start.
  void otherNoticesStartNormally() {
    QFETCH(QByteArray, page);
    test::ScopedRecorder rec;
    configure();
    serveNotice(page.toStdString());
    Shell shell;
    QCOMPARE(shell.runAndWait(), Result::Started);
    QVERIFY(!shell.sequence->updateDialog());
    QCOMPARE(shell.ended, 0);
    QVERIFY(rec->messages.isEmpty());

    // The tray icon carries its tip; the counter was fetched after the notice, once.
    QVERIFY(shell.tray->trayIcon());
    QCOMPARE(shell.tray->trayIcon()->toolTip(), QStringLiteral("Velmora装修助手！"));
    QCOMPARE(requestTargets(), (QStringList{"/blog/post-1.html", "/count2/count.asp?id=8848&sx=1&ys=5"}));
    // The counter is fetched last, so the last request is the counter's. It has to go out as
    // HTTP/1.0.
    const auto counter = server->lastRequest();
    QCOMPARE(QString::fromStdString(counter.version), QStringLiteral("HTTP/1.0"));

    QCOMPARE(shell.window.visitCountLabel()->text(), QStringLiteral("12345"));
    // isHidden() tells whether the label itself was hidden, whereas isVisible() also depends on
    // its parents being on screen.
    QVERIFY(!shell.window.visitCountLabel()->isHidden());
    QVERIFY(!shell.window.findChild<QLabel*>(QStringLiteral("使用次数标签"))->isHidden());
    QVERIFY(shell.window.visitCountTimer()->isActive());
    QCOMPARE(shell.window.visitCountTimer()->interval(), 5000);
    QCOMPARE(shell.window.pages()->currentIndex(), 1);
    // The button of the category on show is disabled. Page index 1 is the first category, and
    // index 0 is where the window stood before it.
    QVERIFY(!shell.button("代码生成按钮")->isEnabled());
    QVERIFY(shell.button("第一页按钮")->isVisible());
  }

  void unreachableServicesStillStart() {
    test::ScopedRecorder rec;
    configure();
    server->on("/blog/post-1.html", [](const httplib::Request&, httplib::Response& res) { res.status = 500; });
    // Takes the place of the counter page that init() registered on the same path.
    server->on("/count2/count.asp", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
    Shell shell;
    QCOMPARE(shell.runAndWait(), Result::Started);
    QVERIFY(shell.window.visitCountLabel()->text().isEmpty());
    // No caption over an empty count.
    QVERIFY(shell.window.visitCountLabel()->isHidden());
    QVERIFY(shell.window.findChild<QLabel*>(QStringLiteral("使用次数标签"))->isHidden());
    QCOMPARE(shell.window.pages()->currentIndex(), 1);
    QVERIFY(rec->messages.isEmpty());
  }

  void emptySettingsSendNothing() {
    test::ScopedRecorder rec;
    configure(false, false);
    Shell shell;
    QCOMPARE(shell.runAndWait(), Result::Started);
    // The server is up and would have recorded any request, so an empty list shows that nothing
    // was sent.
    QVERIFY(server->requests().empty());
    QVERIFY(shell.window.visitCountLabel()->text().isEmpty());
    QCOMPARE(shell.window.pages()->currentIndex(), 1);
  }

  // The label is overwritten with another text and the timer shortened from 5000 ms to 20 ms. If
  // the total returns while the request count stays put, it was read from the page already held.
  void visitCountTimerRefreshesFromTheKeptPage() {
    configure();
    serveNotice("");
    Shell shell;
    QCOMPARE(shell.runAndWait(), Result::Started);
    const auto before = server->requests().size();
    shell.window.visitCountLabel()->setText(QStringLiteral("0"));
    shell.window.visitCountTimer()->setInterval(20);
    QTRY_COMPARE(shell.window.visitCountLabel()->text(), QStringLiteral("12345"));
    QCOMPARE(server->requests().size(), before);  // the page is not fetched again
  }

  void secondInstanceIsRefused() {
    test::ScopedRecorder rec;
    configure();
    serveNotice(noticePage("欢迎", settings().noticeKey));
    // The own name appears twice: once for this process and once for another copy. The unrelated
    // name must not count.
    Shell shell({"bash", "velmora", "velmora"}, "velmora");
    shell.window.move(0, 0);
    // The request list at the end shows where this check sits: after the notice is fetched and
    // before the counter.
    QCOMPARE(shell.runAndWait(), Result::SecondInstance);
    QCOMPARE(rec->messages.size(), 1);
    QCOMPARE(rec->lastMessage(), QStringLiteral("该程序已经运行,请勿重复运行!"));
    QCOMPARE(rec->lastTitle(), QStringLiteral("警告！"));
    QCOMPARE(rec->messages.last().icon, ui::MessageIcon::None);
    QCOMPARE(shell.ended, 1);
    // The window can still be examined because the test's endProgram only counts.
    QVERIFY(shell.window.isVisible());
    QVERIFY(shell.window.pos() != QPoint(0, 0));  // restored to the centre
    // Refused before counting a visit.
    QCOMPARE(requestTargets(), QStringList{"/blog/post-1.html"});
  }

  void aCopyUnderAnotherNameStarts() {
    test::ScopedRecorder rec;
    configure(false, false);
    // Names are compared whole. "velmora-copy" occurs once although it begins with the other name,
    // so it is a first instance.
    Shell shell({"velmora", "velmora-copy"}, "velmora-copy");
    QCOMPARE(shell.runAndWait(), Result::Started);
    QCOMPARE(shell.ended, 0);
    QVERIFY(rec->messages.isEmpty());
  }

  // Copies the system's sleep program into a scratch folder under this test's file name and runs
  // it. The real process list then shows two programs with one name.
  void secondCopyOfThisExecutableIsRefused() {
    // The real process list: a program started under this test's own file name is a
    // second copy of it.
    namespace fs = std::filesystem;
    test::ScopedRecorder rec;
    configure(false, false);
    const std::string own = startup::ownExecutableName();
    QVERIFY(!own.empty());
    const test::TempFolder scratch("velmora-copy-");
    const fs::path& dir = scratch.path();
    const fs::path sleep = fs::exists("/usr/bin/sleep") ? fs::path("/usr/bin/sleep") : fs::path("/bin/sleep");
    fs::copy_file(sleep, dir / own);
    // posix_spawn wants writable char pointers, so both arguments live in strings that outlast the
    // call. The 30 seconds also bound the helper's life if the case stops before the kill below.
    std::string path = (dir / own).string(), seconds = "30";
    char* argv[] = {path.data(), seconds.data(), nullptr};
    pid_t pid = 0;
    // posix_spawn returns the error number itself, so 0 is the only success.
    QCOMPARE(::posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv, environ), 0);
    // The child may take a moment to appear under its new name. The count reaches 2 with this
    // process and the child.
    QTRY_VERIFY(startup::countInstances(startup::runningExecutableNames(), own) >= 2);

    StartupEnvironment env = StartupEnvironment::system(nullptr);
    int ended = 0;
    // Replaced before the Shell is built; the system's own way of ending would stop the test
    // program.
    env.endProgram = [&ended] { ++ended; };
    Shell shell(std::move(env));
    QCOMPARE(shell.runAndWait(), Result::SecondInstance);
    QCOMPARE(ended, 1);
    QCOMPARE(rec->lastMessage(), QStringLiteral("该程序已经运行,请勿重复运行!"));

    ::kill(pid, SIGTERM);
    ::waitpid(pid, nullptr, 0);
  }

  void runsOnceAndKeepsTheUsersChoice() {
    configure();
    // A slow notice: the window stays usable, and the user picks a category meanwhile.
    server->on("/blog/post-1.html", [](const httplib::Request&, httplib::Response& res) {
      // Runs on the server's side, so the window's event loop stays free. The delay leaves room
      // for the second run() and the click below while the notice is still pending.
      std::this_thread::sleep_for(std::chrono::milliseconds(600));
      res.set_content("", "text/html");
    });
    Shell shell;
    QSignalSpy spy(shell.sequence, &StartupSequence::finished);
    shell.sequence->run();
    // Repeated while the first run is in progress, and again below after it has finished. Both
    // must be ignored.
    shell.sequence->run();
    QTest::mouseClick(shell.button("其他工具按钮"), Qt::LeftButton);
    QCOMPARE(shell.window.pages()->currentIndex(), 4);
    QVERIFY(spy.wait(15000));
    shell.sequence->run();
    // The absence of a signal cannot be waited for, so this gives a mistaken second sequence time
    // to show itself.
    QTest::qWait(300);
    QCOMPARE(spy.size(), 1);
    QCOMPARE(requestTargets(), (QStringList{"/blog/post-1.html", "/count2/count.asp?id=8848&sx=1&ys=5"}));
    // Without a choice the sequence would have shown page 1. The user's page 4 has to survive the
    // end of the start-up.
    QCOMPARE(shell.window.pages()->currentIndex(), 4);
    QVERIFY(!shell.button("其他工具按钮")->isEnabled());
    QCOMPARE(shell.window.visitCountLabel()->text(), QStringLiteral("12345"));
  }
};

// The application object made here supplies the event loop in which the spies and the QTRY checks
// wait.
QTEST_MAIN(StartupTest)
#include "test_startup.moc"
