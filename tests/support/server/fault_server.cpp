/*
 * Gives one scripted answer per connection over plain sockets. The accept thread starts a worker
 * for each client; the worker reads the request head, picks a route by path, writes raw bytes and
 * closes the socket, and that close is itself part of several routes. The atomic stopping_ ends
 * the accept loop and cuts waits short, so the destructor can join every thread. A second socket
 * only holds a port that refuses connections, for settings() to point at.
 */
#include "tests/support/server/fault_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace velmora::test {
namespace {

// The zeroed address leaves the port at 0, so the kernel picks a free one and portOf() reads it
// back. Without listen() the port stays reserved but refuses clients. Returns -1 on failure, with
// nothing left open.
int bindLoopback(bool listening) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || (listening && ::listen(fd, 64) != 0)) {
    ::close(fd);
    return -1;
  }
  return fd;
}

int portOf(int fd) {
  sockaddr_in addr{};
  socklen_t len = sizeof addr;
  if (::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) return 0;
  return ntohs(addr.sin_port);
}

bool sendAll(int fd, std::string_view data) {
  while (!data.empty()) {
    // send() may take only part of the data, hence the loop. MSG_NOSIGNAL turns a vanished client
    // into an error return; otherwise SIGPIPE could end the test process.
    const ssize_t sent = ::send(fd, data.data(), data.size(), MSG_NOSIGNAL);
    if (sent <= 0) return false;
    data.remove_prefix(static_cast<std::size_t>(sent));
  }
  return true;
}

// The request head, up to the blank line (bodies are not read: no route needs one).
std::string readHead(int fd) {
  std::string head;
  char buf[2048];
  // Also ends at 64 KB, after 5 seconds of silence or when the client closes. What arrived so far
  // is returned, so the head may be incomplete.
  while (head.find("\r\n\r\n") == std::string::npos && head.size() < 65536) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 5000) <= 0) break;
    const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
    if (n <= 0) break;
    head.append(buf, static_cast<std::size_t>(n));
  }
  return head;
}

// Compares the name only right after "?" or "&". For "/drip?ms=5&n=3" and "n", the first try meets
// "ms=5", the second finds "n=3" and returns 3. stol stops at the next "&"; text that is no
// number, or one out of range, gives the fallback.
long queryNumber(std::string_view target, std::string_view name, long fallback) {
  const std::string key = std::string(name) + "=";
  auto q = target.find('?');
  while (q != std::string_view::npos) {
    if (target.compare(q + 1, key.size(), key) == 0) {
      try {
        return std::stol(std::string(target.substr(q + 1 + key.size())));
      } catch (...) {
        return fallback;
      }
    }
    q = target.find('&', q + 1);
  }
  return fallback;
}

// Each header passed in must bring its own CRLF, since the Connection line follows directly; an
// empty string adds none.
std::string answer(std::string_view statusLine, std::string_view headers, std::string_view body) {
  std::string out = "HTTP/1.1 " + std::string(statusLine) + "\r\n";
  out += headers;
  out += "Connection: close\r\n\r\n";
  out += body;
  return out;
}

std::string sized(std::string_view statusLine, std::string_view body) {
  return answer(statusLine, "Content-Length: " + std::to_string(body.size()) + "\r\n", body);
}

}  // namespace

FaultServer::FaultServer() {
  listenFd_ = bindLoopback(true);
  closedFd_ = bindLoopback(false);  // bound, never listening: connections are refused
  if (listenFd_ < 0 || closedFd_ < 0) throw std::runtime_error("fault server: cannot listen on 127.0.0.1");
  port_ = portOf(listenFd_);
  closedPort_ = portOf(closedFd_);
  // Started last, when the sockets and ports the loop and its workers use are set.
  acceptThread_ = std::thread([this] { acceptLoop(); });
}

FaultServer::~FaultServer() {
  stopping_ = true;
  ::shutdown(listenFd_, SHUT_RDWR);
  // Once this thread has ended no worker can be added, so the swap below catches them all.
  acceptThread_.join();
  std::vector<std::thread> workers;
  {
    std::lock_guard lock(mutex_);
    workers.swap(workers_);
  }
  for (auto& t : workers) t.join();
  ::close(listenFd_);
  ::close(closedFd_);
}

std::string FaultServer::url(std::string_view path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

Settings FaultServer::settings(long totalTimeoutMs, long long maxBodyBytes) const {
  Settings s;
  s.connectTimeoutMs = 2000;
  s.totalTimeoutMs = totalTimeoutMs;
  s.maxBodyBytes = maxBodyBytes;
  const std::string here = "127.0.0.1:" + std::to_string(port_);
  s.connectTo.push_back(here + ":" + here);
  s.connectTo.push_back("::127.0.0.1:" + std::to_string(closedPort_));
  return s;
}

bool FaultServer::pause(int ms) const {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  // Sleeps in 5 ms slices so that a long pause does not hold up the destructor.
  while (std::chrono::steady_clock::now() < until) {
    if (stopping_) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

void FaultServer::acceptLoop() {
  while (!stopping_) {
    pollfd p{listenFd_, POLLIN, 0};
    // The timeout makes the loop look at stopping_ again even when no client comes.
    if (::poll(&p, 1, 50) <= 0) continue;
    const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    ++connections_;
    std::lock_guard lock(mutex_);
    workers_.emplace_back([this, fd] {
      serve(fd);
      ::close(fd);
    });
  }
}

void FaultServer::serve(int fd) {
  const std::string head = readHead(fd);
  const auto sp1 = head.find(' ');
  const auto sp2 = sp1 == std::string::npos ? std::string::npos : head.find(' ', sp1 + 1);
  // "GET /404 HTTP/1.1" has its target between the first two spaces. A head without them gets no
  // answer, only the close.
  if (sp2 == std::string::npos) return;
  const std::string target = head.substr(sp1 + 1, sp2 - sp1 - 1);
  const std::string path = target.substr(0, target.find('?'));

  if (path.starts_with("/ok/")) {
    sendAll(fd, sized("200 OK", "good " + path.substr(4)));
  } else if (path == "/chunked-ok") {
    // Chunk sizes are hexadecimal: 7 bytes "chunked", 5 bytes " good", then the 0 that ends the
    // body.
    sendAll(fd, answer("200 OK", "Transfer-Encoding: chunked\r\n", "7\r\nchunked\r\n5\r\n good\r\n0\r\n\r\n"));
  } else if (path == "/drip") {
    const long ms = queryNumber(target, "ms", 30), n = queryNumber(target, "n", 8);
    if (!sendAll(fd, answer("200 OK", "Content-Length: " + std::to_string(n) + "\r\n", ""))) return;
    for (long i = 0; i < n; ++i)
      if (!pause(static_cast<int>(ms)) || !sendAll(fd, "d")) return;
  } else if (path == "/404") {
    sendAll(fd, sized("404 Not Found", "not found"));
  } else if (path == "/500") {
    sendAll(fd, sized("500 Internal Server Error", "server error"));
  } else if (path == "/204") {
    sendAll(fd, answer("204 No Content", "", ""));
  } else if (path == "/empty") {
    sendAll(fd, sized("200 OK", ""));
  } else if (path == "/short") {
    sendAll(fd, answer("200 OK", "Content-Length: 100\r\n", std::string(40, 's')));
  } else if (path == "/reset") {
    sendAll(fd, answer("200 OK", "Content-Length: 1000\r\n", std::string(100, 'r')));
    pause(50);  // let the first bytes arrive before the reset
    // The option only takes effect at close(), which the worker calls after serve() returns.
    linger hard{1, 0};  // close with RST instead of FIN
    ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
  } else if (path == "/chunked-cut") {
    // The chunk itself is complete, "a" meaning 10 bytes; just the closing 0 chunk is absent.
    sendAll(fd, answer("200 OK", "Transfer-Encoding: chunked\r\n", "a\r\n0123456789\r\n"));
  } else if (path == "/garbage") {
    sendAll(fd, "SOMETHING ELSE ENTIRELY\r\nContent-Length: 4\r\n\r\nbody");
  } else if (path == "/stall") {
    if (!sendAll(fd, answer("200 OK", "Content-Length: 10\r\n", ""))) return;
    while (pause(50)) {
      pollfd p{fd, POLLIN, 0};
      if (::poll(&p, 1, 0) > 0) {  // the client closed: stop waiting
        char c;
        // Peeking returns 0 or less once the client has closed; stray bytes it sent do not end the
        // stall.
        if (::recv(fd, &c, 1, MSG_PEEK) <= 0) return;
      }
    }
  } else if (path == "/scheme") {
    sendAll(fd, answer("302 Found", "Location: file:///etc/passwd\r\nContent-Length: 0\r\n", ""));
  } else if (path == "/loop") {
    sendAll(fd, answer("302 Found", "Location: /loop\r\nContent-Length: 0\r\n", ""));
  } else if (path == "/big") {
    // Without n the body is 1 MiB.
    sendAll(fd, sized("200 OK", std::string(static_cast<std::size_t>(queryNumber(target, "n", 1 << 20)), 'b')));
  } else if (path == "/big-unsized") {
    sendAll(fd, answer("200 OK", "", std::string(static_cast<std::size_t>(queryNumber(target, "n", 1 << 20)), 'b')));
  } else {
    sendAll(fd, sized("404 Not Found", "not found"));
  }
}

}  // namespace velmora::test
