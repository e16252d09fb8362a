/*
 * Runs HttpService against small servers on the loopback interface and checks which outcome, if
 * any, each posted request delivers. A test posts, which must not call back yet, then uses pump()
 * to drive the service until a condition holds, and only then looks at the outcome and at what the
 * server received. Server handlers run apart from the test's own thread, so state they share with
 * it is atomic. Some handlers leave a request unanswered on purpose, which keeps its transfer open
 * for as long as the test needs.
 */
#include "runtime/http.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "runtime/tests/loopback_server.hpp"

namespace {

using rt::HttpHeader;
using rt::HttpOutcome;
using rt::HttpService;
using rt::test::headerLines;
using rt::test::httpReply;
using rt::test::LoopbackServer;
using rt::test::pump;
using rt::test::ServerAction;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// A port on loopback that nobody listens on.
int closedPort() {
  // The zero port in the cleared address makes the system choose a free one, and getsockname()
  // then tells which. The socket never listens and is closed before returning, so connecting to
  // that port is refused.
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  socklen_t len = sizeof addr;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  ::close(fd);
  return ntohs(addr.sin_port);
}

// The names differ in case style, and the order matters: the header test expects both to arrive
// exactly as written here.
const std::vector<HttpHeader> kSoapHeaders = {{"content-type", "text/xml"},
                                              {"SOAPAction", "/soap/action/query"}};

TEST(HttpService, DeliversTheReplyOfACompletedPost) {
  LoopbackServer server([](const std::string&) { return ServerAction{httpReply(200, "<ok/>")}; });
  HttpService http;
  std::vector<HttpOutcome> outcomes;
  const auto id = http.post(1, server.url(), kSoapHeaders, "<q/>",
                            [&](const HttpOutcome& o) { outcomes.push_back(o); });
  // An id of 0 means that the request was not started, so this tells a refusal from a transfer
  // that fails later.
  ASSERT_NE(id, 0u);
  EXPECT_TRUE(outcomes.empty()) << "never delivered inside post()";
  EXPECT_EQ(http.inFlight(), 1u);
  ASSERT_TRUE(pump(http, [&] { return !outcomes.empty(); }));
  ASSERT_EQ(outcomes.size(), 1u);
  EXPECT_EQ(outcomes[0].kind, HttpOutcome::Kind::Completed);
  EXPECT_EQ(outcomes[0].status, 200);
  EXPECT_EQ(outcomes[0].body, "<ok/>");
  EXPECT_EQ(http.inFlight(), 0u);
  ASSERT_EQ(server.requests().size(), 1u);
  // The body must follow the blank line that ends the headers, with nothing after it.
  EXPECT_THAT(server.requests()[0], ::testing::EndsWith("\r\n\r\n<q/>"));
}

TEST(HttpService, AStatusOutsideTwoHundredsIsAnIoErrorWithoutTheBody) {
  // 302 is here because a redirect must be reported as it stands, like the error statuses.
  for (int status : {500, 404, 302}) {
    SCOPED_TRACE(status);
    LoopbackServer server(
        [status](const std::string&) { return ServerAction{httpReply(status, "secret body")}; });
    HttpService http;
    std::optional<HttpOutcome> out;
    http.post(1, server.url(), kSoapHeaders, "x", [&](const HttpOutcome& o) { out = o; });
    ASSERT_TRUE(pump(http, [&] { return out.has_value(); }));
    EXPECT_EQ(out->kind, HttpOutcome::Kind::IoError);
    EXPECT_EQ(out->status, status);
    EXPECT_TRUE(out->body.empty());
    // The error text is checked as well as the body, so the reply's content cannot slip out
    // through the message.
    EXPECT_THAT(out->error, ::testing::Not(HasSubstr("secret")));
  }
}

TEST(HttpService, BrokenConnectionsAreIoErrors) {
  // Three ways to fail: no connection at all, a connection that ends without a byte of reply, and
  // a reply that is not HTTP.
  LoopbackServer dropping([](const std::string&) { return ServerAction{""}; });
  LoopbackServer garbage([](const std::string&) { return ServerAction{"not http at all\r\n\r\n"}; });
  const std::string refused = "http://127.0.0.1:" + std::to_string(closedPort()) + "/ws";
  for (const std::string& url : {refused, dropping.url(), garbage.url()}) {
    SCOPED_TRACE(url);
    HttpService http;
    std::optional<HttpOutcome> out;
    // The URL itself is fine, so post() accepts it even for the closed port. The failure arrives
    // later, through the callback.
    ASSERT_NE(http.post(1, url, kSoapHeaders, "x", [&](const HttpOutcome& o) { out = o; }), 0u);
    ASSERT_TRUE(pump(http, [&] { return out.has_value(); }));
    EXPECT_EQ(out->kind, HttpOutcome::Kind::IoError);
    EXPECT_FALSE(out->error.empty());
  }
}

TEST(HttpService, RepliesOverFourMebibytesAreAbortedAsIoErrors) {
  // The limit is inclusive: kMaxReplyBytes bytes complete, and one more fails.
  const std::string limit(rt::kMaxReplyBytes, 'a');
  const std::string over = limit + "a";
  struct Case {
    const char* name;
    std::string bytes;
    bool completes;
  };
  // The last reply has no Content-Length, so its size only shows as the bytes arrive. A check of
  // the announced length alone would let it through.
  const std::vector<Case> cases = {
      {"exactly the limit", httpReply(200, limit), true},
      {"announced length over the limit", httpReply(200, over), false},
      {"unannounced length over the limit",
       "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + over, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoopbackServer server([&](const std::string&) { return ServerAction{c.bytes}; });
    HttpService http;
    std::optional<HttpOutcome> out;
    http.post(1, server.url(), kSoapHeaders, "x", [&](const HttpOutcome& o) { out = o; });
    ASSERT_TRUE(pump(http, [&] { return out.has_value(); }));
    EXPECT_EQ(out->kind == HttpOutcome::Kind::Completed, c.completes) << out->error;
    // An aborted reply delivers no partial body.
    EXPECT_EQ(out->body.size(), c.completes ? rt::kMaxReplyBytes : 0u);
  }
}

TEST(HttpService, ACancelledRequestHasNoOutcome) {
  LoopbackServer server([](const std::string&) { return ServerAction{"", true}; });
  HttpService http;
  int calls = 0;
  const auto id = http.post(1, server.url(), kSoapHeaders, "x", [&](const HttpOutcome&) { ++calls; });
  // Waits until the server has the request, so that the cancel hits a transfer already under way
  // and not one still waiting to start.
  ASSERT_TRUE(pump(http, [&] { return server.requests().size() == 1; }));
  http.cancel(id);
  // A cancelled request stops counting at once, without a poll in between.
  EXPECT_EQ(http.inFlight(), 0u);
  // Gives a stray outcome several chances to be delivered before the count is checked.
  for (int i = 0; i < 5; ++i) {
    http.wait(10);
    http.poll();
  }
  EXPECT_EQ(calls, 0);
  http.cancel(id);  // cancelling twice is harmless
}

TEST(HttpService, ACallbackThatCancelsAnotherFinishedRequestSuppressesIt) {
  // Both replies leave together once the test releases them, so that both transfers finish in
  // the same poll and the second waits, already finished, while the first one's callback runs.
  std::atomic<int> arrived{0};
  // Written by the test and read by the server's handlers, hence atomic.
  std::atomic<bool> release{false};
  LoopbackServer server([&](const std::string&) {
    ++arrived;
    // Waits at most 2000 times 5 ms, about ten seconds, so that a test that fails before the
    // release does not leave the handlers waiting forever.
    for (int i = 0; i < 2000 && !release; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return ServerAction{httpReply(200, "ok")};
  });
  HttpService http;
  int calls = 0;
  rt::RequestId a = 0, b = 0;
  // Both ids are captured by reference, since b is not known yet when this callback is made. That
  // works because no callback runs inside post(). Each cancels the other, so the test does not
  // depend on which reply is handled first.
  a = http.post(1, server.url(), kSoapHeaders, "a", [&](const HttpOutcome&) { ++calls, http.cancel(b); });
  b = http.post(1, server.url(), kSoapHeaders, "b", [&](const HttpOutcome&) { ++calls, http.cancel(a); });
  ASSERT_TRUE(pump(http, [&] { return arrived == 2; }));
  release = true;
  // Together with the pause below, this lets both replies arrive while nobody polls, so that the
  // next poll finds two finished transfers.
  ASSERT_TRUE(server.waitForRequests(2));
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  ASSERT_TRUE(pump(http, [&] { return http.inFlight() == 0; }));
  // Two calls would mean that a finished request still delivers after being cancelled; none would
  // mean that both were lost.
  EXPECT_EQ(calls, 1);
}

TEST(HttpService, ReleasingAnOwnerCancelsOnlyItsRequests) {
  LoopbackServer server([](const std::string& request) {
    // The body is the end of the request, so its last word selects the behavior. Requests that do
    // not end in "keep" are never answered.
    return request.ends_with("keep") ? ServerAction{httpReply(200, "kept")}
                                     : ServerAction{"", true};
  });
  HttpService http;
  std::vector<std::string> delivered;
  auto record = [&](const HttpOutcome& o) { delivered.push_back(o.body); };
  http.post(7, server.url(), kSoapHeaders, "drop1", record);
  http.post(7, server.url(), kSoapHeaders, "drop2", record);
  http.post(8, server.url(), kSoapHeaders, "keep", record);
  // All three must have reached the server first, so that the release meets transfers in progress.
  ASSERT_TRUE(pump(http, [&] { return server.requests().size() == 3; }));
  http.releaseOwner(7);
  // The two unanswered requests could not finish by themselves, so reaching zero shows that the
  // release removed them.
  ASSERT_TRUE(pump(http, [&] { return http.inFlight() == 0; }));
  EXPECT_THAT(delivered, ElementsAre("kept"));
}

TEST(HttpService, ATransferPastItsTimeLimitEndsAsAnIoError) {
  LoopbackServer server([](const std::string&) { return ServerAction{"", true}; });
  HttpService http;
  std::optional<HttpOutcome> out;
  const auto start = std::chrono::steady_clock::now();
  // The server never answers, so only the limit of 300 ms can end this transfer.
  http.post(1, server.url(), kSoapHeaders, "x", [&](const HttpOutcome& o) { out = o; },
            rt::HttpPostOptions{.timeLimitMs = 300});
  ASSERT_TRUE(pump(http, [&] { return out.has_value(); }));
  const auto took = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(out->kind, HttpOutcome::Kind::IoError);
  EXPECT_FALSE(out->error.empty());
  // The lower bound is a little under the limit to allow for timer rounding. The upper one is
  // generous for slow machines but still shows that it was this limit that applied.
  EXPECT_GE(took, std::chrono::milliseconds(250));
  EXPECT_LT(took, std::chrono::seconds(5));
}

// Cancelled or left by its owner before a byte has gone out, a request that finishes when
// dropped still reaches the server, and nobody hears of its outcome; another one never leaves.
TEST(HttpService, ARequestThatFinishesWhenDroppedStillGoesOutWithoutAnOutcome) {
  LoopbackServer server([](const std::string&) { return ServerAction{httpReply(200, "ok")}; });
  HttpService http;
  int outcomes = 0;
  auto count = [&](const HttpOutcome&) { ++outcomes; };
  const rt::HttpPostOptions toTheEnd{.finishesWhenDropped = true};
  const auto cancelled = http.post(1, server.url(), kSoapHeaders, "cancelled", count, toTheEnd);
  http.post(7, server.url(), kSoapHeaders, "released", count, toTheEnd);
  const auto stopped = http.post(1, server.url(), kSoapHeaders, "stopped", count);
  // Nothing has been pumped since the posts, so all three requests are dropped before they are
  // sent.
  http.cancel(cancelled);
  http.cancel(stopped);
  http.releaseOwner(7);
  // Dropped requests that finish anyway have to stay in the in-flight count until they are done.
  // Otherwise this could return before the server had received them.
  ASSERT_TRUE(pump(http, [&] { return http.inFlight() == 0; }));
  std::vector<std::string> bodies;
  for (const std::string& r : server.requests()) bodies.push_back(rt::test::requestBody(r));
  // Separate requests may arrive in either order, so the bodies are sorted before comparing.
  std::sort(bodies.begin(), bodies.end());
  EXPECT_THAT(bodies, ElementsAre("cancelled", "released"));
  EXPECT_EQ(outcomes, 0);
}

TEST(HttpService, SendsExactlyTheCallersHeadersPlusHostAndLength) {
  // Over 1 KiB, where curl would otherwise ask for "Expect: 100-continue".
  const std::string body(3000, 'b');
  LoopbackServer server([](const std::string&) { return ServerAction{httpReply(200, "")}; });
  const std::string host = "Host: 127.0.0.1:" + std::to_string(server.port());
  const std::string length = "Content-Length: 3000";
  struct Case {
    std::vector<HttpHeader> headers;
    std::vector<std::string> expected;
  };
  // The lists are complete: any header that the HTTP library adds by itself, such as Accept or a
  // default Content-Type for a POST, fails the match. The second case leaves out content-type to
  // show that none is filled in.
  const std::vector<Case> cases = {
      {kSoapHeaders,
       {"POST /wss.php?wsdl HTTP/1.1", host, "content-type: text/xml",
        "SOAPAction: /soap/action/query", length}},
      {{{"SOAPAction", "/soap/action/query"}},
       {"POST /wss.php?wsdl HTTP/1.1", host, "SOAPAction: /soap/action/query", length}},
  };
  // One service and one server handle both cases in turn, so the request of case i is the i-th one
  // that the server recorded.
  HttpService http;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    bool done = false;
    http.post(1, server.url("/wss.php?wsdl"), cases[i].headers, body,
              [&](const HttpOutcome&) { done = true; });
    ASSERT_TRUE(pump(http, [&] { return done; }));
    const auto lines = headerLines(server.requests().at(i));
    // The position of Host and Content-Length is left open. The request line must come first,
    // which the next check adds.
    EXPECT_THAT(lines, ::testing::UnorderedElementsAreArray(cases[i].expected));
    EXPECT_EQ(lines.front(), cases[i].expected.front());
    // The caller's headers keep the caller's order.
    if (cases[i].headers.size() == 2) {
      const auto type = std::find(lines.begin(), lines.end(), "content-type: text/xml");
      const auto action = std::find(lines.begin(), lines.end(), "SOAPAction: /soap/action/query");
      EXPECT_LT(type, action);
    }
  }
}

TEST(HttpService, ACallbackMayPostAgain) {
  // Tells the two requests apart by the end of their bodies, so the order of the replies shows up
  // in the delivered texts.
  LoopbackServer server([](const std::string& request) {
    return ServerAction{httpReply(200, request.ends_with("first") ? "one" : "two")};
  });
  HttpService http;
  std::vector<std::string> delivered;
  http.post(1, server.url(), kSoapHeaders, "first", [&](const HttpOutcome& o) {
    delivered.push_back(o.body);
    // Posts to the same service while it is delivering, so delivery must cope with a request being
    // added in the middle of it.
    const auto again = http.post(1, server.url(), kSoapHeaders, "second",
                                 [&](const HttpOutcome& o2) { delivered.push_back(o2.body); });
    EXPECT_NE(again, 0u);
    EXPECT_EQ(delivered.size(), 1u) << "the new request's outcome comes later";
  });
  ASSERT_TRUE(pump(http, [&] { return delivered.size() == 2; }));
  EXPECT_THAT(delivered, ElementsAre("one", "two"));
}

TEST(HttpService, OnlyHttpAndHttpsUrlsAreStarted) {
  HttpService http;
  bool called = false;
  // In turn: empty, no scheme, three other schemes, no host, and a space in the host.
  for (const char* url : {"", "127.0.0.1/ws", "ftp://127.0.0.1/ws", "file:///etc/passwd",
                          "gopher://127.0.0.1/", "http://", "http://127.0.0.1 /ws"}) {
    SCOPED_TRACE(url);
    std::string why;
    EXPECT_EQ(http.post(1, url, kSoapHeaders, "x", [&](const HttpOutcome&) { called = true; }, &why),
              0u);
    EXPECT_FALSE(why.empty());
  }
  EXPECT_EQ(http.inFlight(), 0u);
  // A refusal is told through the return value and the reason only. Polling afterwards must not
  // bring a late callback.
  http.poll();
  EXPECT_FALSE(called);
}

TEST(HttpService, AHeaderWithALineBreakIsRefused) {
  HttpService http;
  std::string why;
  // The line break would end the SOAPAction header and make the rest of its value a header of its
  // own. The request is refused as a whole, before it starts, so no server is needed.
  EXPECT_EQ(http.post(1, "http://127.0.0.1:9/ws", {{"SOAPAction", "a\r\nX-Injected: 1"}}, "x",
                      [](const HttpOutcome&) {}, &why),
            0u);
  EXPECT_FALSE(why.empty());
}

TEST(HttpService, EveryCallbackRunsThroughTheDeliveryWrapper) {
  LoopbackServer server([](const std::string&) { return ServerAction{httpReply(200, "ok")}; });
  HttpService http;
  bool insideWrapper = false, calledInside = false, done = false;
  // The wrapper receives the delivery as a function and has to call it. The flag is true only
  // during that call.
  http.setDeliveryWrapper([&](const std::function<void()>& fn) {
    insideWrapper = true;
    fn();
    insideWrapper = false;
  });
  http.post(1, server.url(), kSoapHeaders, "x", [&](const HttpOutcome&) {
    // Copies the flag at the moment the callback runs; it would stay false if the service called
    // back without going through the wrapper.
    calledInside = insideWrapper;
    done = true;
  });
  ASSERT_TRUE(pump(http, [&] { return done; }));
  EXPECT_TRUE(calledInside);
}

}  // namespace
