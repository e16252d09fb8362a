// A movie's manifest: any text is read or refused with a reason, and what is read keeps its
// library inside the installation folder.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/check.hpp"
#include "runtime/loader.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string why;
  const auto manifest = rt::parseManifest(
      std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.movie", &why);
  if (!manifest) {
    FUZZ_CHECK(!why.empty());
    return 0;
  }
  for (const auto& [key, entry] : manifest->library) {
    const std::filesystem::path file(entry.file);
    FUZZ_CHECK(!entry.file.empty() && file.is_relative());
    for (const auto& part : file) FUZZ_CHECK(part != "..");
  }
  return 0;
}
