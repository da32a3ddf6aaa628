// The start-up sequence's decisions: the remote notice, the counter page and the
// single-instance rule (with a fake /proc tree and with real processes).
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

#include "app/startup_checks.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/template_store.h"
#include "core/text_util.h"
#include "tests/support/temp_folder.h"

using namespace velmora;
namespace fs = std::filesystem;

namespace {

// Writer and reader must use the same key and mask. The tests pass both explicitly, so the notice
// cases do not depend on any settings file.
const std::string kKey = "520931";
const uint8_t kMask = 0x5A;

// Makes the text that belongs between the 【 】 markers. The default arguments let a case change
// only the key and so produce a notice whose tag does not verify.
std::string tagged(const std::string& utf8, const std::string& key = kKey, uint8_t mask = kMask) {
  return tagAndMask(fromUtf8(utf8), key, mask);
}



// Returns what the command wrote to standard output. Error output and the exit status are not
// reported, and a command that cannot be started gives an empty string. The text goes through the
// shell, so callers quote their paths.
std::string run(const std::string& command) {
  std::string out;
  if (FILE* p = ::popen(command.c_str(), "r")) {
    char buf[4096];
    // Append by count, because the buffer is not null-terminated. A count of zero means end of
    // output or a read error, and both end the loop.
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
    ::pclose(p);
  }
  return out;
}

}  // namespace

// Three things must hold together: the first marker pair encloses the notice, its tag verifies
// with the key, and the decoded text contains 更新. Each refused case breaks at least one of them.
TEST(StartupNotice, OnlyAVerifiedNoticeWithTheWordAsksForAnUpdate) {
  const std::string update = "【" + tagged("发现新版本，请立即更新！") + "】";
  std::string damagedTag = tagged("请更新");
  // Swapping for a fixed digit could leave the tag unchanged if it already ended in that digit.
  // This choice always changes it: 0 becomes 1, and anything else becomes 0.
  damagedTag.back() = damagedTag.back() == '0' ? '1' : '0';
  const struct {
    const char* what;
    std::string page;
    bool update;
  } cases[] = {
      {"plain page", "<html><body><p>" + update + "</p></body></html>", true},
      {"escaped page", "<a href=\"x?n=" + percentEncode(update) + "\">", true},
      {"notice without the word", "<p>【" + tagged("欢迎使用新功能") + "】</p>", false},
      {"tag made with another key", "<p>【" + tagged("请更新", "999999") + "】</p>", false},
      {"hex of an update without a tag", "【" + bytesToHex(fromUtf8("请更新")) + "】", false},
      {"word outside the markers", "更新 【" + tagged("欢迎") + "】 更新", false},
      {"first marker pair is not the notice", "【公告】" + update, false},
      {"no closing marker", "【" + tagged("请更新"), false},
      {"empty page", "", false},
      {"tag damaged", "【" + damagedTag + "】", false},
  };
  for (const auto& c : cases) EXPECT_EQ(startup::noticeRequiresUpdate(c.page, kKey, kMask), c.update) << c.what;
}

TEST(StartupNotice, TheTemplateWriterMakesNoticesTheProgramReads) {
  // The real writer program is run from the folder of the test executable, so it must be built
  // before this test can pass.
  const fs::path writer = executableDir() / "velmora-template";
  ASSERT_TRUE(fs::exists(writer)) << writer;
  const velmora::test::TempFolder scratch("velmora-notice-");
  const fs::path& dir = scratch.path();
  const fs::path ini = dir / "settings.ini";
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before the writer opens it.
  std::ofstream(ini) << "[keys]\nnotice_key=112233\nmask_byte=0x33\n";
  const std::string cmd = "'" + writer.string() + "' notice --settings '" + ini.string() + "' ";

  const std::string plain = run(cmd + "'软件有重要更新，请下载新版'");
  EXPECT_TRUE(startup::noticeRequiresUpdate(plain, "112233", 0x33)) << plain;
  EXPECT_FALSE(startup::noticeRequiresUpdate(plain, kKey, kMask)) << "taken with the wrong key";
  // With --percent the markers are escaped too, so the raw page holds no 【. The reader therefore
  // has to decode the page before it looks for them.
  const std::string escaped = run(cmd + "--percent '软件有重要更新'");
  EXPECT_EQ(escaped.find("【"), std::string::npos);
  EXPECT_TRUE(startup::noticeRequiresUpdate("<p>" + escaped + "</p>", "112233", 0x33)) << escaped;
  EXPECT_FALSE(startup::noticeRequiresUpdate(run(cmd + "'欢迎使用'"), "112233", 0x33));

  // Without --settings it writes with the keys the program itself reads.
  const Settings shipped = Settings::load(configDir() / "settings.ini");
  EXPECT_TRUE(startup::noticeRequiresUpdate(run("'" + writer.string() + "' notice '请更新'"), shipped.noticeKey,
                                            shipped.maskByte));
}

// The host and the fixed path are joined by a single slash whether or not the host ends in one,
// and blanks around the id are dropped. If either part is missing the address is empty.
TEST(StartupCounter, AddressAndCount) {
  EXPECT_EQ(startup::counterAddress("http://count.test/", "8848"), "http://count.test/count2/count.asp?id=8848&sx=1&ys=5");
  EXPECT_EQ(startup::counterAddress("http://count.test", " 8848 "), "http://count.test/count2/count.asp?id=8848&sx=1&ys=5");
  EXPECT_EQ(startup::counterAddress("", "8848"), "");
  EXPECT_EQ(startup::counterAddress("http://count.test", ""), "");

  const struct {
    const char* page;
    const char* count;
  } cases[] = {
      {"document.write('<span title=\"累计访问：12345&#10;今日：7\">')", "12345"},
      {"累计访问：&#10;", ""},
      {"累计访问：12345", ""},
      {"12345&#10;", ""},
      {"", ""},
  };
  // The count is what stands between 累计访问： and &#10;. If either mark is missing the result is
  // empty, even when the page holds digits.
  for (const auto& c : cases) EXPECT_EQ(startup::visitCountFrom(c.page), c.count) << c.page;
}

// The list includes the running program itself, so one match is normal and only a second one means
// refusal.
TEST(SingleInstance, CountsExactExecutableNames) {
  const std::vector<std::string> names = {"bash", "velmora", "Velmora", "velmora.bak", "velmora", "sleep"};
  const struct {
    std::vector<std::string> list;
    const char* own;
    bool refused;
  } cases[] = {
      {names, "velmora", true},             // two of ours
      {{"bash", "velmora"}, "velmora", false},  // only this one
      {names, "Velmora", false},            // names compare with case
      {names, "velmora-copy", false},       // a copy under another name is alone
      {names, "", false},                   // own name unknown: never refuse
  };
  for (const auto& c : cases) EXPECT_EQ(startup::anotherInstanceRunning(c.list, c.own), c.refused) << c.own;
}

TEST(SingleInstance, ReadsNamesFromAProcTree) {
  const velmora::test::TempFolder scratch("velmora-proc-");
  const fs::path& proc = scratch.path();
  fs::create_directories(proc / "101");
  fs::create_symlink("/opt/app/velmora", proc / "101" / "exe");
  fs::create_directories(proc / "102");
  // Linux adds " (deleted)" to this link when the file of a running program has been removed. The
  // suffix must be dropped, or a copy still running after an update would not be counted.
  fs::create_symlink("/home/u/velmora (deleted)", proc / "102" / "exe");
  fs::create_directories(proc / "103");  // another user's: no readable link, a command line
  // The explicit length is needed because the text contains null bytes: 22 characters of path, a
  // null, three characters of argument and a last null make 27.
  std::ofstream(proc / "103" / "cmdline", std::ios::binary) << std::string("/usr/local/bin/velmora\0--x\0", 27);
  fs::create_directories(proc / "104");  // a kernel thread
  // An empty command line and no link give no name at all, so this entry must not appear in the
  // list.
  std::ofstream(proc / "104" / "cmdline");
  fs::create_directories(proc / "105");
  fs::create_symlink("/usr/bin/bash", proc / "105" / "exe");
  fs::create_directories(proc / "sys");
  // The self link serves only to find the own name. Counting it as a process would list 101 twice
  // and make a single copy look like two.
  fs::create_symlink("101", proc / "self");

  std::vector<std::string> names = startup::runningExecutableNames(proc);
  // Folder entries come in no fixed order, so sort before comparing. The three velmora entries are
  // 101, 102 and 103.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"bash", "velmora", "velmora", "velmora"}));
  EXPECT_EQ(startup::ownExecutableName(proc), "velmora");
}

TEST(SingleInstance, SeesRealCopiesByFileName) {
  EXPECT_EQ(startup::ownExecutableName(), executablePath().filename().string());
  // At least one, not exactly one, since another run of the same test program may be active.
  EXPECT_GE(startup::countInstances(startup::runningExecutableNames(), startup::ownExecutableName()), 1);

  // Copies of a harmless program stand in for copies of ours.
  const fs::path sleep = fs::exists("/usr/bin/sleep") ? fs::path("/usr/bin/sleep") : fs::path("/bin/sleep");
  ASSERT_TRUE(fs::exists(sleep));
  const velmora::test::TempFolder scratch("velmora-copies-");
  const fs::path& dir = scratch.path();
  // The process id in the name keeps test runs that happen at the same time from counting each
  // other's copies.
  const std::string name = "vm-instance-" + std::to_string(::getpid());
  fs::copy_file(sleep, dir / name);
  fs::copy_file(sleep, dir / (name + "-b"));
  std::vector<pid_t> children;
  auto start = [&](const fs::path& program) {
    pid_t pid = 0;
    std::string path = program.string(), seconds = "30";
    char* argv[] = {path.data(), seconds.data(), nullptr};
    // A failed ASSERT leaves only this lambda, which must return nothing for that reason. The test
    // then goes on and fails at the next count.
    ASSERT_EQ(::posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv, environ), 0);
    children.push_back(pid);
  };
  // Polls up to 200 times with 10 ms pauses, about two seconds, so a new process has time to
  // appear. It returns the last count seen, so a failure message shows the real number.
  auto countSoon = [&](std::size_t expected) {
    int n = 0;
    for (int i = 0; i < 200; ++i) {
      n = startup::countInstances(startup::runningExecutableNames(), name);
      if (n == int(expected)) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return n;
  };

  start(dir / name);
  EXPECT_EQ(countSoon(1), 1);
  EXPECT_FALSE(startup::anotherInstanceRunning(startup::runningExecutableNames(), name + "-b"));
  start(dir / (name + "-b"));
  // The second name begins with the first, so a comparison by prefix would give 2 here.
  EXPECT_EQ(countSoon(1), 1) << "a copy under another name is not counted";
  start(dir / name);
  EXPECT_EQ(countSoon(2), 2);
  EXPECT_TRUE(startup::anotherInstanceRunning(startup::runningExecutableNames(), name));

  // Stop the copies instead of letting them sleep for 30 seconds, and wait for each one so that no
  // zombie process stays behind.
  for (pid_t pid : children) {
    ::kill(pid, SIGTERM);
    ::waitpid(pid, nullptr, 0);
  }
}
