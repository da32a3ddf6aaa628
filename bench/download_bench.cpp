// The download engine against the curl command line, both fetching the same pictures from
// the same loopback server into a fresh folder: 20 of 8 MiB over 4 and over 1
// connection, 2,000 of 50 KiB over 4. Each side runs as a program of its own (the engine
// as download_run, built beside this bench), so CPU time (user + system) and peak memory
// come from the kernel's accounting of that process alone; the server's work is on
// neither side. Time is wall time. The table at the end gives engine / curl for each
// measure from the medians of the same run.
//
// Targets: 20 x 8 MiB, 4 connections: CPU <= 1.3x, peak memory <= 2x;
//          2,000 x 50 KiB, 4 connections: CPU <= 1.2x, wall time <= 1.0x.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/server/fixture_server.h"  // brings the HTTP library
#include "tests/support/temp_folder.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Case {
  int files;
  std::size_t bytes;
  int connections;
};
const Case kCases[] = {{20, 8u << 20, 4}, {20, 8u << 20, 1}, {2000, 50u << 10, 4}};

// A plain server with connections kept alive as long as a client likes, answering from
// bytes made once: it should cost the clients nothing but the transfer.
class PictureServer {
 public:
  PictureServer() {
    server_.set_keep_alive_max_count(100000);
    server_.set_tcp_nodelay(true);
    server_.Get("/p/(\\d+)/(\\d+)", [this](const httplib::Request& req, httplib::Response& res) {
      const std::size_t size = std::stoul(req.matches[1]);
      const std::string& body = bytes(size);
      res.set_content_provider(size, "image/jpeg", [&body](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
        return sink.write(body.data() + offset, std::min<std::size_t>(length, 256 * 1024));
      });
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~PictureServer() {
    server_.stop();
    thread_.join();
  }
  int port() const { return port_; }

 private:
  const std::string& bytes(std::size_t size) {
    std::lock_guard lock(mutex_);
    std::string& b = bodies_[size];
    if (b.empty()) {
      b.resize(size);
      for (std::size_t i = 0; i < size; ++i) b[i] = static_cast<char>((i * 2654435761u) >> 13);
    }
    return b;
  }
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  std::mutex mutex_;
  std::map<std::size_t, std::string> bodies_;
};

// The server runs in a process of its own, forked before anything else starts: a child
// started from this process would otherwise inherit its resident memory (the served
// bytes) as the floor of its own peak.
struct ServerProcess {
  pid_t pid = 0;
  int port = 0;
};
ServerProcess& serverProcess() {
  static ServerProcess s;
  return s;
}

void startServer() {
  int fds[2];
  if (pipe(fds) != 0) return;
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    PictureServer server;
    const int port = server.port();
    if (write(fds[1], &port, sizeof port) != sizeof port) _exit(1);
    close(fds[1]);
    pause();  // until the bench ends it
    _exit(0);
  }
  close(fds[1]);
  int port = 0;
  if (pid > 0 && read(fds[0], &port, sizeof port) == sizeof port) serverProcess() = {pid, port};
  close(fds[0]);
}

std::string pictureUrl(std::size_t size, int n) {
  return "http://127.0.0.1:" + std::to_string(serverProcess().port) + "/p/" + std::to_string(size) + "/" +
         std::to_string(n);
}

struct Usage {
  bool ok = false;
  double wallSeconds = 0, cpuSeconds = 0, peakMiB = 0;
};

Usage runProgram(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  Usage u;
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
  const int spawned = posix_spawnp(&pid, argv[0], &quiet, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&quiet);
  if (spawned != 0) return u;
  int status = 0;
  rusage r{};
  if (wait4(pid, &status, 0, &r) != pid) return u;
  u.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  u.cpuSeconds = double(r.ru_utime.tv_sec + r.ru_stime.tv_sec) + double(r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6;
  u.peakMiB = double(r.ru_maxrss) / 1024.0;
  u.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return u;
}

std::string besideThisProgram(const char* name) {
  return (fs::read_symlink("/proc/self/exe").parent_path() / name).string();
}

bool allSaved(const fs::path& folder, const Case& c) {
  int n = 0;
  for (const auto& e : fs::directory_iterator(folder))
    if (e.path().extension() == ".jpg") n += fs::file_size(e.path()) == c.bytes;
  return n == c.files;
}

void run(benchmark::State& state, bool engine) {
  const Case& c = kCases[state.range(0)];
  Usage total;
  for (auto _ : state) {
    velmora::test::TempFolder folder;
    const fs::path list = folder.path() / "list.txt";
    const fs::path out = folder.path() / "out";
    fs::create_directories(out);
    std::vector<std::string> args;
    {
      std::ofstream file(list);
      for (int i = 0; i < c.files; ++i) {
        const std::string name = "p" + std::to_string(i) + ".jpg";
        if (engine) file << pictureUrl(c.bytes, i) << '\t' << name << '\n';
        else file << "url = \"" << pictureUrl(c.bytes, i) << "\"\noutput = \"" << (out / name).string() << "\"\n";
      }
    }
    if (engine) {
      args = {besideThisProgram("download_run"), list.string(), out.string(), std::to_string(c.connections)};
    } else {
      args = {"curl", "-s", "--no-progress-meter", "-K", list.string()};
      if (c.connections > 1) args.insert(args.end(), {"--parallel", "--parallel-max", std::to_string(c.connections)});
    }
    const Usage u = runProgram(args);
    if (!u.ok || !allSaved(out, c)) {
      state.SkipWithError(engine ? "the engine did not save every file" : "curl failed (is it installed?)");
      break;
    }
    state.SetIterationTime(u.wallSeconds);
    total.cpuSeconds += u.cpuSeconds;
    total.peakMiB = std::max(total.peakMiB, u.peakMiB);
    state.counters["cpu_ms"] = benchmark::Counter(u.cpuSeconds * 1000);
    state.counters["peak_MiB"] = benchmark::Counter(u.peakMiB);
  }
  state.SetLabel(std::to_string(c.files) + " x " + std::to_string(c.bytes >> 10) + " KiB, " +
                 std::to_string(c.connections) + " connection(s)");
}

void BM_Engine(benchmark::State& state) { run(state, true); }
void BM_Curl(benchmark::State& state) { run(state, false); }

// Engine and curl alternate within each round, so a busy moment of the machine falls on
// both sides alike.
void registerAll() {
  for (int i = 0; i < int(std::size(kCases)); ++i) {
    for (auto* bm : {benchmark::RegisterBenchmark("BM_Engine", BM_Engine), benchmark::RegisterBenchmark("BM_Curl", BM_Curl)})
      bm->Arg(i)->Iterations(1)->Repetitions(3)->UseManualTime()->Unit(benchmark::kMillisecond);
  }
}

// Keeps the medians and prints engine / curl for each case after the usual table.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      if (r.aggregate_name != "median") continue;
      Median& m = medians_[r.run_name.str()];
      m.wall = r.GetAdjustedRealTime();
      if (auto it = r.counters.find("cpu_ms"); it != r.counters.end()) m.cpu = it->second.value;
      if (auto it = r.counters.find("peak_MiB"); it != r.counters.end()) m.peak = it->second.value;
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf("\nengine / curl (medians)          wall    cpu    peak memory\n");
    for (int i = 0; i < int(std::size(kCases)); ++i) {
      const auto e = find("BM_Engine/" + std::to_string(i) + "/");
      const auto c = find("BM_Curl/" + std::to_string(i) + "/");
      if (e == medians_.end() || c == medians_.end()) continue;
      const Case& k = kCases[i];
      std::printf("%4d x %5zu KiB, %d connection(s)  %5.2f  %5.2f  %5.2f   (cpu %.0f / %.0f ms, peak %.1f / %.1f MiB)\n",
                  k.files, k.bytes >> 10, k.connections, e->second.wall / c->second.wall, e->second.cpu / c->second.cpu,
                  e->second.peak / c->second.peak, e->second.cpu, c->second.cpu, e->second.peak, c->second.peak);
    }
  }

 private:
  struct Median {
    double wall = 0, cpu = 0, peak = 0;
  };
  std::map<std::string, Median>::const_iterator find(const std::string& prefix) const {
    const auto it = medians_.lower_bound(prefix);
    return it != medians_.end() && it->first.rfind(prefix, 0) == 0 ? it : medians_.end();
  }
  std::map<std::string, Median> medians_;
};

}  // namespace

int main(int argc, char** argv) {
  startServer();
  if (serverProcess().port == 0) {
    std::fprintf(stderr, "the picture server did not start\n");
    return 1;
  }
  benchmark::Initialize(&argc, argv);
  registerAll();
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  kill(serverProcess().pid, SIGTERM);
  waitpid(serverProcess().pid, nullptr, 0);
  return 0;
}
