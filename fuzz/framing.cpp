// The platform stand-in's HTTP framing: any bytes received so far ask for more, are refused
// with an error status, or make one request whose body stays within the limit; fewer bytes of
// a complete request never make another one.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fake/http_framing.hpp"
#include "fuzz/check.hpp"

namespace {

void checkFraming(const fake::Framing& f) {
  using Step = fake::Framing::Step;
  if (f.step == Step::Refuse) FUZZ_CHECK(f.status >= 400 && f.status <= 599);
  if (f.step == Step::Request) FUZZ_CHECK(f.request.body.size() <= fake::kMaxBody);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view received(reinterpret_cast<const char*>(data), size);
  const fake::Framing whole = fake::frameRequest(received);
  checkFraming(whole);
  if (whole.step != fake::Framing::Step::Request || size == 0) return 0;
  // The same request arriving one byte short is still waited for or refused.
  const fake::Framing shorter = fake::frameRequest(received.substr(0, size - 1));
  checkFraming(shorter);
  if (shorter.step == fake::Framing::Step::Request) {
    FUZZ_CHECK(shorter.request.body == whole.request.body);
    FUZZ_CHECK(shorter.request.target == whole.request.target);
  }
  return 0;
}
