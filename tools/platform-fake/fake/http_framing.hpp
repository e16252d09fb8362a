#pragma once
// HTTP/1.1 request framing over the bytes received so far, free of sockets: one request per
// connection, its body by Content-Length.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fake/exchange.hpp"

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

// What the bytes received so far make of a request.
struct Framing {
  enum class Step {
    More,     // read more bytes (first sending "100 Continue" once, when `sendContinue`)
    Refuse,   // answer `status` with `reason` and close
    Request,  // `request` is complete; bytes after its body are ignored
  };
  Step step = Step::More;
  bool sendContinue = false;
  int status = 0;
  std::string reason;
  // Request: the whole request. Refuse: its head without a body when the head could be read
  // (`headRead`), for the log.
  HttpRequest request;
  bool headRead = false;
};

Framing frameRequest(std::string_view received);

}  // namespace fake
