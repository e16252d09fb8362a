#pragma once
// The request log: one JSON object per line, flushed as soon as it is written, so that a
// test can read what the fake received while the fake still runs.

#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>

#include "fake/exchange.hpp"

namespace fake {

// {"operation", "call", "method", "target", "headers", "body"}; "operation" is null (and
// "call" absent) when no operation element was read. A body that is not valid UTF-8 is also
// given byte for byte as "body_base64".
std::string logLine(const HttpRequest& request, const std::string& operation, unsigned call);

class RequestLog {
 public:
  // Starts the file afresh; throws std::runtime_error when it cannot be opened.
  explicit RequestLog(const std::filesystem::path& file);
  void write(const HttpRequest& request, const std::string& operation, unsigned call);

 private:
  std::mutex mutex_;
  std::ofstream out_;
};

}  // namespace fake
