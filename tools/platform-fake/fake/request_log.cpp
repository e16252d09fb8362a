/*
 * Turns each received request into one line of JSON and appends it to a file that is emptied at
 * start. logLine() builds the text without shared state, and RequestLog::write() locks only to put
 * the finished line out, so lines from several threads do not mix.
 */
#include "fake/request_log.hpp"

#include <stdexcept>

#include <nlohmann/json.hpp>

namespace fake {
namespace {

// The JSON library checks the encoding when it dumps, not when it stores the string; its default
// strict handler throws type_error on a bad byte.
bool validUtf8(const std::string& text) {
  try {
    (void)nlohmann::json(text).dump();
    return true;
  } catch (const nlohmann::json::type_error&) {
    return false;
  }
}

std::string base64(const std::string& bytes) {
  static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  std::size_t i = 0;
  for (; i + 2 < bytes.size(); i += 3) {
    // The casts matter: where char is signed, a byte of 0x80 or above would otherwise spread its
    // sign bits over the neighbouring ones.
    unsigned v = (unsigned char)bytes[i] << 16 | (unsigned char)bytes[i + 1] << 8 | (unsigned char)bytes[i + 2];
    out += {kDigits[v >> 18], kDigits[(v >> 12) & 63], kDigits[(v >> 6) & 63], kDigits[v & 63]};
  }
  // One or two bytes may be left over and are padded to four digits: "Ma" becomes 0x4D6100 and
  // gives "TWE=".
  if (i + 1 == bytes.size()) {
    unsigned v = (unsigned char)bytes[i] << 16;
    out += {kDigits[v >> 18], kDigits[(v >> 12) & 63], '=', '='};
  } else if (i + 2 == bytes.size()) {
    unsigned v = (unsigned char)bytes[i] << 16 | (unsigned char)bytes[i + 1] << 8;
    out += {kDigits[v >> 18], kDigits[(v >> 12) & 63], kDigits[(v >> 6) & 63], '='};
  }
  return out;
}

}  // namespace

std::string logLine(const HttpRequest& request, const std::string& operation, unsigned call) {
  nlohmann::ordered_json entry;
  entry["operation"] = operation.empty() ? nlohmann::ordered_json() : nlohmann::ordered_json(operation);
  if (!operation.empty()) entry["call"] = call;
  entry["method"] = request.method;
  entry["target"] = request.target;
  entry["headers"] = request.headerLines;
  entry["body"] = request.body;
  if (!validUtf8(request.body)) entry["body_base64"] = base64(request.body);
  // Bytes that are not UTF-8 become U+FFFD in the text fields rather than breaking the line.
  return entry.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

RequestLog::RequestLog(const std::filesystem::path& file) : out_(file, std::ios::binary | std::ios::trunc) {
  if (!out_) throw std::runtime_error("cannot open log file " + file.string());
  // Owner only: logged login bodies carry passwords as sent. (A device such as /dev/stdout
  // may refuse; it is used all the same.)
  std::error_code ignored;
  std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                               ignored);
}

void RequestLog::write(const HttpRequest& request, const std::string& operation, unsigned call) {
  std::string line = logLine(request, operation, call);
  std::lock_guard lock(mutex_);
  out_ << line << '\n' << std::flush;
}

}  // namespace fake
