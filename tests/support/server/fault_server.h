#pragma once
// A loopback server that misbehaves on purpose, below the HTTP library: it writes raw
// bytes, so it can send what no well-behaved server would (a cut body, a garbage status
// line, a reset). Downloaders and extractors test their failure paths against it.
//
// Routes (any method; the query is read only where named):
//   /ok/<name>          200 "good <name>" with its Content-Length
//   /chunked-ok         200, a complete chunked body "chunked good"
//   /drip?ms=N&n=K      200, K bytes (default 8) sent one by one every N ms (default 30)
//   /404, /500          that status with a short body
//   /204                204 No Content
//   /empty              200 with Content-Length: 0
//   /short              announces 100 bytes, sends 40, closes
//   /reset              announces 1000 bytes, sends 100, resets the connection
//   /chunked-cut        chunked: one chunk, then closes without the last chunk
//   /garbage            a line that is no status line
//   /stall              headers, then nothing until the client gives up
//   /scheme             302 to a file: address
//   /loop               302 to /loop, for ever
//   /big?n=N            200 with N bytes and their Content-Length
//   /big-unsized?n=N    200 with N bytes and no length (ends at close)
// Anything else: 404.
#include <atomic>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "core/settings.h"

namespace velmora::test {

class FaultServer {
 public:
  FaultServer();  // starts listening on 127.0.0.1; throws std::runtime_error when it cannot
  ~FaultServer();
  FaultServer(const FaultServer&) = delete;
  FaultServer& operator=(const FaultServer&) = delete;

  int port() const { return port_; }
  std::string url(std::string_view path) const;  // "http://127.0.0.1:<port>" + path

  // Settings with the given total time limit and body cap; every host and port other
  // than this server's is refused, so nothing leaves the machine.
  Settings settings(long totalTimeoutMs, long long maxBodyBytes) const;

  int connections() const { return connections_.load(); }

 private:
  void acceptLoop();
  void serve(int fd);
  bool pause(int ms) const;  // false when the server is stopping

  int listenFd_ = -1, closedFd_ = -1;
  int port_ = 0, closedPort_ = 0;
  std::atomic<bool> stopping_{false};
  std::atomic<int> connections_{0};
  std::thread acceptThread_;
  std::mutex mutex_;
  std::vector<std::thread> workers_;
};

}  // namespace velmora::test
