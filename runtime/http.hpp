#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/owner.hpp"

namespace rt {

struct HttpHeader {
  std::string name, value;
};

struct HttpOutcome {
  enum class Kind { Completed, IoError } kind = Kind::IoError;
  long status = 0;    // final HTTP status, when there was one
  std::string body;   // Completed only
  std::string error;  // IoError: a short description (never the body or secrets)
};

using RequestId = std::uint64_t;

// The largest reply body accepted; a bigger one ends its transfer as an IoError.
inline constexpr std::size_t kMaxReplyBytes = 4u << 20;

// How one POST behaves beyond its request.
struct HttpPostOptions {
  // After this many milliseconds the transfer ends as an IoError; 0 sets no limit.
  long timeLimitMs = 0;
  // Once started, the request goes on to its end even when it is cancelled or its owner is
  // released (a report that has been handed over): only its outcome is dropped then.
  bool finishesWhenDropped = false;
};

class HttpService;

// The HTTP service as one owner uses it: its requests end with that owner.
struct HttpClient {
  HttpService& service;
  OwnerId owner;
};

// HTTP POSTs on a curl multi handle that the frame loop polls, so no frame ever waits for the
// network. Requests carry exactly the caller's headers plus what HTTP/1.1 itself needs, end
// within the time limit their options give and keep certificate checks on. Outcomes are
// delivered from poll(), one at a time.
class HttpService {
 public:
  HttpService();
  ~HttpService();
  HttpService(const HttpService&) = delete;
  HttpService& operator=(const HttpService&) = delete;

  // Starts a POST. Returns 0 when the transfer cannot even start (bad URL scheme, curl refusal);
  // then `*whyNot` says why and no outcome follows. The callback never runs inside post().
  RequestId post(OwnerId owner, const std::string& url, const std::vector<HttpHeader>& headers,
                 std::string body, std::function<void(const HttpOutcome&)> done,
                 const HttpPostOptions& options, std::string* whyNot = nullptr);
  RequestId post(OwnerId owner, const std::string& url, const std::vector<HttpHeader>& headers,
                 std::string body, std::function<void(const HttpOutcome&)> done,
                 std::string* whyNot = nullptr) {
    return post(owner, url, headers, std::move(body), std::move(done), {}, whyNot);
  }
  // No outcome is delivered after this; the transfer stops, unless it finishes when dropped.
  void cancel(RequestId id);
  void releaseOwner(OwnerId owner);  // cancels every request of that owner
  // Non-blocking: advances the transfers and delivers the finished ones in completion order. A
  // callback may post new requests or cancel others.
  void poll();
  void wait(int maxMs);  // blocks up to maxMs for network activity (idle loops, the driver)
  std::size_t inFlight() const;  // requests whose outcome has not been delivered yet
  // The runtime wraps every callback so that deferred frees happen after it; by default the
  // callback is called directly.
  void setDeliveryWrapper(std::function<void(const std::function<void()>&)> wrap);

 private:
  struct Transfer;
  struct Finished {
    RequestId id;
    OwnerId owner;
    HttpOutcome outcome;
    std::function<void(const HttpOutcome&)> done;
  };

  void collectFinished();
  void drop(std::map<RequestId, std::unique_ptr<Transfer>>::iterator it);
  // Cancels one transfer: stops it, or lets it run on without an outcome.
  void abandon(std::map<RequestId, std::unique_ptr<Transfer>>::iterator it);

  void* multi_;  // CURLM*, kept out of this header
  std::map<RequestId, std::unique_ptr<Transfer>> transfers_;
  std::deque<Finished> finished_;  // finished, in completion order, not yet delivered
  RequestId nextId_ = 1;
  bool delivering_ = false;
  std::function<void(const std::function<void()>&)> wrap_;
};

}  // namespace rt
