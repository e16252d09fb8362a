/*
 * Sends HTTP POST requests through one curl multi handle and reports each outcome to a callback,
 * which runs only inside poll. A request lives in transfers_ while curl works on it, then its
 * outcome moves to the finished_ queue until it is delivered, so cancel and releaseOwner search
 * both. Requests advance only when poll is called; wait merely sleeps until curl has something to
 * do and must be followed by poll.
 */
#include "runtime/http.hpp"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <mutex>
#include <string_view>

namespace rt {

namespace {

CURLM* multiOf(void* p) { return static_cast<CURLM*>(p); }

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

// Only absolute http and https URLs are started: anything else would reach protocols the
// course never speaks.
bool isHttpUrl(const std::string& url, std::string* whyNot) {
  CURLU* parsed = curl_url();
  if (!parsed) {
    if (whyNot) *whyNot = "out of memory";
    return false;
  }
  // With no flags curl guesses no scheme, so a relative URL such as "/a/b" fails here instead of
  // being completed.
  bool ok = curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK;
  char* scheme = nullptr;
  if (ok && curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK) {
    ok = equalsIgnoringCase(scheme, "http") || equalsIgnoringCase(scheme, "https");
  } else {
    ok = false;
  }
  curl_free(scheme);
  curl_url_cleanup(parsed);
  if (!ok && whyNot) *whyNot = "not an absolute http or https URL";
  return ok;
}

// A line break inside a name or value would end that header and begin another one.
bool hasLineBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

}  // namespace

// Owns all that curl points into during one request, so it must stay at one address and outlive
// the easy handle's work. Once added to the multi handle, it is destroyed through drop.
struct HttpService::Transfer {
  CURL* easy = nullptr;
  OwnerId owner = kNoOwner;
  std::string requestBody;  // curl reads it in place while the transfer runs
  curl_slist* headers = nullptr;
  std::string reply;
  bool tooBig = false;
  bool finishesWhenDropped = false;
  std::function<void(const HttpOutcome&)> done;

  ~Transfer() {
    if (easy) curl_easy_cleanup(easy);
    curl_slist_free_all(headers);
  }

  static size_t onData(char* data, size_t size, size_t count, void* self) {
    auto* t = static_cast<Transfer*>(self);
    const size_t len = size * count;
    // Returning fewer bytes than were offered makes curl fail with a general write error; tooBig
    // keeps the real reason for collectFinished.
    if (t->reply.size() + len > kMaxReplyBytes) {
      t->tooBig = true;
      return 0;  // aborts the transfer at once
    }
    t->reply.append(data, len);
    return len;
  }
};

HttpService::HttpService() {
  // curl's global setup is per process, so all services share one call, and a second constructor
  // waits until it is done.
  static std::once_flag globalInit;
  std::call_once(globalInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  multi_ = curl_multi_init();
}

// Callbacks of unfinished requests are not run, and even those marked finishesWhenDropped are cut
// off. The easy handles leave the multi handle before it is cleaned up.
HttpService::~HttpService() {
  while (!transfers_.empty()) drop(transfers_.begin());
  curl_multi_cleanup(multiOf(multi_));
}

// Returns the new request's id, or 0 with the reason in whyNot; done is not called for a request
// refused here. On each early return the unique_ptr frees whatever was set up so far.
RequestId HttpService::post(OwnerId owner, const std::string& url,
                            const std::vector<HttpHeader>& headers, std::string body,
                            std::function<void(const HttpOutcome&)> done,
                            const HttpPostOptions& options, std::string* whyNot) {
  if (!multi_) {
    if (whyNot) *whyNot = "HTTP client not available";
    return 0;
  }
  if (!isHttpUrl(url, whyNot)) return 0;

  auto t = std::make_unique<Transfer>();
  t->owner = owner;
  t->requestBody = std::move(body);
  t->done = std::move(done);
  t->finishesWhenDropped = options.finishesWhenDropped;

  // Exactly the caller's headers: curl's own Accept, Expect and form Content-Type are switched
  // off by naming them with no value.
  bool callerSetsContentType = false;
  std::vector<std::string> lines;
  for (const HttpHeader& h : headers) {
    if (h.name.empty() || hasLineBreak(h.name) || hasLineBreak(h.value) ||
        h.name.find(':') != std::string::npos) {
      if (whyNot) *whyNot = "malformed request header";
      return 0;
    }
    if (equalsIgnoringCase(h.name, "content-type")) callerSetsContentType = true;
    // "name;" is curl's way of sending a header whose value is empty.
    lines.push_back(h.value.empty() ? h.name + ";" : h.name + ": " + h.value);
  }
  lines.push_back("Accept:");
  lines.push_back("Expect:");
  if (!callerSetsContentType) lines.push_back("Content-Type:");
  for (const std::string& line : lines) {
    // curl copies the line. On failure it returns null and leaves the old list intact, which is
    // why the result is checked before it replaces t->headers.
    curl_slist* grown = curl_slist_append(t->headers, line.c_str());
    if (!grown) {
      if (whyNot) *whyNot = "out of memory";
      return 0;
    }
    t->headers = grown;
  }

  t->easy = curl_easy_init();
  if (!t->easy) {
    if (whyNot) *whyNot = "curl refused the transfer";
    return 0;
  }
  const RequestId id = nextId_;
  CURL* e = t->easy;
  CURLcode rc = CURLE_OK;
  // Keeps the first error, so that a later successful option cannot hide it.
  auto set = [&rc](CURLcode r) {
    if (rc == CURLE_OK) rc = r;
  };
  set(curl_easy_setopt(e, CURLOPT_URL, url.c_str()));
  set(curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https"));
  set(curl_easy_setopt(e, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1)));
  set(curl_easy_setopt(e, CURLOPT_POST, 1L));
  set(curl_easy_setopt(e, CURLOPT_POSTFIELDS, t->requestBody.data()));
  set(curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE,
                       static_cast<curl_off_t>(t->requestBody.size())));
  set(curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers));
  set(curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::onData));
  set(curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get()));
  // Refuses early when the server announces a body that is too big.
  set(curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kMaxReplyBytes)));
  set(curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L));
  if (options.timeLimitMs > 0) set(curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, options.timeLimitMs));
  set(curl_easy_setopt(e, CURLOPT_PRIVATE, reinterpret_cast<void*>(static_cast<std::uintptr_t>(id))));
  if (rc != CURLE_OK) {
    if (whyNot) *whyNot = std::string("curl refused the transfer: ") + curl_easy_strerror(rc);
    return 0;
  }
  if (const CURLMcode mc = curl_multi_add_handle(multiOf(multi_), e); mc != CURLM_OK) {
    if (whyNot) *whyNot = std::string("curl refused the transfer: ") + curl_multi_strerror(mc);
    return 0;
  }
  // The id is used up only once curl has accepted the transfer; the same number, stored as the
  // handle's private pointer, leads collectFinished back to this map entry.
  ++nextId_;
  transfers_.emplace(id, std::move(t));
  return id;
}

// curl wants a handle taken out of the multi handle before it is cleaned up, which erasing the
// entry does. The iterator and references to the Transfer are dead afterwards.
void HttpService::drop(std::map<RequestId, std::unique_ptr<Transfer>>::iterator it) {
  curl_multi_remove_handle(multiOf(multi_), it->second->easy);
  transfers_.erase(it);
}

// A request that finishes when dropped stays in transfers_ without callback or owner. It still
// counts as in flight, and poll later discards its outcome.
void HttpService::abandon(std::map<RequestId, std::unique_ptr<Transfer>>::iterator it) {
  Transfer& t = *it->second;
  if (!t.finishesWhenDropped) return drop(it);
  t.done = nullptr;
  t.owner = kNoOwner;
}

void HttpService::cancel(RequestId id) {
  if (auto it = transfers_.find(id); it != transfers_.end()) {
    abandon(it);
    return;
  }
  std::erase_if(finished_, [id](const Finished& f) { return f.id == id; });
}

void HttpService::releaseOwner(OwnerId owner) {
  for (auto it = transfers_.begin(); it != transfers_.end();) {
    // Taken beforehand because abandon may erase the current entry; erasing from a map leaves the
    // other iterators valid.
    auto next = std::next(it);
    if (it->second->owner == owner) abandon(it);
    it = next;
  }
  std::erase_if(finished_, [owner](const Finished& f) { return f.owner == owner; });
}

void HttpService::collectFinished() {
  if (transfers_.empty()) return;
  int running = 0;
  curl_multi_perform(multiOf(multi_), &running);
  int left = 0;
  while (CURLMsg* msg = curl_multi_info_read(multiOf(multi_), &left)) {
    if (msg->msg != CURLMSG_DONE) continue;
    void* priv = nullptr;
    curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &priv);
    const auto id = static_cast<RequestId>(reinterpret_cast<std::uintptr_t>(priv));
    auto it = transfers_.find(id);
    if (it == transfers_.end()) continue;
    Transfer& t = *it->second;

    HttpOutcome out;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &out.status);
    // Copied now because msg is no longer valid once drop has removed the handle.
    const CURLcode result = msg->data.result;
    // Checked first, since an aborted oversized reply also carries a curl error that would give a
    // less useful text.
    if (t.tooBig || result == CURLE_FILESIZE_EXCEEDED) {
      out.error = "reply larger than 4 MiB";
    } else if (result != CURLE_OK) {
      // Redirects are not followed, so a 302 ends in the status branch below as "HTTP status 302",
      // just as a 404 does, and its body is not passed on.
      out.error = curl_easy_strerror(result);
    } else if (out.status < 200 || out.status > 299) {
      out.error = "HTTP status " + std::to_string(out.status);
    } else {
      out.kind = HttpOutcome::Kind::Completed;
      out.body = std::move(t.reply);
    }
    finished_.push_back(Finished{id, t.owner, std::move(out), std::move(t.done)});
    drop(it);
  }
}

void HttpService::poll() {
  if (delivering_) return;  // a callback that polls must not overtake the outcomes before it
  collectFinished();
  delivering_ = true;
  // Clears the flag even when a callback throws; otherwise every later poll would return at once.
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{delivering_};
  // Callbacks may cancel requests and so change the queue, hence each outcome is taken out before
  // its call and the front is looked up afresh. A request posted by a callback makes no progress
  // until the next poll.
  while (!finished_.empty()) {
    Finished f = std::move(finished_.front());
    finished_.pop_front();
    if (!f.done) continue;
    const std::function<void()> call = [&f] { f.done(f.outcome); };
    // The wrapper has to invoke call for the outcome to arrive, and must do so before returning,
    // because call refers to the local f.
    if (wrap_) {
      wrap_(call);
    } else {
      call();
    }
  }
}

// Returns at once if outcomes are already queued, so the caller can deliver them without delay. A
// negative limit counts as 0.
void HttpService::wait(int maxMs) {
  if (!finished_.empty() || !multi_) return;
  curl_multi_poll(multiOf(multi_), nullptr, 0, std::max(0, maxMs), nullptr);
}

// Outcomes waiting for delivery count too, but the one whose callback is running has already left
// the queue.
std::size_t HttpService::inFlight() const { return transfers_.size() + finished_.size(); }

void HttpService::setDeliveryWrapper(std::function<void(const std::function<void()>&)> wrap) {
  wrap_ = std::move(wrap);
}

}  // namespace rt
