#include "fake/http_server.hpp"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <iostream>
#include <stdexcept>
#include <system_error>
#include <tuple>

namespace fake {

namespace {

// How long the accepting loop waits before it tries again when accepting failed for want of
// file descriptors or memory.
constexpr int kBackOffMs = 100;

std::pair<int, int> nonBlockingPipe() {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) throw std::runtime_error("pipe: " + std::string(strerror(errno)));
  return {fds[0], fds[1]};
}

}  // namespace

HttpServer::HttpServer(Handler handler, RequestLog* log, ServerLimits limits)
    : handler_(std::move(handler)), log_(log), limits_(std::move(limits)) {
  std::tie(stopRead_, stopWrite_) = nonBlockingPipe();
  std::tie(doneRead_, doneWrite_) = nonBlockingPipe();
}

HttpServer::~HttpServer() {
  stop();
  for (Connection& c : connections_)
    if (c.thread.joinable()) c.thread.join();
  if (listenFd_ >= 0) ::close(listenFd_);
  for (int fd : {stopRead_, stopWrite_, doneRead_, doneWrite_}) ::close(fd);
}

std::uint16_t HttpServer::listen(std::uint16_t port) {
  listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (listenFd_ < 0) throw std::runtime_error("socket: " + std::string(strerror(errno)));
  int one = 1;
  ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listenFd_, 64) != 0)
    throw std::runtime_error("cannot listen on 127.0.0.1:" + std::to_string(port) + ": " + strerror(errno));
  socklen_t length = sizeof address;
  ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&address), &length);
  return ntohs(address.sin_port);
}

void HttpServer::stop() {
  // The byte stays in the pipe: every thread that polls the pipe sees it.
  char byte = 1;
  [[maybe_unused]] auto n = ::write(stopWrite_, &byte, 1);
}

void HttpServer::run() {
  while (true) {
    reapFinished();
    if (connections_.size() >= limits_.maxConnections) {
      // At the bound, the next clients wait in the backlog until a connection ends.
      if (pause(-1)) break;
      continue;
    }
    Wait wait = waitFor(listenFd_, POLLIN, -1);
    if (wait == Wait::Stopped) break;
    if (wait == Wait::Ready) accept();
  }
  for (Connection& c : connections_) c.thread.join();
  connections_.clear();
}

void HttpServer::accept() {
  int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
  if (fd < 0) {
    // Out of file descriptors or memory, the client stays in the backlog: try again after a
    // pause, or as soon as a connection ends, rather than at once and forever.
    if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR && errno != ECONNABORTED) pause(kBackOffMs);
    return;
  }
  // Threads that ended while the loop waited for this client still hold what a thread takes:
  // joined first, they leave room for its own.
  reapFinished();
  Connection& connection = connections_.emplace_back();
  try {
    connection.thread = limits_.startThread([this, fd, &connection] {
      serve(fd);
      connection.done = true;
      char byte = 1;
      [[maybe_unused]] auto n = ::write(doneWrite_, &byte, 1);
    });
  } catch (const std::system_error& e) {
    // No thread for this client: it alone is refused, the others are served.
    connections_.pop_back();
    ::close(fd);
    std::cerr << "platform-fake: a connection refused, no thread for it: " << e.what() << "\n";
  }
}

bool HttpServer::pause(int timeoutMs) {
  pollfd fds[2] = {{stopRead_, POLLIN, 0}, {doneRead_, POLLIN, 0}};
  ::poll(fds, 2, timeoutMs);
  if (fds[0].revents) return true;
  char bytes[256];
  while (::read(doneRead_, bytes, sizeof bytes) > 0) {
  }
  return false;
}

void HttpServer::reapFinished() {
  for (auto it = connections_.begin(); it != connections_.end();) {
    if (it->done) {
      it->thread.join();
      it = connections_.erase(it);
    } else {
      ++it;
    }
  }
}

HttpServer::Wait HttpServer::waitFor(int fd, short events, int timeoutMs) const {
  while (true) {
    pollfd fds[2] = {{fd, events, 0}, {stopRead_, POLLIN, 0}};
    int n = ::poll(fds, 2, timeoutMs);
    if (n < 0 && errno == EINTR) continue;
    if (fds[1].revents) return Wait::Stopped;
    if (n == 0) return Wait::TimedOut;
    return Wait::Ready;  // also on error or hang-up: the next read or write tells which
  }
}

int HttpServer::idleMs() const {
  return static_cast<int>(std::min<std::chrono::milliseconds::rep>(limits_.idleTimeout.count(), INT_MAX));
}

bool HttpServer::receive(int fd, std::string& buffer, bool patient) const {
  while (true) {
    if (waitFor(fd, POLLIN, patient ? -1 : idleMs()) != Wait::Ready) return false;
    char chunk[16384];
    ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
    if (n > 0) {
      buffer.append(chunk, static_cast<std::size_t>(n));
      return true;
    }
    if (n == 0 || (errno != EAGAIN && errno != EINTR)) return false;
  }
}

bool HttpServer::sendAll(int fd, std::string_view data) const {
  while (!data.empty()) {
    if (waitFor(fd, POLLOUT, idleMs()) != Wait::Ready) return false;
    ssize_t n = ::send(fd, data.data(), data.size(), MSG_NOSIGNAL);
    if (n > 0) {
      data.remove_prefix(static_cast<std::size_t>(n));
    } else if (errno != EAGAIN && errno != EINTR) {
      return false;
    }
  }
  return true;
}

void HttpServer::respond(int fd, int status, std::string_view contentType, std::string_view body) const {
  std::string head = statusLine(status);
  head += "Content-Type: " + std::string(contentType) + "\r\n";
  head += "Content-Length: " + std::to_string(body.size()) + "\r\n";
  head += "Connection: close\r\n\r\n";
  if (sendAll(fd, head)) sendAll(fd, body);
}

void HttpServer::holdUntilClosed(int fd) const {
  std::string discarded;
  while (receive(fd, discarded, true)) discarded.clear();
}

void HttpServer::closeGracefully(int fd) const {
  // Closing with unread input would reset the connection and could destroy the answer
  // before the client reads it (a refused large body); read what still comes first.
  ::shutdown(fd, SHUT_WR);
  char chunk[16384];
  std::size_t drained = 0;
  while (drained < 2 * kMaxBody && waitFor(fd, POLLIN, 1000) == Wait::Ready) {
    ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
    if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR)) break;
    if (n > 0) drained += static_cast<std::size_t>(n);
  }
  ::close(fd);
}

void HttpServer::serve(int fd) {
  std::string received;
  bool continued = false;
  Framing framing;
  while ((framing = frameRequest(received)).step == Framing::Step::More) {
    if (framing.sendContinue && !continued) {
      continued = true;
      sendAll(fd, "HTTP/1.1 100 Continue\r\n\r\n");
    }
    if (!receive(fd, received)) return (void)::close(fd);
  }
  if (framing.step == Framing::Step::Refuse) {
    if (log_ && framing.headRead) log_->write(framing.request, {}, 0);
    respond(fd, framing.status, "text/plain; charset=utf-8", framing.reason + "\n");
    return closeGracefully(fd);
  }

  std::string().swap(received);  // the request holds its own copy of the body
  const HttpRequest& request = framing.request;
  Reply reply = handler_(request);
  if (log_) log_->write(request, reply.operation, reply.call);
  switch (reply.action) {
    case Action::Drop: ::close(fd); return;
    case Action::Stall: holdUntilClosed(fd); ::close(fd); return;
    case Action::Respond:
      respond(fd, reply.status, reply.contentType, reply.body);
      closeGracefully(fd);
      return;
  }
}

}  // namespace fake
