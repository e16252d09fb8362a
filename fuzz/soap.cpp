// The platform stand-in reading SOAP calls: for any request body posted to its directory or to
// a user's endpoint, its answer is a well-formed XML document (a reply or a fault).

#include <cstddef>
#include <cstdint>
#include <string>

#include <pugixml.hpp>

#include "fake/platform.hpp"
#include "fake/soap.hpp"
#include "fake/state.hpp"
#include "fuzz/check.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fake::State demo = fake::loadState(FUZZ_DEMO_STATE);
  fake::Platform platform(demo, fake::FaultPlan{});  // each input meets the same state
  const std::string body(reinterpret_cast<const char*>(data), size);
  for (const char* path : {fake::kDirectoryPath, fake::kDefaultEndpoint}) {
    const fake::Reply reply = platform.answer({"POST", path, {"Content-Type: text/xml"}, body});
    if (reply.action != fake::Action::Respond) continue;
    FUZZ_CHECK(!fake::xmlProblem(reply.body));
    pugi::xml_document doc;
    FUZZ_CHECK(doc.load_buffer(reply.body.data(), reply.body.size()));
  }
  return 0;
}
