#pragma once
// A loopback HTTP(S) server for tests. Plain requests pass through a socket-level tap on
// their way to the cpp-httplib server, so the request log holds every request exactly as
// the client wrote it: request line, header lines in order, body. Nothing listens on
// anything but 127.0.0.1; ports are ephemeral.
//
// Built-in routes (any method):
//   /fixtures/<file>    a file under tests/fixtures, content type by extension
//   /status/<code>      that status, body "status <code>"
//   /empty              200 with an empty body
//   /slow?ms=N          answers "slow" after N ms (default 3000)
//   /redirect?to=U&code=C   redirect to U with status C (default 302)
//   /cookies            Set-Cookie "a=1; path=/" and "b=2", body "cookies"
//   /bytes?n=N          N bytes of 'x'
//   /echo               the request body back
//   /cut?n=N            announces N bytes, sends half of them and drops the connection
// Anything else: 404 "not found". A test adds its own handler for a path with on().
#include <httplib.h>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "core/settings.h"

namespace velmora::test {

struct LoggedRequest {
  std::string method;
  std::string target;                    // path with query, as sent
  std::string version;                   // "HTTP/1.1"
  std::vector<std::string> headerLines;  // "Name: value", in the order received
  std::string body;
  std::string raw;   // request line, headers and body, byte for byte
  bool tls = false;  // came in over HTTPS: parsed by the server, header order not kept
  // The connection it came on: requests that share one share the number (plain: counted
  // from 1 as accepted; HTTPS: the client's port).
  int connection = 0;

  // First value of a header (name without regard to case); "" when absent.
  std::string header(std::string_view name) const;
  int headerCount(std::string_view name) const;
};

class FixtureServer {
 public:
  using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

  FixtureServer();  // starts listening; throws std::runtime_error when it cannot
  ~FixtureServer();
  FixtureServer(const FixtureServer&) = delete;
  FixtureServer& operator=(const FixtureServer&) = delete;

  int port() const { return port_; }        // plain HTTP, logged through the tap
  int tlsPort() const { return tlsPort_; }  // HTTPS with a throw-away self-signed certificate
  std::string url(std::string_view path) const;     // "http://127.0.0.1:<port>" + path
  std::string tlsUrl(std::string_view path) const;  // "https://127.0.0.1:<tlsPort>" + path

  // A handler for one path (any method), replacing a built-in one of the same path.
  void on(const std::string& path, Handler handler);

  std::vector<LoggedRequest> requests() const;
  LoggedRequest lastRequest() const;  // empty when none
  void clearRequests();

  // Settings that send each host's ports 80 and 443 here (443 to the TLS listener), with
  // TLS verification off for the self-signed certificate and short time limits. With
  // `closeOthers` every other host and port goes to a closed local port, so a test can
  // never reach the internet by mistake (it also means no name is ever looked up).
  Settings settingsFor(const std::vector<std::string>& hosts, bool closeOthers = true) const;

 private:
  void dispatch(const httplib::Request& req, httplib::Response& res, bool tls);
  void acceptLoop();
  void relay(int client, int connection);
  void record(LoggedRequest request);
  bool sleepUnlessStopping(int ms) const;

  std::unique_ptr<httplib::Server> inner_;
  std::unique_ptr<httplib::SSLServer> tls_;
  std::thread innerThread_, tlsThread_, acceptThread_;
  int innerPort_ = 0, port_ = 0, tlsPort_ = 0;
  int listenFd_ = -1, closedFd_ = -1, closedPort_ = 0;
  int accepted_ = 0;
  std::atomic<bool> stopping_{false};

  mutable std::mutex mutex_;
  std::map<std::string, Handler> handlers_;
  std::vector<LoggedRequest> log_;
  std::vector<std::thread> connections_;
};

}  // namespace velmora::test
