#pragma once
// A small HTTP/1.1 server on 127.0.0.1: one thread per connection, a bounded number of
// connections at once, one request per connection (every answer carries "Connection: close").

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <list>
#include <string>
#include <string_view>
#include <thread>

#include "fake/exchange.hpp"
#include "fake/http_framing.hpp"
#include "fake/request_log.hpp"

namespace fake {

struct ServerLimits {
  // Connections served at once; the next ones wait in the listen backlog.
  std::size_t maxConnections = 32;
  // A connection that sends nothing (or reads nothing of its answer) for this long is closed.
  // An injected stall is held all the same.
  std::chrono::milliseconds idleTimeout{30'000};
  // Starts a connection's thread; throws std::system_error when it cannot (tests replace it).
  std::function<std::thread(std::function<void()>)> startThread = [](std::function<void()> run) {
    return std::thread(std::move(run));
  };
};

class HttpServer {
 public:
  using Handler = std::function<Reply(const HttpRequest&)>;

  // `log` may be null; it must outlive the server.
  HttpServer(Handler handler, RequestLog* log, ServerLimits limits = {});
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  // Binds 127.0.0.1:port (0: a free port) and returns the bound port. Throws std::runtime_error.
  std::uint16_t listen(std::uint16_t port);
  // Serves until stop(); then ends every connection and returns.
  void run();
  // Safe from any thread and from a signal handler.
  void stop();
  // Connection threads started and not yet joined; from the serving thread only (startThread).
  std::size_t threadsHeld() const { return connections_.size(); }

 private:
  enum class Wait { Ready, Stopped, TimedOut };
  struct Connection {
    std::thread thread;
    std::atomic<bool> done{false};
  };

  void accept();  // one client, or a pause when none can be taken now
  void serve(int fd);
  Wait waitFor(int fd, short events, int timeoutMs) const;
  // Waits for the stop, a finished connection or the time-out; true when stopped.
  bool pause(int timeoutMs);
  // false: the client went, was idle too long (unless `patient`) or the server stops.
  bool receive(int fd, std::string& buffer, bool patient = false) const;
  int idleMs() const;
  bool sendAll(int fd, std::string_view data) const;
  void respond(int fd, int status, std::string_view contentType, std::string_view body) const;
  void holdUntilClosed(int fd) const;
  void closeGracefully(int fd) const;
  void reapFinished();

  Handler handler_;
  RequestLog* log_;
  ServerLimits limits_;
  int listenFd_ = -1;
  int stopRead_ = -1;
  int stopWrite_ = -1;
  int doneRead_ = -1;   // a byte per finished connection wakes the accepting loop
  int doneWrite_ = -1;
  std::list<Connection> connections_;
};

}  // namespace fake
