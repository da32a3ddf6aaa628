// The download engine against the curl command line: 200 distinct 100 KB pictures from a
// loopback server that answers each after 10 ms, saved into a fresh folder, with one and
// with four connections. The curl rows fetch the same list from a -K file; the ratios are
// the engine's time over curl's for the same connection count.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "core/download.h"
#include "core/http_client.h"
#include "tests/support/server/fixture_server.h"
#include "tests/support/temp_folder.h"

namespace {

constexpr int kPictures = 200;
constexpr std::size_t kBytes = 100 * 1024;

velmora::test::FixtureServer& server() {
  static velmora::test::FixtureServer* s = [] {
    auto* srv = new velmora::test::FixtureServer;
    srv->on("/pic", [](const httplib::Request& req, httplib::Response& res) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      std::string body(kBytes, static_cast<char>('a' + std::atoi(req.get_param_value("n").c_str()) % 26));
      res.set_content(body, "image/jpeg");
    });
    return srv;
  }();
  return *s;
}

std::vector<velmora::DownloadItem> items() {
  std::vector<velmora::DownloadItem> list;
  for (int i = 0; i < kPictures; ++i)
    list.push_back({server().url("/pic?n=" + std::to_string(i)), "p" + std::to_string(i) + ".jpg"});
  return list;
}

void BM_Engine(benchmark::State& state) {
  const int connections = static_cast<int>(state.range(0));
  const velmora::HttpClient client(server().settingsFor({}, false));
  const auto list = items();
  for (auto _ : state) {
    velmora::test::TempFolder folder;
    const auto summary = velmora::downloadFiles(client, list, folder.path(), "jpg", nullptr, nullptr, connections);
    if (summary.saved != kPictures) state.SkipWithError("not every picture was saved");
  }
  state.counters["pictures"] = kPictures;
}
BENCHMARK(BM_Engine)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly();

void BM_Curl(benchmark::State& state) {
  const int connections = static_cast<int>(state.range(0));
  const auto list = items();
  for (auto _ : state) {
    velmora::test::TempFolder folder;
    const auto config = folder.path() / "list.txt";
    {
      std::ofstream out(config);
      for (const auto& item : list) out << "url = \"" << item.url << "\"\noutput = \"" << (folder.path() / item.name).string() << "\"\n";
    }
    std::string command = "curl -s --no-progress-meter -K '" + config.string() + "'";
    if (connections > 1) command += " --parallel --parallel-max " + std::to_string(connections);
    if (std::system(command.c_str()) != 0) state.SkipWithError("curl failed (is it installed?)");
  }
}
BENCHMARK(BM_Curl)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly();

}  // namespace
