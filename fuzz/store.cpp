// A store file's text: any text is read or refused as corrupt; where the strict JSON reader
// reads an object, the store reads the same values and leaves nothing out; and what the store
// writes of the values it read, it reads back the same.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "fuzz/check.hpp"
#include "runtime/store.hpp"
#include "runtime/value_json.hpp"

namespace {

// The text as the strict reader reads it, when that is an object nested no deeper than 200
// (well inside the store's own limit, so that only values the store cannot hold differ).
std::optional<rt::Value::Map> strictly(std::string_view text) {
  bool tooDeep = false;
  const auto guard = [&](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
    tooDeep = tooDeep || depth > 200;
    return !tooDeep;
  };
  const auto parsed = nlohmann::json::parse(text, guard, /*allow_exceptions=*/false);
  if (tooDeep || parsed.is_discarded() || !parsed.is_object()) return std::nullopt;
  return rt::fromJson(parsed).asMap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto values = rt::parseStore(text);
  if (const auto strict = strictly(text)) {
    FUZZ_CHECK(values.has_value());
    FUZZ_CHECK(values->leftOut == 0);
    FUZZ_CHECK(values->values == *strict);
  }
  if (!values) return 0;
  const auto again = rt::parseStore(rt::formatStore(values->values));
  FUZZ_CHECK(again.has_value());
  FUZZ_CHECK(again->leftOut == 0);
  FUZZ_CHECK(again->values == values->values);
  return 0;
}
