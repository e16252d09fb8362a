#include "fake/http_server.hpp"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <stdexcept>

namespace fake {
namespace {

std::string lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

std::string_view trim(std::string_view text) {
  auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

// End of the head including its blank line, or npos while it is incomplete.
std::size_t headEnd(const std::string& buffer) {
  auto crlf = buffer.find("\r\n\r\n");
  auto lf = buffer.find("\n\n");
  if (crlf != std::string::npos && (lf == std::string::npos || crlf < lf)) return crlf + 4;
  if (lf != std::string::npos) return lf + 2;
  return std::string::npos;
}

}  // namespace

std::optional<RequestHead> parseHead(std::string_view head) {
  std::vector<std::string> lines;
  while (!head.empty()) {
    auto nl = head.find('\n');
    std::string_view line = head.substr(0, nl);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.emplace_back(line);
    head = nl == std::string_view::npos ? std::string_view{} : head.substr(nl + 1);
  }
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  if (lines.empty()) return std::nullopt;

  const std::string& requestLine = lines.front();
  auto sp1 = requestLine.find(' ');
  auto sp2 = sp1 == std::string::npos ? sp1 : requestLine.find(' ', sp1 + 1);
  if (sp2 == std::string::npos || requestLine.find(' ', sp2 + 1) != std::string::npos) return std::nullopt;
  RequestHead result;
  result.method = requestLine.substr(0, sp1);
  result.target = requestLine.substr(sp1 + 1, sp2 - sp1 - 1);
  std::string version = requestLine.substr(sp2 + 1);
  if (result.method.empty() || result.target.empty() || (version != "HTTP/1.1" && version != "HTTP/1.0"))
    return std::nullopt;

  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    auto colon = line.find(':');
    if (colon == 0 || colon == std::string::npos || line.find_first_of(" \t") < colon) return std::nullopt;
    result.headerLines.push_back(line);
  }
  return result;
}

std::vector<std::string> headerValues(const std::vector<std::string>& lines, std::string_view name) {
  std::vector<std::string> values;
  const std::string wanted = lower(name);
  for (const std::string& line : lines) {
    auto colon = line.find(':');
    if (lower(std::string_view(line).substr(0, colon)) == wanted)
      values.emplace_back(trim(std::string_view(line).substr(colon + 1)));
  }
  return values;
}

std::string statusLine(int status) {
  const char* reason = "Error";
  switch (status) {
    case 100: reason = "Continue"; break;
    case 200: reason = "OK"; break;
    case 400: reason = "Bad Request"; break;
    case 404: reason = "Not Found"; break;
    case 405: reason = "Method Not Allowed"; break;
    case 411: reason = "Length Required"; break;
    case 413: reason = "Content Too Large"; break;
    case 431: reason = "Request Header Fields Too Large"; break;
    case 500: reason = "Internal Server Error"; break;
    case 501: reason = "Not Implemented"; break;
  }
  return "HTTP/1.1 " + std::to_string(status) + " " + reason + "\r\n";
}

HttpServer::HttpServer(Handler handler, RequestLog* log) : handler_(std::move(handler)), log_(log) {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) throw std::runtime_error("pipe: " + std::string(strerror(errno)));
  stopRead_ = fds[0];
  stopWrite_ = fds[1];
}

HttpServer::~HttpServer() {
  stop();
  for (Connection& c : connections_)
    if (c.thread.joinable()) c.thread.join();
  if (listenFd_ >= 0) ::close(listenFd_);
  ::close(stopRead_);
  ::close(stopWrite_);
}

std::uint16_t HttpServer::listen(std::uint16_t port) {
  listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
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
    Wait wait = waitFor(listenFd_, POLLIN, -1);
    if (wait == Wait::Stopped) break;
    if (wait != Wait::Ready) continue;
    int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (fd < 0) continue;
    reapFinished();
    Connection& connection = connections_.emplace_back();
    connection.thread = std::thread([this, fd, &connection] {
      serve(fd);
      connection.done = true;
    });
  }
  for (Connection& c : connections_) c.thread.join();
  connections_.clear();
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

bool HttpServer::receive(int fd, std::string& buffer) const {
  while (true) {
    if (waitFor(fd, POLLIN, -1) != Wait::Ready) return false;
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
    if (waitFor(fd, POLLOUT, -1) != Wait::Ready) return false;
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
  while (receive(fd, discarded)) discarded.clear();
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
  std::string buffer;
  std::size_t end;
  while ((end = headEnd(buffer)) == std::string::npos && buffer.size() <= kMaxHead)
    if (!receive(fd, buffer)) return (void)::close(fd);
  if (end == std::string::npos || end > kMaxHead) {
    respond(fd, 431, "text/plain; charset=utf-8", "Request Header Fields Too Large\n");
    return closeGracefully(fd);
  }
  auto head = parseHead(std::string_view(buffer).substr(0, end));
  if (!head) {
    respond(fd, 400, "text/plain; charset=utf-8", "Bad Request\n");
    return closeGracefully(fd);
  }

  HttpRequest request{head->method, head->target, head->headerLines, buffer.substr(end)};
  auto refuse = [&](int status, std::string_view text) {
    request.body.clear();
    if (log_) log_->write(request, {}, 0);
    respond(fd, status, "text/plain; charset=utf-8", std::string(text) + "\n");
    closeGracefully(fd);
  };

  if (!headerValues(request.headerLines, "Transfer-Encoding").empty())
    return refuse(501, "Transfer-Encoding is not supported; send Content-Length");
  auto lengths = headerValues(request.headerLines, "Content-Length");
  std::size_t length = 0;
  if (lengths.empty() && request.method == "POST") return refuse(411, "Length Required");
  for (const std::string& text : lengths) {
    std::size_t value = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    bool valid = !text.empty() && ec != std::errc::invalid_argument && ptr == text.data() + text.size();
    if (!valid || (&text != &lengths.front() && value != length)) return refuse(400, "Bad Content-Length");
    length = ec == std::errc::result_out_of_range ? kMaxBody + 1 : value;
  }
  if (length > kMaxBody) return refuse(413, "Content Too Large");

  auto expect = headerValues(request.headerLines, "Expect");
  if (!expect.empty() && lower(expect.front()) == "100-continue" && request.body.size() < length)
    sendAll(fd, "HTTP/1.1 100 Continue\r\n\r\n");
  while (request.body.size() < length)
    if (!receive(fd, request.body)) return (void)::close(fd);
  request.body.resize(length);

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
