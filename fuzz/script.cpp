// The driver's script reader: any text is read in full, each malformed line reported with its
// number, and a script that may run holds only steps on lines of the text.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/check.hpp"
#include "tools/course-driver/script.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
  for (const bool movie : {false, true}) {
    const driver::Script script = driver::parseScript(text, movie);
    for (const driver::ScriptError& e : script.errors)
      FUZZ_CHECK(e.line >= 1 && e.line <= lines && !e.message.empty());
    for (const driver::Step& s : script.steps) FUZZ_CHECK(s.line >= 1 && s.line <= lines);
  }
  return 0;
}
