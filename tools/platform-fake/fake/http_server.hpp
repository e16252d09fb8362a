#pragma once
// A small HTTP/1.1 server on 127.0.0.1: one thread per connection, one request per
// connection (every answer carries "Connection: close"), bodies by Content-Length.

#include <atomic>
#include <cstdint>
#include <functional>
#include <list>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "fake/exchange.hpp"
#include "fake/request_log.hpp"

namespace fake {

inline constexpr std::size_t kMaxBody = 4 * 1024 * 1024;
inline constexpr std::size_t kMaxHead = 64 * 1024;

struct RequestHead {
  std::string method;
  std::string target;
  std::vector<std::string> headerLines;
};

// Reads the head (request line and header lines, blank line excluded; CRLF or bare LF line
// ends). Empty when the request line or a header line is malformed.
std::optional<RequestHead> parseHead(std::string_view head);

// The values of every header of that name (case-insensitive), trimmed, in order.
std::vector<std::string> headerValues(const std::vector<std::string>& lines, std::string_view name);

std::string statusLine(int status);

class HttpServer {
 public:
  using Handler = std::function<Reply(const HttpRequest&)>;

  // `log` may be null; it must outlive the server.
  HttpServer(Handler handler, RequestLog* log);
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  // Binds 127.0.0.1:port (0: a free port) and returns the bound port. Throws std::runtime_error.
  std::uint16_t listen(std::uint16_t port);
  // Serves until stop(); then ends every connection and returns.
  void run();
  // Safe from any thread and from a signal handler.
  void stop();

 private:
  enum class Wait { Ready, Stopped, TimedOut };
  struct Connection {
    std::thread thread;
    std::atomic<bool> done{false};
  };

  void serve(int fd);
  Wait waitFor(int fd, short events, int timeoutMs) const;
  bool receive(int fd, std::string& buffer) const;  // false: the client went or the server stops
  bool sendAll(int fd, std::string_view data) const;
  void respond(int fd, int status, std::string_view contentType, std::string_view body) const;
  void holdUntilClosed(int fd) const;
  void closeGracefully(int fd) const;
  void reapFinished();

  Handler handler_;
  RequestLog* log_;
  int listenFd_ = -1;
  int stopRead_ = -1;
  int stopWrite_ = -1;
  std::list<Connection> connections_;
};

}  // namespace fake
