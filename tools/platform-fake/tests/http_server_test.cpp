/*
 * Tests the HTTP side at two levels. ServerTest runs a real server with its platform and request
 * log on a free port and speaks to it through raw sockets, so limits, faults, stalls and threads
 * are seen as a client sees them. The later tests call frameRequest, parseHead and logLine
 * directly on bytes, without a server. The log doubles as a signal between threads: an entry shows
 * that a request was read in full, even when no answer is sent.
 */
#include "fake/http_server.hpp"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <system_error>
#include <thread>

#include <gtest/gtest.h>
#include "testsupport/temp_dir.hpp"

#include "fake/platform.hpp"
#include "support.hpp"

namespace fake::test {
namespace {

// Complete lines only: the server may be writing the next one.
std::vector<Json> readLog(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<Json> entries;
  // Moves from newline to newline and leaves an unfinished tail alone: from "{}\n{" it takes one
  // entry and ignores the last brace.
  for (std::size_t at = 0, nl; (nl = text.find('\n', at)) != std::string::npos; at = nl + 1)
    entries.push_back(Json::parse(text.substr(at, nl - at)));
  return entries;
}

// The whole server on a free port, run on its own thread.
class ServerTest : public ::testing::Test {
 protected:
  // The order matters: listen yields the port, the base URL is built from it, and only then does
  // the serving thread start, so no request sees a platform without its address.
  void start(FaultPlan faults = {}, ServerLimits limits = {}) {
    log_ = std::make_unique<RequestLog>(logFile_);
    platform_ = std::make_unique<Platform>(fixtureState(), std::move(faults));
    // The handler and the log pointer refer to objects owned by the fixture, which must outlive
    // the server.
    server_ = std::make_unique<HttpServer>([this](const HttpRequest& r) { return platform_->answer(r); },
                                           log_.get(), std::move(limits));
    port_ = server_->listen(0);
    platform_->setBaseUrl("http://127.0.0.1:" + std::to_string(port_));
    thread_ = std::thread([this] { server_->run(); });
  }
  void stopServer() {
    // A second call finds the thread already joined and returns, so a test may stop the server
    // itself before TearDown does.
    if (!thread_.joinable()) return;
    server_->stop();
    thread_.join();
  }
  void TearDown() override {
    // Must come before the members are destroyed: destroying a std::thread that is still joinable
    // ends the whole process.
    stopServer();
  }

  // Connections are served on their own threads: wait (boundedly) for them to get that far.
  bool waitForLogEntries(std::size_t n) {
    // Up to 1000 tries with 10 ms between them. The file is read afresh each time, and more
    // entries than asked for also count as success.
    for (int i = 0; i < 1000; ++i) {
      if (readLog(logFile_).size() >= n) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }
  HttpResponse request(const std::string& raw) { return parseResponse(roundTrip(port_, raw)); }
  std::string verifyBody() { return soapBody("verificaConexion", {{"usuario_id", "501"}}); }

  testsupport::TempDir dir_{"platform-fake-log"};
  std::filesystem::path logFile_ = dir_ / "log.jsonl";
  // Members are destroyed in reverse order, so the server goes before the platform and the log
  // that it uses.
  std::unique_ptr<RequestLog> log_;
  std::unique_ptr<Platform> platform_;
  std::unique_ptr<HttpServer> server_;
  std::uint16_t port_ = 0;
  std::thread thread_;
};

TEST_F(ServerTest, AnswersASoapCallOverTheWire) {
  start();
  HttpResponse response = request(rawPost("/wss.php?wsdl", soapBody("obtieneWSUsuario", {{"usuario", "ana.rojas"}})));
  EXPECT_EQ(response.status, 200);
  std::vector<std::string> expected = {"Content-Type: text/xml; charset=utf-8",
                                       "Content-Length: " + std::to_string(response.body.size()),
                                       "Connection: close"};
  // Compares the whole list, so an extra header or another order would fail too.
  EXPECT_EQ(response.headers, expected);
  EXPECT_EQ(ReadReply(response.body).text({0}), "http://127.0.0.1:" + std::to_string(port_) + "/nubo/wss.php");
}

// Header lines must come out as sent: with their case, double and trailing blanks, a missing space
// after the colon and the repeated SOAPAction.
TEST_F(ServerTest, LogsRawHeaderLinesInOrderAndTheBodyAsReceived) {
  start();
  const std::string body = soapBody("login", {{"usuario", "ana.rojas"}, {"clave", "a<b & ñ"}, {"modulo", "m"}});
  std::vector<std::string> headers = {"content-type: text/xml", "SOAPAction: /soap/action/query",
                                      "X-Zeta:  dos  espacios ", "x-alfa:1", "SOAPAction: /soap/action/query"};
  request(rawPost("/nubo/wss.php?x=1", body, headers));
  request("GET /nada HTTP/1.1\nHost: h\n\n");  // bare line feeds too

  std::vector<Json> log = readLog(logFile_);
  // An assertion, because the lines below index both entries.
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0]["operation"], "login");
  EXPECT_EQ(log[0]["call"], 1);
  EXPECT_EQ(log[0]["method"], "POST");
  EXPECT_EQ(log[0]["target"], "/nubo/wss.php?x=1");
  // rawPost puts Host before the given headers and Content-Length after them, so the expected list
  // is built the same way.
  std::vector<std::string> wire = {"Host: 127.0.0.1"};
  wire.insert(wire.end(), headers.begin(), headers.end());
  wire.push_back("Content-Length: " + std::to_string(body.size()));
  EXPECT_EQ(log[0]["headers"].get<std::vector<std::string>>(), wire);
  EXPECT_EQ(log[0]["body"], body);
  EXPECT_FALSE(log[0].contains("body_base64"));
  // A request that carries no SOAP operation is logged as well, with null in its place.
  EXPECT_TRUE(log[1]["operation"].is_null());
  EXPECT_EQ(log[1]["headers"].get<std::vector<std::string>>(), std::vector<std::string>{"Host: h"});
}

TEST_F(ServerTest, ReadsABodyThatArrivesInPieces) {
  start();
  const std::string raw = rawPost("/nubo/wss.php", verifyBody());
  int fd = connectTo(port_);
  // Sends 97 bytes at a time, and substr shortens the last piece: 250 bytes would go as 97, 97 and
  // 56. The yield gives the server a chance to read between pieces.
  for (std::size_t at = 0; at < raw.size(); at += 97) {
    sendAll(fd, raw.substr(at, 97));
    std::this_thread::yield();
  }
  HttpResponse response = parseResponse(readToEnd(fd));
  ::close(fd);
  EXPECT_EQ(response.status, 200);
  EXPECT_EQ(ReadReply(response.body).text(), "0");
}

TEST_F(ServerTest, InjectedDropClosesWithoutAByte) {
  FaultPlan faults;
  faults.add(parseFaultRule("verificaConexion:2=drop"));
  start(std::move(faults));
  EXPECT_EQ(request(rawPost("/nubo/wss.php", verifyBody())).status, 200);
  // Compared as raw text, because an empty reply has no status line to parse.
  EXPECT_EQ(roundTrip(port_, rawPost("/nubo/wss.php", verifyBody())), "");
  // The rule names call 2 alone, so the third call is answered normally again.
  EXPECT_EQ(request(rawPost("/nubo/wss.php", verifyBody())).status, 200);
  EXPECT_EQ(readLog(logFile_).at(1)["call"], 2);  // the dropped request is logged all the same
}

TEST_F(ServerTest, InjectedStatusAndBodyAreSentAsGiven) {
  FaultPlan faults;
  faults.add(parseFaultRule("verificaConexion:1=500"));
  // Everything after "body:" is sent as it stands with status 200, even though it is not XML.
  faults.add(parseFaultRule("verificaConexion:2=body:no es XML <"));
  start(std::move(faults));
  HttpResponse failed = request(rawPost("/nubo/wss.php", verifyBody()));
  EXPECT_EQ(failed.status, 500);
  EXPECT_EQ(ReadReply(failed.body).faultCode(), "SOAP-ENV:Server");
  HttpResponse raw = request(rawPost("/nubo/wss.php", verifyBody()));
  EXPECT_EQ(raw.status, 200);
  EXPECT_EQ(raw.body, "no es XML <");
}

TEST_F(ServerTest, AStalledCallHoldsItsConnectionWithoutBlockingOthers) {
  FaultPlan faults;
  faults.add(parseFaultRule("obtieneDatosModulo:*=stall"));
  start(std::move(faults));
  int stalled = connectTo(port_);
  sendAll(stalled, rawPost("/nubo/wss.php", soapBody("obtieneDatosModulo", {{"usuario_id", "501"}, {"modulo", "x"}})));
  // A second stalled client shows that stalls do not queue behind one another.
  int alsoStalled = connectTo(port_);
  sendAll(alsoStalled,
          rawPost("/nubo/wss.php", soapBody("obtieneDatosModulo", {{"usuario_id", "501"}, {"modulo", "x"}})));

  // Once both are read in full (and logged), another call is still answered.
  ASSERT_TRUE(waitForLogEntries(2));
  EXPECT_EQ(request(rawPost("/nubo/wss.php", verifyBody())).status, 200);
  char byte;
  // Without waiting, -1 with EAGAIN means the connection is open and silent; a closed one would
  // give 0.
  EXPECT_EQ(::recv(stalled, &byte, 1, MSG_DONTWAIT), -1);
  EXPECT_EQ(errno, EAGAIN);

  ::close(alsoStalled);  // a client that goes away releases its connection
  EXPECT_EQ(request(rawPost("/nubo/wss.php", verifyBody())).status, 200);

  // A stop that waited for the stalled client would hang here, as nothing else releases that
  // connection.
  stopServer();  // returns although a connection is still stalled
  EXPECT_EQ(readToEnd(stalled), "");
  ::close(stalled);
}

TEST_F(ServerTest, RefusesWhatItDoesNotServe) {
  start();
  const std::string post = "POST /nubo/wss.php HTTP/1.1\r\nHost: h\r\n";
  // Gives the exact status for each kind of refusal. A length with more digits than 64 bits can
  // hold is still too large (413), one that is not a number is malformed (400), and two lengths
  // that disagree are refused as well. The request line needs three parts with single spaces
  // between them.
  struct Case {
    std::string raw;
    int status;
  } cases[] = {
      {post + "Content-Length: " + std::to_string(kMaxBody + 1) + "\r\n\r\n", 413},
      {post + "Content-Length: 99999999999999999999999\r\n\r\n", 413},
      {post + "\r\n", 411},
      {post + "Transfer-Encoding: chunked\r\n\r\n0\r\n\r\n", 501},
      {post + "Content-Length: 12x\r\n\r\n", 400},
      {post + "Content-Length: 3\r\nContent-Length: 4\r\n\r\nabcd", 400},
      {"POST /nubo/wss.php\r\n\r\n", 400},
      {"POST  /nubo/wss.php HTTP/1.1\r\n\r\n", 400},
      {"POST /nubo/wss.php HTTP/2\r\n\r\n", 400},
      {post + "no colon here\r\n\r\n", 400},
      {"GET / HTTP/1.1\r\nX: " + std::string(kMaxHead, 'a') + "\r\n\r\n", 431},
  };
  // Each case gets a new connection, and the text shown on failure is cut to 80 characters because
  // one case is longer than kMaxHead.
  for (const Case& c : cases) EXPECT_EQ(request(c.raw).status, c.status) << c.raw.substr(0, 80);
}

TEST_F(ServerTest, AcceptsABodyOfExactlyTheLimit) {
  start();
  std::string body(kMaxBody, ' ');
  body.replace(0, 3, "<a>");
  // Both replacements keep the length, 3 characters for 3 and 4 for 4, so the body stays at
  // exactly kMaxBody.
  body.replace(body.size() - 4, 4, "</a>");
  HttpResponse response = request(rawPost("/nubo/wss.php", body));
  EXPECT_EQ(response.status, 500);  // read in full, then refused as no SOAP envelope
  EXPECT_EQ(ReadReply(response.body).faultCode(), "SOAP-ENV:Client");
}

// Closing a socket with unread input can reset the connection and lose the answer on its way. The
// client sends all of a body 10 bytes over the limit and must still receive the 413.
TEST_F(ServerTest, RefusesAnOversizedBodyEvenWhenTheClientSendsIt) {
  start();
  const std::string body(kMaxBody + 10, 'x');
  HttpResponse response = request(rawPost("/nubo/wss.php", body));
  EXPECT_EQ(response.status, 413);
}

TEST_F(ServerTest, AnswersExpectContinueBeforeTheBody) {
  start();
  const std::string body = verifyBody();
  int fd = connectTo(port_);
  sendAll(fd, "POST /nubo/wss.php HTTP/1.1\r\nHost: h\r\nExpect: 100-continue\r\nContent-Length: " +
                  std::to_string(body.size()) + "\r\n\r\n");
  // The interim answer is 25 bytes long: 21 for its status line and 4 for the two line ends.
  std::string interim(25, '\0');
  // MSG_WAITALL gathers the full 25 bytes even if they come in parts. The body is held back until
  // then, so a server that waited for it first would block this test.
  ASSERT_EQ(::recv(fd, interim.data(), interim.size(), MSG_WAITALL), 25);
  EXPECT_EQ(interim, "HTTP/1.1 100 Continue\r\n\r\n");
  sendAll(fd, body);
  EXPECT_EQ(parseResponse(readToEnd(fd)).status, 200);
  ::close(fd);
}

// Whether an answer comes within a short wait; for checks that one does not come yet.
bool answersWithin(int fd, int ms) {
  pollfd p{fd, POLLIN, 0};
  // A closed connection also makes poll return above 0, so a false result means neither an answer
  // nor a close has come.
  return ::poll(&p, 1, ms) > 0;
}

// A stalled call keeps its connection occupied for as long as the client stays, which lets a test
// fill the places at will.
FaultPlan stallEveryLookup() {
  FaultPlan faults;
  faults.add(parseFaultRule("obtieneDatosModulo:*=stall"));
  return faults;
}

TEST_F(ServerTest, ServesABoundedNumberOfConnectionsAndTheNextWaits) {
  start(stallEveryLookup(), {.maxConnections = 2});
  const std::string stall =
      rawPost("/nubo/wss.php", soapBody("obtieneDatosModulo", {{"usuario_id", "501"}, {"modulo", "x"}}));
  int first = connectTo(port_), second = connectTo(port_);
  sendAll(first, stall);
  sendAll(second, stall);
  // Both requests are logged, so both places are surely taken before the third client comes.
  ASSERT_TRUE(waitForLogEntries(2));

  // Connecting and sending succeed although nobody has accepted the connection: the kernel
  // completes it and holds the data.
  int waiting = connectTo(port_);
  sendAll(waiting, rawPost("/nubo/wss.php", verifyBody()));
  EXPECT_FALSE(answersWithin(waiting, 300));  // in the backlog, unread
  ::close(first);
  // Closing the first client frees a place, and the request sent earlier is now read and answered.
  EXPECT_EQ(parseResponse(readToEnd(waiting)).status, 200);
  ::close(waiting);
  ::close(second);
}

TEST_F(ServerTest, ClosesAnIdleConnectionAndFreesItsPlaceButHoldsAStall) {
  // The stalled client and the idle one fill both places, so the last request can be served only
  // if the idle one is dropped.
  start(stallEveryLookup(), {.maxConnections = 2, .idleTimeout = std::chrono::milliseconds(200)});
  int stalled = connectTo(port_);
  sendAll(stalled, rawPost("/nubo/wss.php", soapBody("obtieneDatosModulo", {{"usuario_id", "501"}, {"modulo", "x"}})));
  ASSERT_TRUE(waitForLogEntries(1));
  int idle = connectTo(port_);
  // Promises 400 bytes and sends 3, so the server is left waiting for the rest.
  sendAll(idle, "POST /nubo/wss.php HTTP/1.1\r\nContent-Length: 400\r\n\r\n<a>");  // and no more
  EXPECT_EQ(readToEnd(idle), "");  // closed without an answer
  ::close(idle);

  EXPECT_EQ(request(rawPost("/nubo/wss.php", verifyBody())).status, 200);  // took the freed place
  char byte;
  // The stalled client has been silent for longer than the 200 ms that ended the idle one, so the
  // time-out must not apply to a stall.
  EXPECT_EQ(::recv(stalled, &byte, 1, MSG_DONTWAIT), -1);  // still held, long past the time-out
  EXPECT_EQ(errno, EAGAIN);
  ::close(stalled);
}

TEST_F(ServerTest, AConnectionWithoutAThreadIsRefusedAndTheNextServed) {
  int started = 0;
  ServerLimits limits;
  // Stands in for a system short of threads: the first start throws the error that std::thread
  // itself throws then, and later starts work.
  limits.startThread = [&started](std::function<void()> run) {
    if (started++ == 0) throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
    return std::thread(std::move(run));
  };
  start({}, std::move(limits));
  int refused = connectTo(port_);
  // The refused client sees its connection closed without a byte, and the server must survive the
  // exception to serve the next one.
  EXPECT_EQ(readToEnd(refused), "");
  ::close(refused);
  EXPECT_EQ(request(rawPost("/nubo/wss.php", verifyBody())).status, 200);
}

// Under a limit of one thread at a time, one client after the other is served: the thread of
// the one before has ended, and is joined before the next one's starts.
TEST_F(ServerTest, AThreadThatEndedIsJoinedBeforeTheNextClientsStarts) {
  // Counts the connection threads that have ended; it outlives any thread that may still run.
  auto ended = std::make_shared<std::atomic<int>>(0);
  ServerLimits limits;
  // Refuses a start while another thread is still held. For the second client, an ended but
  // unjoined thread would make the count 2, and its request would get no answer.
  limits.startThread = [this, ended](std::function<void()> run) {
    if (server_->threadsHeld() > 1)  // this client's place is already counted
      throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
    // The counter rises after run returns, when the connection's work is over.
    return std::thread([run = std::move(run), ended] { run(), ++*ended; });
  };
  start({}, std::move(limits));
  // Waits until the thread of the current round has ended: after round 0 the count must reach 1,
  // after round 1 it must reach 2. Otherwise the next client could meet a thread that is still at
  // work.
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(request(rawPost("/nubo/wss.php", verifyBody())).status, 200);
    // Its thread ends after the answer, once it has seen the client close.
    for (int wait = 0; wait < 1000 && *ended <= i; ++wait)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

// The framing on its own, over the bytes received so far.
TEST(HttpFraming, WaitsForTheWholeRequestThenGivesIt) {
  // Ends without the blank line, so a case can add further headers before it closes the head.
  const std::string head = "POST /nubo/wss.php HTTP/1.1\r\nHost: h\r\nContent-Length: 5\r\n";
  struct Case {
    std::string received;
    Framing::Step step;
    bool sendContinue;
    const char* body;
  } cases[] = {
      {"", Framing::Step::More, false, ""},
      {"POST /nubo/wss.php HTTP/1.1\r\nHost:", Framing::Step::More, false, ""},
      {head + "\r\nabc", Framing::Step::More, false, ""},
      {head + "Expect: 100-Continue\r\n\r\n", Framing::Step::More, true, ""},
      {head + "Expect: 100-continue\r\n\r\nabcde", Framing::Step::Request, false, "abcde"},
      {head + "\r\nabcdefgh", Framing::Step::Request, false, "abcde"},  // what follows is ignored
      {"GET /voz HTTP/1.1\n\n", Framing::Step::Request, false, ""},
      {"GET /voz HTTP/1.1\nA: b\n\nGET /x HTTP/1.1\r\n\r\n", Framing::Step::Request, false, ""},
  };
  // With a length of 5, three bytes ask for more and eight give the first five. The interim answer
  // is wanted only while the body is incomplete, so a client that sent it along gets none.
  for (const Case& c : cases) {
    Framing f = frameRequest(c.received);
    EXPECT_EQ(f.step, c.step) << c.received;
    EXPECT_EQ(f.sendContinue, c.sendContinue) << c.received;
    EXPECT_EQ(f.request.body, c.body) << c.received;
  }
  // Checked again in detail: with bare line feeds the head must end at the first empty line and
  // take nothing from the second request.
  Framing lf = frameRequest("GET /voz HTTP/1.1\nA: b\n\nGET /x HTTP/1.1\r\n\r\n");
  EXPECT_EQ(lf.request.target, "/voz");
  EXPECT_EQ(lf.request.headerLines, std::vector<std::string>{"A: b"});
}

// headRead separates two kinds of refusal: an oversized length is found after the head was parsed,
// so its target can be logged, while a malformed request line leaves nothing usable.
TEST(HttpFraming, RefusesWithAStatusAndKeepsTheHeadForTheLog) {
  Framing tooLarge = frameRequest("POST / HTTP/1.1\r\nContent-Length: 4194305\r\n\r\n");
  EXPECT_EQ(tooLarge.step, Framing::Step::Refuse);
  EXPECT_EQ(tooLarge.status, 413);
  EXPECT_TRUE(tooLarge.headRead);
  EXPECT_EQ(tooLarge.request.target, "/");

  Framing badHead = frameRequest("POST /\r\n\r\n");
  EXPECT_EQ(badHead.status, 400);
  EXPECT_FALSE(badHead.headRead);

  // A head that has not ended by its limit is refused without waiting for the rest.
  Framing endless = frameRequest("GET / HTTP/1.1\r\nX: " + std::string(kMaxHead, 'a'));
  EXPECT_EQ(endless.status, 431);
}

TEST(HttpHead, KeepsHeaderLinesAsTheyCame) {
  // Mixes case, a missing space, a trailing blank and an empty value, each of which must survive
  // in headerLines.
  auto head = parseHead("POST /a?b=c HTTP/1.1\r\nHost: x\r\ncontent-TYPE:text/xml \r\nX-Vacío:\r\n\r\n");
  ASSERT_TRUE(head);
  EXPECT_EQ(head->method, "POST");
  EXPECT_EQ(head->target, "/a?b=c");
  std::vector<std::string> expected = {"Host: x", "content-TYPE:text/xml ", "X-Vacío:"};
  EXPECT_EQ(head->headerLines, expected);
  // Lookup ignores case in the name and trims the value, while the stored line keeps both as
  // received.
  EXPECT_EQ(headerValues(head->headerLines, "Content-Type"), std::vector<std::string>{"text/xml"});
  // A header with an empty value gives one empty string, not an empty list, so it differs from an
  // absent header.
  EXPECT_EQ(headerValues(head->headerLines, "x-vacío"), std::vector<std::string>{""});
}

TEST(RequestLogLine, GivesABodyThatIsNotUtf8AlsoByteForByte) {
  // The byte 0xff cannot occur in UTF-8. The three bytes 61 62 ff split into the 6-bit groups 24,
  // 22, 11 and 63, which base64 writes as "YWL/".
  HttpRequest request{"POST", "/", {"A: b"}, std::string("ab\xff", 3)};
  Json entry = Json::parse(logLine(request, "login", 3));
  EXPECT_EQ(entry["body_base64"], "YWL/");
  EXPECT_EQ(entry["call"], 3);
  // An empty operation is logged as null, and the call number is then left out instead of being
  // written as 0.
  Json none = Json::parse(logLine({"GET", "/", {}, ""}, "", 0));
  EXPECT_TRUE(none["operation"].is_null());
  EXPECT_FALSE(none.contains("call"));
}

}  // namespace
}  // namespace fake::test
