#pragma once
// Helpers shared by the platform-fake tests: requests as the course's client writes them,
// replies read by position as the course reads them, and a raw loopback client.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "fake/exchange.hpp"
#include "fake/state.hpp"

namespace fake::test {

using Params = std::vector<std::pair<std::string, std::string>>;

// The envelope of one call with text parameters, prefixes as the course uses them.
std::string soapBody(const std::string& operation, const Params& params);
// A registraEvaluacion body whose `preguntas` holds `correct` right blocks of `answers`.
std::string evaluationBody(const std::string& userId, const std::string& moduleId, unsigned correct,
                           unsigned answers);
// A registraTiempo body as the course sends it for a page or a quiz.
std::string timeReportBody(const std::string& userId, const std::string& moduleId, const std::string& nombrePaso,
                           const std::string& seconds);
HttpRequest post(std::string body, std::string target = kDefaultEndpoint);

// A reply document read the course's way: root, first child, first child, first child.
class ReadReply {
 public:
  explicit ReadReply(const std::string& body);
  bool readable() const { return readable_; }
  pugi::xml_node ret() const { return ret_; }
  // The text of the element reached by child positions from `retorno`.
  std::string text(std::initializer_list<int> path = {}) const;
  std::size_t count(std::initializer_list<int> path = {}) const;
  std::string faultCode() const;  // faultcode text of a SOAP fault, else empty

 private:
  pugi::xml_node at(std::initializer_list<int> path) const;
  pugi::xml_document doc_;
  bool readable_ = false;
  pugi::xml_node ret_;
};

pugi::xml_node nthElement(pugi::xml_node parent, int k);

// A small unit: two lessons (8 pages, and 3 so that a test can finish it), their quizzes and
// the final test; two students, one with progress and a free unit.
extern const char* const kFixtureState;
State fixtureState();

// Loopback client: sends the bytes and reads until the server closes.
int connectTo(std::uint16_t port);
void sendAll(int fd, std::string_view bytes);
std::string readToEnd(int fd);
std::string roundTrip(std::uint16_t port, std::string_view bytes);
std::string rawPost(const std::string& target, const std::string& body,
                    const std::vector<std::string>& headers = {"content-type: text/xml",
                                                               "SOAPAction: /soap/action/query"});

struct HttpResponse {
  int status = 0;
  std::vector<std::string> headers;
  std::string body;
};
HttpResponse parseResponse(const std::string& raw);

}  // namespace fake::test
