#pragma once
// One HTTP exchange as the core sees it, free of sockets.

#include <string>
#include <string_view>
#include <vector>

namespace fake {

struct HttpRequest {
  std::string method;
  std::string target;                    // as on the request line, query included
  std::vector<std::string> headerLines;  // raw, in the order received, without line ends
  std::string body;
};

enum class Action {
  Respond,  // send status, content type and body
  Drop,     // close the connection without a byte
  Stall,    // never answer; hold the connection until the client or the server goes
};

struct Reply {
  Action action = Action::Respond;
  int status = 200;
  std::string contentType = "text/xml; charset=utf-8";
  std::string body;
  std::string operation;  // local name of the operation element; empty when none was read
  unsigned call = 0;      // which call of `operation` this was, from 1
};

// The target without its query.
inline std::string_view pathOf(std::string_view target) { return target.substr(0, target.find('?')); }

}  // namespace fake
