/*
 * Decides, from all the bytes received so far, whether a request is complete, needs more input or
 * must be refused. frameRequest finds the end of the head, has parseHead split it, then reads the
 * headers that govern the body. It keeps no state between calls, so the caller passes the whole
 * buffer again after each read.
 */
#include "fake/http_framing.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace fake {
namespace {

std::string lower(std::string_view text) {
  std::string out(text);
  // The unsigned char parameter matters: tolower is undefined for negative values, which a plain
  // char above 127 can have.
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

std::string_view trim(std::string_view text) {
  auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

// End of the head including its blank line, or npos while it is incomplete. Only the first
// kMaxHead bytes and a little more are searched: a head cannot end later, and a body must not be
// searched again with every piece that arrives.
std::size_t headEnd(std::string_view buffer) {
  buffer = buffer.substr(0, kMaxHead + 4);
  const auto crlf = buffer.find("\r\n\r\n");
  // The search stops at the CRLF blank line, so whichever blank line comes first ends the head:
  // "A\n\nB\r\n\r\n" ends at 3.
  const auto lf = buffer.substr(0, crlf).find("\n\n");
  if (lf != std::string_view::npos) return lf + 2;
  if (crlf != std::string_view::npos) return crlf + 4;
  return std::string_view::npos;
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
  // Exactly two spaces are allowed. In "GET /a HTTP/1.1" they stand at 3 and 6, which makes the
  // target the two characters from 4.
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
    // A space or tab before the colon is refused, which rules out "Host : x" and continuation
    // lines that start with a blank. Without any blank the search gives npos, which is never below
    // the colon.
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
  // Stays in place for a status the switch does not list, so the line always has a reason.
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

Framing frameRequest(std::string_view received) {
  Framing framing;
  const std::size_t end = headEnd(received);
  // An unfinished head within the limit is no error yet: the default step asks for more bytes.
  if (end == std::string_view::npos && received.size() <= kMaxHead) return framing;
  // Returns a copy of the framing as filled so far, so refusals after the head was parsed carry
  // the request for the log and earlier ones do not.
  auto refuse = [&](int status, std::string reason) {
    framing.step = Framing::Step::Refuse;
    framing.status = status;
    framing.reason = std::move(reason);
    return framing;
  };
  if (end == std::string_view::npos || end > kMaxHead) return refuse(431, "Request Header Fields Too Large");
  auto head = parseHead(received.substr(0, end));
  if (!head) return refuse(400, "Bad Request");

  framing.headRead = true;
  framing.request = {head->method, head->target, head->headerLines, ""};
  const auto& lines = framing.request.headerLines;
  if (!headerValues(lines, "Transfer-Encoding").empty())
    return refuse(501, "Transfer-Encoding is not supported; send Content-Length");
  auto lengths = headerValues(lines, "Content-Length");
  std::size_t length = 0;
  // Other methods may leave the length out and are then taken to have no body.
  if (lengths.empty() && framing.request.method == "POST") return refuse(411, "Length Required");
  for (const std::string& text : lengths) {
    std::size_t value = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A number too large for size_t still counts as well formed, because from_chars consumes all
    // its digits; it becomes kMaxBody + 1 below and ends in 413 instead of 400.
    bool valid = !text.empty() && ec != std::errc::invalid_argument && ptr == text.data() + text.size();
    // Repeated headers must agree: 5 and 5 pass, 5 and 6 are refused. The first is not compared,
    // as length holds no received value yet.
    if (!valid || (&text != &lengths.front() && value != length)) return refuse(400, "Bad Content-Length");
    length = ec == std::errc::result_out_of_range ? kMaxBody + 1 : value;
  }
  // Checked before the body is awaited, so an oversized request is refused without collecting it.
  if (length > kMaxBody) return refuse(413, "Content Too Large");

  const std::string_view body = received.substr(end);
  if (body.size() < length) {
    // `lines` refers into framing.request, so this must be read before the request is cleared
    // below.
    auto expect = headerValues(lines, "Expect");
    framing.sendContinue = !expect.empty() && lower(expect.front()) == "100-continue";
    framing.headRead = false;
    framing.request = {};
    return framing;
  }
  framing.step = Framing::Step::Request;
  // Cuts at the declared length: with length 3, "abcde" gives the body "abc".
  framing.request.body = std::string(body.substr(0, length));
  return framing;
}

}  // namespace fake
