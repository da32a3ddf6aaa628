/*
 * Runs a cpp-httplib server behind a tap that sees the client's raw bytes. Plain HTTP clients
 * reach acceptLoop(), which gives each connection a relay() thread; it copies bytes both ways and
 * feeds the client's side to RequestParser, whose requests go into the log. HTTPS goes straight to
 * a second server, so dispatch() logs those requests from their parsed form. Both servers answer
 * through dispatch(), where handlers set with on() come before the built-in routes. mutex_ guards
 * the log, the handlers and the list of connection threads.
 */
#include "tests/support/server/fixture_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/evp.h>
#include <openssl/x509.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "core/text_util.h"

namespace velmora::test {
namespace {

int bindLoopback(bool listening) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the kernel choose a free port, so servers running side by side do not collide;
  // portOf() reads the choice back.
  addr.sin_port = 0;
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

// Turns off Nagle's algorithm, which could hold back small writes. relay() needs this on both of
// its sockets so that the tap adds no delay of its own.
void noDelay(int fd) {
  const int on = 1;
  ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

int connectLoopback(int port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  noDelay(fd);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = htons(static_cast<uint16_t>(port));
  if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

bool sendAll(int fd, const char* data, std::size_t n) {
  while (n > 0) {
    // May send less than asked, so the loop moves on by what was taken. MSG_NOSIGNAL makes a
    // closed peer an error return instead of a SIGPIPE.
    const ssize_t sent = ::send(fd, data, n, MSG_NOSIGNAL);
    if (sent <= 0) return false;
    data += sent;
    n -= static_cast<std::size_t>(sent);
  }
  return true;
}

// A self-signed certificate for the TLS listener, made fresh for every server so that no
// key lives in the repository.
struct TlsIdentity {
  EVP_PKEY* key = nullptr;
  X509* cert = nullptr;
  TlsIdentity() {
    key = EVP_EC_gen("P-256");
    cert = X509_new();
    if (!key || !cert) return;
    // The field counts from zero: 2 means X.509 version 3.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    // Starts an hour in the past, so the certificate is already valid when the first client
    // connects, and runs out after seven days.
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 7 * 24 * 3600);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("localhost"), -1,
                               -1, 0);
    // Issuer and subject are the same name, as a self-signed certificate needs. The name belongs
    // to cert and is not freed separately.
    X509_set_issuer_name(cert, name);
    X509_set_pubkey(cert, key);
    // On failure cert becomes null, which tells the FixtureServer constructor to go without TLS.
    if (X509_sign(cert, key, EVP_sha256()) == 0) {
      X509_free(cert);
      cert = nullptr;
    }
  }
  ~TlsIdentity() {
    X509_free(cert);
    EVP_PKEY_free(key);
  }
};

std::string contentTypeFor(const std::string& path) {
  // Without a dot the substring starts at the end and is empty, which falls through to
  // octet-stream. "a/B.JPG" gives ".jpg".
  const std::string ext = toLowerAscii(path.substr(path.rfind('.') == std::string::npos ? path.size() : path.rfind('.')));
  if (ext == ".html" || ext == ".htm") return "text/html";
  if (ext == ".txt") return "text/plain";
  if (ext == ".css") return "text/css";
  if (ext == ".js") return "application/javascript";
  if (ext == ".json") return "application/json";
  if (ext == ".jpg" || ext == ".jpeg") return "image/jpeg";
  if (ext == ".png") return "image/png";
  if (ext == ".gif") return "image/gif";
  if (ext == ".bmp") return "image/bmp";
  if (ext == ".mp4") return "video/mp4";
  return "application/octet-stream";
}

int queryInt(const httplib::Request& req, const char* key, int fallback) {
  // The fallback covers only an absent parameter; one that is present but not a number counts as
  // 0.
  return req.has_param(key) ? std::atoi(req.get_param_value(key).c_str()) : fallback;
}

// Pulls complete requests off the front of the bytes a client sent.
class RequestParser {
 public:
  // Hands each complete request to sink in order, so several sent in one go come out one by one.
  // An incomplete one stays in buffer_ until a later call brings the rest.
  template <typename Sink>
  void feed(const char* data, std::size_t n, Sink&& sink) {
    buffer_.append(data, n);
    while (auto request = next()) sink(std::move(*request));
  }

 private:
  // Returns nullopt while the request is incomplete and leaves buffer_ untouched, so the next call
  // parses again from the start of the head.
  std::optional<LoggedRequest> next() {
    const std::size_t headEnd = buffer_.find("\r\n\r\n");
    if (headEnd == std::string::npos) return std::nullopt;
    LoggedRequest r;
    std::istringstream head(buffer_.substr(0, headEnd));
    std::string line;
    std::getline(head, line);
    // getline splits at the line feed and leaves the carriage return behind.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::istringstream first(line);
    first >> r.method >> r.target >> r.version;
    long long length = 0;
    bool chunked = false;
    while (std::getline(head, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      r.headerLines.push_back(line);
      const std::size_t colon = line.find(':');
      const std::string name = toLowerAscii(trim(line.substr(0, colon)));
      const std::string value = colon == std::string::npos ? "" : trim(line.substr(colon + 1));
      if (name == "content-length") length = std::atoll(value.c_str());
      if (name == "transfer-encoding" && containsNoCase(value, "chunked")) chunked = true;
    }
    std::size_t end = headEnd + 4;
    if (chunked) {
      // For "5\r\nhello\r\n0\r\n\r\n", counted from the body's start: eol is 1, the 5 data bytes
      // start at 3 and pos moves to 10. There eol is 11 and the size 0, so the request ends at 15.
      std::size_t pos = end;
      for (;;) {
        const std::size_t eol = buffer_.find("\r\n", pos);
        if (eol == std::string::npos) return std::nullopt;
        const std::size_t size = std::strtoul(buffer_.substr(pos, eol - pos).c_str(), nullptr, 16);
        // Asks for the chunk's data and its closing CRLF. For the last chunk that CRLF is the
        // final blank line, so eol + 4 lies within the buffer.
        if (buffer_.size() < eol + 2 + size + 2) return std::nullopt;
        if (size == 0) {
          end = eol + 4;  // no trailers from the clients under test
          break;
        }
        r.body.append(buffer_, eol + 2, size);
        pos = eol + 2 + size + 2;
      }
    } else {
      // Without a Content-Length the length is 0 and the request ends at the blank line.
      if (buffer_.size() < end + static_cast<std::size_t>(length)) return std::nullopt;
      r.body = buffer_.substr(end, static_cast<std::size_t>(length));
      end += static_cast<std::size_t>(length);
    }
    // raw keeps the bytes as sent, chunk sizes included, while body holds only the joined data.
    r.raw = buffer_.substr(0, end);
    buffer_.erase(0, end);
    return r;
  }

  std::string buffer_;
};

}  // namespace

// Names compare without regard to case and the first match wins. An absent header and an empty one
// both give an empty string; headerCount() tells them apart.
std::string LoggedRequest::header(std::string_view name) const {
  for (const std::string& line : headerLines) {
    const std::size_t colon = line.find(':');
    if (colon != std::string::npos && toLowerAscii(trim(line.substr(0, colon))) == toLowerAscii(name))
      return trim(line.substr(colon + 1));
  }
  return {};
}

int LoggedRequest::headerCount(std::string_view name) const {
  int n = 0;
  for (const std::string& line : headerLines) {
    const std::size_t colon = line.find(':');
    if (colon != std::string::npos && toLowerAscii(trim(line.substr(0, colon))) == toLowerAscii(name)) ++n;
  }
  return n;
}

FixtureServer::FixtureServer() {
  inner_ = std::make_unique<httplib::Server>();
  // Needed only during construction: the server's TLS context takes its own references to the
  // certificate and key.
  TlsIdentity identity;
  if (identity.cert) tls_ = std::make_unique<httplib::SSLServer>(identity.cert, identity.key);

  // One catch-all pattern per method, so that routing is left to dispatch().
  auto route = [this](httplib::Server& server, bool tls) {
    auto h = [this, tls](const httplib::Request& req, httplib::Response& res) { dispatch(req, res, tls); };
    server.Get(".*", h);
    server.Post(".*", h);
    server.Put(".*", h);
    server.Delete(".*", h);
    server.Options(".*", h);
    server.Patch(".*", h);
  };
  route(*inner_, false);
  // Clients that keep a connection alive may send it many requests (the library's own
  // limit is five).
  inner_->set_keep_alive_max_count(1000);
  // Without it a kept-alive connection waits out the peer's delayed acknowledgement
  // between a response's header and body writes.
  inner_->set_tcp_nodelay(true);
  // Binding apart from listening makes the port known before the thread starts.
  innerPort_ = inner_->bind_to_any_port("127.0.0.1");
  if (innerPort_ <= 0) throw std::runtime_error("fixture server: cannot bind");
  innerThread_ = std::thread([this] { inner_->listen_after_bind(); });

  if (tls_ && tls_->is_valid()) {
    route(*tls_, true);
    tls_->set_keep_alive_max_count(1000);
    tls_->set_tcp_nodelay(true);
    tlsPort_ = tls_->bind_to_any_port("127.0.0.1");
    if (tlsPort_ > 0) tlsThread_ = std::thread([this] { tls_->listen_after_bind(); });
  }

  // Opened after the inner server is bound, because relay() connects to innerPort_ for every
  // client.
  listenFd_ = bindLoopback(true);
  closedFd_ = bindLoopback(false);  // bound, never listening: connections are refused
  if (listenFd_ < 0 || closedFd_ < 0) throw std::runtime_error("fixture server: cannot bind");
  port_ = portOf(listenFd_);
  closedPort_ = portOf(closedFd_);
  acceptThread_ = std::thread([this] { acceptLoop(); });
  // stop() does nothing to a server whose loop has not started yet: wait for both loops,
  // so that a test that ends at once can still be torn down.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!inner_->is_running() || (tlsPort_ > 0 && !tls_->is_running())) {
    if (std::chrono::steady_clock::now() > deadline) throw std::runtime_error("fixture server: did not start");
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

FixtureServer::~FixtureServer() {
  // Order matters: the flag goes up before the shutdown wakes accept4, so acceptLoop() sees it and
  // returns. With that thread joined, no connection can be added. The relays end next, and the
  // servers behind them stop last.
  stopping_ = true;
  ::shutdown(listenFd_, SHUT_RDWR);
  if (acceptThread_.joinable()) acceptThread_.join();
  ::close(listenFd_);
  ::close(closedFd_);
  std::vector<std::thread> connections;
  {
    std::lock_guard lock(mutex_);
    // Taken out under the lock but joined without it: a relay may still be in record(), which
    // needs mutex_, and joining it while holding the lock would deadlock.
    connections.swap(connections_);
  }
  for (std::thread& t : connections) t.join();
  inner_->stop();
  if (innerThread_.joinable()) innerThread_.join();
  if (tls_) tls_->stop();
  if (tlsThread_.joinable()) tlsThread_.join();
}

std::string FixtureServer::url(std::string_view path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

std::string FixtureServer::tlsUrl(std::string_view path) const {
  return "https://127.0.0.1:" + std::to_string(tlsPort_) + std::string(path);
}

void FixtureServer::on(const std::string& path, Handler handler) {
  std::lock_guard lock(mutex_);
  // A second handler for the same path replaces the first.
  handlers_[path] = std::move(handler);
}

std::vector<LoggedRequest> FixtureServer::requests() const {
  std::lock_guard lock(mutex_);
  // A copy made under the lock, so the caller can walk it while new requests arrive.
  return log_;
}

LoggedRequest FixtureServer::lastRequest() const {
  std::lock_guard lock(mutex_);
  return log_.empty() ? LoggedRequest{} : log_.back();
}

void FixtureServer::clearRequests() {
  std::lock_guard lock(mutex_);
  log_.clear();
}

void FixtureServer::record(LoggedRequest request) {
  std::lock_guard lock(mutex_);
  log_.push_back(std::move(request));
}

Settings FixtureServer::settingsFor(const std::vector<std::string>& hosts, bool closeOthers) const {
  Settings s;
  s.connectTimeoutMs = 5000;
  s.totalTimeoutMs = 20000;
  // The TLS certificate is self-signed, so verification would reject it.
  s.verifyTls = false;
  const std::string here = "127.0.0.1";
  for (const std::string& host : hosts) {
    s.connectTo.push_back(host + ":80:" + here + ":" + std::to_string(port_));
    if (tlsPort_ > 0) s.connectTo.push_back(host + ":443:" + here + ":" + std::to_string(tlsPort_));
  }
  if (closeOthers) {
    // The server's own addresses stay reachable; everything else is refused.
    s.connectTo.push_back(here + ":" + std::to_string(port_) + ":" + here + ":" + std::to_string(port_));
    if (tlsPort_ > 0)
      s.connectTo.push_back(here + ":" + std::to_string(tlsPort_) + ":" + here + ":" + std::to_string(tlsPort_));
    // Empty host and port match any address, so this entry has to follow the specific ones above.
    s.connectTo.push_back("::" + here + ":" + std::to_string(closedPort_));
  }
  return s;
}

bool FixtureServer::sleepUnlessStopping(int ms) const {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  // Short sleeps let a waiting handler notice stopping_ soon, so tearing down a server does not
  // wait out a long /slow.
  while (std::chrono::steady_clock::now() < until) {
    if (stopping_) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

void FixtureServer::dispatch(const httplib::Request& req, httplib::Response& res, bool tls) {
  if (tls) {
    // HTTPS requests never pass the tap; log what the server parsed.
    LoggedRequest r;
    r.method = req.method;
    r.target = req.target;
    r.version = req.version;
    // The library puts these four address entries among the parsed headers; the client never sent
    // them. The order here is the library's, not that on the wire.
    for (const auto& [name, value] : req.headers)
      if (name != "REMOTE_ADDR" && name != "REMOTE_PORT" && name != "LOCAL_ADDR" && name != "LOCAL_PORT")
        r.headerLines.push_back(name + ": " + value);
    r.body = req.body;
    r.tls = true;
    // The client's port tells connections apart here; plain HTTP uses the counter from
    // acceptLoop().
    r.connection = req.remote_port;
    record(std::move(r));
  }

  // Copied under the lock and called after its release, so a handler may itself use on() or
  // requests(), and a slow one does not block other connections.
  Handler custom;
  {
    std::lock_guard lock(mutex_);
    if (auto it = handlers_.find(req.path); it != handlers_.end()) custom = it->second;
  }
  if (custom) {
    custom(req, res);
    return;
  }

  const std::string& path = req.path;
  if (path.rfind("/fixtures/", 0) == 0) {
    // 10 is the length of "/fixtures/", so "/fixtures/download/a.html" leaves "download/a.html".
    const std::string rel = path.substr(10);
    if (rel.empty() || rel.find("..") != std::string::npos) {
      res.status = 404;
      res.set_content("not found", "text/plain");
      return;
    }
    std::ifstream in(std::string(VELMORA_FIXTURES_DIR) + "/" + rel, std::ios::binary);
    if (!in) {
      res.status = 404;
      res.set_content("not found", "text/plain");
      return;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    res.set_content(bytes.str(), contentTypeFor(rel).c_str());
  } else if (path.rfind("/status/", 0) == 0) {
    // Skips the 8 characters of "/status/": "/status/503" answers 503.
    res.status = std::atoi(path.c_str() + 8);
    res.set_content("status " + path.substr(8), "text/plain");
  } else if (path == "/empty") {
    res.status = 200;
  } else if (path == "/slow") {
    // If the server stops during the wait, the handler returns early without a body.
    if (sleepUnlessStopping(queryInt(req, "ms", 3000))) res.set_content("slow", "text/plain");
  } else if (path == "/redirect") {
    res.status = queryInt(req, "code", 302);
    res.set_header("Location", req.get_param_value("to"));
    res.set_content("moved", "text/plain");
  } else if (path == "/cookies") {
    res.set_header("Set-Cookie", "a=1; path=/");
    // set_header adds rather than replaces, so the client receives two Set-Cookie lines.
    res.set_header("Set-Cookie", "b=2");
    res.set_content("cookies", "text/plain");
  } else if (path == "/bytes") {
    // A negative n is raised to 0 first; cast to size_t it would become a huge length.
    res.set_content(std::string(static_cast<std::size_t>(std::max(0, queryInt(req, "n", 0))), 'x'),
                    "application/octet-stream");
  } else if (path == "/echo") {
    res.set_content(req.body, "text/plain");
  } else if (path == "/cut") {
    // At least 2, so that half is at least one byte. With n = 1000 the client is promised 1000
    // bytes and gets 500.
    const std::size_t n = static_cast<std::size_t>(std::max(2, queryInt(req, "n", 1000)));
    res.set_content_provider(n, "application/octet-stream",
                             [n](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                               if (offset > 0) return false;  // drops the connection
                               const std::string half(n / 2, 'x');
                               sink.write(half.data(), half.size());
                               return true;
                             });
  } else {
    res.status = 404;
    res.set_content("not found", "text/plain");
  }
}

void FixtureServer::acceptLoop() {
  for (;;) {
    // Blocks without a timeout; the shutdown in the destructor is what makes it fail and end the
    // loop.
    const int client = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) {
      if (stopping_) return;
      // An interrupted call or a client that left before being accepted is no reason to stop.
      if (errno == EINTR || errno == ECONNABORTED) continue;
      return;
    }
    std::lock_guard lock(mutex_);
    // The number is taken here, on the accept thread, so it follows the order of acceptance and
    // not that in which the threads start.
    connections_.emplace_back([this, client, n = ++accepted_] { relay(client, n); });
  }
}

void FixtureServer::relay(int client, int connection) {
  const int server = connectLoopback(innerPort_);
  if (server < 0) {
    ::close(client);
    return;
  }
  noDelay(client);
  RequestParser parser;
  // poll() skips entries with a negative descriptor, so setting fd to -1 marks a direction as
  // finished while the other goes on.
  pollfd fds[2] = {{client, POLLIN, 0}, {server, POLLIN, 0}};
  char buf[16384];
  while ((fds[0].fd >= 0 || fds[1].fd >= 0) && !stopping_) {
    // The 50 ms limit brings the loop back to its check of stopping_ when both sides are quiet.
    if (::poll(fds, 2, 50) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (int side = 0; side < 2; ++side) {
      if (fds[side].fd < 0 || !(fds[side].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      const int from = side == 0 ? client : server, to = side == 0 ? server : client;
      const ssize_t n = ::recv(from, buf, sizeof buf, 0);
      // Passes the end of one direction on as a half-close, so a client that has finished sending
      // can still receive its response.
      if (n <= 0) {
        ::shutdown(to, SHUT_WR);
        fds[side].fd = -1;
        continue;
      }
      // Logged before the bytes are forwarded, so a test that has its response already finds the
      // request in requests().
      if (side == 0)
        parser.feed(buf, static_cast<std::size_t>(n), [this, connection](LoggedRequest r) {
          r.connection = connection;
          record(std::move(r));
        });
      if (!sendAll(to, buf, static_cast<std::size_t>(n))) fds[side].fd = -1;
    }
    // Once the server side has closed, nothing more can come back to the client.
    if (fds[1].fd < 0) break;
  }
  ::close(client);
  ::close(server);
}

}  // namespace velmora::test
