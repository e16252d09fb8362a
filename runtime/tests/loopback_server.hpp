#pragma once
// Test support for anything that talks HTTP through rt::HttpService: a tiny HTTP server on
// 127.0.0.1 (one thread per connection, every request recorded as raw bytes, each answered
// through the test's handler), driving the service as the frame loop does, and taking a
// recorded request apart.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "runtime/http.hpp"

namespace rt::test {

// What the server does with one request: send these bytes and close, or hold the connection
// open without a byte until the test ends.
struct ServerAction {
  std::string bytes;
  bool stall = false;
};

// A complete reply that closes the connection; the Content-Type line only when one is given.
inline std::string httpReply(int status, const std::string& body,
                             const std::string& contentType = "") {
  std::string head = "HTTP/1.1 " + std::to_string(status) + " X\r\n";
  if (!contentType.empty()) head += "Content-Type: " + contentType + "\r\n";
  return head + "Content-Length: " + std::to_string(body.size()) +
         "\r\nConnection: close\r\n\r\n" + body;
}

class LoopbackServer {
 public:
  explicit LoopbackServer(std::function<ServerAction(const std::string& request)> handler)
      : handler_(std::move(handler)) {
    listenFd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    const int one = 1;
    ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(listenFd_, 16) != 0)
      throw std::runtime_error("loopback server cannot listen");
    socklen_t len = sizeof addr;
    ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    acceptor_ = std::thread([this] { acceptLoop(); });
  }

  ~LoopbackServer() {
    stopping_ = true;
    ::shutdown(listenFd_, SHUT_RDWR);
    ::close(listenFd_);
    acceptor_.join();
    {
      std::lock_guard<std::mutex> lock(mutex_);
      for (int fd : open_) ::shutdown(fd, SHUT_RDWR);
    }
    for (auto& t : workers_) t.join();
  }

  std::string url(const std::string& path = "/ws") const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  int port() const { return port_; }

  std::vector<std::string> requests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
  }
  // Blocks until `n` requests have arrived (or the test's patience runs out).
  bool waitForRequests(std::size_t n) {
    std::unique_lock<std::mutex> lock(mutex_);
    return arrived_.wait_for(lock, std::chrono::seconds(10), [&] { return requests_.size() >= n; });
  }

 private:
  void acceptLoop() {
    for (;;) {
      const int fd = ::accept(listenFd_, nullptr, nullptr);
      if (fd < 0) return;
      std::lock_guard<std::mutex> lock(mutex_);
      if (stopping_) {
        ::close(fd);
        return;
      }
      open_.push_back(fd);
      workers_.emplace_back([this, fd] { serve(fd); });
    }
  }

  static std::optional<std::string> readRequest(int fd) {
    std::string data;
    char buf[4096];
    std::size_t bodyStart = std::string::npos, contentLength = 0;
    for (;;) {
      if (bodyStart != std::string::npos && data.size() >= bodyStart + contentLength) return data;
      const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
      if (n <= 0) return std::nullopt;
      data.append(buf, static_cast<std::size_t>(n));
      if (bodyStart == std::string::npos) {
        const auto end = data.find("\r\n\r\n");
        if (end == std::string::npos) continue;
        bodyStart = end + 4;
        std::string head = data.substr(0, end);
        std::transform(head.begin(), head.end(), head.begin(), ::tolower);
        if (const auto p = head.find("\r\ncontent-length:"); p != std::string::npos)
          contentLength = std::stoul(head.substr(p + 17));
      }
    }
  }

  void serve(int fd) {
    if (auto request = readRequest(fd)) {
      ServerAction action = handler_(*request);
      {
        std::lock_guard<std::mutex> lock(mutex_);
        requests_.push_back(*request);
      }
      arrived_.notify_all();
      if (action.stall) {
        char c;
        while (::recv(fd, &c, 1, 0) > 0) {
        }
      } else {
        std::size_t sent = 0;
        while (sent < action.bytes.size()) {
          const ssize_t n = ::send(fd, action.bytes.data() + sent, action.bytes.size() - sent,
                                   MSG_NOSIGNAL);
          if (n <= 0) break;
          sent += static_cast<std::size_t>(n);
        }
      }
    }
    std::lock_guard<std::mutex> lock(mutex_);
    open_.erase(std::remove(open_.begin(), open_.end(), fd), open_.end());
    ::close(fd);
  }

  std::function<ServerAction(const std::string&)> handler_;
  int listenFd_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::thread acceptor_;
  mutable std::mutex mutex_;
  std::condition_variable arrived_;
  std::vector<std::string> requests_;
  std::vector<int> open_;
  std::vector<std::thread> workers_;
};

// Drives the service the way the frame loop does until `done` holds; false if patience runs out.
inline bool pump(HttpService& http, const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    http.wait(20);
    http.poll();
  }
  return true;
}

// The request line and header lines of a recorded request, without their line ends.
inline std::vector<std::string> headerLines(const std::string& request) {
  std::vector<std::string> lines;
  std::istringstream in(request.substr(0, request.find("\r\n\r\n")));
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// Everything after the blank line that ends a recorded request's header.
inline std::string requestBody(const std::string& request) {
  return request.substr(request.find("\r\n\r\n") + 4);
}

}  // namespace rt::test
