// The download and extraction engine against a server that fails in every way a real one
// does: nothing lands outside the folder, no good file is lost, every failure is counted,
// and no temporary file is left behind.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "core/download.h"
#include "core/extraction.h"
#include "core/file_io.h"
#include "core/http_client.h"
#include "tests/support/server/fault_server.h"
#include "tests/support/temp_folder.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

constexpr long kTimeLimitMs = 1500;
// The cap is 65536 bytes. Both big rows ask for 200000, so they must end as NoAnswer rather than
// as a truncated file.
constexpr long long kBodyCap = 64 * 1024;

// Each row is used twice, once as a download and once as a page. A Saved row needs a body, because
// the tests compare it with a string and a null pointer there would be undefined behaviour.
struct FaultCase {
  const char* route;
  const char* name;  // outside text naming the file
  DownloadStatus status;
  const char* body;  // what a saved file holds
};

// Results are matched to rows by index, so downloads must be reported in the order given here.
const FaultCase kCases[] = {
    {"/ok/a", "a.jpg", DownloadStatus::Saved, "good a"},
    {"/404", "missing.jpg", DownloadStatus::ErrorStatus, nullptr},
    {"/500", "broken.jpg", DownloadStatus::ErrorStatus, nullptr},
    {"/204", "nocontent.jpg", DownloadStatus::Empty, nullptr},
    {"/empty", "empty.jpg", DownloadStatus::Empty, nullptr},
    {"/reset", "reset.jpg", DownloadStatus::NoAnswer, nullptr},
    {"/short", "short.jpg", DownloadStatus::NoAnswer, nullptr},
    {"/chunked-cut", "chunkcut.jpg", DownloadStatus::NoAnswer, nullptr},
    {"/garbage", "garbage.jpg", DownloadStatus::NoAnswer, nullptr},
    {"/stall", "stall.jpg", DownloadStatus::NoAnswer, nullptr},
    {"/scheme", "scheme.jpg", DownloadStatus::NoAnswer, nullptr},
    {"/loop", "loop.jpg", DownloadStatus::NoAnswer, nullptr},
    {"/big?n=200000", "big.jpg", DownloadStatus::NoAnswer, nullptr},
    {"/big-unsized?n=200000", "bigunsized.jpg", DownloadStatus::NoAnswer, nullptr},
    {"/chunked-ok", "chunked.png", DownloadStatus::Saved, "chunked good"},
    {"/drip?ms=20&n=10", "drip.gif", DownloadStatus::Saved, "dddddddddd"},
    // Hostile names on a good and a failing answer: both stay inside the folder.
    {"/ok/b", "../../b.jpg", DownloadStatus::Saved, "good b"},
    {"/404", "../../escape.jpg", DownloadStatus::ErrorStatus, nullptr},
    {"/ok/c", "/etc/c.exe", DownloadStatus::Saved, "good c"},
};

// Folders are listed too, which is why the expected set holds "out" itself.
std::set<std::string> filesUnder(const fs::path& root) {
  std::set<std::string> out;
  for (const auto& e : fs::recursive_directory_iterator(root)) out.insert(fs::relative(e.path(), root).string());
  return out;
}

std::string contents(const fs::path& p) { return readFile(p).value_or("<unreadable>"); }

TEST(FaultInjection, DownloadsCountEveryFailureAndKeepEveryGoodFile) {
  test::FaultServer server;
  const HttpClient client(server.settings(kTimeLimitMs, kBodyCap));
  test::TempFolder root;
  const fs::path folder = root.path() / "out";
  fs::create_directories(folder);
  // Files of an earlier run under the failing items' names must survive the failures.
  std::set<std::string> kept;
  // Only bare names get an earlier file. "../../escape.jpg" has the filename "escape.jpg", which
  // differs from the full name, so the test itself writes nothing outside the folder.
  for (const auto& c : kCases)
    if (c.status != DownloadStatus::Saved && fs::path(c.name).filename() == c.name) {
      // The temporary stream closes at the end of the statement, so the text is written out before
      // the downloads start.
      std::ofstream(folder / c.name) << "earlier";
      kept.insert(c.name);
    }

  std::vector<DownloadItem> items;
  for (const auto& c : kCases) items.push_back({server.url(c.route), c.name});
  std::vector<DownloadResult> heard;
  const DownloadSummary summary = downloadFiles(
      client, items, folder, "jpg", [&](int j, int total, const DownloadResult& r) {
        EXPECT_EQ(j, static_cast<int>(heard.size()) + 1);
        EXPECT_EQ(total, static_cast<int>(std::size(kCases)));
        heard.push_back(r);
      });

  int good = 0;
  // The loop below indexes heard by row, so a shorter list has to stop the test here.
  ASSERT_EQ(heard.size(), std::size(kCases));
  for (std::size_t i = 0; i < std::size(kCases); ++i) {
    const FaultCase& c = kCases[i];
    SCOPED_TRACE(std::string(c.route) + " as " + c.name);
    EXPECT_EQ(heard[i].status, c.status);
    if (c.status == DownloadStatus::Saved) {
      ++good;
      EXPECT_EQ(heard[i].path.parent_path(), fs::canonical(folder));
      EXPECT_EQ(contents(heard[i].path), c.body);
    } else if (kept.count(c.name)) {
      EXPECT_EQ(contents(folder / c.name), "earlier");
    }
  }
  EXPECT_EQ(summary.total, static_cast<int>(std::size(kCases)));
  EXPECT_EQ(summary.saved, good);
  // Empty answers count as failures as well: of the 19 rows 5 are Saved, leaving 14.
  EXPECT_EQ(summary.failed, summary.total - good);
  EXPECT_FALSE(summary.cancelled);

  // Nothing outside the folder, nothing but the saved files and the earlier ones inside.
  std::set<std::string> expected = {"out"};
  for (const auto& name : kept) expected.insert("out/" + name);
  for (const auto& r : heard)
    if (r.saved()) expected.insert("out/" + r.path.filename().string());
  // Equality works both ways: a leftover temporary file adds an entry, and a lost earlier file
  // removes one.
  EXPECT_EQ(filesUnder(root.path()), expected);
}

TEST(FaultInjection, PagesFromAFailingServerAreNeverFetched) {
  test::FaultServer server;
  std::atomic<bool> cancel{false};
  const Extraction extraction(HttpClient(server.settings(kTimeLimitMs, kBodyCap)), &cancel);
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.route);
    const Page page = extraction.page(server.url(c.route), BodyUse::Both);
    // An answer without a body, such as /204 or /empty, counts as not fetched, just like an error
    // status.
    EXPECT_EQ(page.fetched, c.status == DownloadStatus::Saved);
    if (c.status == DownloadStatus::NoAnswer) {
      EXPECT_TRUE(page.bytes.empty());  // a cut or refused body is never handed out
    } else if (page.fetched) {
      EXPECT_EQ(page.bytes, c.body);
    }
  }
}

TEST(FaultInjection, ACancelAbortsAStalledDownloadAndLeavesNothing) {
  test::FaultServer server;
  test::TempFolder root;
  std::atomic<bool> cancel{false};
  // A limit of 60 seconds is far beyond the 10 second bound below, so only the cancel can end the
  // stall in time.
  const Extraction extraction(HttpClient(server.settings(60000, kBodyCap)), &cancel);
  std::thread stopper([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    cancel = true;
  });
  const auto start = std::chrono::steady_clock::now();
  // The second item uses an /ok route, so a saved count of 0 shows that the cancel stops the rest
  // of the list and not just the stalled item.
  const DownloadSummary summary =
      downloadFiles(extraction.client(), {{server.url("/stall"), "stall.jpg"}, {server.url("/ok/later"), "later.jpg"}},
                    root.path(), "jpg", {}, extraction.cancelFlag());
  // The join is needed before the thread object is destroyed, since destroying a joinable thread
  // terminates the program.
  stopper.join();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
  EXPECT_TRUE(summary.cancelled);
  EXPECT_EQ(summary.saved, 0);
  // Neither the aborted item nor the one after it counts as a failure; the cancelled flag alone
  // reports them.
  EXPECT_EQ(summary.failed, 0);
  EXPECT_TRUE(fs::is_empty(root.path()));
}

}  // namespace
}  // namespace velmora
