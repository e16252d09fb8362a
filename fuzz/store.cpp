// A store file's text: any text is read or refused as corrupt, and what the store writes of the
// values it read, it reads back the same.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/check.hpp"
#include "runtime/store.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto values = rt::parseStore(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!values) return 0;
  const auto again = rt::parseStore(rt::formatStore(*values));
  FUZZ_CHECK(again.has_value());
  FUZZ_CHECK(*again == *values);
  return 0;
}
